// The computation on any series the reader accepts. The input is read as a block whose lines are
// then put into the shape the reader takes (verticals numbered 1, 2, 3, ... where the number
// text changes, within the tables' room, at least the two edges), so every field may hold
// anything. The reader must take it unless a figure breaks its field's rule (then it is refused
// as damaged); the computation, the reports and the plots must then give numbers only.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/datafil.h"
#include "common/felter.h"
#include "common/finnblokk.h"
#include "common/meldinger.h"
#include "common/vertikalsjekk.h"
#include "domain/compute/minne.h"
#include "domain/kvalitet/desimaltekst.h"
#include "domain/kvalitet/kvalitet.h"
#include "domain/reader/lesdata.h"
#include "domain/report/kvalitetsrapport.h"
#include "domain/report/plott.h"
#include "domain/report/tekstrapport.h"
#include "fuzz/beregning_sjekk.h"
#include "fuzz/orakel.h"
#include "fuzz/stille.h"

namespace {

using fuzzhjelp::Orakellinje;

// Cut to the line's room, without the characters that make the reader refuse a line as damaged.
std::string tilpass(std::string t, std::size_t maks) {
    if (t.size() > maks) t.resize(maks);
    for (char& c : t)
        if (c == '\0' || c == '\r') c = ' ';
    return t;
}

// The block the input describes: its header lines, then its measuring lines, renumbered.
std::string blokk(const std::vector<Orakellinje>& l) {
    std::size_t k = 0;
    if (k < l.size() && fuzzhjelp::orakelSkille(l[k])) ++k;
    std::string ut = std::string(common::SKILLELINJE) + "\r\n";
    for (int nr = 1; nr <= common::ANTALL_HODELINJER; ++nr, ++k) {
        // Header texts are shown as they stand; no letters in them, so that a "nan" or "inf"
        // in a report can only come from a figure.
        std::string t = tilpass(k < l.size() ? l[k].tekst : std::string(), 22);
        for (char& c : t)
            if (c >= 'a' && c <= 'z') c = 'x';
        ut += t + "\r\n";
    }
    if (k < l.size() && fuzzhjelp::orakelSkille(l[k])) ++k;
    ut += std::string(common::SKILLELINJE) + "\r\n";

    int vertikal = 0, punkter = 0;
    std::string forrige;
    auto linje = [&](std::string t) {
        t = tilpass(std::move(t), 29);
        if (t.size() < 3) t.resize(3, ' ');
        char nr[3];
        std::snprintf(nr, sizeof nr, "%2d", vertikal);
        t[0] = nr[0];
        t[1] = nr[1];
        ut += t + "\r\n";
    };
    for (; k < l.size() && !fuzzhjelp::orakelSkille(l[k]); ++k) {
        const std::string nummer = l[k].tekst.substr(0, 2);
        const bool ny = vertikal == 0 || nummer != forrige;
        forrige = nummer;
        if (ny) {
            if (vertikal == common::MAKS_VERTIKALER) break;
            ++vertikal;
            punkter = 0;
        }
        if (++punkter > common::MAKS_MAALEPUNKT) continue;
        linje(l[k].tekst);
    }
    while (vertikal < 2) {
        ++vertikal;
        linje(" 0     4     0 ");
    }
    return ut;
}

// Whether a figure of the block breaks the rule of its field, as the readers hold each one: the
// header's constants and water level, every line's distance and bottom, and the point of every
// line between the two edges. Such a block is refused as damaged.
bool utenforRegler(const std::string& data) {
    common::Fil fil(data);
    common::hodedata h{};
    common::Blokkpekere p;
    common::LesBlokk(fil, h, p);
    if (common::ugyldigeTall(h)) return true;
    fil.settPos(p.startdatapeker);
    fil.ryddFeil();
    std::vector<common::vert> linjer;
    common::Linje linje;
    while (common::LesMaalelinje(fil, p, linje)) {
        common::vert v{};
        common::lesMaalelinje(linje, v);
        if (common::ugyldigeTall(v, false)) return true;
        linjer.push_back(v);
    }
    for (std::size_t i = 1; i + 1 < linjer.size(); ++i)
        if (common::ugyldigPunkt(linjer[i])) return true;
    return false;
}

double femte_rot(double x) {
    return std::pow(x, 0.05);
}
double ln(double x) {
    return std::log(x);
}

bool bitlik(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The computation's remembered functions give the functions' own values, for every figure of
// the series and every height of a point above the bottom, met for the first time or again (the
// memory lives on from input to input).
void sjekkMinne(const rokvan::Serie& s) {
    static rokvan::Minne<femte_rot> rot;
    static rokvan::Minne<ln> log;
    for (int i = 1; i <= s.ant_vert; ++i)
        for (int j = 1; j <= s.ant_maal_vert[i]; ++j)
            for (double x :
                 {s.dybde[i][j], s.dybde[i][1] - s.dybde[i][j], s.tid[i][j], s.ant_omdr[i][j]}) {
                SJEKK(bitlik(rot(x), femte_rot(x)));
                SJEKK(bitlik(log(x), ln(x)));
            }
}

bool harTall(const std::string& t) {
    return t.find("nan") == std::string::npos && t.find("inf") == std::string::npos;
}

void sjekkTegning(const rokvan::Tegning& t) {
    for (const auto& k : t.kommandoer()) SJEKK(harTall(k.tekst));
}

bool brukbar(double v) {
    return std::isfinite(v) && v >= 0;
}

// The figures of the texts with their decimals the fast way, as std::to_chars writes them.
void sjekkDesimaler(double v) {
    for (int d = 0; d <= 4; ++d) {
        char rask[400], vanlig[400];
        const auto a = rokvan::fastTall(rask, rask + sizeof rask, v, d);
        const auto b =
            std::to_chars(vanlig, vanlig + sizeof vanlig, v, std::chars_format::fixed, d);
        SJEKK(a.ec == b.ec);
        SJEKK(std::string_view(rask, static_cast<std::size_t>(a.ptr - rask)) ==
              std::string_view(vanlig, static_cast<std::size_t>(b.ptr - vanlig)));
    }
}

// The quality of a computed series: every uncertainty a finite fraction, never negative, its
// components' squares adding up to its own; findings about verticals that exist.
void sjekkKvalitet(const rokvan::Serie& lest, const rokvan::Beregning& b) {
    rokvan::Kvalitet k;
    rokvan::vurder_maaling(lest, b, true, k);
    if (!k.vurdert) return;
    SJEKK(std::isfinite(k.vannfoering_midtseksjon) && std::isfinite(k.vannfoering_middelseksjon));
    if (const auto& r = k.iso748) {
        for (double v : {r->systematisk, r->vertikaler, r->bredde, r->dybde, r->metode, r->maaler,
                         r->maaletid, r->u, r->U95})
            SJEKK(brukbar(v));
        const double sum = r->systematisk * r->systematisk + r->vertikaler * r->vertikaler +
                           r->bredde * r->bredde + r->dybde * r->dybde + r->metode * r->metode +
                           r->maaler * r->maaler + r->maaletid * r->maaletid;
        SJEKK(std::fabs(sum - r->u * r->u) <= 1e-9 * std::max(1.0, r->u * r->u));
    }
    if (const auto& r = k.ive)
        for (double v :
             {r->s_d, r->s_v, r->systematisk, r->bredde, r->dybde, r->hastighet, r->u, r->U95})
            SJEKK(brukbar(v));
    for (const rokvan::Funn& f : k.kontroller) {
        SJEKK(f.vertikal >= 0 && f.vertikal <= b.s.ant_vert);
        const std::string tekst = rokvan::funntekst(f);
        SJEKK(harTall(tekst));
        // review appends the text after its line's opening: the same text there.
        std::string linje = "f.rdt:1: 0.50 ";
        rokvan::funntekst(linje, f);
        SJEKK(linje == "f.rdt:1: 0.50 " + tekst);
        for (const double v : {f.a, f.b, f.c, f.a * 100}) sjekkDesimaler(v);
    }
    for (const double v : {b.vannfoering, b.middel_hast, k.vannfoering_midtseksjon})
        sjekkDesimaler(v);
    const auto oppsett = rokvan::rapportOppsett({2480, 3508}, {42, 8, 25});
    SJEKK(oppsett.has_value());
    sjekkTegning(rokvan::rapportTegning(rokvan::kvalitetsRapport(b, k, "1", *oppsett), *oppsett));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
    const std::string inn(reinterpret_cast<const char*>(bytes), n);
    const std::string data = blokk(fuzzhjelp::orakellinjer(inn));
    const auto linjer = fuzzhjelp::orakellinjer(data);
    const auto o = fuzzhjelp::orakelsok(data, linjer, common::valgh{});
    const common::valgh k = common::nokkel(o.lest_hode);
    const rokvan::Valgt valgt = rokvan::valgtAv(k);

    fuzzhjelp::Stille sv;
    auto serie = std::make_unique<rokvan::Serie>();
    {
        std::FILE* fp = testhjelp::minnestroem(data);
        SJEKK(fp != nullptr);
        common::Fil fil(fp);
        const int lest = rokvan::lesdata(sv, nullptr, "minne.rdt", fil, valgt, *serie);
        if (utenforRegler(data)) {
            SJEKK(lest == 0 && sv.meldinger.size() == 1 &&
                  sv.meldinger[0].tekst == std::string(common::melding::SKADET_LINJE));
            return 0;
        }
        SJEKK(lest == 1);
    }

    sjekkMinne(*serie);
    auto b = std::make_unique<rokvan::Beregning>();
    if (!fuzzhjelp::beregnOgSjekk(*serie, *b)) return 0;

    // What the result form, the vertical list, the reports and the plots show of it.
    const char* nr = "12.345.6.1001.1";
    for (const auto& l : rokvan::resultatRapport(*b, nr)) SJEKK(harTall(l.tekst));
    const auto oppsett = rokvan::rapportOppsett({2480, 3508}, {42, 8, 25});
    SJEKK(oppsett.has_value());
    sjekkTegning(rokvan::rapportTegning(rokvan::listeRapport(*b, nr, *oppsett), *oppsett));
    for (int v = 1; v <= b->s.ant_vert; ++v)
        for (const auto& l : rokvan::vertikalLinjer(*b, v)) SJEKK(harTall(l));
    sjekkKvalitet(*serie, *b);
    const rokvan::Plottdata d{*b, nr};
    for (int print : {0, 1}) {
        const rokvan::i16 bredde = print ? 2480 : 640, hoyde = print ? 3508 : 480;
        rokvan::Tegning vert, profil;
        rokvan::PlottVert(vert, d, bredde, hoyde, print);
        rokvan::PlottProfil(profil, d, bredde, hoyde, print);
        sjekkTegning(vert);
        sjekkTegning(profil);
    }
    return 0;
}
