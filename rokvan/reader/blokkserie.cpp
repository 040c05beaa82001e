#include "rokvan/reader/blokkserie.h"

#include "common/blokkvis.h"

namespace rokvan {

Valgt valgtAv(const common::hodedata& h) {
    Valgt v;
    common::settfelt(v.valgt_vassdragsomraade, h.vassdragsomraade);
    common::settfelt(v.valgt_hovednummer, h.hovednummer);
    common::settfelt(v.valgt_punktnummer, h.punktnummer);
    common::settfelt(v.valgt_parameter, h.parameter);
    common::settfelt(v.valgt_versjon, h.versjon);
    common::settfelt(v.valgt_dato, h.dato);
    common::settfelt(v.valgt_start_kl, h.start_kl);
    return v;
}

int lesblokk(plat::Services& sv, plat::Window* vindu, std::string_view tekst, Serie& serie) {
    if (tekst.empty()) return 2;
    common::Fil fil(tekst);
    return lesdataInnI(sv, vindu, fil, valgtAv(common::blokkhode(tekst)), serie);
}

}  // namespace rokvan
