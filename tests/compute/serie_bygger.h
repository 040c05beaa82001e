// Builds series tables the way the reader fills them, from short descriptions.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "domain/compute/beregning.h"
#include "domain/serie.h"

namespace rokvan::test {

struct Punkt {
    double dybde;
    double tid;
    double omdr;
};

struct Vert {
    double avst;
    double bunn;
    std::vector<Punkt> pkt;  // measuring points, deepest first, as in the data file
};

using Konst = std::array<double, 6>;  // K1..K6

// K4 = 0 and K5 = 1: a counted point's velocity is revolutions / time, nothing added.
inline constexpr Konst RENT = {0, 0, 0, 0, 1, 0};

// A counted point whose velocity under RENT is v (to two decimals): 100·v revolutions in 100 s.
// At least one revolution for any v >= 0.01, so it never reads as an ice marker.
inline Punkt telt(double dybde, double v) {
    return {dybde, 100, std::round(v * 100)};
}
inline Punkt gitt(double dybde, double v) {
    return {dybde, 0, v};
}
inline Punkt kode(double dybde, double k) {
    return {dybde, 0, k};
}
inline Punkt uten_strom(double dybde) {
    return {dybde, 60, 0};
}

// Point 1 of every vertical is its bottom; the first and last verticals keep only that point.
inline void fyll(Serie& s, const std::vector<Vert>& vert, const Konst& k = RENT) {
    s = Serie{};
    for (int n = 0; n < 6; ++n) s.rokvan_konst[n + 1] = k[n];
    s.ant_vert = static_cast<int>(vert.size());
    for (int i = 1; i <= s.ant_vert; ++i) {
        const Vert& v = vert[i - 1];
        s.avst_bredde[i] = v.avst;
        s.vert_dybde[i] = v.bunn;
        s.dybde[i][1] = v.bunn;
        int j = 1;
        for (const Punkt& p : v.pkt) {
            ++j;
            s.dybde[i][j] = p.dybde;
            s.tid[i][j] = p.tid;
            s.ant_omdr[i][j] = p.omdr;
        }
        s.ant_maal_vert[i] = (i == 1 || i == s.ant_vert) ? 1 : j;
    }
}

inline std::unique_ptr<Serie> lag_serie(const std::vector<Vert>& vert, const Konst& k = RENT) {
    auto s = std::make_unique<Serie>();
    fyll(*s, vert, k);
    return s;
}

// A working copy of the series, ready for the steps to be called on it one by one.
inline std::unique_ptr<Beregning> lag_beregning(const std::vector<Vert>& vert,
                                                const Konst& k = RENT) {
    auto b = std::make_unique<Beregning>();
    fyll(b->s, vert, k);
    return b;
}

// One vertical between two dry edges: the vertical under test is number 2.
inline std::vector<Vert> midt(double bunn, std::vector<Punkt> pkt) {
    return {{0, 0, {}}, {1, bunn, std::move(pkt)}, {2, 0, {}}};
}

// A vertical given directly in its final form (decreasing depth, point 1 the bottom with
// velocity 0), as vertical 2 between two edges, for the integration over depth alone.
struct Profilpunkt {
    double dybde;
    double hast;
};

inline std::unique_ptr<Beregning> lag_profil(const std::vector<Profilpunkt>& pkt) {
    auto b = std::make_unique<Beregning>();
    b->s.ant_vert = 3;
    b->s.ant_maal_vert[1] = 1;
    b->s.ant_maal_vert[3] = 1;
    b->s.avst_bredde[2] = 1;
    b->s.avst_bredde[3] = 2;
    const int n = static_cast<int>(pkt.size());
    b->s.ant_maal_vert[2] = n;
    b->s.vert_dybde[2] = pkt.empty() ? 0 : pkt[0].dybde;
    for (int j = 1; j <= n; ++j) {
        b->s.dybde[2][j] = pkt[j - 1].dybde;
        b->hast_pkt[2][j] = pkt[j - 1].hast;
    }
    return b;
}

// A measurement of any shape the data file can hold, with what field sheets give: counted
// points, coded and given velocities, points without flow, ice markers, single points, verticals
// out of order, at one distance or without depth, points at the bottom or out of order.
struct Tilfeldig {
    std::mt19937_64 g;
    explicit Tilfeldig(unsigned froe) : g(froe) {}

