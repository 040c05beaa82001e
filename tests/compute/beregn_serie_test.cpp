// The computation of a series: section totals, order of the verticals, repeated computations,
// and series that cannot be computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "domain/compute/beregning.h"
#include "tests/compute/serie_bygger.h"

namespace rokvan {
namespace {

using test::kode;
using test::telt;
using test::uten_strom;
using test::Vert;

constexpr double SEKS_DESIMALER = 5e-7;

// Edges at 0.5 and 6.0 m; a vertical of three counted points at 2.0 m and one of a single point
// at 4.0 m.
std::vector<Vert> eksempel() {
    return {{0.5, 0, {}},
            {2.0, 2.0, {telt(1.6, 0.3), telt(1.0, 0.5), telt(0.4, 0.6)}},
            {4.0, 1.0, {telt(0.3, 0.4)}},
            {6.0, 0, {}}};
}

std::vector<Vert> i_rekkefoelge(const std::vector<Vert>& v, const std::vector<int>& orden) {
    std::vector<Vert> ut;
    for (int k : orden) ut.push_back(v[k]);
    return ut;
}

template <typename T>
bool like_tabeller(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Everything a computation leaves, table by table.
void forvent_like(const Beregning& a, const Beregning& b) {
    EXPECT_EQ(a.s.ant_vert, b.s.ant_vert);
    EXPECT_TRUE(like_tabeller(a.s.avst_bredde, b.s.avst_bredde));
    EXPECT_TRUE(like_tabeller(a.s.vert_dybde, b.s.vert_dybde));
    EXPECT_TRUE(like_tabeller(a.s.ant_maal_vert, b.s.ant_maal_vert));
    EXPECT_TRUE(like_tabeller(a.s.dybde, b.s.dybde));
    EXPECT_TRUE(like_tabeller(a.s.tid, b.s.tid));
    EXPECT_TRUE(like_tabeller(a.s.ant_omdr, b.s.ant_omdr));
    EXPECT_TRUE(like_tabeller(a.hast_pkt, b.hast_pkt));
    EXPECT_TRUE(like_tabeller(a.isdyp, b.isdyp));
    EXPECT_TRUE(like_tabeller(a.vert_hast_areal, b.vert_hast_areal));
    EXPECT_TRUE(like_tabeller(a.ikurv, b.ikurv));
    EXPECT_TRUE(like_tabeller(a.x_eksp, b.x_eksp));
    EXPECT_TRUE(like_tabeller(a.x_var_ned_maal, b.x_var_ned_maal));
    EXPECT_EQ(a.hast_great, b.hast_great);
    EXPECT_EQ(a.dybde_great, b.dybde_great);
    EXPECT_EQ(a.bredde_great, b.bredde_great);
    EXPECT_EQ(a.vannfoering, b.vannfoering);
    EXPECT_EQ(a.tverr_profil_areal, b.tverr_profil_areal);
    EXPECT_EQ(a.middel_hast, b.middel_hast);
    EXPECT_EQ(a.elv_bredde, b.elv_bredde);
    EXPECT_EQ(a.wetted_per, b.wetted_per);
}

// --- the worked series in any storage order -------------------------------------------------

struct OrdenCase {
    const char* navn;
    std::vector<int> orden;  // indices into eksempel(), in storage order
    double wetted_per;
};

class Eksempel : public ::testing::TestWithParam<OrdenCase> {};

TEST_P(Eksempel, Seksjonstotaler) {
    const auto& c = GetParam();
    auto lest = test::lag_serie(i_rekkefoelge(eksempel(), c.orden));
    auto b = std::make_unique<Beregning>();
    ASSERT_TRUE(beregn_serie(*lest, *b));
    EXPECT_NEAR(b->vannfoering, 2.577505, SEKS_DESIMALER);
    EXPECT_NEAR(b->tverr_profil_areal, 5.958333, SEKS_DESIMALER);
    EXPECT_NEAR(b->middel_hast, 0.432588, SEKS_DESIMALER);
    EXPECT_NEAR(b->elv_bredde, 5.5, SEKS_DESIMALER);
    EXPECT_NEAR(b->wetted_per, c.wetted_per, SEKS_DESIMALER);
    EXPECT_NEAR(b->hast_great, 0.6, SEKS_DESIMALER);
    EXPECT_NEAR(b->dybde_great, 0.4, SEKS_DESIMALER);
    EXPECT_NEAR(b->bredde_great, 2.0, SEKS_DESIMALER);

    // Afterwards the verticals stand in increasing distance, each with all of its tables.
    const double avst[] = {0, 0.5, 2.0, 4.0, 6.0};
    const int antall[] = {0, 1, 4, 3, 1};
    const double areal[] = {0, 0, 0.903558, 0.4, 0};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(b->s.avst_bredde[i], avst[i]) << i;
        EXPECT_EQ(b->s.ant_maal_vert[i], antall[i]) << i;
        EXPECT_NEAR(b->vert_hast_areal[i], areal[i], SEKS_DESIMALER) << i;
    }
    const double dybde2[] = {0, 2.0, 1.6, 1.0, 0.4}, hast2[] = {0, 0, 0.3, 0.5, 0.6};
    const double omdr2[] = {0, 0, 30, 50, 60};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(b->s.dybde[2][j], dybde2[j]) << j;
        EXPECT_NEAR(b->hast_pkt[2][j], hast2[j], 1e-12) << j;
        EXPECT_EQ(b->s.ant_omdr[2][j], omdr2[j]) << j;
    }
    const double dybde3[] = {0, 1.0, 0.75, 0.5}, omdr3[] = {0, 0, 10, 40};
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(b->s.dybde[3][j], dybde3[j]) << j;
        EXPECT_EQ(b->s.ant_omdr[3][j], omdr3[j]) << j;
    }
    EXPECT_EQ(b->s.vert_dybde[2], 2.0);
    EXPECT_EQ(b->s.vert_dybde[3], 1.0);
}

