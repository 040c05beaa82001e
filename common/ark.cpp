#include "common/ark.h"

namespace common {

std::uint64_t avtrykk(std::string_view tekst) {
    // FNV-1a.
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const char c : tekst) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3u;
    }
    return h == 0 ? 1 : h;
}

void DataInit(Ark& ark) {
    for (int k = 0; k < ARK_VERTIKALER; ++k) ark.start[k] = ark.stopp[k] = ark.dyp[k] = 0;
    ark.maxy = 0;
    for (vert& v : ark.vertikal) v = vert{};
    ark.hode = hodedata{};
    ark.lest_hode = hodedata{};
    ark.valgt_hode = valgh{};
    ark.lest_blokk = 0;
}

}  // namespace common
