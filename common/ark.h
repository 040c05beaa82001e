// The registration program's sheet: the block being entered or edited, in the records of the data
// file, and the counters the forms keep over it. One instance for a run.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/datafil.h"

namespace common {

inline constexpr int ARK_LINJER = 725;     // line table, used from 1 (MAKS_LINJER lines)
inline constexpr int ARK_VERTIKALER = 52;  // start/stopp/dyp, verticals 1..50; 0 and 51 hold none

struct Ark {
    char filnavn[256] = {};  // the data file; empty until one is chosen
    hodedata hode{};         // the header being entered or edited
    hodedata lest_hode{};    // the header last read from the file
    valgh valgt_hode{};      // the chosen key; empty dato: a new sheet
    vert vertikal[ARK_LINJER]{};
    nylinjedatatype nylinjedata{};
    std::int16_t antall_dyp = 0;  // lines a store writes
    std::int16_t vertnr = 0;      // current vertical
    std::int16_t lnjy = 0;        // current line
    std::int16_t maxy = 0;        // highest line in the table; 0 when it is empty
    // First line, last line and number of lines of vertical k; start[k] 0: no vertical k.
    std::int16_t start[ARK_VERTIKALER]{};
    std::int16_t stopp[ARK_VERTIKALER]{};
    std::int16_t dyp[ARK_VERTIKALER]{};
    std::int16_t lagre_flagg = 0;
    int handle1 = 0;  // the open header form
    // The fingerprint (avtrykk()) of the block read for editing (valgt_hode): a store first sees
    // whether someone else has changed it since. 0 when not known.
    std::uint64_t lest_blokk = 0;
};

// The fingerprint of a block's text (never 0): equal texts give equal fingerprints, and two
// versions of a block practically never share one.
std::uint64_t avtrykk(std::string_view tekst);

// Empties the sheet: every line, hode, lest_hode and valgt_hode (and lest_blokk with it), maxy and
// the vertical tables.
// filnavn, lnjy, vertnr, antall_dyp, lagre_flagg and nylinjedata stay.
void DataInit(Ark& ark);

}  // namespace common