// The bed line runs through the verticals in their order as read.
INSTANTIATE_TEST_SUITE_P(
    Lagringsorden, Eksempel,
    ::testing::Values(OrdenCase{"oekende_avstand", {0, 1, 2, 3}, 2.5 + 2.236068 + 2.236068},
                      OrdenCase{"avtagende_avstand", {3, 2, 1, 0}, 2.5 + 2.236068 + 2.236068},
                      OrdenCase{
                          "indre_byttet",
                          {0, 2, 1, 3},
                          std::sqrt(1 + 3.5 * 3.5) + std::sqrt(1 + 4.0) + std::sqrt(4 + 16.0)}),
    [](const auto& info) { return std::string(info.param.navn); });

// --- sections with no water between the edges ----------------------------------------------

TEST(BareKanter, IngenVannfoeringOgIngenDelingPaaNull) {
    struct Case {
        const char* navn;
        double dybde1, areal, wetted;
    };
    const Case cases[] = {{"begge_toerre", 0, 0, 5.5},
                          {"foerste_med_dybde", 1.0, 2.75, std::sqrt(1 + 5.5 * 5.5)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.navn);
        auto lest = test::lag_serie({{0.5, c.dybde1, {}}, {6.0, 0, {}}});
        auto b = std::make_unique<Beregning>();
        ASSERT_TRUE(beregn_serie(*lest, *b));
        EXPECT_EQ(b->vannfoering, 0.0);
        EXPECT_NEAR(b->tverr_profil_areal, c.areal, 1e-12);
        EXPECT_EQ(b->middel_hast, 0.0);
        EXPECT_NEAR(b->elv_bredde, 5.5, 1e-12);
        EXPECT_NEAR(b->wetted_per, c.wetted, 1e-12);
        EXPECT_EQ(b->hast_great, 0.0);
    }
}

// --- repeated computation --------------------------------------------------------------------

