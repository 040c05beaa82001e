// The quality of a measurement: the two classic section methods, the ISO 748 and IVE
// uncertainties, and the field checks, each on a small series whose figures are known by hand.
#include "domain/kvalitet/kvalitet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/compute/serie_bygger.h"

namespace rokvan {
namespace {

using test::Punkt;
using test::Vert;

// A series computed and judged, with both kept for the checks.
struct Vurdert {
    std::unique_ptr<Serie> lest;
    std::unique_ptr<Beregning> b = std::make_unique<Beregning>();
    bool beregnet = false;
    Kvalitet k;
};

Vurdert vurder(const std::vector<Vert>& vert) {
    Vurdert v;
    v.lest = test::lag_serie(vert);
    v.beregnet = beregn_serie(*v.lest, *v.b);
    vurder_maaling(*v.lest, *v.b, v.beregnet, v.k);
    return v;
}

// A vertical of one point counted for `tid` s at 0.4 of its depth: after the single-point rule
// its discharge per metre is exactly hast · bunn (RENT: the velocity is revolutions / time).
Vert enkel(double avst, double bunn, double hast, double tid = 1000) {
    return {avst, bunn, {{0.4 * bunn, tid, std::round(hast * tid)}}};
}

Vert kant(double avst) {
    return {avst, 0, {}};
}

// Edges at 0 and (n + 1) m, n verticals of one depth and 1 m/s between them, one metre apart.
std::vector<Vert> jevn(int n, double bunn = 1) {
    std::vector<Vert> v = {kant(0)};
    for (int k = 1; k <= n; ++k) v.push_back(enkel(k, bunn, 1));
    v.push_back(kant(n + 1));
    return v;
}

std::vector<Vert> baklengs(std::vector<Vert> v) {
    return {v.rbegin(), v.rend()};
}

// --- the section methods -------------------------------------------------------------------

// x = 0..4, depths 0, 1, 2, 1, 0 and 0.5 m/s everywhere, so u = 0, 0.5, 1, 0.5, 0 m²/s.
// Mid-section: 0.5·1 + 1·1 + 0.5·1 = 2. Mean-section, interval by interval:
// 0.25·0.5 + 0.5·1.5 + 0.5·1.5 + 0.25·0.5 = 1.75. The program's own rule: the three runs give
// 1 + 5/3 + 1 and the end trapezoids 0.25 each, halved: 25/12.
TEST(Seksjonsmetoder, SymmetriskSnittMedKjenteTall) {
    const std::vector<Vert> snitt = {kant(0), enkel(1, 1, 0.5), enkel(2, 2, 0.5), enkel(3, 1, 0.5),
                                     kant(4)};
    for (const auto& vert : {snitt, baklengs(snitt)}) {
        const Vurdert v = vurder(vert);
        ASSERT_TRUE(v.beregnet);
        ASSERT_TRUE(v.k.vurdert);
        EXPECT_NEAR(v.b->vannfoering, 25.0 / 12, 1e-12);
        EXPECT_NEAR(v.k.vannfoering_midtseksjon, 2.0, 1e-12);
        EXPECT_NEAR(v.k.vannfoering_middelseksjon, 1.75, 1e-12);
    }
}

// --- ISO 748 -------------------------------------------------------------------------------

// Three measured verticals with one, two and three counted points (RENT: v = revolutions / time),
// at x = 1, 2, 3 between edges at 0 and 4, so q = u · 1 m:
//   1: depth 0.3 (≤ 0.3: u_d 0.015), 0.02 m/s at r 0.6: u_p 0.075, u_c 0.10 (≤ 0.03 m/s),
//      u_e(100 s, V 0.02) 0.228506; u = 0.006
//   2: depth 1.0, 0.4 m/s at r 0.8 and 0.7 m/s at r 0.2, 50 s each: u_p 0.035,
//      u_c 0.0022·0.4^-1.08 = 0.005918 and 0.005, u_e 0.041563 and 0.036415; u = 0.545696
//   3: depth 2.0, the worked vertical (0.3, 0.5, 0.6 m/s at r 0.8, 0.5, 0.2, 60 s each): u_p 0.030,
//      u_c 0.008075, 0.004651 (0.5 m/s is still in the middle range), 0.005, u_e 0.039972,
//      0.035226, 0.035226; u = 0.903558
// Q_mid = 1.455254; u_m = 0.32 · 3^-0.88 = 0.121698; each component √(Σ q² u²) / Q_mid.
TEST(Iso748, KomponenterSummertForHaand) {
    const std::vector<Vert> snitt = {
        kant(0),
        {1, 0.3, {{0.18, 100, 2}}},
        {2, 1.0, {{0.8, 50, 20}, {0.2, 50, 35}}},
        {3, 2.0, {{1.6, 60, 18}, {1.0, 60, 30}, {0.4, 60, 36}}},
        kant(4),
    };
    // In either storage order: the points as read belong to their own vertical.
    for (const auto& vert : {snitt, baklengs(snitt)}) {
        const Vurdert v = vurder(vert);
        ASSERT_TRUE(v.k.vurdert);
        ASSERT_TRUE(v.k.iso748.has_value());
        const Iso748& r = *v.k.iso748;
        EXPECT_NEAR(v.k.vannfoering_midtseksjon, 1.4552543775189668, 1e-12);
        EXPECT_DOUBLE_EQ(r.systematisk, 0.01);
        EXPECT_NEAR(r.vertikaler, 0.121697953238907, 1e-12);
        EXPECT_NEAR(r.bredde, 0.0036267697824262364, 1e-12);
        EXPECT_NEAR(r.dybde, 0.0036272384626438044, 1e-12);
        EXPECT_NEAR(r.metode, 0.02278824161206607, 1e-12);
        EXPECT_NEAR(r.maaler, 0.0026590223867693466, 1e-12);
        EXPECT_NEAR(r.maaletid, 0.01682178995420538, 1e-12);
        EXPECT_NEAR(r.u, 0.1254832622844395, 1e-12);
        EXPECT_DOUBLE_EQ(r.U95, 2 * r.u);
        const double kvadrater = r.systematisk * r.systematisk + r.vertikaler * r.vertikaler +
                                 r.bredde * r.bredde + r.dybde * r.dybde + r.metode * r.metode +
                                 r.maaler * r.maaler + r.maaletid * r.maaletid;
        EXPECT_NEAR(kvadrater, r.u * r.u, 1e-15);
        // Five verticals: too few for IVE.
        EXPECT_FALSE(v.k.ive.has_value());
    }
}

// The points that count as measured: a code, the ice marker and a given velocity are not, and an
// ice cover leaves a vertical shallower than its depth as read.
TEST(Iso748, BareTelteOmdreiningerErMaalePunkter) {
    const auto med = [](Vert midten) {
        return vurder({kant(0), enkel(1, 1, 0.6), midten, enkel(3, 1, 0.6), kant(4)});
    };
    // Three counted points against one counted point, a given velocity and a code: the method
    // component of the middle vertical goes from 0.030 to 0.075.
    const Vurdert tre = med({2, 1.0, {{0.8, 100, 60}, {0.5, 100, 60}, {0.2, 100, 60}}});
    const Vurdert en = med({2, 1.0, {{0.8, 100, 60}, {0.5, 0, 0.6}, {0.2, 0, 100}}});
    ASSERT_TRUE(tre.k.iso748 && en.k.iso748);
    const double q_midt = tre.b->vert_hast_areal[3], q_en = en.b->vert_hast_areal[3];
    const double Q_tre = tre.k.vannfoering_midtseksjon, Q_en = en.k.vannfoering_midtseksjon;
    const auto metode = [](double q_side, double up, double Q) {
        return std::sqrt(2 * std::pow(0.6 * 0.075, 2) + std::pow(q_side * up, 2)) / Q;
    };
    EXPECT_NEAR(tre.k.iso748->metode, metode(q_midt, 0.030, Q_tre), 1e-12);
    EXPECT_NEAR(en.k.iso748->metode, metode(q_en, 0.075, Q_en), 1e-12);

    // Under ice (revolutions 0.5 on the shallowest line): the depth below the ice, 0.25 m, is
    // shallow (u_d 0.015) though 0.45 m were read; the marker is no measured point.
    const Vurdert is = med({2, 0.45, {{0.3, 100, 60}, {0.2, 0, 0.5}}});
    ASSERT_TRUE(is.k.iso748);
    EXPECT_NEAR(is.b->s.vert_dybde[3], 0.25, 1e-12);
    const double q = is.b->vert_hast_areal[3], Q = is.k.vannfoering_midtseksjon;
    EXPECT_NEAR(is.k.iso748->dybde,
                std::sqrt(2 * std::pow(0.6 * 0.005, 2) + std::pow(q * 0.015, 2)) / Q, 1e-12);
    EXPECT_NEAR(is.k.iso748->metode,
                std::sqrt(2 * std::pow(0.6 * 0.075, 2) + std::pow(q * 0.075, 2)) / Q, 1e-12);
}

// --- IVE -------------------------------------------------------------------------------------

struct IveTilfelle {
    const char* navn;
    std::vector<double> x, d, v;  // the verticals between the two edges
    double s_d, s_v, bredde, dybde, hastighet, u;
};

void PrintTo(const IveTilfelle& t, std::ostream* os) {
    *os << t.navn;
}

class IveSnitt : public ::testing::TestWithParam<IveTilfelle> {};

TEST_P(IveSnitt, KjenteResidualer) {
    const IveTilfelle& t = GetParam();
    std::vector<Vert> vert = {kant(0)};
    for (std::size_t k = 0; k < t.x.size(); ++k) vert.push_back(enkel(t.x[k], t.d[k], t.v[k]));
    vert.push_back(kant(t.x.back() + 1));
    const Vurdert v = vurder(vert);
    ASSERT_TRUE(v.k.ive.has_value());
    const Ive& r = *v.k.ive;
    EXPECT_NEAR(r.s_d, t.s_d, 1e-12);
    EXPECT_NEAR(r.s_v, t.s_v, 1e-12);
    EXPECT_DOUBLE_EQ(r.systematisk, 0.01);
    EXPECT_NEAR(r.bredde, t.bredde, 1e-12);
    EXPECT_NEAR(r.dybde, t.dybde, 1e-12);
    EXPECT_NEAR(r.hastighet, t.hastighet, 1e-12);
    EXPECT_NEAR(r.u, t.u, 1e-12);
    EXPECT_DOUBLE_EQ(r.U95, 2 * r.u);
}

// Seven verticals, so the residuals at 3, 4, 5 are divided by N - 5 = 2. A bump δ = 0.3 at the
// middle of an even spacing (ω = 1/2, g = 3/2) leaves residuals -δ/2, δ, -δ/2 and so
// s² = (δ²/4 + δ² + δ²/4) / (3/2) / 2 = δ²/2. With 0.5 m/s everywhere q_j / d_j = 0.5 · w_j, and
// u_d = s_d · 0.5 · √5 / Q_mid (Q_mid = 2.65 with the bump in depth, 2.8 with one in velocity).
INSTANTIATE_TEST_SUITE_P(Tilfeller, IveSnitt,
                         ::testing::Values(
                             // Depth 0.5 + 0.2x and velocity 0.2 + 0.05x on uneven spacings:
                             // nothing to interpolate away, u is width and systematic alone.
                             IveTilfelle{"rette_linjer",
                                         {1, 2.5, 3, 4.5, 6},
                                         {0.7, 1.0, 1.1, 1.4, 1.7},
                                         {0.25, 0.325, 0.35, 0.425, 0.5},
                                         0,
                                         0,
                                         0.0025875485186290788,
                                         0,
                                         0,
                                         0.010329346897856589},
                             IveTilfelle{"bule_i_dybden",
                                         {1, 2, 3, 4, 5},
                                         {1, 1, 1.3, 1, 1},
                                         {0.5, 0.5, 0.5, 0.5, 0.5},
                                         0.3 / std::sqrt(2.0),
                                         0,
                                         0.002250351026769163,
                                         0.08949842434438808,
                                         0,
                                         0.09008347262329444},
                             IveTilfelle{"bule_i_hastigheten",
                                         {1, 2, 3, 4, 5},
                                         {1, 1, 1, 1, 1},
                                         {0.5, 0.5, 0.8, 0.5, 0.5},
                                         0,
                                         0.3 / std::sqrt(2.0),
                                         0.002286830084797446,
                                         0,
                                         0.16940773179473465,
                                         0.1697180284580088}),
                         [](const auto& info) { return std::string(info.param.navn); });

// --- when there is nothing -------------------------------------------------------------------

TEST(Kvalitet, IngentingUtenBeregningEllerVannfoering) {
    // Five verticals: ISO 748 but no IVE (it needs six).
    const Vurdert fem = vurder(jevn(3));
    EXPECT_TRUE(fem.k.iso748.has_value());
    EXPECT_FALSE(fem.k.ive.has_value());
    EXPECT_TRUE(vurder(jevn(4)).k.ive.has_value());

    // Only the two edges: Q_mid is 0, so no uncertainty and no share, yet the other checks.
    const Vurdert tom = vurder({kant(0), kant(5)});
    ASSERT_TRUE(tom.k.vurdert);
    EXPECT_EQ(tom.k.vannfoering_midtseksjon, 0);
    EXPECT_EQ(tom.k.vannfoering_middelseksjon, 0);
    EXPECT_FALSE(tom.k.iso748.has_value());
    EXPECT_FALSE(tom.k.ive.has_value());
    ASSERT_EQ(tom.k.kontroller.size(), 1u);
    EXPECT_EQ(tom.k.kontroller[0].regel, Regel::antall_vertikaler);

    // Two edges standing in water: measured verticals, and still Q_mid 0.
    const Vurdert stille = vurder({{0, 1, {}}, {5, 1, {}}});
    ASSERT_TRUE(stille.k.vurdert);
    EXPECT_EQ(stille.k.vannfoering_midtseksjon, 0);
    EXPECT_FALSE(stille.k.iso748.has_value());
    EXPECT_FALSE(stille.k.ive.has_value());

    // A series that did not compute (a vertical of depth 0 in the middle) has nothing, and what
    // an earlier series left is gone.
    Vurdert v = vurder(jevn(6));
    ASSERT_TRUE(v.k.vurdert);
    auto feil = test::lag_serie({kant(0), enkel(1, 1, 1), {2, 0, {{0, 60, 30}}}, kant(3)});
    Beregning b;
    ASSERT_FALSE(beregn_serie(*feil, b));
    vurder_maaling(*feil, b, false, v.k);
    EXPECT_FALSE(v.k.vurdert);
    EXPECT_FALSE(v.k.iso748.has_value());
    EXPECT_FALSE(v.k.ive.has_value());
    EXPECT_TRUE(v.k.kontroller.empty());
}

// --- field checks ------------------------------------------------------------------------------

std::vector<Vert> med_hast(std::vector<Vert> v, int k, double hast) {
    v[k] = enkel(v[k].avst, v[k].bunn, hast);
    return v;
}
std::vector<Vert> med_dybde(std::vector<Vert> v, int k, double bunn) {
    v[k] = enkel(v[k].avst, bunn, 1);
    return v;
}
std::vector<Vert> fra_dybde(std::vector<Vert> v, int k, double bunn) {
    for (std::size_t j = k; j + 1 < v.size(); ++j) v[j] = enkel(v[j].avst, bunn, 1);
    return v;
}
std::vector<Vert> med_avst(std::vector<Vert> v, int k, double avst) {
    const double flytt = avst - v[k].avst;
    for (std::size_t j = k; j < v.size(); ++j) v[j].avst += flytt;
    return v;
}
std::vector<Vert> med_tid(std::vector<Vert> v, int k, double tid) {
    v[k] = enkel(v[k].avst, v[k].bunn, 1, tid);
    return v;
}
// Vertical k with a point of the given velocity (time 0) over one counted at 1 m/s: the count of
// a sheet whose counting time was forgotten reads so.
std::vector<Vert> med_gitt(std::vector<Vert> v, int k, double hast) {
    v[k].pkt = {test::gitt(0.6 * v[k].bunn, hast), test::telt(0.2 * v[k].bunn, 1)};
    return v;
}

struct Kontrolltilfelle {
    const char* navn;
    std::vector<Vert> vert;
    Regel regel;
    std::set<int> vertikaler;  // where the rule finds something (0: the section); empty: nowhere
    const char* tekst;         // of the first finding, when there is one
};

void PrintTo(const Kontrolltilfelle& t, std::ostream* os) {
    *os << t.navn;
}

class Kontroller : public ::testing::TestWithParam<Kontrolltilfelle> {};

TEST_P(Kontroller, RettUnderOgRettOverGrensen) {
    const Kontrolltilfelle& t = GetParam();
    const Vurdert v = vurder(t.vert);
    ASSERT_TRUE(v.k.vurdert);
    std::set<int> funnet;
    const Funn* forste = nullptr;
    for (const Funn& f : v.k.kontroller) {
        if (f.regel != t.regel) continue;
        funnet.insert(f.vertikal);
        if (!forste) forste = &f;
        const bool advarsel = t.regel == Regel::andel || t.regel == Regel::punkthastighet;
        EXPECT_EQ(f.grad, advarsel ? Grad::advarsel : Grad::merknad);
    }
    EXPECT_EQ(funnet, t.vertikaler);
    if (forste) {
        EXPECT_EQ(funntekst(*forste), t.tekst);
    }
}

// review writes each text after what stands before it on its line: the text is the same there
// as alone, also where the line so far has a point or trailing zeros of its own.
TEST(Funntekst, EtterDetSomAlleredeStaar) {
    struct Tilfelle {
        Funn f;
        const char* tekst;
    };
    const Tilfelle tilfeller[] = {
        {{Regel::maaletid, Grad::merknad, 4, 30, 2.5, 0},
         "vertikal 4 ved 2.50 m: et punkt er målt i bare 30 s (under 40 s)"},
        {{Regel::andel, Grad::advarsel, 2, 0.1004, 1.5, 0},
         "vertikal 2 ved 1.50 m fører 10.04 % av vannføringen (over 10 %)"},
        {{Regel::metodeavvik, Grad::merknad, 0, 2.2, 2.0, 0},
         "midtseksjon gir 2.200 m3/s, 10.0 % fra beregnet vannføring 2.000 m3/s (mer enn 5 %)"},
        {{Regel::metodeavvik, Grad::merknad, 0, 0.5, 0, 0},
         "midtseksjon gir 0.500 m3/s, beregnet vannføring er 0.000 m3/s (mer enn 5 %)"},
    };
    for (const Tilfelle& t : tilfeller) {
        EXPECT_EQ(funntekst(t.f), t.tekst);
        for (const std::string foran : {"", "merknad: ", "f.rdt:10: 1.500 ", "0.100"}) {
            std::string ut = foran;
            funntekst(ut, t.f);
            EXPECT_EQ(ut, foran + t.tekst);
        }
    }
}

// 20 verticals of 1 m²/s one metre apart: each carries 1/20 of Q_mid, 20 are enough, and nothing
// jumps. Vertical positions count the edge at 0 m as 1.
INSTANTIATE_TEST_SUITE_P(
    Tilfeller, Kontroller,
    ::testing::Values(
        Kontrolltilfelle{"jevnt_snitt_andel", jevn(20), Regel::andel, {}, ""},
        // 2.10 / (19 + 2.10) = 9.95 %, 2.14 / 21.14 = 10.12 %.
        Kontrolltilfelle{"andel_under", med_hast(jevn(20), 10, 2.10), Regel::andel, {}, ""},
        Kontrolltilfelle{"andel_over",
                         med_hast(jevn(20), 10, 2.14),
                         Regel::andel,
                         {11},
                         "vertikal 11 ved 10.00 m fører 10.1 % av vannføringen (over 10 %)"},
        Kontrolltilfelle{"antall_nok", jevn(20), Regel::antall_vertikaler, {}, ""},
        Kontrolltilfelle{"antall_for_faa",
                         jevn(19),
                         Regel::antall_vertikaler,
                         {0},
                         "19 målte vertikaler (færre enn 20)"},
        // Neighbours of 1 m: 0.49 m off is under half of it, 0.51 m over it (and over 0.20 m).
        Kontrolltilfelle{"dybde_under", med_dybde(jevn(20), 10, 1.49), Regel::dybdesprang, {}, ""},
        Kontrolltilfelle{"dybde_over",
                         med_dybde(jevn(20), 10, 1.51),
                         Regel::dybdesprang,
                         {11},
                         "vertikal 11 ved 10.00 m: dybden 1.51 m avviker fra 1.00 m mellom "
                         "naboene (mer enn 50 % og 0.20 m)"},
        // Among depths of 0.3 m both steps are over half, but only 0.21 m is over 0.20 m.
        Kontrolltilfelle{
            "grunt_under", med_dybde(jevn(20, 0.3), 10, 0.49), Regel::dybdesprang, {}, ""},
        Kontrolltilfelle{"grunt_over",
                         med_dybde(jevn(20, 0.3), 10, 0.51),
                         Regel::dybdesprang,
                         {11},
                         "vertikal 11 ved 10.00 m: dybden 0.51 m avviker fra 0.30 m mellom "
                         "naboene (mer enn 50 % og 0.20 m)"},
        // Between 1 m at 9 m and 2.5 m from 12 m on, the depth at 10 m is interpolated as 1.5 m.
        Kontrolltilfelle{"ujevn_avstand_under",
                         med_dybde(fra_dybde(med_avst(jevn(20), 11, 12), 11, 2.5), 10, 2.24),
                         Regel::dybdesprang,
                         {},
                         ""},
        Kontrolltilfelle{"ujevn_avstand_over",
                         med_dybde(fra_dybde(med_avst(jevn(20), 11, 12), 11, 2.5), 10, 2.26),
                         Regel::dybdesprang,
                         {11},
                         "vertikal 11 ved 10.00 m: dybden 2.26 m avviker fra 1.50 m mellom "
                         "naboene (mer enn 50 % og 0.20 m)"},
        // A deep bank beside the edge is not compared with the edge's 0 m.
        Kontrolltilfelle{
            "bredd_ved_kanten", med_dybde(jevn(20), 1, 2.5), Regel::dybdesprang, {}, ""},
        // A spacing of 1.99 m beside one of 1 m is under twice it, 2.01 m over.
        Kontrolltilfelle{
            "avstand_under", med_avst(jevn(20), 11, 11.99), Regel::avstandssprang, {}, ""},
        Kontrolltilfelle{"avstand_over",
                         med_avst(jevn(20), 11, 12.01),
                         Regel::avstandssprang,
                         {11, 12},
                         "vertikal 11 ved 10.00 m: avstandene til naboene er 1.00 m og 2.01 m "
                         "(den ene mer enn 2 ganger den andre)"},
        // The spacing to an edge is never compared.
        Kontrolltilfelle{
            "avstand_til_kanten", med_avst(jevn(20), 1, 5), Regel::avstandssprang, {}, ""},
        Kontrolltilfelle{"maaletid_40", med_tid(jevn(20), 10, 40), Regel::maaletid, {}, ""},
        Kontrolltilfelle{"maaletid_under",
                         med_tid(jevn(20), 10, 39.5),
                         Regel::maaletid,
                         {11},
                         "vertikal 11 ved 10.00 m: et punkt er målt i bare 39.5 s (under 40 s)"},
        // u = 0.5, c, 0.5 at 1, 2, 3 m: Q_mid = 1 + c and Q = (6.5 + 6c) / 6, so Q_mid falls
        // 5.01 % short for c = 0.58 and 4.98 % for c = 0.59.
        Kontrolltilfelle{"metodeavvik_under",
                         {kant(0), enkel(1, 1, 0.5), enkel(2, 1, 0.59), enkel(3, 1, 0.5), kant(4)},
                         Regel::metodeavvik,
                         {},
                         ""},
        Kontrolltilfelle{"metodeavvik_over",
                         {kant(0), enkel(1, 1, 0.5), enkel(2, 1, 0.58), enkel(3, 1, 0.5), kant(4)},
                         Regel::metodeavvik,
                         {0},
                         "midtseksjon gir 1.580 m3/s, 5.01 % fra beregnet vannføring 1.663 m3/s "
                         "(mer enn 5 %)"},
        // 6 m/s is still a velocity a meter can give; a count of 45 without its time is not.
        Kontrolltilfelle{
            "punkthastighet_6", med_gitt(jevn(20), 10, 6.0), Regel::punkthastighet, {}, ""},
        Kontrolltilfelle{"punkthastighet_over",
                         med_gitt(med_gitt(jevn(20), 10, 45), 15, 6.01),
                         Regel::punkthastighet,
                         {11, 16},
                         "vertikal 11 ved 10.00 m: en punkthastighet er 45.00 m/s (over 6 m/s; "
                         "uten måletid leses omdreiningene som hastighet)"}),
    [](const auto& info) { return std::string(info.param.navn); });

TEST(Kontroller, JevntSnittErUtenFunn) {
    EXPECT_TRUE(vurder(jevn(20)).k.kontroller.empty());
}

// The help text's rules name every threshold as the constants have it.
TEST(Kontroller, ForklaringerNevnerGrensene) {
    const auto f = regelforklaringer();
    ASSERT_EQ(f.size(), 7u);
    EXPECT_THAT(f[0], ::testing::StartsWith("andel (advarsel)"));
    EXPECT_THAT(f[0], ::testing::HasSubstr("10 %"));
    EXPECT_THAT(f[1], ::testing::HasSubstr("20"));
    EXPECT_THAT(f[2], ::testing::HasSubstr("50 %"));
    EXPECT_THAT(f[2], ::testing::HasSubstr("0.20 m"));
    EXPECT_THAT(f[3], ::testing::HasSubstr("mer enn 2 ganger"));
    EXPECT_THAT(f[4], ::testing::HasSubstr("40 s"));
    EXPECT_THAT(f[5], ::testing::HasSubstr("5 %"));
    EXPECT_THAT(f[6], ::testing::StartsWith("punkthastighet (advarsel)"));
    EXPECT_THAT(f[6], ::testing::HasSubstr("over 6 m/s"));
}

}  // namespace
}  // namespace rokvan
