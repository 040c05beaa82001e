#include "common/finnblokk.h"

#include <cstring>

namespace common {

int RiktigBlokk(const hodedata& l, const valgh& v) {
    return std::strcmp(l.vassdragsomraade, v.vassdragsomraade) == 0 &&
           std::strcmp(l.hovednummer, v.hovednummer) == 0 &&
           std::strcmp(l.punktnummer, v.punktnummer) == 0 &&
           std::strcmp(l.parameter, v.parameter) == 0 && std::strcmp(l.versjon, v.versjon) == 0 &&
           std::strcmp(l.dato, v.dato) == 0 && std::strcmp(l.start_kl, v.start_kl) == 0;
}

bool erDatafil(Fil& fil) {
    Linje linje;
    if (!fil.settPos(0)) return false;
    if (!fil.lesLinje(linje)) return !fil.feil();
    return erSkillelinje(linje);
}

namespace {

bool lesBlokk(Fil& fil, hodedata* lest_hode, Blokkpekere& p) {
    Linje linje;
    bool slutt = false;
    p.starthodepeker = fil.pos();
    fil.hoppOverLinje();  // the opening separator
    if (lest_hode) {
        *lest_hode = hodedata{};
        for (int nr = 1; nr <= 8 && fil.lesLinje(linje); ++nr) lesHodelinje(nr, linje, *lest_hode);
    } else {
        for (int nr = 1; nr <= 8 && fil.hoppOverLinje(); ++nr) {
        }
    }
    fil.hoppOverLinje();  // the closing separator, read over
    p.startdatapeker = fil.pos();
    for (;;) {
        // Only a line that begins with "#" can be a separator; the others are passed over.
        if (!fil.hoppTilLinje('#')) {
            slutt = true;
            break;
        }
        p.startnestehodepeker = fil.pos();
        if (!fil.lesLinje(linje)) {
            slutt = true;
            break;
        }
        if (erSkillelinje(linje)) break;
    }
    fil.settPos(p.startnestehodepeker);
    return slutt;
}

}  // namespace

bool LesBlokk(Fil& fil, hodedata& lest_hode, Blokkpekere& p) {
    return lesBlokk(fil, &lest_hode, p);
}

bool LesBlokk(Fil& fil, Blokkpekere& p) {
    return lesBlokk(fil, nullptr, p);
}

int FinnBlokkIFil(plat::Services& sv, plat::Window* vindu, Fil& fil, const valgh& valgt,
                  hodedata& lest_hode, Blokkpekere& p, int soeketype) {
    Linje linje;
    fil.settPos(0);
    if (!fil.lesLinje(linje)) {
        if (fil.feil()) {
            fil.lukk();
            return 2;
        }
        return 0;  // an empty file is a data file without blocks
    }
    if (!erSkillelinje(linje)) {
        sv.beep();
        sv.messageBox(vindu, "Oppgitt fil er ikke en datafil av riktig format !", std::nullopt,
                      plat::Icon::Warning, plat::Buttons::Ok);
        return 0;
    }

    fil.settPos(0);
    bool slutt = false;
    bool funnet = false;
    while (!fil.feil()) {
        slutt = LesBlokk(fil, lest_hode, p);
        if (RiktigBlokk(lest_hode, valgt)) {
            funnet = true;
            break;
        }
        if (slutt) break;
    }
    if (fil.feil()) {
        fil.lukk();
        return 2;
    }
    if (slutt) p.startnestehodepeker = 0;
    if (!funnet) {
        if (soeketype != 0) {
            sv.beep();
            sv.messageBox(vindu, "Ønskede data finnes ikke på filen !", std::nullopt,
                          plat::Icon::Warning, plat::Buttons::Ok);
        }
        return 0;
    }
    return 1;
}

}  // namespace common