// Single-point, cut, coded and ice verticals: each changes its tables in place.
std::vector<Vert> blandet() {
    return {{0, 0, {}},
            {1.5, 1.0, {telt(0.3, 0.4)}},
            {3.0, 1.2, {kode(0.8, 300), kode(0.5, 100), telt(0.2, 0.4)}},
            {4.5, 2.0, {telt(1.2, 0.4), {0.4, 0, 0.5}}},
            {6.0, 1.5, {telt(1.2, 0.2), kode(1.0, 400), telt(0.7, 0.3), kode(0.2, 200)}},
            {7.0, 0, {}}};
}

TEST(Gjentatt, SammeTallSomFoersteGang) {
    const test::Konst k = {0.6, 0.26, 0.015, 0.001, 1, 0};
    auto lest = test::lag_serie(blandet(), k);
    auto foerste = std::make_unique<Beregning>();
    auto gjentatt = std::make_unique<Beregning>();
    ASSERT_TRUE(beregn_serie(*lest, *foerste));
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(beregn_serie(*lest, *gjentatt));
    forvent_like(*foerste, *gjentatt);
}

TEST(Gjentatt, EtterEnAnnenSerie) {
    auto lest = test::lag_serie(eksempel());
    auto stor = test::lag_serie(blandet(), {0.6, 0.26, 0.015, 0.001, 1, 0});
    auto foerste = std::make_unique<Beregning>();
    auto etter = std::make_unique<Beregning>();
    ASSERT_TRUE(beregn_serie(*lest, *foerste));
    ASSERT_TRUE(beregn_serie(*stor, *etter));
    ASSERT_TRUE(beregn_serie(*lest, *etter));
    EXPECT_EQ(etter->vannfoering, foerste->vannfoering);
    EXPECT_EQ(etter->isdyp[4], 0.0);
    EXPECT_EQ(etter->vert_hast_areal[5], 0.0);
}

// --- a computation in a Beregning used before is a fresh one ---------------------------------

// Everything a computation leaves, entries beyond the series and the header included.
void forvent_helt_like(const Beregning& a, const Beregning& b) {
    forvent_like(a, b);
    EXPECT_TRUE(like_tabeller(a.lest_nr, b.lest_nr));
    EXPECT_EQ(a.feilet, b.feilet);
    EXPECT_EQ(a.feil.grunn, b.feil.grunn);
    EXPECT_EQ(a.feil.vertikal, b.feil.vertikal);
    EXPECT_EQ(a.feil.avst, b.feil.avst);
    EXPECT_EQ(a.feil.dyp, b.feil.dyp);
    EXPECT_EQ(a.feil.har_dyp, b.feil.har_dyp);
    EXPECT_EQ(std::memcmp(&a.s, &b.s, radvis::HODE), 0);
}

// A batch computes every block in one Beregning, which clears and copies only the rows of its
// series and of the series before: whatever came before, every table ends as in a fresh one,
// also for series that do not compute, whose counts do not fit the tables, or that hold figures
// beyond their verticals.
TEST(Gjenbruk, SomEnFerskBeregning) {
    test::Tilfeldig t(32);
    auto gjenbrukt = std::make_unique<Beregning>();
    int beregnet = 0;
    for (int runde = 0; runde < 4000; ++runde) {
        SCOPED_TRACE(runde);
        auto lest = test::lag_serie(t.vertikaler(), t.konst());
        const int n = lest->ant_vert;
        switch (t.heltall(0, 29)) {
            case 0:
                lest->ant_vert = MAKS_VERT + 1;
                break;
            case 1:
                lest->ant_vert = -1;
                break;
            case 2:
                lest->ant_maal_vert[t.heltall(1, n)] = MAKS_PKT + 1;
                break;
            case 3:
                lest->ant_maal_vert[t.heltall(1, n)] = 0;
                break;
            case 4:
                for (int i = n + 1; i <= MAKS_VERT; ++i)
                    lest->dybde[i][2] = lest->avst_bredde[i] = 7;
                break;
        }
        const bool ok = beregn_serie(*lest, *gjenbrukt);
        auto fersk = std::make_unique<Beregning>();
        ASSERT_EQ(beregn_serie(*lest, *fersk), ok);
        forvent_helt_like(*gjenbrukt, *fersk);
        if (HasFailure()) return;
        beregnet += ok;
    }
    // The series reach the whole computation, not only its early refusals.
    EXPECT_GT(beregnet, 1000);
}

