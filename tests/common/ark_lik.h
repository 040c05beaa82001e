// Whether two sheets hold the same block as a read fills it in, for tests and fuzz targets alike
// (no GoogleTest here).
#pragma once

#include <cstring>

#include "common/ark.h"

namespace testhjelp {

// The sheet as a read fills it: the header, the lines, and where each vertical's lines lie.
inline bool sammeArk(const common::Ark& a, const common::Ark& b) {
    return std::memcmp(&a.hode, &b.hode, sizeof a.hode) == 0 &&
           std::memcmp(a.vertikal, b.vertikal, sizeof a.vertikal) == 0 && a.maxy == b.maxy &&
           a.vertnr == b.vertnr && a.antall_dyp == b.antall_dyp &&
           std::memcmp(a.start, b.start, sizeof a.start) == 0 &&
           std::memcmp(a.stopp, b.stopp, sizeof a.stopp) == 0 &&
           std::memcmp(a.dyp, b.dyp, sizeof a.dyp) == 0;
}

}  // namespace testhjelp
