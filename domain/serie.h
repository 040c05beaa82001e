// The computation program's series: one block as read from the data file, and what one
// computation makes of it. Plain data with fixed-size tables used from index 1.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace rokvan {

// Room for everything the registration program can write: 50 verticals, and per vertical the
// bottom point and 14 measuring points (the single-point rule adds a point only to a vertical
// that has one measuring point).
inline constexpr int MAKS_VERT = 50;
inline constexpr int MAKS_PKT = 15;

// The block as read (lesdata). Entry 0 of every table stays 0: the computation relies on it.
struct Serie {
    // Key read, text exactly as in its columns, blanks included.
    char lest_vassdragsomraade[5] = {};
    char lest_hovednummer[6] = {};
    char lest_punktnummer[4] = {};
    char lest_parameter[5] = {};
    char lest_versjon[3] = {};
    char lest_dato[7] = {};
    char lest_start_kl[5] = {};
    // Other header fields.
    char ant_linjer[4] = {};
    char slutt_kl[5] = {};
    char isforhold[2] = {};
    double rokvan_konst[7] = {};  // K1..K6 at 1..6
    double vannstand_rep = 0;

    int ant_vert = 0;
    double avst_bredde[MAKS_VERT + 1] = {};
    double vert_dybde[MAKS_VERT + 1] = {};
    int ant_maal_vert[MAKS_VERT + 1] = {};
    double dybde[MAKS_VERT + 1][MAKS_PKT + 1] = {};  // [vertical][point], point 1 the bottom
    double tid[MAKS_VERT + 1][MAKS_PKT + 1] = {};
    double ant_omdr[MAKS_VERT + 1][MAKS_PKT + 1] = {};
};

// Rows 0..n of tables indexed by vertical, entry 0 included.
namespace radvis {

inline int innenfor(int rad) {
    return std::clamp(rad, 0, MAKS_VERT);
}

// Everything of a series before its tables: the header.
inline constexpr std::size_t HODE = offsetof(Serie, avst_bredde);

template <typename T, std::size_t N>
void nuller(T (&tabell)[N], int fra, int til) {
    if (til >= fra)
        std::memset(&tabell[fra], 0, static_cast<std::size_t>(til - fra + 1) * sizeof tabell[0]);
}

template <typename T, std::size_t N>
void kopier(T (&til)[N], const T (&fra)[N], int til_rad) {
    std::memcpy(&til[0], &fra[0], static_cast<std::size_t>(til_rad + 1) * sizeof til[0]);
}

}  // namespace radvis

// The header and these six tables are the whole of a series (what lies between them is no more
// than the alignment of the tables): a field added to it is to be cleared and copied below too.
static_assert(sizeof(Serie) - radvis::HODE -
                  (sizeof Serie::avst_bredde + sizeof Serie::vert_dybde +
                   sizeof Serie::ant_maal_vert + sizeof Serie::dybde + sizeof Serie::tid +
                   sizeof Serie::ant_omdr) <
              alignof(double));

// s as a fresh series (Serie{}), where its tables hold nothing beyond row `brukt` already: only
// the header and the rows up to it are cleared. A batch reads every block into an empty series
// this way without clearing all the room of the largest block for each small one.
inline void tom_serie(Serie& s, int brukt) {
    const int n = radvis::innenfor(brukt);
    std::memset(static_cast<void*>(&s), 0, radvis::HODE);
    radvis::nuller(s.avst_bredde, 0, n);
    radvis::nuller(s.vert_dybde, 0, n);
    radvis::nuller(s.ant_maal_vert, 0, n);
    radvis::nuller(s.dybde, 0, n);
    radvis::nuller(s.tid, 0, n);
    radvis::nuller(s.ant_omdr, 0, n);
}

