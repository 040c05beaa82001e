// Whether a sheet can be stored in a data file, told when the file is chosen rather than after a
// sheet has been typed.
#pragma once

#include <string>

#include "common/feilgrunn.h"

namespace common {

// Why a store into filnavn would fail, as far as can be told without writing: its folder is
// missing or cannot be written, the file system is read-only, the file is write-protected or no
// regular file. Ingen when nothing stands in the way (or filnavn is empty).
Feilgrunn skrivbar(const std::string& filnavn);

}  // namespace common
