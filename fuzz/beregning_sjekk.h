// What must hold after a computation of a series the reader accepted, whatever its numbers: every
// figure is a number, the counts fit the tables, and a repeated computation gives the same,
// also in a Beregning used before.
#pragma once

#include <cmath>
#include <cstring>
#include <memory>

#include "domain/serie.h"
#include "fuzz/stille.h"

namespace fuzzhjelp {

template <std::size_t N>
bool endelig(const double (&t)[N]) {
    for (double x : t)
        if (!std::isfinite(x)) return false;
    return true;
}
template <std::size_t N, std::size_t M>
bool endelig(const double (&t)[N][M]) {
    for (const auto& rad : t)
        if (!endelig(rad)) return false;
    return true;
}

// Every real of the computation, shown or not, also the entries beyond the series.
inline bool alleEndelige(const rokvan::Beregning& b) {
    const rokvan::Serie& s = b.s;
    return endelig(s.rokvan_konst) && std::isfinite(s.vannstand_rep) && endelig(s.avst_bredde) &&
           endelig(s.vert_dybde) && endelig(s.dybde) && endelig(s.tid) && endelig(s.ant_omdr) &&
           endelig(b.hast_pkt) && std::isfinite(b.hast_great) && std::isfinite(b.dybde_great) &&
           std::isfinite(b.bredde_great) && endelig(b.isdyp) && endelig(b.vert_hast_areal) &&
           endelig(b.x_eksp) && endelig(b.x_var_ned_maal) && std::isfinite(b.vannfoering) &&
           std::isfinite(b.tverr_profil_areal) && std::isfinite(b.middel_hast) &&
           std::isfinite(b.elv_bredde) && std::isfinite(b.wetted_per);
}

template <typename T>
bool likt(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Two computations of the same series agree in every table and figure.
inline bool sammeBeregning(const rokvan::Beregning& a, const rokvan::Beregning& b) {
    return a.s.ant_vert == b.s.ant_vert && likt(a.s.avst_bredde, b.s.avst_bredde) &&
           likt(a.s.vert_dybde, b.s.vert_dybde) && likt(a.s.ant_maal_vert, b.s.ant_maal_vert) &&
           likt(a.s.dybde, b.s.dybde) && likt(a.s.tid, b.s.tid) &&
           likt(a.s.ant_omdr, b.s.ant_omdr) && likt(a.hast_pkt, b.hast_pkt) &&
           likt(a.hast_great, b.hast_great) && likt(a.dybde_great, b.dybde_great) &&
           likt(a.bredde_great, b.bredde_great) && likt(a.isdyp, b.isdyp) &&
           likt(a.vert_hast_areal, b.vert_hast_areal) && likt(a.ikurv, b.ikurv) &&
           likt(a.x_eksp, b.x_eksp) && likt(a.x_var_ned_maal, b.x_var_ned_maal) &&
           likt(a.vannfoering, b.vannfoering) && likt(a.tverr_profil_areal, b.tverr_profil_areal) &&
           likt(a.middel_hast, b.middel_hast) && likt(a.elv_bredde, b.elv_bredde) &&
           likt(a.wetted_per, b.wetted_per) && likt(a.lest_nr, b.lest_nr) && a.feilet == b.feilet &&
           a.feil.grunn == b.feil.grunn && a.feil.vertikal == b.feil.vertikal &&
           likt(a.feil.avst, b.feil.avst) && likt(a.feil.dyp, b.feil.dyp) &&
           a.feil.har_dyp == b.feil.har_dyp;
}

// A series in every row and point of the tables, that computes: what a Beregning used before
// can hold the most of.
inline std::unique_ptr<rokvan::Serie> fulleTabeller() {
    auto s = std::make_unique<rokvan::Serie>();
    const double k[] = {0, 0.6, 0.26, 0.015, 0.6, 0.25, 0.02};
    for (int n = 1; n <= 6; ++n) s->rokvan_konst[n] = k[n];
    s->ant_vert = rokvan::MAKS_VERT;
    for (int i = 1; i <= rokvan::MAKS_VERT; ++i) {
        s->avst_bredde[i] = 0.5 * i;
        s->vert_dybde[i] = s->dybde[i][1] = 3;
        s->ant_maal_vert[i] = rokvan::MAKS_PKT;
        for (int j = 2; j <= rokvan::MAKS_PKT; ++j) {
            s->dybde[i][j] = 3.0 * (rokvan::MAKS_PKT + 1 - j) / rokvan::MAKS_PKT;
            s->tid[i][j] = 60;
            s->ant_omdr[i][j] = 20 + 5 * j + i;
        }
    }
    return s;
}

// Computes the series twice and checks both; returns whether the computation succeeded.
inline bool beregnOgSjekk(const rokvan::Serie& lest, rokvan::Beregning& b) {
    const bool ok = rokvan::beregn_serie(lest, b);
    SJEKK(alleEndelige(b));
    SJEKK(b.s.ant_vert == lest.ant_vert);
    for (int i = 1; i <= b.s.ant_vert; ++i)
        SJEKK(b.s.ant_maal_vert[i] >= 1 && b.s.ant_maal_vert[i] <= rokvan::MAKS_PKT);
    if (ok) {
        SJEKK(b.vannfoering >= 0 && b.tverr_profil_areal >= 0 && b.wetted_per >= 0);
        // The verticals end in increasing distance.
        for (int i = 2; i <= b.s.ant_vert; ++i) SJEKK(b.s.avst_bredde[i - 1] <= b.s.avst_bredde[i]);
    }
    auto igjen = std::make_unique<rokvan::Beregning>();
    SJEKK(rokvan::beregn_serie(lest, *igjen) == ok);
    SJEKK(sammeBeregning(b, *igjen));
    // So does a Beregning that computed the largest series before, as a batch's worker does.
    auto brukt = std::make_unique<rokvan::Beregning>();
    SJEKK(rokvan::beregn_serie(*fulleTabeller(), *brukt));
    SJEKK(rokvan::beregn_serie(lest, *brukt) == ok);
    SJEKK(sammeBeregning(b, *brukt));
    // The series as read is not what the computation changes.
    SJEKK(&b.s != &lest);
    return ok;
}

}  // namespace fuzzhjelp