// til gets the header of fra and its rows 0..ant; its own rows ant + 1..brukt are cleared. With
// nothing beyond row brukt in til and nothing beyond row ant in fra, til is then fra whole.
inline void kopier_serie(const Serie& fra, Serie& til, int ant, int brukt) {
    const int n = radvis::innenfor(ant);
    std::memcpy(static_cast<void*>(&til), &fra, radvis::HODE);
    radvis::kopier(til.avst_bredde, fra.avst_bredde, n);
    radvis::kopier(til.vert_dybde, fra.vert_dybde, n);
    radvis::kopier(til.ant_maal_vert, fra.ant_maal_vert, n);
    radvis::kopier(til.dybde, fra.dybde, n);
    radvis::kopier(til.tid, fra.tid, n);
    radvis::kopier(til.ant_omdr, fra.ant_omdr, n);
    const int m = radvis::innenfor(brukt);
    radvis::nuller(til.avst_bredde, n + 1, m);
    radvis::nuller(til.vert_dybde, n + 1, m);
    radvis::nuller(til.ant_maal_vert, n + 1, m);
    radvis::nuller(til.dybde, n + 1, m);
    radvis::nuller(til.tid, n + 1, m);
    radvis::nuller(til.ant_omdr, n + 1, m);
}

// Segment types of the integration over depth.
inline constexpr int SEG_KURVE = 0;      // power curve (or no record yet)
inline constexpr int SEG_RETT = 1;       // straight line
inline constexpr int SEG_FAST_EKSP = 2;  // fixed-exponent bottom curve (segment 1 only)
inline constexpr int SEG_SPEILET = -1;   // mirrored power curve

// Why a computation failed, for whoever has to find the fault in the block.
enum class Feilgrunn {
    ingen,
    tabeller,         // counts that do not fit the tables
    ikke_endelig,     // a figure of the block or of the computation is not a number
    null_bredde,      // every vertical at one distance: a section without width
    dybde_null,       // a vertical inside the section with depth 0
    uten_stroemning,  // a point without flow as the lower point of a curve step
    samme_hoyde,      // a point at the height of the point below it (or of the bottom)
    kurve,            // no power curve through the points of a segment, or no finite area
};

struct Beregningsfeil {
    Feilgrunn grunn = Feilgrunn::ingen;
    int vertikal = 0;  // number in the block as read; 0 for the section as a whole
    double avst = 0;   // its distance, m
    double dyp = 0;    // the point concerned: its depth below the surface, m
    bool har_dyp = false;
};

// One computation: a working copy of the series (changed in place, as the list, the reports and
// the plots show it afterwards) and the results. Every computation starts again from the series
// as read, so a repeated computation gives the same figures.
struct Beregning {
    Serie s;

    double hast_pkt[MAKS_VERT + 1][MAKS_PKT + 1] = {};
    double hast_great = 0;
    double dybde_great = 0;
    double bredde_great = 0;
    double isdyp[MAKS_VERT + 1] = {};

    double vert_hast_areal[MAKS_VERT + 1] = {};
    int ikurv[MAKS_VERT + 1][MAKS_PKT + 1] = {};
    double x_eksp[MAKS_VERT + 1][MAKS_PKT + 1] = {};
    double x_var_ned_maal[MAKS_VERT + 1][MAKS_PKT + 1] = {};

    double vannfoering = 0;
    double tverr_profil_areal = 0;
    double middel_hast = 0;
    double elv_bredde = 0;
    double wetted_per = 0;

    // lest_nr[p]: the number in the block as read of the vertical that stands at p after the
    // computation, so that what is read and what is computed of one vertical can be put together.
    int lest_nr[MAKS_VERT + 1] = {};

    // The computation did not produce the series' figures: nothing may show or print them.
    bool feilet = false;
    Beregningsfeil feil;  // why, when feilet

    // Beyond this row every table is as in a fresh Beregning: the next computation clears and
    // copies only the rows up to it and its own series' verticals. Until a computation has set
    // it, all of them.
    int brukte_rader = MAKS_VERT;
};

// The computation of a series: copies `lest` into `b.s` and computes. false when the integration
// over depth failed (or a figure would not be finite); the section totals are then not valid.
bool beregn_serie(const Serie& lest, Beregning& b);

}  // namespace rokvan
