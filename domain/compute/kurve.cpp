// Integration of each vertical's velocity profile over depth, and across the section.
#include <cmath>
#include <cstring>

#include "domain/compute/beregning.h"
#include "domain/compute/minne.h"
#include "domain/compute/ordning.h"

namespace rokvan {

namespace {

// The slope given to a segment without change of velocity.
constexpr double FLAT = 10000.0;
// Slopes that differ by less than this are taken as equal when deciding on a curve.
constexpr double DOEDBAAND = 0.001;

// What depends on a vertical's heights alone recurs from vertical to vertical. Each thread has
// its own, as a batch computes on several at once.
double fast_eksp(double z) {
    return std::pow(z, 0.05);
}
double fast_eksp_areal(double z) {
    return std::pow(z, 1.05);
}
double ln(double x) {
    return std::log(x);
}
thread_local Minne<fast_eksp> fast_eksp_minne;
thread_local Minne<fast_eksp_areal> fast_eksp_areal_minne;
thread_local Minne<ln> hoydeforhold_ln;

// One vertical during its integration. Heights z are kept here, so the depth table is never
// touched and is as it was whichever way the integration ends.
struct Profil {
    Beregning& b;
    int i;
    int N;
    const double* v;
    Profil(Beregning& b_, int i_, int N_, const double* v_) : b(b_), i(i_), N(N_), v(v_) {}

    // Entries 0..N, from integrer: no step reads beyond the profile's points.
    double z[MAKS_PKT + 1];
    double L[MAKS_PKT + 1];
    double h[MAKS_PKT + 1];
    double D = 0;
    double H = 0;
    bool fallb = false;
    double sum = 0;
    double forrige = 0;
    // Where and why the integration stopped: the point of the failing step.
    Feilgrunn grunn = Feilgrunn::kurve;
    int feilpunkt = 0;

    bool feil(Feilgrunn g, int j) {
        grunn = g;
        feilpunkt = j;
        return false;
    }

    int& type(int j) { return b.ikurv[i][j]; }

    void rett(int p) {
        type(p) = SEG_RETT;
        b.x_eksp[i][p] = 1;
        // A slope of 0 has no finite factor; the record keeps the one it had.
        if (h[p] != 0) b.x_var_ned_maal[i][p] = 1 / h[p];
    }

    // The power of a segment's lower height its area took last, so that the curve of segment 2
    // carried down to the bottom takes it again (by the bits: pow tells -0 from +0).
    struct Potens {
        bool har = false;
        double x = 0, e = 0, verdi = 0;
    } sist;

    double nedre_potens(double x, double e) {
        const auto bitlik = [](double p, double q) { return std::memcmp(&p, &q, sizeof p) == 0; };
        if (!(sist.har && bitlik(sist.x, x) && bitlik(sist.e, e)))
            sist = {true, x, e, std::pow(x, e)};
        return sist.verdi;
    }

    // Area under a v = a·z^b from z_j up to z_(j+1), or up to the surface for the top segment.
    double kurveareal(int j, double eksp, double a) {
        const double topp = j == N - 1 ? H : z[j + 1];
        if (eksp == -1) return a * std::log(topp / z[j]);
        return a / (eksp + 1) * (std::pow(topp, eksp + 1) - nedre_potens(z[j], eksp + 1));
    }

    bool tilpass(int j, double& eksp, double& a) {
        const double log_arg_teller = v[j + 1] / v[j];
        if (z[j] == 0) return feil(Feilgrunn::samme_hoyde, j);
        const double log_arg_nevner = z[j + 1] / z[j];
        if (log_arg_teller < 0 || log_arg_nevner < 0) return feil(Feilgrunn::kurve, j);
        if (log_arg_teller != 0) {
            eksp = std::log(log_arg_teller) / hoydeforhold_ln(log_arg_nevner);
            if (!(eksp > -293.0)) return feil(Feilgrunn::kurve, j);
            a = v[j + 1] / std::pow(z[j + 1], eksp);
        } else {
            eksp = 0;
            a = v[j + 1];
        }
        if (!std::isfinite(eksp) || !std::isfinite(a)) return feil(Feilgrunn::kurve, j);
        b.x_eksp[i][j] = eksp;
        b.x_var_ned_maal[i][j] = a;
        return true;
    }

