#include "common/finnblokk.h"

#include <algorithm>
#include <cstring>

#include "common/felter.h"
#include "common/meldinger.h"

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

bool erBlank(const Linje& linje) {
    if (linje.lengde > Linje::BEHOLD) return false;
    for (std::size_t k = 0; k < linje.lengde; ++k)
        if (linje.tekst[k] != ' ' && linje.tekst[k] != '\t') return false;
    return true;
}

Filpos blankeLinjerFra(Fil& fil, Filpos fra, Filpos slutt) {
    // Backwards from slutt, a piece at a time: the lines there are read forwards, and the first
    // of them, perhaps cut by the piece's start, decides only when it is not blank.
    // The first piece holds a whole measuring line, and lies in what a Fil still holds of the
    // bytes before its position.
    for (Filpos stykke = 32;; stykke *= 4) {
        const Filpos start = std::max(fra, slutt - stykke);
        if (!fil.settPos(start)) return slutt;
        Filpos ende = fra;  // after the last line that is not blank
        bool noe = false;
        Linje linje;
        while (fil.pos() < slutt && fil.lesLinje(linje)) {
            if (!erBlank(linje)) {
                ende = std::min(fil.pos(), slutt);
                noe = true;
            }
        }
        if (fil.feil()) return slutt;
        if (noe || start == fra) return ende;
    }
}

bool LesMaalelinje(Fil& fil, const Blokkpekere& p, Linje& linje) {
    return fil.pos() < p.sluttpeker && fil.lesLinje(linje);
}

namespace {

// The header lines of a block as read, for a search that takes only the key from most blocks.
struct Hodelinjer {
    Linje linje[ANTALL_HODELINJER];
    int antall = 0;

    void les(hodedata& h) const {
        h = hodedata{};
        for (int nr = 1; nr <= antall; ++nr) lesHodelinje(nr, linje[nr - 1], h);
    }
};

// One step of the division; the header lines go into linjer when it is given, else are passed.
bool lesBlokk(Fil& fil, Hodelinjer* linjer, Blokkpekere& p) {
    Linje linje;
    bool slutt = false;
    p.starthodepeker = fil.pos();
    fil.hoppOverLinje();  // the opening separator
    if (linjer) {
        linjer->antall = 0;
        while (linjer->antall < ANTALL_HODELINJER && fil.lesLinje(linjer->linje[linjer->antall]))
            ++linjer->antall;
    } else {
        for (int nr = 1; nr <= ANTALL_HODELINJER && fil.hoppOverLinje(); ++nr) {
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
        // Looked at before the line is read, while the lines before it are still held.
        p.sluttpeker = p.startnestehodepeker;
        if (p.startnestehodepeker > p.startdatapeker) {
            p.sluttpeker = blankeLinjerFra(fil, p.startdatapeker, p.startnestehodepeker);
            fil.settPos(p.startnestehodepeker);
        }
        if (!fil.lesLinje(linje)) {
            slutt = true;
            break;
        }
        if (erSkillelinje(linje)) break;
    }
    fil.settPos(p.startnestehodepeker);
    return slutt;
}

// The key fields of a header: lines 1, 3 and 7 hold them all.
hodedata nokkelfelt(const Hodelinjer& l) {
    hodedata h{};
    for (int nr : {1, 3, 7})
        if (nr <= l.antall) lesHodelinje(nr, l.linje[nr - 1], h);
    return h;
}

void ikkeFunnet(plat::Services& sv, plat::Window* vindu) {
    sv.beep();
    sv.messageBox(vindu, std::string(melding::DATA_FINNES_IKKE), std::nullopt, plat::Icon::Warning,
                  plat::Buttons::Ok);
}

}  // namespace

bool LesBlokk(Fil& fil, hodedata& lest_hode, Blokkpekere& p) {
    Hodelinjer linjer;
    const bool slutt = lesBlokk(fil, &linjer, p);
    linjer.les(lest_hode);
    return slutt;
}

bool LesBlokk(Fil& fil, Blokkpekere& p) {
    return lesBlokk(fil, nullptr, p);
}

bool LesBlokkNokkel(Fil& fil, hodedata& nokkel, Blokkpekere& p) {
    Hodelinjer linjer;
    const bool slutt = lesBlokk(fil, &linjer, p);
    nokkel = nokkelfelt(linjer);
    return slutt;
}

filstart::Svar Filstart(plat::Services& sv, plat::Window* vindu, Fil& fil) {
    Linje linje;
    fil.settPos(0);
    if (!fil.lesLinje(linje)) return fil.feil() ? filstart::Lesefeil : filstart::Tom;
    if (erSkillelinje(linje)) return filstart::Blokker;
    sv.beep();
    sv.messageBox(vindu, std::string(melding::IKKE_DATAFIL), std::nullopt, plat::Icon::Warning,
                  plat::Buttons::Ok);
    return filstart::IkkeDatafil;
}

funn::Svar FinnBlokkIFil(plat::Services& sv, plat::Window* vindu, Fil& fil, const valgh& valgt,
                         hodedata& lest_hode, Blokkpekere& p, int soeketype) {
    switch (Filstart(sv, vindu, fil)) {
        case filstart::Tom:
            // An empty file is a data file without blocks: the wanted one is not there either.
            if (soeketype != 0) ikkeFunnet(sv, vindu);
            return funn::IkkeFunnet;
        case filstart::IkkeDatafil:
            return funn::IkkeFunnet;
        case filstart::Lesefeil:
            fil.lukk();
            return funn::Lesefeil;
        case filstart::Blokker:
            break;
    }

    fil.settPos(0);
    bool slutt = false;
    bool funnet = false;
    Hodelinjer linjer;
    while (!fil.feil()) {
        slutt = lesBlokk(fil, &linjer, p);
        // The whole header only of the block the search ends on: that is all it leaves behind.
        if (RiktigBlokk(nokkelfelt(linjer), valgt)) {
            funnet = true;
            linjer.les(lest_hode);
            break;
        }
        if (slutt || fil.feil()) {
            linjer.les(lest_hode);
            break;
        }
    }
    if (fil.feil()) {
        fil.lukk();
        return funn::Lesefeil;
    }
    if (slutt) p.startnestehodepeker = 0;
    if (!funnet) {
        if (soeketype != 0) ikkeFunnet(sv, vindu);
        return funn::IkkeFunnet;
    }
    return funn::Funnet;
}

}  // namespace common
