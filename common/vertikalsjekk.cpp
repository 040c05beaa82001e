#include "common/vertikalsjekk.h"

#include <algorithm>

#include "common/feltsjekk.h"

namespace common {
namespace {

bool erSiffer(char c) {
    return c >= '0' && c <= '9';
}

// The number as "%2i" writes it, or 0.
int nummer(std::string_view t) {
    if (t.size() != 2 || !erSiffer(t[1])) return 0;
    if (t[0] == ' ') return t[1] == '0' ? 0 : t[1] - '0';
    if (t[0] >= '1' && t[0] <= '9') return (t[0] - '0') * 10 + (t[1] - '0');
    return 0;
}

}  // namespace

Nummerering Vertikalteller::neste(std::string_view nummertekst) {
    int v = nummer(nummertekst);
    if (v == 0) return Nummerering::UgyldigNummer;
    if (ant_vert > 0 && v == ant_vert) {
        if (punkter >= MAKS_MAALEPUNKT) return Nummerering::ForMangePunkter;
        ++punkter;
        ++linjer;
        return Nummerering::SammeVertikal;
    }
    if (v != ant_vert + 1) return Nummerering::MangletVertikal;
    if (v > MAKS_VERTIKALER) return Nummerering::ForMangeVertikaler;
    ant_vert = v;
    punkter = 1;
    ++linjer;
    return Nummerering::NyVertikal;
}

bool skadetLinje(const Linje& linje, int felt) {
    const std::string_view t = linje.vis();
    const std::size_t n = std::min(t.size(), static_cast<std::size_t>(felt));
    if (t.substr(0, n).find('\0') != std::string_view::npos) return true;
    const std::size_t cr = t.find('\r');
    return cr != std::string_view::npos && cr + 1 < linje.lengde;
}

bool skadetHode(Fil& fil, Filpos starthodepeker) {
    Linje linje;
    if (!fil.settPos(starthodepeker) || !fil.lesLinje(linje)) return false;
    for (int nr = 1; nr <= ANTALL_HODELINJER && fil.lesLinje(linje); ++nr)
        if (skadetLinje(linje, HODEFELT)) return true;
    return false;
}

namespace {

bool utenforRegel(std::string_view tekst, const Regel& r) {
    if (tekst.find_first_not_of(' ') == std::string_view::npos) return false;
    return !tallGodtatt(tekst, r.max, r.min, r.lengde, r.komma);
}

}  // namespace

bool ugyldigeTall(const hodedata& h) {
    // The limits the header form puts on them; the vertical form's widest for the lines below,
    // so that what the forms let through is always read.
    return utenforRegel(h.rokvan1, regel::ROKVAN_GRENSE1) ||
           utenforRegel(h.rokvan2, regel::ROKVAN_FAKTOR) ||
           utenforRegel(h.rokvan3, regel::ROKVAN_KONSTANT) ||
           utenforRegel(h.rokvan4, regel::ROKVAN_GRENSE2) ||
           utenforRegel(h.rokvan5, regel::ROKVAN_FAKTOR) ||
           utenforRegel(h.rokvan6, regel::ROKVAN_KONSTANT) ||
           utenforRegel(h.vst_rep, regel::VST_REP);
}

bool ugyldigeTall(const vert& v, bool punkt) {
    if (utenforRegel(v.avst_0_m, regel::AVST_FORSTE) ||
        utenforRegel(v.dybde_bunn, regel::DYBDE_BUNN))
        return true;
    return punkt && ugyldigPunkt(v);
}

bool ugyldigPunkt(const vert& v) {
    return utenforRegel(v.dybde_maalepunkt, regel::DYBDE_MAALEPUNKT) ||
           utenforRegel(v.tid, regel::TID) || utenforRegel(v.antall_omdr, regel::ANTALL_OMDR);
}

Nummerering Vertikalteller::slutt() const {
    if (linjer == 0) return Nummerering::IngenLinjer;
    if (ant_vert < 2) return Nummerering::MangletVertikal;
    return Nummerering::SammeVertikal;
}

void visNummerfeil(plat::Services& sv, plat::Window* vindu, Nummerering n) {
    const char* tekst = nullptr;
    switch (n) {
        case Nummerering::SammeVertikal:
        case Nummerering::NyVertikal:
            return;
        case Nummerering::MangletVertikal:
            tekst =
                "Datafila mangler en vertikal, det ersannsynligvis oppgitt en vertikal med kun "
                "bunnmåling";
            break;
        case Nummerering::UgyldigNummer:
            tekst = "Datafila har et ugyldig vertikalnummer, dataserien kan ikke leses.";
            break;
        case Nummerering::ForMangeVertikaler:
            tekst = "Dataserien har flere enn 50 vertikaler og kan ikke leses.";
            break;
        case Nummerering::ForMangePunkter:
            tekst =
                "En vertikal i dataserien har flere enn 14 målepunkter, dataserien kan ikke leses.";
            break;
        case Nummerering::IngenLinjer:
            tekst = "Dataserien har ingen målelinjer og kan ikke leses.";
            break;
        case Nummerering::SkadetLinje:
            tekst = "Dataserien har ugyldige tegn eller linjeskift og kan ikke leses.";
            break;
    }
    sv.messageBox(vindu, tekst, std::string("FEIL!"), plat::Icon::Information, plat::Buttons::Ok);
}

}  // namespace common
