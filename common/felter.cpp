#include "common/felter.h"

#include "common/feltsjekk.h"

namespace common {

int sjekk(plat::Services& sv, std::string& tekst, const Regel& r) {
    switch (r.kontroll) {
        case Kontroll::Dato:
            return sjekkdato(sv, tekst);
        case Kontroll::Tid:
            return sjekktid(sv, tekst);
        case Kontroll::Tall:
            break;
    }
    return sjekkdata(sv, tekst, r.max, r.min, r.lengde, r.komma);
}

}  // namespace common