bool like_serier(const Serie& a, const Serie& b) {
    return std::memcmp(&a, &b, radvis::HODE) == 0 && like_tabeller(a.avst_bredde, b.avst_bredde) &&
           like_tabeller(a.vert_dybde, b.vert_dybde) &&
           like_tabeller(a.ant_maal_vert, b.ant_maal_vert) && like_tabeller(a.dybde, b.dybde) &&
           like_tabeller(a.tid, b.tid) && like_tabeller(a.ant_omdr, b.ant_omdr);
}

// The empty series a batch reads each block into is a new one, whatever the block before left
// in the header and in its rows (an edge keeps the figures of its line beyond its one point).
TEST(Gjenbruk, TomSerieErEnNySerie) {
    const auto ny = std::make_unique<Serie>();
    auto s = std::make_unique<Serie>();
    std::memset(static_cast<void*>(s.get()), 0x5a, sizeof *s);
    tom_serie(*s, MAKS_VERT);
    EXPECT_TRUE(like_serier(*s, *ny));

    test::Tilfeldig t(7);
    for (int runde = 0; runde < 200; ++runde) {
        test::fyll(*s, t.vertikaler(), t.konst());
        std::memset(static_cast<void*>(s.get()), 'x', offsetof(Serie, rokvan_konst));
        s->vannstand_rep = 3.5;
        tom_serie(*s, s->ant_vert);
        ASSERT_TRUE(like_serier(*s, *ny)) << runde;
    }
}

// --- reversing the verticals changes nothing ------------------------------------------------

TEST(Egenskap, OmvendtRekkefoelgeGirSammeTall) {
    const test::Konst k = {0.6, 0.26, 0.015, 0.6, 0.25, 0.02};
    std::vector<Vert> v{{0.3, 0.2, {}}};
    // Verticals of one to six counted points, depths and velocities all different.
    for (int i = 1; i <= 10; ++i) {
        const double bunn = 0.8 + 0.17 * i;
        Vert vert{0.3 + 1.1 * i, bunn, {}};
        const int antall = 1 + i % 6;
        for (int p = 0; p < antall; ++p) {
            const double dybde = bunn * (1 - (p + 1.0) / (antall + 1));
            vert.pkt.push_back({dybde, 60, 20.0 + 7 * i + 13 * p});
        }
        v.push_back(vert);
    }
    v.push_back({12.5, 0, {}});
    auto vr = v;
    std::reverse(vr.begin(), vr.end());

    auto a = std::make_unique<Beregning>();
    auto b = std::make_unique<Beregning>();
    ASSERT_TRUE(beregn_serie(*test::lag_serie(v, k), *a));
    ASSERT_TRUE(beregn_serie(*test::lag_serie(vr, k), *b));
    EXPECT_GT(a->vannfoering, 0.0);
    // Only the wetted perimeter is summed in another order; everything else is the same.
    EXPECT_NEAR(b->wetted_per, a->wetted_per, 1e-12 * a->wetted_per);
    b->wetted_per = a->wetted_per;
    forvent_like(*a, *b);
}

// --- the computation is its steps in their order -------------------------------------------

