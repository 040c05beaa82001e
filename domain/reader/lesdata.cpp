#include "domain/reader/lesdata.h"

#include <cstddef>
#include <memory>
#include <string_view>

#include "common/filkontroll.h"
#include "common/finnblokk.h"
#include "common/meldinger.h"
#include "common/vertikalsjekk.h"

namespace rokvan {
namespace {

namespace lesing = common::lesing;
namespace melding = common::melding;

static_assert(MAKS_VERT >= common::MAKS_VERTIKALER && MAKS_PKT >= common::MAKS_MAALEPUNKT + 1,
              "the series holds every block the check lets through");

common::valgh nokkel(const Valgt& v) {
    common::valgh k{};
    common::settfelt(k.vassdragsomraade, v.valgt_vassdragsomraade);
    common::settfelt(k.hovednummer, v.valgt_hovednummer);
    common::settfelt(k.punktnummer, v.valgt_punktnummer);
    common::settfelt(k.parameter, v.valgt_parameter);
    common::settfelt(k.versjon, v.valgt_versjon);
    common::settfelt(k.dato, v.valgt_dato);
    common::settfelt(k.start_kl, v.valgt_start_kl);
    return k;
}

}  // namespace

Valgt valgtAv(const common::valgh& k) {
    Valgt v;
    common::settfelt(v.valgt_vassdragsomraade, k.vassdragsomraade);
    common::settfelt(v.valgt_hovednummer, k.hovednummer);
    common::settfelt(v.valgt_punktnummer, k.punktnummer);
    common::settfelt(v.valgt_parameter, k.parameter);
    common::settfelt(v.valgt_versjon, k.versjon);
    common::settfelt(v.valgt_dato, k.dato);
    common::settfelt(v.valgt_start_kl, k.start_kl);
    return v;
}

namespace {

void taHode(const common::hodedata& h, const common::Hodetall& t, Serie& s) {
    common::settfelt(s.lest_vassdragsomraade, h.vassdragsomraade);
    common::settfelt(s.lest_hovednummer, h.hovednummer);
    common::settfelt(s.lest_punktnummer, h.punktnummer);
    common::settfelt(s.lest_parameter, h.parameter);
    common::settfelt(s.lest_versjon, h.versjon);
    common::settfelt(s.lest_dato, h.dato);
    common::settfelt(s.lest_start_kl, h.start_kl);
    common::settfelt(s.ant_linjer, h.ant_linjer);
    common::settfelt(s.slutt_kl, h.slutt_kl);
    common::settfelt(s.isforhold, h.isforhold);
    for (int k = 1; k <= 6; ++k) s.rokvan_konst[k] = t.rokvan[k];
    s.vannstand_rep = t.vst_rep;
}

// Every way out after the file was opened closes it.
struct Avslutt {
    common::Fil& fil;
    ~Avslutt() { fil.lukk(); }
};

}  // namespace

lesing::Svar lesdataInnI(plat::Services& sv, plat::Window* vindu, common::Fil& fil,
                         const Valgt& valgt, Serie& s) {
    common::hodedata hode{};
    common::Blokkpekere p;
    const common::funn::Svar r = common::FinnBlokkIFil(sv, vindu, fil, nokkel(valgt), hode, p, 1);
    if (r != common::funn::Funnet) return lesing::av(r);
    return lesFunnetInnI(sv, vindu, fil, hode, p, s);
}

namespace {

// The measuring lines into s, as linjeInn(felter, skadet) gives them: each line's fields (its
// columns 1 to MAALEFELT) and whether it is damaged (skadetLinje); false after the last line.
template <class LinjeInn>
lesing::Svar lesMaalelinjene(plat::Services& sv, plat::Window* vindu, common::Fil& fil, Serie& s,
                             LinjeInn&& linjeInn) {
    common::Vertikalteller teller;
    int v = 0, j = 0, y = 0;
    bool forrigePunkt = true;  // the line before's point keeps its rules
    std::string_view felter;
    bool skadet = false;
    while (linjeInn(felter, skadet)) {
        static_assert(common::felt::VERTIKAL.fra == 1, "the vertical number leads the line");
        common::Nummerering n =
            skadet ? common::Nummerering::SkadetLinje
                   : teller.neste(felter.substr(0, common::felt::VERTIKAL.bredde()));
        // Every value is taken, whatever the rules of the others say: an edge keeps the figures
        // of its point unjudged.
        const common::Maaletall t = common::maaletall(felter);
        // A line's point counts once the next line shows that it is no edge.
        if (common::godtatt(n)) {
            ++y;
            if (!t.linje || (y > 2 && !forrigePunkt)) n = common::Nummerering::SkadetLinje;
        }
        forrigePunkt = t.punkt;
        if (!common::godtatt(n)) {
            common::visNummerfeil(sv, vindu, n);
            return lesing::IkkeLest;
        }
        v = teller.ant_vert;
        if (n == common::Nummerering::NyVertikal) {
            j = 1;
            s.dybde[v][1] = t.bunn;
            s.tid[v][1] = 0;
            s.ant_omdr[v][1] = 0;
            s.avst_bredde[v] = t.avst;
            s.vert_dybde[v] = t.bunn;
        }
        ++j;
        s.dybde[v][j] = t.dybde;
        s.tid[v][j] = t.tid;
        s.ant_omdr[v][j] = t.omdr;
        s.ant_maal_vert[v] = j;
    }
    if (fil.feil()) return lesing::Filfeil;
    if (common::Nummerering n = teller.slutt(); !common::godtatt(n)) {
        common::visNummerfeil(sv, vindu, n);
        return lesing::IkkeLest;
    }
    s.ant_vert = v;
    // The edges keep only their bottom point, whatever their lines hold after column 15.
    s.ant_maal_vert[v] = 1;
    s.ant_maal_vert[1] = 1;
    return lesing::Lest;
}

}  // namespace

lesing::Svar lesFunnetInnI(plat::Services& sv, plat::Window* vindu, common::Fil& fil,
                           const common::hodedata& hode, const common::Blokkpekere& p, Serie& s) {
    // A damaged block is refused whole: some of its figures would be wrong without a word. So is
    // one with a figure that is no number its field allows ("nan", 9.99e307).
    common::Hodetall hodetall;
    if (common::skadetHode(fil, p.starthodepeker) || !common::hodetall(hode, hodetall)) {
        common::visNummerfeil(sv, vindu, common::Nummerering::SkadetLinje);
        return lesing::IkkeLest;
    }
    if (fil.feil()) return lesing::Filfeil;

    fil.settPos(p.startdatapeker);
    fil.ryddFeil();

    // Entries the block does not reach keep what they held, entry 0 of every table included.
    taHode(hode, hodetall, s);
    // A block held in memory (the batch program's pieces) is seen in place, line by line; a file
    // is read a line at a time into a Linje. Both give the same lines and the same answers.
    if (fil.iMinnet()) {
        std::string_view linje;
        return lesMaalelinjene(sv, vindu, fil, s, [&](std::string_view& felter, bool& skadet) {
            if (fil.pos() >= p.sluttpeker || !fil.visLinje(linje)) return false;
            felter = common::kolonner(linje, 1, common::MAALEFELT);
            skadet = common::skadetLinje(linje, common::MAALEFELT);
            return true;
        });
    }
    common::Linje linje;
    return lesMaalelinjene(sv, vindu, fil, s, [&](std::string_view& felter, bool& skadet) {
        if (!common::LesMaalelinje(fil, p, linje)) return false;
        // The fields are taken in their columns, as lesMaalelinje would copy them: they differ
        // only on a line with a NUL in them, which is refused whole.
        felter = common::kolonner(linje, 1, common::MAALEFELT);
        skadet = common::skadetLinje(linje, common::MAALEFELT);
        return true;
    });
}

lesing::Svar lesdata(plat::Services& sv, plat::Window* vindu, const char* /*filnavn*/,
                     common::Fil& fil, const Valgt& valgt, Serie& serie) {
    Avslutt avslutt{fil};
    // Filled apart and taken whole on success.
    auto s = std::make_unique<Serie>(serie);
    const lesing::Svar r = lesdataInnI(sv, vindu, fil, valgt, *s);
    if (r == lesing::Lest) serie = *s;
    return r;
}

lesing::Svar lesdata(plat::Services& sv, plat::Window* vindu, const char* filnavn,
                     const Valgt& valgt, Serie& serie) {
    if (!sv.files().exists(filnavn)) {
        sv.beep();
        sv.messageBox(vindu, std::string(melding::LESING_FINNES_IKKE),
                      std::string(melding::INFORMASJON), plat::Icon::Information,
                      plat::Buttons::Ok);
        return lesing::IkkeLest;
    }
    common::Fil fil;
    if (!fil.aapne(sv.files(), filnavn)) {
        sv.beep();
        sv.messageBox(vindu, std::string(melding::FILAAPNING), std::nullopt, plat::Icon::Warning,
                      plat::Buttons::Ok);
        return lesing::Filfeil;
    }
    return lesdata(sv, vindu, filnavn, fil, valgt, serie);
}

}  // namespace rokvan