    bool fallkorreksjon(int j, double& A) {
        const double krumning = h[j - 1] - h[j];
        if (h[j] == 0) return feil(Feilgrunn::samme_hoyde, j);
        const double krum_kvote = h[j - 1] / h[j];
        if (krumning < 0 || krum_kvote < 0) {
            type(j) = SEG_SPEILET;
            A = 2 * L[j] - A;
        }
        return true;
    }

    bool legg_til(double A, int j) {
        if (!std::isfinite(A)) return feil(Feilgrunn::kurve, j);
        sum = sum + A;
        return true;
    }

    bool kurvesteg(int j) {
        if (v[j] == 0) return feil(Feilgrunn::uten_stroemning, j);
        double eksp = 0, a = 0;
        if (!tilpass(j, eksp, a)) return false;
        double A = kurveareal(j, eksp, a);
        if ((j == N - 1 && h[j] < 0) || fallb)
            if (!fallkorreksjon(j, A)) return false;
        if (!legg_til(A, j)) return false;
        forrige = A;
        return true;
    }

    bool rett_loep(int s, int& j) {
        int p = s;
        double loepsum = 0;
        for (;;) {
            loepsum = loepsum + L[p];
            rett(p);
            ++p;
            if (p == N - 1) continue;
            if (p == N) break;
            if (!(h[p] - h[p + 1] >= 0)) break;
        }
        double A;
        if (p < N) {
            rett(p);
            A = L[p] + loepsum;
            forrige = L[p];
        } else {
            A = loepsum;
            forrige = 0;
        }
        j = p;
        return legg_til(A, s);
    }

    bool kontroll(int s, int& j) {
        double krumning = h[s] - h[s + 1];
        if (std::fabs(krumning) < DOEDBAAND) krumning = 0;
        if (krumning < 0) return kurvesteg(j);
        if (h[s + 1] == 0) return feil(Feilgrunn::samme_hoyde, s + 1);
        if (h[s] / h[s + 1] < 0) return kurvesteg(j);
        return rett_loep(s, j);
    }

    // Segment 1 gets a fixed exponent, averaged with its straight line; segment 2 its own curve.
    bool fast_bunn() {
        type(1) = SEG_FAST_EKSP;
        const double a1 = v[2] / fast_eksp_minne(z[2]);
        if (!std::isfinite(a1)) return feil(Feilgrunn::kurve, 1);
        b.x_eksp[i][1] = 0.05;
        b.x_var_ned_maal[i][1] = a1;
        double A1 = a1 * fast_eksp_areal_minne(z[2]) / 1.05;
        A1 = (A1 + L[1]) / 2;
        if (!legg_til(A1, 1)) return false;

        if (v[2] == 0) return feil(Feilgrunn::uten_stroemning, 2);
        double eksp = 0, a = 0;
        if (!tilpass(2, eksp, a)) return false;
        double A = kurveareal(2, eksp, a);
        if (!fallkorreksjon(2, A)) return false;
        if (!legg_til(A, 2)) return false;
        forrige = A;
        return true;
    }

    bool fallsteg(int& j) {
        fallb = true;
        if (z[2] == 0) return feil(Feilgrunn::samme_hoyde, 2);
        if (j == 2) return fast_bunn();
        return kontroll(j, j);
    }

    bool gjenoppretting(int j) {
        const double A = L[j] + L[j - 1] - forrige;
        fallb = false;
        rett(j);
        rett(j - 1);
        return legg_til(A, j);
    }

    // The curve of segment 2 carried down to the bottom.
    bool bunnforlengelse() {
        const double eksp = b.x_eksp[i][2];
        const double a = b.x_var_ned_maal[i][2];
        b.x_eksp[i][1] = eksp;
        b.x_var_ned_maal[i][1] = a;
        double A = a * nedre_potens(z[2], eksp + 1) / (eksp + 1);
        if (type(2) == SEG_SPEILET) A = 2 * L[1] - A;
        return legg_til(A, 1);
    }

