#include "common/ark.h"

namespace common {

void DataInit(Ark& ark) {
    for (int k = 0; k < ARK_VERTIKALER; ++k) ark.start[k] = ark.stopp[k] = ark.dyp[k] = 0;
    ark.maxy = 0;
    for (vert& v : ark.vertikal) v = vert{};
    ark.hode = hodedata{};
    ark.lest_hode = hodedata{};
    ark.valgt_hode = valgh{};
}

}  // namespace common
