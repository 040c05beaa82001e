// Point velocities: calibration, kinds of point, coded points, single-point verticals, ice,
// the greatest velocity, and the exchange ordering.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/compute/beregning.h"
#include "tests/compute/serie_bygger.h"

namespace rokvan {
namespace {

using test::gitt;
using test::kode;
using test::Konst;
using test::midt;
using test::Punkt;
using test::telt;
using test::uten_strom;

constexpr double EPS = 1e-9;

double (&konst(const Konst& k))[7] {
    static double t[7];
    for (int n = 0; n < 6; ++n) t[n + 1] = k[n];
    return t;
}

// --- calibration ----------------------------------------------------------------------------

struct KalibreringCase {
    const char* navn;
    Konst k;
    double omdr, tid, hast;
};

class Kalibrering : public ::testing::TestWithParam<KalibreringCase> {};

TEST_P(Kalibrering, GirHastighetenForRiktigOmraade) {
    const auto& c = GetParam();
    EXPECT_NEAR(kalibrert_hast(konst(c.k), c.omdr, c.tid), c.hast, EPS);
}

INSTANTIATE_TEST_SUITE_P(
    Omraader, Kalibrering,
    ::testing::Values(
        // 0.25·1.18 + 0.02 = 0.315 is below K4, so the lower range: 0.26·1.18 + 0.015.
        KalibreringCase{"under_K4_nedre", {0.6, 0.26, 0.015, 0.6, 0.25, 0.02}, 70.8, 60, 0.3218},
        KalibreringCase{"over_K4_oevre", {0.6, 0.26, 0.015, 0.6, 0.25, 0.02}, 150, 60, 0.645},
        // Exactly K4 in the upper range stays there (the lower range would give 0.61).
        KalibreringCase{"lik_K4_oevre", {0.6, 0.3, 0.01, 0.625, 0.25, 0.125}, 120, 60, 0.625},
        KalibreringCase{"like_under_K4",
                        {0.6, 0.3, 0.01, 0.625, 0.25, 0.125},
                        119.9,
                        60,
                        0.3 * 119.9 / 60 + 0.01},
        // K4 = 0: always the upper range, even where the lower would give more.
        KalibreringCase{"K4_null", {0.6, 0.9, 0.05, 0, 0.25, 0.02}, 60, 60, 0.27},
        // K1 is only shown: it changes nothing.
        KalibreringCase{
            "K1_uten_betydning", {9.9, 0.26, 0.015, 0.6, 0.25, 0.02}, 70.8, 60, 0.3218}),
    [](const auto& info) { return std::string(info.param.navn); });

// --- kinds of point -------------------------------------------------------------------------

struct PunktartCase {
    const char* navn;
    Punkt p;
    double hast;
};

class Punktart : public ::testing::TestWithParam<PunktartCase> {};

// The point under test lies below a counted point, so it is neither the shallowest point (an
// ice marker) nor alone (the single-point rule).
TEST_P(Punktart, FoersteHastighet) {
    const auto& c = GetParam();
    const Konst k = {0.6, 0.26, 0.015, 0.6, 0.25, 0.02};
    auto b = test::lag_beregning(midt(2.0, {c.p, telt(0.5, 0.1)}), k);
    hast_ber(*b);
    ASSERT_EQ(b->s.ant_maal_vert[2], 3);
    EXPECT_DOUBLE_EQ(b->s.dybde[2][2], c.p.dybde);
    EXPECT_NEAR(b->hast_pkt[2][2], c.hast, EPS);
    EXPECT_EQ(b->hast_pkt[2][1], 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Arter, Punktart,
    ::testing::Values(PunktartCase{"telt", {1.0, 60, 70.8}, 0.3218},
                      PunktartCase{"gitt_hastighet", {1.0, 0, 0.35}, 0.35},
                      PunktartCase{"gitt_like_under_kode", {1.0, 0, 99.5}, 99.5},
                      PunktartCase{"uten_strom_med_tid", {1.0, 45, 0}, 0},
                      PunktartCase{"kode_med_tid_er_telt", {1.0, 30, 100}, 0.25 * 100 / 30 + 0.02},
                      PunktartCase{"kode_estimat", {1.0, 0, 300}, 3 * 0.015 / 4},
                      PunktartCase{"ukjent_kode_beholdes", {1.0, 0, 250}, 250}),
    [](const auto& info) { return std::string(info.param.navn); });

TEST(KodeEstimat, BareDeFireKodeneFaarEstimat) {
    const double k3 = 0.015;
    EXPECT_DOUBLE_EQ(kode_estimat(100, k3), k3 / 2);
    EXPECT_DOUBLE_EQ(kode_estimat(200, k3), 2 * k3 / 3);
    EXPECT_DOUBLE_EQ(kode_estimat(300, k3), 3 * k3 / 4);
    EXPECT_DOUBLE_EQ(kode_estimat(400, k3), k3);
    for (double v : {0.0, 0.4, 99.999, 100.5, 150.0, 500.0}) EXPECT_EQ(kode_estimat(v, k3), v);
}

// --- whole verticals: coded runs, single point, ice -----------------------------------------

struct Ferdig {
    double dybde;
    double hast;
};

struct VertikalCase {
    const char* navn;
    Konst k;
    double bunn;
    std::vector<Punkt> pkt;
    std::vector<Ferdig> ferdig;  // points 1.. of the prepared vertical, decreasing depth
    double vert_dybde;
    double isdyp;
};

class Vertikal : public ::testing::TestWithParam<VertikalCase> {};

TEST_P(Vertikal, FerdigForIntegrasjon) {
    const auto& c = GetParam();
    auto b = test::lag_beregning(midt(c.bunn, c.pkt), c.k);
    hast_ber(*b);
    const int n = static_cast<int>(c.ferdig.size());
    ASSERT_EQ(b->s.ant_maal_vert[2], n);
    for (int j = 1; j <= n; ++j) {
        EXPECT_NEAR(b->s.dybde[2][j], c.ferdig[j - 1].dybde, EPS) << "point " << j;
        EXPECT_NEAR(b->hast_pkt[2][j], c.ferdig[j - 1].hast, EPS) << "point " << j;
    }
    EXPECT_NEAR(b->s.vert_dybde[2], c.vert_dybde, EPS);
    EXPECT_NEAR(b->isdyp[2], c.isdyp, EPS);
}

// K3 = 0.015 and K4 not 0: the limit for an interpolated velocity is K3.
constexpr Konst K3_GRENSE = {0, 0, 0.015, 0.001, 1, 0};

INSTANTIATE_TEST_SUITE_P(
    Kodepunkter, Vertikal,
    ::testing::Values(
        // Interpolation 0.4·(0.6 − 1.0)/(0.2 − 1.0) = 0.2 is above K3: code estimate 2·K3/3.
        VertikalCase{"interpolert_over_grensen",
                     K3_GRENSE,
                     1.0,
                     {kode(0.6, 200), telt(0.2, 0.4)},
                     {{1.0, 0}, {0.6, 0.01}, {0.2, 0.4}},
                     1.0,
                     0},
        VertikalCase{"interpolert_under_grensen",
                     {0, 0, 0.3, 0.001, 1, 0},
                     1.0,
                     {kode(0.6, 200), telt(0.2, 0.4)},
                     {{1.0, 0}, {0.6, 0.2}, {0.2, 0.4}},
                     1.0,
                     0},
        // K4 = 0: the limit is K6 (0.25), so 0.2 stays although it is above K3.
        VertikalCase{"grense_K6_naar_K4_null",
                     {0, 0, 0.015, 0, 1, 0.25},
                     1.0,
                     {kode(0.6, 200), {0.2, 100, 15}},
                     {{1.0, 0}, {0.6, 0.2}, {0.2, 0.4}},
                     1.0,
                     0},
        // A run of two codes reaching the bottom: the first is interpolated (0.28 > K3, so its
        // estimate), the next takes the bottom depth as the new bottom, with no flow.
        VertikalCase{"loep_til_bunnen",
                     K3_GRENSE,
                     1.2,
                     {kode(0.8, 300), kode(0.5, 100), telt(0.2, 0.4)},
                     {{1.2, 0}, {0.5, 0.0075}, {0.2, 0.4}},
                     1.2,
                     0},
        // A run between counted points: every coded point its estimate, the others unchanged.
        VertikalCase{"loep_mellom_telte",
                     K3_GRENSE,
                     1.2,
                     {telt(0.8, 0.3), kode(0.5, 100), telt(0.2, 0.4)},
                     {{1.2, 0}, {0.8, 0.3}, {0.5, 0.0075}, {0.2, 0.4}},
                     1.2,
                     0},
        VertikalCase{
            "to_loep",
            K3_GRENSE,
            1.5,
            {telt(1.2, 0.2), kode(1.0, 400), telt(0.7, 0.3), kode(0.4, 100), kode(0.2, 200)},
            {{1.5, 0}, {1.2, 0.2}, {1.0, 0.015}, {0.7, 0.3}, {0.4, 0.0075}, {0.2, 0.01}},
            1.5,
            0},
        // A run from the top reaching a point without flow: point 2 takes the bottom depth and
        // becomes the bottom; the vertical is left with its top point and completed by the
        // single-point rule.
        VertikalCase{"loep_fra_toppen_til_null",
                     K3_GRENSE,
                     1.2,
                     {uten_strom(0.8), kode(0.5, 400), kode(0.2, 200)},
                     {{1.2, 0}, {0.9, 0.005}, {0.6, 0.01}},
                     1.2,
                     0},
        // A bottom of exactly 99.0 keeps every point, each coded one with its estimate.
        VertikalCase{"bunn_99",
                     K3_GRENSE,
                     99.0,
                     {kode(1.0, 100), kode(0.5, 300)},
                     {{99.0, 0}, {1.0, 0.0075}, {0.5, 0.01125}},
                     99.0,
                     0},
        // Below a point without flow a code stays a code.
        VertikalCase{"kode_under_null",
                     K3_GRENSE,
                     1.2,
                     {kode(0.9, 200), uten_strom(0.6), telt(0.3, 0.5)},
                     {{1.2, 0}, {0.9, 200}, {0.6, 0}, {0.3, 0.5}},
                     1.2,
                     0}),
    [](const auto& info) { return std::string(info.param.navn); });

INSTANTIATE_TEST_SUITE_P(
    EttPunktOgIs, Vertikal,
    ::testing::Values(
        // The measuring point is moved to half the bottom depth whatever depth it had.
        VertikalCase{"ett_punkt",
                     test::RENT,
                     1.0,
                     {telt(0.3, 0.4)},
                     {{1.0, 0}, {0.75, 0.2}, {0.5, 0.4}},
                     1.0,
                     0},
        VertikalCase{"is",
                     test::RENT,
                     2.0,
                     {telt(1.2, 0.4), gitt(0.4, 0.5)},
                     {{1.6, 0}, {0.8, 0.4}, {0, 0}},
                     1.6,
                     0.4},
        VertikalCase{"is_like_under_en",
                     test::RENT,
                     2.0,
                     {telt(1.2, 0.4), gitt(0.4, 0.999)},
                     {{1.6, 0}, {0.8, 0.4}, {0, 0}},
                     1.6,
                     0.4},
        VertikalCase{"ikke_is_ved_en",
                     test::RENT,
                     2.0,
                     {telt(1.2, 0.4), gitt(0.4, 1.0)},
                     {{2.0, 0}, {1.2, 0.4}, {0.4, 1.0}},
                     2.0,
                     0},
        VertikalCase{"ikke_is_under_dypeste",
                     test::RENT,
                     2.0,
                     {gitt(1.2, 0.5), telt(0.4, 0.4)},
                     {{2.0, 0}, {1.2, 0.5}, {0.4, 0.4}},
                     2.0,
                     0},
        // A single given velocity under one is also the ice marker after the single-point
        // rule: the point placed at half depth becomes the underside of the ice.
        VertikalCase{"ett_punkt_under_is",
                     test::RENT,
                     1.0,
                     {gitt(0.3, 0.5)},
                     {{0.5, 0}, {0.25, 0.25}, {0, 0}},
                     0.5,
                     0.5}),
    [](const auto& info) { return std::string(info.param.navn); });

// Time and revolutions keep the order as read, apart from what the single-point rule writes.
TEST(EttPunkt, TidOgOmdreiningerFlyttesIkkeMedDybdene) {
    struct Case {
        const char* navn;
        Punkt p;
        double tid[4], omdr[4];
    };
    const Case cases[] = {
        {"telt", {0.3, 100, 40}, {0, 0, 0, 100}, {0, 0, 10, 40}},
        {"kode", {0.3, 0, 200}, {0, 0, 0, 0}, {0, 0, 10, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.navn);
        auto b = test::lag_beregning(midt(1.0, {c.p}), K3_GRENSE);
        hast_ber(*b);
        ASSERT_EQ(b->s.ant_maal_vert[2], 3);
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(b->s.tid[2][j], c.tid[j]) << j;
            EXPECT_EQ(b->s.ant_omdr[2][j], c.omdr[j]) << j;
        }
    }
}

TEST(Kodepunkter, KuttetVertikalBeholderTidOgOmdreiningerSomLest) {
    auto b =
        test::lag_beregning(midt(1.2, {kode(0.8, 300), kode(0.5, 100), telt(0.2, 0.4)}), K3_GRENSE);
    hast_ber(*b);
    ASSERT_EQ(b->s.ant_maal_vert[2], 3);
    const double omdr[] = {0, 0, 300, 100, 40};
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(b->s.ant_omdr[2][j], omdr[j]) << j;
}

TEST(Kanter, BeholderBunnpunktetUendret) {
    auto b = test::lag_beregning({{0.5, 0.8, {}}, {2, 2.0, {telt(1.0, 0.4)}}, {6, 0, {}}});
    hast_ber(*b);
    for (int i : {1, 3}) {
        EXPECT_EQ(b->s.ant_maal_vert[i], 1);
        EXPECT_EQ(b->hast_pkt[i][1], 0.0);
        EXPECT_EQ(b->isdyp[i], 0.0);
    }
    EXPECT_EQ(b->s.dybde[1][1], 0.8);
}

// --- the greatest point velocity ------------------------------------------------------------

struct MaksCase {
    const char* navn;
    Konst k;
    std::vector<test::Vert> vert;
    double hast, dybde, bredde;
};

class Maks : public ::testing::TestWithParam<MaksCase> {};

TEST_P(Maks, StoersteHastighetOgHvor) {
    const auto& c = GetParam();
    auto b = test::lag_beregning(c.vert, c.k);
    hast_ber(*b);
    EXPECT_NEAR(b->hast_great, c.hast, EPS);
    EXPECT_NEAR(b->dybde_great, c.dybde, EPS);
    EXPECT_NEAR(b->bredde_great, c.bredde, EPS);
}

INSTANTIATE_TEST_SUITE_P(
    Rekkefoelge, Maks,
    ::testing::Values(
        MaksCase{"ingen_over_null",
                 test::RENT,
                 {{0, 0, {}}, {1, 1.0, {uten_strom(0.8), uten_strom(0.4)}}, {2, 0, {}}},
                 0,
                 0,
                 0},
        MaksCase{"lik_i_to_vertikaler_foerste_beholder",
                 test::RENT,
                 {{0, 0, {}},
                  {1, 1.0, {telt(0.8, 0.5), telt(0.4, 0.3)}},
                  {3, 1.0, {telt(0.7, 0.3), telt(0.2, 0.5)}},
                  {4, 0, {}}},
                 0.5,
                 0.8,
                 1},
        MaksCase{"lik_i_en_vertikal_foerst_lest_beholder",
                 test::RENT,
                 {{0, 0, {}}, {1, 1.5, {telt(1.2, 0.5), telt(0.4, 0.5)}}, {2, 0, {}}},
                 0.5,
                 1.2,
                 1},
        // Non-coded points come before coded ones: the counted 0.5 at 0.3 m is met before the
        // estimate 0.5 of the code at 0.6 m, although the code is read earlier.
        MaksCase{
            "kodet_etter_ukodede",
            {0, 0, 0.5, 0.001, 1, 0},
            {{0, 0, {}}, {1, 1.2, {telt(0.9, 0.3), kode(0.6, 400), telt(0.3, 0.5)}}, {2, 0, {}}},
            0.5,
            0.3,
            1},
        MaksCase{
            "kode_estimat_stoerst",
            {0, 0, 0.9, 0.001, 1, 0},
            {{0, 0, {}}, {1, 1.2, {telt(0.9, 0.3), kode(0.6, 400), telt(0.3, 0.5)}}, {2, 0, {}}},
            0.9,
            0.6,
            1},
        // A code never takes part as its value.
        MaksCase{
            "kode_som_verdi_teller_ikke",
            K3_GRENSE,
            {{0, 0, {}}, {1, 1.2, {kode(0.9, 200), uten_strom(0.6), telt(0.3, 0.5)}}, {2, 0, {}}},
            0.5,
            0.3,
            1},
        // The ice marker takes part with its given velocity, at its depth as read.
        MaksCase{"ismerket_deltar",
                 test::RENT,
                 {{0, 0, {}}, {3, 2.0, {telt(1.2, 0.4), gitt(0.4, 0.5)}}, {5, 0, {}}},
                 0.5,
                 0.4,
                 3}),
    [](const auto& info) { return std::string(info.param.navn); });

// --- exchange ordering ----------------------------------------------------------------------

TEST(SortBytt, PunkterByttesOgsaaVedLikeNoekler) {
    struct Case {
        const char* navn;
        int itest;
        std::vector<test::Profilpunkt> inn, ut;
    };
    const Case cases[] = {
        {"oekende", 1, {{0.5, 1}, {0.2, 2}, {0.9, 3}}, {{0.2, 2}, {0.5, 1}, {0.9, 3}}},
        {"avtagende", 2, {{0.2, 1}, {0.9, 2}, {0.5, 3}}, {{0.9, 2}, {0.5, 3}, {0.2, 1}}},
        // Each pass exchanges every equal pair: two passes over three equal keys rotate them.
        {"like_oekende", 1, {{0.5, 1}, {0.5, 2}, {0.5, 3}}, {{0.5, 3}, {0.5, 1}, {0.5, 2}}},
        {"like_avtagende", 2, {{0.5, 1}, {0.5, 2}}, {{0.5, 2}, {0.5, 1}}},
        {"ett_punkt", 1, {{0.5, 1}}, {{0.5, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.navn);
        auto b = test::lag_profil(c.inn);
        sort_bytt(*b, 2, static_cast<int>(c.inn.size()), c.itest);
        for (std::size_t j = 1; j <= c.ut.size(); ++j) {
            EXPECT_EQ(b->s.dybde[2][j], c.ut[j - 1].dybde) << j;
            EXPECT_EQ(b->hast_pkt[2][j], c.ut[j - 1].hast) << j;
        }
    }
}

// A vertical of counted points, with no rule to apply between its two orderings (no code, more
// than one measuring point), is left as the orderings leave it: as read when its depths strictly
// decrease, as the exchange passes make it otherwise (equal depths, the bottom's included, are
// exchanged at every meeting).
TEST(SortBytt, VertikalenSomDeToOrdningeneGjoerDen) {
    test::Tilfeldig t(11);
    const double noen[] = {0.2, 0.4, 0.6, 0.8, 1.0};
    for (int runde = 0; runde < 3000; ++runde) {
        SCOPED_TRACE(runde);
        const int slag = t.heltall(0, 2);  // strictly decreasing, few depths, any order
        const int ant_pkt = t.heltall(2, MAKS_PKT - 1);
        const double bunn = slag == 1 ? 1.0 : t.rund(t.mellom(0.5, 4));
        std::vector<Punkt> pkt;
        for (int p = 0; p < ant_pkt; ++p) {
            const double dybde = slag == 0   ? bunn * (ant_pkt - p - 0.5) / ant_pkt
                                 : slag == 1 ? noen[t.heltall(0, 4)]
                                             : t.rund(t.mellom(0, bunn));
            pkt.push_back(telt(dybde, t.rund(t.mellom(0, 1.5))));
        }
        auto lest = test::lag_serie(midt(bunn, pkt));
        auto b = std::make_unique<Beregning>();
        b->s = *lest;
        hast_ber(*b);

        auto ordnet = std::make_unique<Beregning>();
        ordnet->s = *lest;
        const Serie& s = ordnet->s;
        const int ant = s.ant_maal_vert[2];
        for (int j = 2; j <= ant; ++j)
            if (s.ant_omdr[2][j] != 0)
                ordnet->hast_pkt[2][j] =
                    kalibrert_hast(s.rokvan_konst, s.ant_omdr[2][j], s.tid[2][j]);
        sort_bytt(*ordnet, 2, ant, 1);
        sort_bytt(*ordnet, 2, ant, 2);
        ASSERT_EQ(b->s.ant_maal_vert[2], ant);
        for (int j = 1; j <= ant; ++j) {
            ASSERT_EQ(b->s.dybde[2][j], ordnet->s.dybde[2][j]) << j;
            ASSERT_EQ(b->hast_pkt[2][j], ordnet->hast_pkt[2][j]) << j;
        }
    }
}

TEST(SortBytt, PunktordningFlytterIkkeTidOgOmdreininger) {
    auto b = test::lag_beregning(midt(1.0, {telt(0.8, 0.3), telt(0.4, 0.5)}));
    sort_bytt(*b, 2, 3, 1);
    EXPECT_EQ(b->s.dybde[2][1], 0.4);
    EXPECT_EQ(b->s.tid[2][1], 0.0);
    EXPECT_EQ(b->s.ant_omdr[2][1], 0.0);
    EXPECT_EQ(b->s.ant_omdr[2][3], 50.0);
}

// Ordering the verticals moves every table of a vertical, so all keep one index.
TEST(SortBytt, VertikalerFlytterAlleTabellene) {
    auto b = std::make_unique<Beregning>();
    const double avst[] = {0, 4, 1, 3, 2};
    b->s.ant_vert = 4;
    for (int i = 1; i <= 4; ++i) {
        const double tag = avst[i];  // every entry of vertical i carries its distance
        b->s.avst_bredde[i] = tag;
        b->s.vert_dybde[i] = tag + 0.1;
        b->vert_hast_areal[i] = tag + 0.2;
        b->isdyp[i] = tag + 0.3;
        b->s.ant_maal_vert[i] = static_cast<int>(tag) + 1;
        for (int j = 0; j <= MAKS_PKT; ++j) {
            b->s.dybde[i][j] = tag + j * 0.01;
            b->s.tid[i][j] = tag + j * 0.02;
            b->s.ant_omdr[i][j] = tag + j * 0.03;
            b->hast_pkt[i][j] = tag + j * 0.04;
            b->ikurv[i][j] = static_cast<int>(tag) * 100 + j;
            b->x_eksp[i][j] = tag + j * 0.05;
            b->x_var_ned_maal[i][j] = tag + j * 0.06;
        }
    }
    for (int itest : {4, 3}) {
        SCOPED_TRACE(itest);
        sort_bytt(*b, 0, 4, itest);
        for (int i = 1; i <= 4; ++i) {
            const double tag = b->s.avst_bredde[i];
            EXPECT_EQ(tag, itest == 4 ? i : 5 - i);
            EXPECT_EQ(b->s.vert_dybde[i], tag + 0.1);
            EXPECT_EQ(b->vert_hast_areal[i], tag + 0.2);
            EXPECT_EQ(b->isdyp[i], tag + 0.3);
            EXPECT_EQ(b->s.ant_maal_vert[i], static_cast<int>(tag) + 1);
            for (int j = 0; j <= MAKS_PKT; ++j) {
                EXPECT_EQ(b->s.dybde[i][j], tag + j * 0.01);
                EXPECT_EQ(b->s.tid[i][j], tag + j * 0.02);
                EXPECT_EQ(b->s.ant_omdr[i][j], tag + j * 0.03);
                EXPECT_EQ(b->hast_pkt[i][j], tag + j * 0.04);
                EXPECT_EQ(b->ikurv[i][j], static_cast<int>(tag) * 100 + j);
                EXPECT_EQ(b->x_eksp[i][j], tag + j * 0.05);
                EXPECT_EQ(b->x_var_ned_maal[i][j], tag + j * 0.06);
            }
        }
    }
    // Entry 0 is never a vertical and is never moved.
    EXPECT_EQ(b->s.avst_bredde[0], 0.0);
    EXPECT_EQ(b->s.dybde[0][3], 0.0);
}

TEST(SortBytt, VertikalerMedLikAvstandByttes) {
    auto b = std::make_unique<Beregning>();
    b->s.ant_vert = 3;
    const double avst[] = {0, 2, 2, 1};
    for (int i = 1; i <= 3; ++i) {
        b->s.avst_bredde[i] = avst[i];
        b->s.vert_dybde[i] = i;
    }
    // The two verticals at 2 m change places at every meeting: 2 2 1 -> 2 1 2 -> 1 2 2 (the
    // second pass exchanging the equal pair again).
    sort_bytt(*b, 0, 3, 4);
    EXPECT_EQ(b->s.avst_bredde[1], 1.0);
    EXPECT_EQ(b->s.vert_dybde[1], 3.0);
    EXPECT_EQ(b->s.vert_dybde[2], 1.0);
    EXPECT_EQ(b->s.vert_dybde[3], 2.0);
}

}  // namespace
}  // namespace rokvan
