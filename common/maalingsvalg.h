// Picking a measurement from the data file instead of typing its key: the file's blocks as the
// key forms' list shows them, and the list form both programs open from their key form.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/datafil.h"
#include "platform/platform.h"

namespace common {

// One block of the file, as the list shows it.
struct Maaling {
    valgh noekkel{};    // its key as the block holds it (the form's fields take it as typed)
    std::string linje;  // series number, date, start and end time, water level, verticals
};

enum class Maalingsliste {
    Lest,         // the file's blocks (none in an empty file), by date and start time
    IngenFil,     // no such regular file, or it cannot be opened
    IkkeDatafil,  // the first line is no separator line
    Lesefeil,     // reading failed
};

// Every block of the file, newest last: ordered by date and start time (a two-digit year from 50
// on is 19yy, below it 20yy), blocks of one date and time in file order.
Maalingsliste les_maalinger(const std::string& filnavn, std::vector<Maaling>& ut);

// The list form's controls, each program's ids for them.
struct Valgliste {
    int filter;                        // edit field: the lines that hold every word typed into it
    int liste;                         // list box
    int velg;                          // push button: take the selected measurement (as Enter does)
    int avbryt;                        // push button: take none (as Escape and the close box do)
    int opp, ned, side_opp, side_ned;  // the form's keys that move the selection
};

// Opens the list form over owner and gives the index in maalinger of the one picked, or -1.
int velg_maaling(plat::Services& sv, plat::Window* owner, const std::string& mal,
                 const Valgliste& ider, const std::vector<Maaling>& maalinger);

// The key form's part: reads the file, tells the user when there is nothing to pick from, and
// lets them pick. The picked key, or nothing.
std::optional<valgh> hent_maaling(plat::Services& sv, plat::Window* owner,
                                  const std::string& filnavn, const std::string& mal,
                                  const Valgliste& ider);

}  // namespace common
