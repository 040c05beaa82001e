// Integration over depth: power curves, straight runs, falls, the surface and bottom parts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "domain/compute/beregning.h"
#include "domain/compute/minne.h"
#include "tests/compute/serie_bygger.h"

namespace rokvan {
namespace {

using test::midt;
using test::Profilpunkt;
using test::telt;

constexpr double SEKS_DESIMALER = 5e-7;

struct Maalt {
    double dybde, hast;
};

struct ProfilCase {
    const char* navn;
    double bunn;
    std::vector<Maalt> pkt;  // as read, deepest first; all counted points
    double areal;
    std::vector<int> typer;  // segment types 1.. after the integration
};

class Integrasjon : public ::testing::TestWithParam<ProfilCase> {};

TEST_P(Integrasjon, VertikalensVannfoeringPerMeter) {
    const auto& c = GetParam();
    std::vector<test::Punkt> pkt;
    for (const auto& p : c.pkt) pkt.push_back(telt(p.dybde, p.hast));
    auto b = test::lag_beregning(midt(c.bunn, pkt));
    hast_ber(*b);
    double dybde_foer[MAKS_PKT + 1];
    std::memcpy(dybde_foer, b->s.dybde[2], sizeof dybde_foer);

    ASSERT_EQ(kurve(*b), 1);
    EXPECT_NEAR(b->vert_hast_areal[2], c.areal, SEKS_DESIMALER);
    const int n = b->s.ant_maal_vert[2];
    ASSERT_EQ(static_cast<int>(c.typer.size()), n - 1);
    for (int j = 1; j < n; ++j) EXPECT_EQ(b->ikurv[2][j], c.typer[j - 1]) << "segment " << j;
    EXPECT_EQ(std::memcmp(dybde_foer, b->s.dybde[2], sizeof dybde_foer), 0);
    EXPECT_EQ(b->vert_hast_areal[1], 0.0);
    EXPECT_EQ(b->vert_hast_areal[3], 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Profiler, Integrasjon,
    ::testing::Values(
        ProfilCase{"kurver_hele_veien",
                   2.0,
                   {{1.6, 0.3}, {1.0, 0.5}, {0.4, 0.6}},
                   0.903558,
                   {SEG_KURVE, SEG_KURVE, SEG_KURVE}},
        ProfilCase{"ett_punkt", 1.0, {{0.3, 0.4}}, 0.400000, {SEG_RETT, SEG_RETT}},
        ProfilCase{"fall_i_segment_3_saa_stigning",
                   3.0,
                   {{2.5, 0.3}, {2.0, 0.5}, {1.5, 0.45}, {1.0, 0.6}, {0.5, 0.65}},
                   1.436853,
                   {SEG_KURVE, SEG_KURVE, SEG_RETT, SEG_RETT, SEG_KURVE}},
        ProfilCase{"fall_i_segment_2",
                   2.0,
                   {{1.5, 0.5}, {1.0, 0.4}, {0.5, 0.6}},
                   1.010332,
                   {SEG_FAST_EKSP, SEG_SPEILET, SEG_SPEILET}},
        ProfilCase{"rett_fra_bunnen",
                   2.0,
                   {{1.6, 0.2}, {1.2, 0.5}, {0.8, 0.6}, {0.4, 0.7}},
                   0.960000,
                   {SEG_RETT, SEG_RETT, SEG_RETT, SEG_RETT}},
        // Equal slopes keep a straight run going; it ends where the slope grows again.
        ProfilCase{"rett_loep_over_lik_helning",
                   2.0,
                   {{1.5, 0.25}, {1.0, 0.75}, {0.5, 1.25}, {0.0, 1.5}},
                   1.501095,
                   {SEG_RETT, SEG_RETT, SEG_RETT, SEG_KURVE}},
        ProfilCase{"fall_i_toppen",
                   2.0,
                   {{1.6, 0.3}, {1.0, 0.5}, {0.4, 0.45}},
                   0.778719,
                   {SEG_KURVE, SEG_KURVE, SEG_SPEILET}},
        ProfilCase{"like_hastigheter_i_punkt_2_og_3",
                   2.0,
                   {{1.6, 0.4}, {1.0, 0.4}, {0.4, 0.6}},
                   0.923279,
                   {SEG_FAST_EKSP, SEG_SPEILET, SEG_SPEILET}}),
    [](const auto& info) { return std::string(info.param.navn); });

// The curve of segment 2 is carried to the bottom and that of the top segment to the surface.
TEST(Integrasjon, KurvenesEksponenterOgFaktorer) {
    auto b = test::lag_profil({{2.0, 0}, {1.6, 0.3}, {1.0, 0.5}, {0.4, 0.6}});
    ASSERT_EQ(kurve(*b), 1);
    EXPECT_NEAR(b->x_eksp[2][2], 0.557493, SEKS_DESIMALER);
    EXPECT_NEAR(b->x_var_ned_maal[2][2], 0.5, SEKS_DESIMALER);
    EXPECT_NEAR(b->x_eksp[2][3], 0.387915, SEKS_DESIMALER);
    EXPECT_NEAR(b->x_var_ned_maal[2][3], 0.5, SEKS_DESIMALER);
    EXPECT_EQ(b->x_eksp[2][1], b->x_eksp[2][2]);
    EXPECT_EQ(b->x_var_ned_maal[2][1], b->x_var_ned_maal[2][2]);
}

TEST(Integrasjon, RettlinjeRegistreringHarFaktorEnDeltPaaHelningen) {
    auto b = test::lag_profil({{2.0, 0}, {1.6, 0.2}, {1.2, 0.5}, {0.8, 0.6}, {0.4, 0.7}});
    ASSERT_EQ(kurve(*b), 1);
    const double helning[] = {0, 0.4 / 0.2, 0.4 / 0.3, 0.4 / 0.1, 0.4 / 0.1};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(b->x_eksp[2][j], 1.0) << j;
        EXPECT_NEAR(b->x_var_ned_maal[2][j], 1 / helning[j], 1e-12) << j;
    }
}

// Records left by an earlier integration (here: segment 1 marked as done) change nothing.
TEST(Integrasjon, UavhengigAvTidligereRegistreringer) {
    auto b = test::lag_profil({{2.0, 0}, {1.6, 0.3}, {1.0, 0.5}, {0.4, 0.6}});
    for (int j = 0; j <= MAKS_PKT; ++j) {
        b->ikurv[2][j] = SEG_RETT;
        b->x_eksp[2][j] = 7;
        b->x_var_ned_maal[2][j] = 7;
    }
    ASSERT_EQ(kurve(*b), 1);
    EXPECT_NEAR(b->vert_hast_areal[2], 0.903558, SEKS_DESIMALER);
    ASSERT_EQ(kurve(*b), 1);
    EXPECT_NEAR(b->vert_hast_areal[2], 0.903558, SEKS_DESIMALER);
}

// An exponent of exactly -1 integrates to a·ln of the height ratio.
TEST(Integrasjon, EksponentMinusEnGirLogaritmen) {
    // Heights 0, 0.5, 1, 2 and the surface at 3; the top segment halves its velocity while its
    // height doubles, and as a fall at the top it is mirrored about its straight line.
    auto b = test::lag_profil({{3.0, 0}, {2.5, 0.4}, {2.0, 0.6}, {1.0, 0.3}});
    ASSERT_EQ(kurve(*b), 1);
    ASSERT_EQ(b->x_eksp[2][3], -1.0);
    EXPECT_EQ(b->ikurv[2][3], SEG_SPEILET);
    const double b2 = std::log(0.6 / 0.4) / std::log(2.0);
    const double bunn_til_punkt_3 = 0.6 / (b2 + 1);  // segment 2's curve from the bottom
    const double l3 = (0.6 - 0.3 / 2) * 1.0 + (0.3 + 1.0 / (2 * (1.0 / -0.3))) * 1.0;
    const double topp = 2 * l3 - 0.6 * std::log(3.0 / 1.0);
    EXPECT_NEAR(b->vert_hast_areal[2], bunn_til_punkt_3 + topp, 1e-12);
}

TEST(Integrasjon, EksponentMinusEnInneIProfilet) {
    // Segment 3 (heights 1 to 2) falls from 0.6 to 0.3, then the profile rises to the top.
    auto b = test::lag_profil({{3.0, 0}, {2.5, 0.4}, {2.0, 0.6}, {1.0, 0.3}, {0.5, 0.5}});
    ASSERT_EQ(kurve(*b), 1);
    ASSERT_EQ(b->x_eksp[2][3], -1.0);
    EXPECT_EQ(b->ikurv[2][3], SEG_SPEILET);
    const double b2 = std::log(0.6 / 0.4) / std::log(2.0);
    const double nedre = 0.6 / (b2 + 1);
    const double l3 = (0.6 - 0.3 / 2) * 1.0;
    const double seg3 = 2 * l3 - 0.6 * std::log(2.0);
    const double b4 = std::log(0.5 / 0.3) / std::log(2.5 / 2.0);
    const double a4 = 0.5 / std::pow(2.5, b4);
    const double h4 = 0.5 / 0.2;
    const double l4 = (0.3 + 0.2 / 2) * 0.5 + (0.5 + 0.5 / (2 * h4)) * 0.5;
    const double seg4 = 2 * l4 - a4 / (b4 + 1) * (std::pow(3.0, b4 + 1) - std::pow(2.0, b4 + 1));
    EXPECT_EQ(b->ikurv[2][4], SEG_SPEILET);
    EXPECT_NEAR(b->vert_hast_areal[2], nedre + seg3 + seg4, 1e-12);
}

// --- failures -------------------------------------------------------------------------------

struct FeilCase {
    const char* navn;
    std::vector<Profilpunkt> pkt;  // the vertical as prepared, point 1 the bottom
};

class Feil : public ::testing::TestWithParam<FeilCase> {};

TEST_P(Feil, IntegrasjonenMislykkes) {
    const auto& c = GetParam();
    auto b = test::lag_profil(c.pkt);
    b->vert_hast_areal[2] = -1;  // must stay unwritten
    double dybde_foer[MAKS_PKT + 1];
    std::memcpy(dybde_foer, b->s.dybde[2], sizeof dybde_foer);
    EXPECT_EQ(kurve(*b), 0);
    EXPECT_EQ(b->vert_hast_areal[2], -1.0);
    EXPECT_EQ(std::memcmp(dybde_foer, b->s.dybde[2], sizeof dybde_foer), 0);
    EXPECT_TRUE(test::alt_endelig(*b));
}

INSTANTIATE_TEST_SUITE_P(
    Tilfeller, Feil,
    ::testing::Values(
        FeilCase{"bunndybde_null", {{0, 0}, {0, 0.2}, {0, 0.4}}},
        FeilCase{"bunndybde_null_uten_strom", {{0, 0}, {0, 0}, {0, 0}}},
        // The point without flow becomes the lower point of the top segment's curve.
        FeilCase{"null_under_toppsegmentet", {{2.0, 0}, {1.6, 0.3}, {1.0, 0}, {0.4, 0.6}}},
        FeilCase{"toppsegment_uten_helning", {{2.0, 0}, {1.0, 0.3}, {0.4, 0.5}, {0.4, 0.6}}},
        FeilCase{"punkt_2_i_bunnens_hoeyde", {{2.0, 0}, {2.0, 0.5}, {1.0, 0.4}, {0.4, 0.6}}},
        FeilCase{"segment_2_uten_helning", {{2.0, 0}, {1.0, 0.3}, {1.0, 0.5}, {0.4, 0.6}}},
        FeilCase{"negativt_hastighetsforhold", {{2.0, 0}, {1.6, 0.3}, {1.0, 0.5}, {0.4, -0.2}}},
        FeilCase{"eksponent_under_grensen",
                 {{3.0, 0}, {2.5, 0.3}, {2.0, 0.5}, {1.0, 0.6}, {0.5, 1e-250}}},
        // A curve between two points at one height would have an infinite exponent.
        FeilCase{"kurve_mellom_to_punkter_i_en_hoeyde",
                 {{2.0, 0}, {1.5, 0.3}, {1.0, 0.5}, {1.0, 0.6}, {0.0, 0.7}}},
        // A fall at segment 2 with no flow at point 2: no curve can be fitted from it.
        FeilCase{"fast_eksponent_med_null_i_punkt_2", {{2.0, 0}, {1.5, 0}, {1.0, 0}, {0.5, 0.6}}},
        FeilCase{"fast_eksponent_med_null_og_negativ",
                 {{2.0, 0}, {1.5, 0}, {1.0, -0.2}, {0.5, 0.6}}},
        // The top curve carried to the surface would overflow.
        FeilCase{"kurve_til_overflaten_for_stor",
                 {{10.0, 0}, {9.5, 0.5}, {9.0, 0.6}, {8.99, 100}}}),
    [](const auto& info) { return std::string(info.param.navn); });

TEST(Feil, SenereVertikalerSkrivesIkke) {
    auto b = test::lag_beregning({{0, 0, {}},
                                  {1, 2.0, {telt(1.6, 0.3), telt(1.0, 0.5), telt(0.4, 0.6)}},
                                  {2, 0, {telt(0, 0.4)}},
                                  {3, 2.0, {telt(1.6, 0.3), telt(1.0, 0.5), telt(0.4, 0.6)}},
                                  {4, 0, {}}});
    hast_ber(*b);
    b->vert_hast_areal[4] = -1;
    EXPECT_EQ(kurve(*b), 0);
    EXPECT_NEAR(b->vert_hast_areal[2], 0.903558, SEKS_DESIMALER);
    EXPECT_EQ(b->vert_hast_areal[4], -1.0);
}

// --- a property: points on one power curve --------------------------------------------------

// For v = a·z^b with 0 < b < 1 every segment lies on the same curve, so the bottom part, the
// segments and the surface part together are the integral a·H^(b+1)/(b+1), however many points
// there are and wherever they lie (spacings as a field crew uses them, a few cm or more).
TEST(Egenskap, PunkterPaaEnPotenskurveGirIntegralet) {
    struct Kurve {
        double a, b, H;
    };
    const Kurve kurver[] = {{0.5, 0.15, 2.0}, {0.8, 0.3, 0.6}, {1.2, 0.5, 4.5}, {0.3, 0.8, 1.3}};
    unsigned froe = 12345;
    auto tilfeldig = [&froe] {
        froe = froe * 1103515245u + 12345u;
        return ((froe >> 8) & 0xffff) / 65536.0;
    };
    for (const auto& k : kurver) {
        for (int antall = 2; antall <= MAKS_PKT - 1; ++antall) {
            for (int fordeling = 0; fordeling < 4; ++fordeling) {
                // Heights of the measuring points, strictly increasing, the top one at most H.
                std::vector<double> z(antall);
                for (int p = 0; p < antall; ++p) {
                    const double t = (p + 1.0) / antall;
                    switch (fordeling) {
                        case 0:
                            z[p] = k.H * t;
                            break;  // top point at the surface
                        case 1:
                            z[p] = k.H * 0.9 * t;
                            break;  // even, below the surface
                        case 2:
                            z[p] = k.H * 0.95 * t * t;
                            break;  // close to the bottom
                        default:
                            z[p] = k.H * (0.05 + 0.9 * (p + tilfeldig() * 0.8) / antall);
                    }
                }
                std::vector<Profilpunkt> pkt{{k.H, 0}};
                for (int p = 0; p < antall; ++p)
                    pkt.push_back({k.H - z[p], k.a * std::pow(z[p], k.b)});
                auto b = test::lag_profil(pkt);
                SCOPED_TRACE(::testing::Message() << "a " << k.a << " b " << k.b << " points "
                                                  << antall << " spacing " << fordeling);
                ASSERT_EQ(kurve(*b), 1);
                const double integral = k.a * std::pow(k.H, k.b + 1) / (k.b + 1);
                EXPECT_NEAR(b->vert_hast_areal[2], integral, 1e-9 * integral);
                for (int j = 1; j <= antall; ++j) EXPECT_EQ(b->ikurv[2][j], SEG_KURVE) << j;
            }
        }
    }
}

// --- functions remembered by their argument -------------------------------------------------

double femte_rot(double x) {
    return std::pow(x, 0.05);
}
double ln(double x) {
    return std::log(x);
}

bool bitlik(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A remembered function gives the function's own value bit for bit: for arguments met before,
// for arguments that take one another's place, and for any bits at all (signed zeros,
// subnormals, infinities, NaNs, the NaN that marks an empty place among them).
template <double (*F)(double)>
void sammeSomFunksjonen() {
    auto minne = std::make_unique<Minne<F>>();
    std::mt19937_64 g(48);
    std::vector<double> hoyder;
    for (int k = 0; k < 3000; ++k)
        hoyder.push_back(static_cast<double>(g() % 500) / 100 - 0.01 * (g() % 300) / 3);
    auto fra_bits = [](std::uint64_t bits) {
        double x;
        std::memcpy(&x, &bits, sizeof x);
        return x;
    };
    const double spesielle[] = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                5e-324,
                                -5e-324,
                                INFINITY,
                                -INFINITY,
                                fra_bits(0x7ff8'0000'0000'0b0bu),
                                fra_bits(0x7ff8'0000'0000'0000u),
                                fra_bits(0xfff0'0000'0000'0001u)};
    for (int k = 0; k < 300000; ++k) {
        const std::uint64_t r = g();
        const double x = r % 8 < 6   ? hoyder[(r >> 8) % hoyder.size()]
                         : r % 8 < 7 ? fra_bits(g())
                                     : spesielle[(r >> 8) % std::size(spesielle)];
        ASSERT_TRUE(bitlik((*minne)(x), F(x))) << x;
    }
}

TEST(Minne, SammeSomFunksjonen) {
    sammeSomFunksjonen<femte_rot>();
    sammeSomFunksjonen<ln>();
}

}  // namespace
}  // namespace rokvan