    bool integrer() {
        // The records of the vertical's points start from nothing; a computation keeps none
        // beyond them.
        for (int j = 0; j <= N; ++j) {
            b.ikurv[i][j] = SEG_KURVE;
            b.x_eksp[i][j] = 0;
            b.x_var_ned_maal[i][j] = 0;
            z[j] = L[j] = h[j] = 0;
        }
        const double* d = b.s.dybde[i];
        D = d[N];
        for (int j = 1; j <= N; ++j) z[j] = d[1] - d[j];
        for (int j = 1; j <= N - 1; ++j) {
            const double dz = z[j + 1] - z[j];
            const double dv = v[j + 1] - v[j];
            L[j] = (v[j] + dv / 2) * dz;
            h[j] = std::fabs(dv) > 0 ? dz / dv : FLAT;
        }
        if (h[N - 1] == 0) return feil(Feilgrunn::samme_hoyde, N);
        L[N - 1] = L[N - 1] + (v[N] + D / (2 * h[N - 1])) * D;
        if (h[2] == FLAT) h[2] = -FLAT;
        H = z[N] + D;

        int j = 0;
        do {
            ++j;
            bool ok;
            if (j == N - 1)
                ok = kurvesteg(j);
            else if (h[j] < 0)
                ok = fallsteg(j);
            else if (fallb)
                ok = gjenoppretting(j);
            else if (j == 1) {
                j = 2;
                ok = h[2] < 0 ? fallsteg(j) : kontroll(1, j);
            } else if (j == 2)
                ok = kontroll(1, j);
            else
                ok = kontroll(j, j);
            if (!ok) return false;
            if (j == 2 && type(1) == SEG_KURVE && !bunnforlengelse()) return false;
        } while (j < N - 1);
        return std::isfinite(sum) || feil(Feilgrunn::kurve, 1);
    }
};

}  // namespace

int kurve(Beregning& b) {
    if (!struktur_ok(b.s)) return 0;
    const int ant_vert = b.s.ant_vert;
    for (int i = 1; i <= ant_vert; ++i) {
        const int N = b.s.ant_maal_vert[i];
        if (i == 1 || i == ant_vert || N == 1) {
            b.vert_hast_areal[i] = 0;
            continue;
        }
        Profil p{b, i, N, b.hast_pkt[i]};
        if (!p.integrer()) {
            Beregningsfeil& f = b.feil;
            // A vertical without depth fails whichever step notices it first.
            f.grunn = b.s.vert_dybde[i] <= 0 ? Feilgrunn::dybde_null : p.grunn;
            f.vertikal = i;
            f.avst = b.s.avst_bredde[i];
            f.har_dyp = f.grunn != Feilgrunn::dybde_null && p.feilpunkt >= 1 && p.feilpunkt <= N;
            // Under ice the depths count from the ice's underside; the user knows them as read.
            if (f.har_dyp) f.dyp = b.s.dybde[i][p.feilpunkt] + b.isdyp[i];
            return 0;
        }
        b.vert_hast_areal[i] = p.sum;
    }
    return 1;
}

namespace ordning {

double qa_tabell(const double* x, const double* y, int n) {
    double sum = 0;
    for (int i = 1; i <= n - 2; ++i) {
        const double w1 = x[i] - x[i + 1];
        const double w2 = x[i + 1] - x[i + 2];
        sum = sum + (y[i] + 4 * y[i + 1] + y[i + 2]) * (w1 + w2) / 6 +
              (y[i + 2] - y[i]) * (w2 - w1) / 3;
    }
    sum = sum + (x[1] - x[2]) * (y[2] + y[1]) / 2;
    sum = sum + (x[n - 1] - x[n]) * (y[n] + y[n - 1]) / 2;
    return std::fabs(sum / 2);
}

}  // namespace ordning

double qa(const Beregning& b, const double (&hvy_dp)[MAKS_VERT + 1]) {
    const int n = b.s.ant_vert;
    if (n < 2 || n > MAKS_VERT) return 0;
    return ordning::qa_tabell(b.s.avst_bredde, hvy_dp, n);
}

}  // namespace rokvan
