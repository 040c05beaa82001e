// The quality of a measurement, beside its computation: the mid-section and mean-section
// discharges from the series' own unit discharges, the uncertainty of the discharge by ISO 748 and
// by the interpolated variance estimator (IVE, Cohn, Kiang and Mason 2013), and the field checks
// that make a measurement doubtful. Nothing here changes a figure of the computation.
//
// Pure code like the computation: no I/O, no platform, no locale. All uncertainties are relative
// standard uncertainties (fractions, one standard deviation) except U95 (coverage factor 2).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/serie.h"

namespace rokvan {

// --- Thresholds of the field checks: the defaults of the field-review tools ----------------------

inline constexpr double ANDEL_GRENSE = 0.10;          // share of Q_mid one vertical may carry
inline constexpr int MIN_VERTIKALER = 20;             // measured verticals a section should have
inline constexpr double DYBDESPRANG_ANDEL = 0.50;     // of the depth interpolated from neighbours
inline constexpr double DYBDESPRANG_METER = 0.20;     // and at least this, m
inline constexpr double AVSTANDSSPRANG_FAKTOR = 2.0;  // one spacing against its neighbour
inline constexpr double MIN_MAALETID = 40.0;          // counting time of a point, s
inline constexpr double METODEAVVIK_GRENSE = 0.05;    // Q_mid against the program's own figure
inline constexpr double MAKS_PUNKTHASTIGHET = 6.0;    // m/s, beyond any propeller meter's range

// --- The uncertainty components' values ----------------------------------------------------------

inline constexpr double U_SYSTEMATISK = 0.01;
inline constexpr double U_BREDDE = 0.005;
inline constexpr double U_DYBDE_DYP = 0.005;    // depth above U_DYBDE_GRENSE
inline constexpr double U_DYBDE_GRUNN = 0.015;  // depth up to it
inline constexpr double U_DYBDE_GRENSE = 0.3;   // m
inline constexpr double U_METODE_1 = 0.075;     // one point, or none
inline constexpr double U_METODE_2 = 0.035;     // two points
inline constexpr double U_METODE_3 = 0.030;     // three points or more
inline constexpr double U_VERTIKALER_A = 0.32;  // u_m = A · m^-B
inline constexpr double U_VERTIKALER_B = 0.88;
inline constexpr int IVE_MIN_VERTIKALER = 6;

enum class Grad { advarsel, merknad };
const char* gradnavn(Grad g);  // "advarsel", "merknad"

// The field checks, in the order their findings are listed.
enum class Regel {
    andel,
    antall_vertikaler,
    dybdesprang,
    avstandssprang,
    maaletid,
    metodeavvik,
    punkthastighet
};
const char* regelnavn(Regel r);  // "andel", "antall_vertikaler", ...

// One finding. Its text is made on demand (funntekst), from the figures it was found with.
struct Funn {
    Regel regel = Regel::andel;
    Grad grad = Grad::merknad;
    int vertikal = 0;            // position in increasing distance from 1; 0 for none
    double a = 0, b = 0, c = 0;  // the figures of its text, by rule
};

// The finding's Norwegian text with its figures (a point as decimal sign).
std::string funntekst(const Funn& f);
void funntekst(std::string& ut, const Funn& f);  // appended to ut

// One line per rule for a help text: the rule, its grade, and when it fires, with its threshold.
std::vector<std::string> regelforklaringer();

struct Iso748 {
    double systematisk = 0;  // u_s
    double vertikaler = 0;   // u_m, from the number of measured verticals
    double bredde = 0;
    double dybde = 0;
    double metode = 0;    // number of points in the verticals
    double maaler = 0;    // the meter's rating
    double maaletid = 0;  // exposure time
    double u = 0;         // their squares add up to u²
    double U95 = 0;
};

struct Ive {
    double s_d = 0;  // m
    double s_v = 0;  // m/s
    double systematisk = 0;
    double bredde = 0;
    double dybde = 0;
    double hastighet = 0;
    double u = 0;
    double U95 = 0;
};

struct Kvalitet {
    bool vurdert = false;  // false: the series did not compute, and there is nothing below
    double vannfoering_midtseksjon = 0;
    double vannfoering_middelseksjon = 0;
    std::optional<Iso748> iso748;  // none when Q_mid is 0
    std::optional<Ive> ive;        // none also with fewer than IVE_MIN_VERTIKALER verticals
    std::vector<Funn> kontroller;
};

// lest: the block as read; b: its computation, and beregnet what beregn_serie returned for it.
// Fills ut afresh (its storage is reused, so a batch allocates nothing per block). Without
// med_kontroller the field checks are not run (for output that shows the figures alone).
void vurder_maaling(const Serie& lest, const Beregning& b, bool beregnet, Kvalitet& ut,
                    bool med_kontroller = true);

}  // namespace rokvan
