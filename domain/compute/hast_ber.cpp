// Point velocities and the preparation of every vertical for the integration over depth.
#include "domain/compute/beregning.h"

namespace rokvan {

namespace {

// Revolutions of 100 or more with no counting time are a code for an unmeasured point.
bool er_kodepunkt(double n, double t) {
    return n >= 100 && t == 0;
}

bool er_kode(double v) {
    return v == 100 || v == 200 || v == 300 || v == 400;
}

// Only a strictly greater velocity takes the maximum, so on ties the point met first keeps it.
void ta_del_i_maks(Beregning& b, int i, double v, double dybde) {
    if (v > b.hast_great) {
        b.hast_great = v;
        b.dybde_great = dybde;
        b.bredde_great = b.s.avst_bredde[i];
    }
}

bool vertikal_ok(int i) {
    return i >= 1 && i <= MAKS_VERT;
}

// The code estimate for point p; a point that gets one takes part in the maximum then.
void gi_estimat(Beregning& b, int i, int p) {
    double& v = b.hast_pkt[i][p];
    if (!er_kode(v)) return;
    v = kode_estimat(v, b.s.rokvan_konst[3]);
    ta_del_i_maks(b, i, v, b.s.dybde[i][p]);
}

bool strengt_avtagende(const double* d, int ant) {
    for (int p = 1; p < ant; ++p)
        if (!(d[p] > d[p + 1])) return false;
    return true;
}

}  // namespace

bool struktur_ok(const Serie& s) {
    if (s.ant_vert < 2 || s.ant_vert > MAKS_VERT) return false;
    for (int i = 1; i <= s.ant_vert; ++i)
        if (s.ant_maal_vert[i] < 1 || s.ant_maal_vert[i] > MAKS_PKT) return false;
    return true;
}

double kalibrert_hast(const double (&k)[7], double n, double t) {
    double v = k[5] * n / t + k[6];
    if (!(v >= k[4])) v = k[2] * n / t + k[3];
    return v;
}

double kode_estimat(double v, double k3) {
    if (v == 100) return k3 / 2;
    if (v == 200) return 2 * k3 / 3;
    if (v == 300) return 3 * k3 / 4;
    if (v == 400) return k3;
    return v;
}

void hastapp(Beregning& b, int i, int& ant_maal) {
    if (!vertikal_ok(i) || ant_maal < 1 || ant_maal > MAKS_PKT) return;
    double* v = b.hast_pkt[i];
    double* d = b.s.dybde[i];
    const int n = ant_maal;
    int p = 1;
    while (p <= n) {
        if (v[p] == 0) return;
        if (v[p] < 100) {
            ++p;
            continue;
        }
        const int k = p;
        int m = k;
        while (m <= n && v[m] >= 100) ++m;
        // Only when a measuring point lies at or below the bottom can a run pass the last point;
        // there is then no point below it to estimate from, and the codes stay.
        if (m > n) return;
        if (v[m] != 0) {
            for (int q = k; q <= m; ++q) gi_estimat(b, i, q);
            p = m + 1;
            continue;
        }
        if (k == 1) {
            if (d[n] == 99.0) {
                for (int q = 1; q <= n - 1; ++q) gi_estimat(b, i, q);
            } else {
                // Point 2 becomes the bottom of the shortened vertical, so it carries no flow.
                d[2] = d[n];
                v[2] = 0;
                ant_maal = 2;
                gi_estimat(b, i, 1);
            }
            return;
        }
        const double kode = v[k];
        v[k] = v[k - 1] * (d[k] - d[n]) / (d[k - 1] - d[n]);
        d[k + 1] = d[n];
        v[k + 1] = 0;
        ant_maal = k + 1;
        const double grense = b.s.rokvan_konst[4] == 0 ? b.s.rokvan_konst[6] : b.s.rokvan_konst[3];
        if (v[k] > grense) {
            v[k] = kode;
            gi_estimat(b, i, k);
        } else {
            ta_del_i_maks(b, i, v[k], d[k]);
        }
        return;
    }
}

void lillv(Beregning& b, int i) {
    if (!vertikal_ok(i)) return;
    double* d = b.s.dybde[i];
    double* v = b.hast_pkt[i];
    const double bunn = d[2];
    const double v_bunn = v[2];
    const double v_maal = v[1];
    // Increasing depth here; the caller's ordering turns the vertical over.
    d[1] = bunn / 2;
    v[1] = v_maal;
    d[2] = (bunn + bunn / 2) / 2;
    v[2] = v_maal / 2;
    d[3] = bunn;
    v[3] = v_bunn;
    // Time and revolutions stay in the order as read: the measuring point's move to entry 3.
    double* t = b.s.tid[i];
    double* n = b.s.ant_omdr[i];
    t[3] = t[2];
    n[3] = n[2];
    t[2] = 0;
    n[2] = 0;
}

void hast_ber(Beregning& b) {
    b.hast_great = 0;
    b.dybde_great = 0;
    b.bredde_great = 0;
    if (!struktur_ok(b.s)) return;
    Serie& s = b.s;
    for (int i = 1; i <= s.ant_vert; ++i) {
        int ant_maal = s.ant_maal_vert[i];
        int ant_kodet = 0;
        for (int j = 1; j <= ant_maal; ++j) {
            const double n = s.ant_omdr[i][j];
            const double t = s.tid[i][j];
            double& v = b.hast_pkt[i][j];
            if (er_kodepunkt(n, t)) {
                v = n;
                ++ant_kodet;
                continue;
            }
            if (n == 0)
                v = 0;
            else if (t == 0)
                v = n;
            else
                v = kalibrert_hast(s.rokvan_konst, n, t);
            ta_del_i_maks(b, i, v, s.dybde[i][j]);
        }
        if (s.ant_maal_vert[i] == 1) continue;

        // Points in strictly decreasing depth, as a sheet has them, come back to their order
        // when turned to increasing depth and back: with no rule to apply between, they stay.
        if (ant_kodet > 0 || ant_maal == 2 || !strengt_avtagende(s.dybde[i], ant_maal)) {
            sort_bytt(b, i, ant_maal, 1);
            if (ant_kodet > 0) {
                hastapp(b, i, ant_maal);
                s.ant_maal_vert[i] = ant_maal;
            }
            if (s.ant_maal_vert[i] == 2) {
                lillv(b, i);
                ant_maal = 3;
                s.ant_maal_vert[i] = 3;
                s.ant_omdr[i][2] = 10;
            }
            sort_bytt(b, i, ant_maal, 2);
        }

        const double merke = s.ant_omdr[i][ant_maal];
        if (merke > 0 && merke < 1) {
            const double is = s.dybde[i][ant_maal];
            b.isdyp[i] = is;
            s.vert_dybde[i] -= is;
            for (int j = 1; j <= ant_maal; ++j) s.dybde[i][j] -= is;
            b.hast_pkt[i][ant_maal] = 0;
        }
    }
}

}  // namespace rokvan