// Point velocities, integration over depth, the discharge across the verticals put in decreasing
// distance, the area across them put in increasing distance: each step called on its own gives
// what the computation gives, also for verticals out of order or at one distance.
TEST(Steg, SammeSomStegeneHverForSeg) {
    auto to_paa_en_avstand = eksempel();
    to_paa_en_avstand.insert(to_paa_en_avstand.begin() + 2,
                             {2.0, 1.5, {telt(1.2, 0.2), telt(0.6, 0.45)}});
    struct Case {
        const char* navn;
        std::vector<Vert> vert;
    };
    const Case cases[] = {
        {"oekende", eksempel()},
        {"avtagende", i_rekkefoelge(eksempel(), {3, 2, 1, 0})},
        {"indre_byttet", i_rekkefoelge(eksempel(), {0, 2, 1, 3})},
        {"to_paa_en_avstand", to_paa_en_avstand},
        {"to_paa_en_avstand_avtagende", i_rekkefoelge(to_paa_en_avstand, {4, 3, 2, 1, 0})},
        {"blandet_omstokket", i_rekkefoelge(blandet(), {0, 3, 1, 4, 2, 5})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.navn);
        auto lest = test::lag_serie(c.vert, {0.6, 0.26, 0.015, 0.001, 1, 0});
        auto hel = std::make_unique<Beregning>();
        ASSERT_TRUE(beregn_serie(*lest, *hel));

        auto steg = std::make_unique<Beregning>();
        steg->s = *lest;
        const int n = lest->ant_vert;
        hast_ber(*steg);
        ASSERT_EQ(kurve(*steg), 1);
        sort_bytt(*steg, 0, n, 3);
        steg->vannfoering = qa(*steg, steg->vert_hast_areal);
        sort_bytt(*steg, 0, n, 4);
        steg->tverr_profil_areal = qa(*steg, steg->s.vert_dybde);
        steg->middel_hast = steg->vannfoering / steg->tverr_profil_areal;
        steg->elv_bredde = steg->s.avst_bredde[n] - steg->s.avst_bredde[1];
        steg->wetted_per = hel->wetted_per;
        forvent_like(*hel, *steg);
    }
}

// --- series that cannot be computed ---------------------------------------------------------

TEST(Feil, IntegrasjonenMislykkesOgTotaleneFinnesIkke) {
    // A vertical in the middle with depth 0 cannot be integrated.
    auto lest = test::lag_serie({{0, 0, {}},
                                 {2.0, 2.0, {telt(1.6, 0.3), telt(1.0, 0.5), telt(0.4, 0.6)}},
                                 {3.0, 0, {telt(0, 0.4)}},
                                 {5.0, 0, {}}});
    auto b = std::make_unique<Beregning>();
    ASSERT_TRUE(beregn_serie(*test::lag_serie(eksempel()), *b));
    EXPECT_FALSE(beregn_serie(*lest, *b));
    // Point velocities and the bed line are there, the totals are not.
    EXPECT_NEAR(b->hast_great, 0.6, 1e-12);
    EXPECT_NEAR(b->wetted_per, std::sqrt(8.0) + std::sqrt(5.0) + 2, 1e-12);
    EXPECT_NEAR(b->vert_hast_areal[2], 0.903558, SEKS_DESIMALER);
    EXPECT_EQ(b->vannfoering, 0.0);
    EXPECT_EQ(b->tverr_profil_areal, 0.0);
    EXPECT_EQ(b->middel_hast, 0.0);
    EXPECT_EQ(b->elv_bredde, 0.0);
}

// Why a computation fails, with the vertical as read (its number in the block and its
// distance) and the point concerned at its depth as read, also under ice.
struct Feilgrunntilfelle {
    const char* navn;
    std::vector<Vert> vert;
    Feilgrunn grunn;
    int vertikal;
    double avst;
    std::optional<double> dyp;
};

void PrintTo(const Feilgrunntilfelle& t, std::ostream* os) {
    *os << t.navn;
}

class Feilgrunner : public ::testing::TestWithParam<Feilgrunntilfelle> {};

TEST_P(Feilgrunner, VertikalenSomLestOgPunktet) {
    const Feilgrunntilfelle& t = GetParam();
    auto b = std::make_unique<Beregning>();
    ASSERT_FALSE(beregn_serie(*test::lag_serie(t.vert), *b));
    EXPECT_TRUE(b->feilet);
    EXPECT_EQ(b->feil.grunn, t.grunn);
    EXPECT_EQ(b->feil.vertikal, t.vertikal);
    EXPECT_NEAR(b->feil.avst, t.avst, 1e-12);
    EXPECT_EQ(b->feil.har_dyp, t.dyp.has_value());
    if (t.dyp) {
        EXPECT_NEAR(b->feil.dyp, *t.dyp, 1e-12);
    }
}

const Vert STROEM = {1.5, 0.8, {telt(0.6, 0.3), telt(0.2, 0.4)}};
const Vert UTEN_STROEM = {3.2, 1.1, {uten_strom(0.9), uten_strom(0.5)}};

