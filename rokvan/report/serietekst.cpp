#include "rokvan/report/serietekst.h"

#include <cstring>

#include "rokvan/report/tegning.h"

namespace rokvan {

void lag_dataserienr(const Serie& s, char (&dataserienr)[23]) {
    const std::string nr = felt(s.lest_vassdragsomraade) + "." + felt(s.lest_hovednummer) + "." +
                           felt(s.lest_punktnummer) + "." + felt(s.lest_parameter) + "." +
                           felt(s.lest_versjon);
    // The parts are at most 4 + 5 + 3 + 4 + 2 characters: with the dots 22, which always fits.
    std::memcpy(dataserienr, nr.c_str(), nr.size() + 1);
}

const char* isforhold_tekst(const std::string& isforhold) {
    if (isforhold == "1") return "isfritt";
    if (isforhold == "2") return "delvis islagt";
    return "helt islagt";
}

}  // namespace rokvan
