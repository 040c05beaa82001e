// The computation of a series as a whole.
#include <algorithm>
#include <cmath>

#include "domain/compute/beregning.h"
#include "domain/compute/ordning.h"

namespace rokvan {

namespace {

// Every computation starts from nothing, so no figure of an earlier one can survive into it.
// Rows beyond `rader` hold nothing already.
void nullstill_resultater(Beregning& b, int rader) {
    radvis::nuller(b.hast_pkt, 0, rader);
    b.hast_great = 0;
    b.dybde_great = 0;
    b.bredde_great = 0;
    radvis::nuller(b.isdyp, 0, rader);
    radvis::nuller(b.vert_hast_areal, 0, rader);
    radvis::nuller(b.ikurv, 0, rader);
    radvis::nuller(b.x_eksp, 0, rader);
    radvis::nuller(b.x_var_ned_maal, 0, rader);
    b.vannfoering = 0;
    b.tverr_profil_areal = 0;
    b.middel_hast = 0;
    b.elv_bredde = 0;
    b.wetted_per = 0;
    radvis::nuller(b.lest_nr, 0, rader);
    b.feil = {};
}

bool feilet(Beregning& b, Feilgrunn g) {
    b.feil = {};
    b.feil.grunn = g;
    return false;
}

// Every vertical at one distance: the section has no width, and no figure of it means anything
// (a discharge of 0 over a width of 0 would read as a dry river).
bool har_bredde(const Serie& s) {
    for (int i = 2; i <= s.ant_vert; ++i)
        if (s.avst_bredde[i] != s.avst_bredde[1]) return true;
    return false;
}

bool rens(double& x) {
    if (std::isfinite(x)) return true;
    x = 0;
    return false;
}

// The checks below cover every number that later steps compute from or show: true when all are
// finite. One that is not is replaced by 0, so nothing that is not a number reaches a figure, a
// text or a conversion, whatever the computation makes of the series.

bool inndata_endelig(Serie& s) {
    bool ok = true;
    for (int k = 1; k <= 6; ++k) ok &= rens(s.rokvan_konst[k]);
    for (int i = 1; i <= s.ant_vert; ++i) {
        ok &= rens(s.avst_bredde[i]);
        ok &= rens(s.vert_dybde[i]);
        for (int j = 1; j <= s.ant_maal_vert[i]; ++j) {
            ok &= rens(s.dybde[i][j]);
            ok &= rens(s.tid[i][j]);
            ok &= rens(s.ant_omdr[i][j]);
        }
    }
    return ok;
}

bool hastigheter_endelig(Beregning& b) {
    Serie& s = b.s;
    bool ok = true;
    for (int i = 1; i <= s.ant_vert; ++i) {
        ok &= rens(s.vert_dybde[i]);
        ok &= rens(b.isdyp[i]);
        for (int j = 1; j <= s.ant_maal_vert[i]; ++j) {
            ok &= rens(s.dybde[i][j]);
            ok &= rens(b.hast_pkt[i][j]);
        }
    }
    ok &= rens(b.hast_great);
    ok &= rens(b.dybde_great);
    ok &= rens(b.bredde_great);
    ok &= rens(b.wetted_per);
    return ok;
}

bool totaler_endelig(Beregning& b) {
    bool ok = true;
    for (int i = 1; i <= b.s.ant_vert; ++i) {
        ok &= rens(b.vert_hast_areal[i]);
        for (int j = 1; j <= b.s.ant_maal_vert[i]; ++j) {
            ok &= rens(b.x_eksp[i][j]);
            ok &= rens(b.x_var_ned_maal[i][j]);
        }
    }
    ok &= rens(b.vannfoering);
    ok &= rens(b.tverr_profil_areal);
    ok &= rens(b.middel_hast);
    ok &= rens(b.elv_bredde);
    return ok;
}

// A copy whose counts do not fit the tables keeps no verticals, so nothing that lists it
// afterwards reads outside them.
bool behold_innenfor_tabellene(Serie& s) {
    bool innenfor = s.ant_vert >= 0 && s.ant_vert <= MAKS_VERT;
    for (int i = 1; innenfor && i <= s.ant_vert; ++i) innenfor = s.ant_maal_vert[i] <= MAKS_PKT;
    if (!innenfor) s.ant_vert = 0;
    return innenfor;
}

double bunnlinje(const Serie& s) {
    double sum = 0;
    for (int i = 2; i <= s.ant_vert; ++i) {
        const double dd = s.vert_dybde[i] - s.vert_dybde[i - 1];
        const double dx = s.avst_bredde[i] - s.avst_bredde[i - 1];
        sum = sum + std::sqrt(dd * dd + dx * dx);
    }
    return sum;
}

}  // namespace

bool beregn_serie(const Serie& lest, Beregning& b) {
    // The computation writes only the rows of its series' verticals. So only those and the rows
    // the computation before used need clearing and copying; a series whose count does not fit
    // the tables is taken whole.
    const bool ant_innenfor = lest.ant_vert >= 0 && lest.ant_vert <= MAKS_VERT;
    const int ant = ant_innenfor ? lest.ant_vert : MAKS_VERT;
    const int rader = std::max(ant, radvis::innenfor(b.brukte_rader));
    nullstill_resultater(b, rader);
    b.feilet = true;  // until the totals are in
    if (&b.s != &lest) kopier_serie(lest, b.s, ant, rader);
    // A working copy that is the series itself may hold anything beyond its verticals.
    b.brukte_rader = &b.s != &lest ? ant : MAKS_VERT;
    if (!behold_innenfor_tabellene(b.s) || !struktur_ok(b.s)) return feilet(b, Feilgrunn::tabeller);
    if (!inndata_endelig(b.s)) return feilet(b, Feilgrunn::ikke_endelig);

    hast_ber(b);
    b.wetted_per = bunnlinje(b.s);
    if (!hastigheter_endelig(b)) return feilet(b, Feilgrunn::ikke_endelig);
    if (!har_bredde(b.s)) {
        feilet(b, Feilgrunn::null_bredde);
        b.feil.avst = b.s.avst_bredde[1];
        return false;
    }

    if (!kurve(b)) {
        // The single-point rule put the one measuring point of its vertical at half the depth
        // and added one below it: the user knows that point by the depth the sheet gives it.
        Beregningsfeil& f = b.feil;
        if (f.har_dyp && f.vertikal >= 1 && f.vertikal <= lest.ant_vert &&
            lest.ant_maal_vert[f.vertikal] == 2)
            f.dyp = lest.dybde[f.vertikal][2];
        return false;
    }

    // The discharge is integrated with the verticals in decreasing distance and the area with
    // them in increasing distance. Both orders are worked out on vertical numbers, the second
    // continuing from the first exactly as the exchange passes would on moved rows; the rows
    // then move once, into the second.
    const int n = b.s.ant_vert;
    ordning::Vertikalorden fra;
    ordning::identitet(fra, n);
    ordning::ordne(b.s, n, true, fra);
    double x[MAKS_VERT + 1], y[MAKS_VERT + 1];
    for (int p = 1; p <= n; ++p) {
        x[p] = b.s.avst_bredde[fra[p]];
        y[p] = b.vert_hast_areal[fra[p]];
    }
    b.vannfoering = ordning::qa_tabell(x, y, n);
    ordning::ordne(b.s, n, false, fra);
    ordning::flytt(b, n, fra);
    for (int p = 1; p <= n; ++p) b.lest_nr[p] = fra[p];
    b.tverr_profil_areal = qa(b, b.s.vert_dybde);
    // A section without area carries no flow to average.
    b.middel_hast = b.tverr_profil_areal != 0 ? b.vannfoering / b.tverr_profil_areal : 0;
    b.elv_bredde = b.s.avst_bredde[n] - b.s.avst_bredde[1];

    if (!totaler_endelig(b)) {
        b.vannfoering = 0;
        b.tverr_profil_areal = 0;
        b.middel_hast = 0;
        b.elv_bredde = 0;
        return feilet(b, Feilgrunn::ikke_endelig);
    }
    b.feilet = false;
    return true;
}

}  // namespace rokvan