INSTANTIATE_TEST_SUITE_P(
    Tilfeller, Feilgrunner,
    ::testing::Values(
        Feilgrunntilfelle{"null_bredde",
                          {{2.0, 0, {}}, {2.0, 0.8, STROEM.pkt}, {2.0, 0, {}}},
                          Feilgrunn::null_bredde,
                          0,
                          2.0,
                          {}},
        // Every point without flow: the top segment's lower point has none.
        Feilgrunntilfelle{"vertikal_uten_stroem",
                          {{0, 0, {}}, STROEM, UTEN_STROEM, {4.8, 0, {}}},
                          Feilgrunn::uten_stroemning,
                          3,
                          3.2,
                          0.9},
        // Stored from the far bank: the vertical is still named by its place in the block.
        Feilgrunntilfelle{"fra_motsatt_bredd",
                          {{4.8, 0, {}}, UTEN_STROEM, STROEM, {0, 0, {}}},
                          Feilgrunn::uten_stroemning,
                          2,
                          3.2,
                          0.9},
        // One point without flow: the single-point rule moved it to half the depth and added one
        // below it, but the user is told of the point as the sheet has it.
        Feilgrunntilfelle{"ett_punkt_uten_stroem",
                          {{0, 0, {}}, {1.5, 0.8, {uten_strom(0.3)}}, {3.0, 0, {}}},
                          Feilgrunn::uten_stroemning,
                          2,
                          1.5,
                          0.3},
        Feilgrunntilfelle{"nest_oeverste_uten_stroem",
                          {{0, 0, {}},
                           {2.0, 2.0, {telt(1.6, 0.3), uten_strom(1.0), telt(0.4, 0.6)}},
                           {4.0, 0, {}}},
                          Feilgrunn::uten_stroemning,
                          2,
                          2.0,
                          1.0},
        Feilgrunntilfelle{"dybde_null_inne_i_snittet",
                          {{0, 0, {}}, STROEM, {3.0, 0, {telt(0, 0.4)}}, {5.0, 0, {}}},
                          Feilgrunn::dybde_null,
                          3,
                          3.0,
                          {}},
        // Under ice the depths count from the ice; the user is told the depth as read.
        Feilgrunntilfelle{
            "under_is",
            {{0, 0, {}},
             {2.0, 2.0, {telt(1.6, 0.3), telt(1.0, 0.5), uten_strom(0.7), {0.4, 0, 0.5}}},
             {4.0, 0, {}}},
            Feilgrunn::uten_stroemning,
            2,
            2.0,
            0.7}),
    [](const auto& info) { return std::string(info.param.navn); });

struct IkkeTallCase {
    const char* navn;
    void (*endre)(Serie&);
};

class IkkeTall : public ::testing::TestWithParam<IkkeTallCase> {};

