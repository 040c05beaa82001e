// The check of a block against the data file format and against what the registration program's
// forms let through: every field as its field check leaves it and within that check's limits,
// verticals numbered without gaps from edge to edge, points above the bottom in decreasing depth,
// and the declared line count.
#pragma once

#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "tools/rokvan-cli/samlebaand.h"

namespace cli {

// Adds a Melding for every problem of the block whose text is given; line numbers count from 1 at
// the block's opening separator. The text is divided into lines as the readers divide it: the
// separator, eight header lines, the line after them, then the measuring lines. sv serves the
// field checks.
void sjekkBlokk(plat::Services& sv, std::string_view tekst, std::vector<Melding>& problemer);

}  // namespace cli