    double mellom(double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); }
    int heltall(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
    bool sjanse(double p) { return mellom(0, 1) < p; }
    // To the centimetre or second, as a sheet gives it.
    double rund(double x) { return std::round(x * 100) / 100; }

    Punkt punkt(double dybde, bool siste) {
        const int slag = heltall(0, 39);
        if (slag == 0) return kode(dybde, 100.0 * heltall(1, 4));
        if (slag == 1) return uten_strom(dybde);
        if (slag == 2) return gitt(dybde, rund(mellom(0, 2)));
        if (slag == 3 && siste) return {dybde, 0, rund(mellom(0.01, 0.99))};
        return {dybde, static_cast<double>(heltall(1, 7) * 10),
                static_cast<double>(heltall(1, 400))};
    }

    std::vector<Vert> vertikaler() {
        const int ant = sjanse(0.1) ? heltall(2, MAKS_VERT) : heltall(3, 24);
        std::vector<Vert> v;
        double avst = rund(mellom(0, 5));
        for (int i = 1; i <= ant; ++i) {
            if (!sjanse(0.03)) avst += rund(mellom(0.1, 3));
            const bool kant = i == 1 || i == ant;
            const double bunn = sjanse(kant ? 0.7 : 0.02) ? 0 : rund(mellom(0.05, 4));
            Vert vert{avst, bunn, {}};
            const int pkt = kant           ? heltall(0, 1)
                            : sjanse(0.15) ? 1
                            : sjanse(0.9)  ? heltall(2, 6)
                                           : heltall(1, MAKS_PKT - 1);
            // Deepest first, spread over the depth, now and then at the bottom or out of order.
            for (int p = 0; p < pkt; ++p) {
                const double dybde = sjanse(0.02) ? bunn
                                     : sjanse(0.02)
                                         ? rund(mellom(0, bunn))
                                         : rund(bunn * (pkt - p - mellom(0.1, 0.9)) / pkt);
                vert.pkt.push_back(punkt(dybde, p == pkt - 1));
            }
            v.push_back(vert);
        }
        if (sjanse(0.2)) std::shuffle(v.begin() + 1, v.end() - 1, g);
        if (sjanse(0.1)) std::reverse(v.begin(), v.end());
        return v;
    }

    Konst konst() {
        static const Konst k[] = {RENT,
                                  {0.6, 0.26, 0.015, 0.6, 0.25, 0.02},
                                  {0.6, 0.26, 0.015, 0.001, 1, 0},
                                  {0.52, 0.2673, 0.012, 0.52, 0.2522, 0.014}};
        return k[heltall(0, 3)];
    }
};

// True when no number anywhere in the working copy or the results is NaN or infinite.
inline bool alt_endelig(const Beregning& b) {
    auto tabell = [](const auto& t) {
        for (const auto& rad : t)
            for (double x : rad)
                if (!std::isfinite(x)) return false;
        return true;
    };
    auto rekke = [](const auto& t) {
        for (double x : t)
            if (!std::isfinite(x)) return false;
        return true;
    };
    const Serie& s = b.s;
    return tabell(s.dybde) && tabell(s.tid) && tabell(s.ant_omdr) && tabell(b.hast_pkt) &&
           tabell(b.x_eksp) && tabell(b.x_var_ned_maal) && rekke(s.avst_bredde) &&
           rekke(s.vert_dybde) && rekke(s.rokvan_konst) && rekke(b.isdyp) &&
           rekke(b.vert_hast_areal) && std::isfinite(b.hast_great) &&
           std::isfinite(b.dybde_great) && std::isfinite(b.bredde_great) &&
           std::isfinite(b.vannfoering) && std::isfinite(b.tverr_profil_areal) &&
           std::isfinite(b.middel_hast) && std::isfinite(b.elv_bredde) &&
           std::isfinite(b.wetted_per);
}

}  // namespace rokvan::test