// Whatever gives a number that is not finite fails the computation, and no such number is left
// anywhere in the working copy or the results.
TEST_P(IkkeTall, MislykkesUtenAaEtterlateNoe) {
    auto lest = test::lag_serie(eksempel());
    GetParam().endre(*lest);
    auto b = std::make_unique<Beregning>();
    EXPECT_FALSE(beregn_serie(*lest, *b));
    EXPECT_TRUE(test::alt_endelig(*b));
}

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Kilder, IkkeTall,
    ::testing::Values(
        IkkeTallCase{"dybde_nan", [](Serie& s) { s.dybde[2][3] = NAN_; }},
        IkkeTallCase{"omdreininger_uendelig", [](Serie& s) { s.ant_omdr[2][2] = INF; }},
        IkkeTallCase{"konstant_uendelig", [](Serie& s) { s.rokvan_konst[5] = INF; }},
        IkkeTallCase{"avstand_uendelig", [](Serie& s) { s.avst_bredde[4] = -INF; }},
        // Finite but so large that the calibration overflows.
        IkkeTallCase{"kalibrering_over_grensen",
                     [](Serie& s) {
                         s.rokvan_konst[5] = 1e300;
                         s.ant_omdr[2][2] = 1e300;
                     }},
        IkkeTallCase{"bunnlinje_over_grensen", [](Serie& s) { s.avst_bredde[4] = 1e300; }},
        // Measuring points at the bottom's depth leave the interpolation for a coded point
        // without a height to work on.
        IkkeTallCase{"interpolasjon_uten_hoeyde",
                     [](Serie& s) {
                         const double d[] = {0, 2.0, 2.0, 2.0, 1.0, 1.0};
                         const double t[] = {0, 0, 100, 0, 100, 100};
                         const double n[] = {0, 0, 30, 200, 30, 30};
                         s.ant_maal_vert[2] = 5;
                         for (int j = 1; j <= 5; ++j) {
                             s.dybde[2][j] = d[j];
                             s.tid[2][j] = t[j];
                             s.ant_omdr[2][j] = n[j];
                         }
                     }},
        // The top curve of vertical 2, carried to the surface, overflows.
        IkkeTallCase{"kurve_over_grensen",
                     [](Serie& s) {
                         const double d[] = {0, 10.0, 9.5, 9.0, 8.99};
                         const double n[] = {0, 0, 50, 60, 10000};
                         s.vert_dybde[2] = 10.0;
                         for (int j = 1; j <= 4; ++j) {
                             s.dybde[2][j] = d[j];
                             s.ant_omdr[2][j] = n[j];
                             s.tid[2][j] = j == 1 ? 0 : 100;
                         }
                     }}),
    [](const auto& info) { return std::string(info.param.navn); });

struct StrukturCase {
    const char* navn;
    void (*endre)(Serie&);
    int ant_vert_etter;  // what the working copy keeps
};

class Struktur : public ::testing::TestWithParam<StrukturCase> {};

TEST_P(Struktur, TabelleneKanIkkeHoldeSerien) {
    const auto& c = GetParam();
    auto lest = test::lag_serie(eksempel());
    c.endre(*lest);
    auto b = std::make_unique<Beregning>();
    EXPECT_FALSE(beregn_serie(*lest, *b));
    EXPECT_EQ(b->s.ant_vert, c.ant_vert_etter);
    EXPECT_EQ(b->vannfoering, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Tellere, Struktur,
    ::testing::Values(
        StrukturCase{"ingen_vertikaler", [](Serie& s) { s.ant_vert = 0; }, 0},
        StrukturCase{"en_vertikal", [](Serie& s) { s.ant_vert = 1; }, 1},
        StrukturCase{"negativt_antall", [](Serie& s) { s.ant_vert = -3; }, 0},
        StrukturCase{"for_mange_vertikaler", [](Serie& s) { s.ant_vert = MAKS_VERT + 1; }, 0},
        StrukturCase{"vertikal_uten_punkter", [](Serie& s) { s.ant_maal_vert[2] = 0; }, 4},
        StrukturCase{"for_mange_punkter", [](Serie& s) { s.ant_maal_vert[3] = MAKS_PKT + 1; }, 0}),
    [](const auto& info) { return std::string(info.param.navn); });

// The largest series the tables hold computes without reading or writing beyond them.
TEST(Stoerrelse, FulleTabeller) {
    std::vector<Vert> v{{0, 0, {}}};
    for (int i = 2; i < MAKS_VERT; ++i) {
        Vert vert{0.5 * i, 3.0, {}};
        for (int p = 0; p < MAKS_PKT - 1; ++p)
            vert.pkt.push_back(telt(2.9 - 0.2 * p, 0.25 + 0.05 * p));
        v.push_back(vert);
    }
    v.push_back({0.5 * MAKS_VERT, 0, {}});
    auto lest = test::lag_serie(v);
    ASSERT_EQ(lest->ant_maal_vert[2], MAKS_PKT);
    auto b = std::make_unique<Beregning>();
    ASSERT_TRUE(beregn_serie(*lest, *b));
    EXPECT_GT(b->vannfoering, 0.0);
    EXPECT_TRUE(test::alt_endelig(*b));
}

}  // namespace
}  // namespace rokvan
