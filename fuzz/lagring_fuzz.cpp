// The store's own search, which reads the file in large pieces, against the readers' search on
// any bytes and with pieces of every size: both must find the same block at the same positions
// with the same header, or a replace or delete would cut other bytes out of the file than the
// block a reader shows.
#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/finnblokk.h"
#include "common/lagring.h"
#include "fuzz/orakel.h"
#include "fuzz/stille.h"

namespace {

// The file the search reads: the input itself, through the store's table of system calls, so
// that even pieces of a single byte cost no system call.
std::string_view fil;

ssize_t lesMinne(int, void* buf, std::size_t n, off_t pos) {
    if (pos < 0) return -1;
    const auto p = static_cast<std::size_t>(pos);
    if (p >= fil.size()) return 0;
    const std::size_t m = std::min(n, fil.size() - p);
    std::memcpy(buf, fil.data() + p, m);
    return static_cast<ssize_t>(m);
}

void sjekkNokkel(const std::string& data, const std::vector<fuzzhjelp::Orakellinje>& linjer,
                 const common::valgh& valgt, std::size_t buffer) {
    const auto o = fuzzhjelp::orakelsok(data, linjer, valgt);
    common::hodedata lest{};
    common::Blokkpekere p;
    bool datafil = true;
    const int svar = common::lagring::finnBlokk(-1, static_cast<off_t>(data.size()), valgt, lest, p,
                                                datafil, buffer);
    SJEKK(svar == o.svar);
    SJEKK(datafil == !o.ikke_datafil);
    if (data.empty() || o.ikke_datafil) return;
    SJEKK(std::memcmp(&lest, &o.lest_hode, sizeof lest) == 0);
    if (svar != 1) return;
    SJEKK(p.starthodepeker == o.pekere.starthodepeker);
    SJEKK(p.startdatapeker == o.pekere.startdatapeker);
    SJEKK(p.startnestehodepeker == o.pekere.startnestehodepeker);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
    const std::string data(reinterpret_cast<const char*>(bytes), n);
    common::lagring::kall().pread = lesMinne;
    fil = data;

    const auto linjer = fuzzhjelp::orakellinjer(data);
    const common::valgh eksempel{"  12", "  345", "  6", "1001", " 1", "150695", "0930"};
    const auto sist = fuzzhjelp::orakelsok(data, linjer, fuzzhjelp::ukjent());
    const common::valgh nokler[] = {eksempel, common::nokkel(sist.lest_hode)};
    // Pieces of a single byte, of two sizes that this input chooses, and one larger than any
    // input, as the store's own is for all but large files: every line and separator comes to
    // lie across a piece boundary somewhere.
    const std::size_t h = fuzzhjelp::bruddpunkt(data);
    const std::size_t buffere[] = {1, 2 + h % 30, 32 + h % 480, std::max<std::size_t>(n, 1)};
    for (const auto& k : nokler)
        for (std::size_t b : buffere) sjekkNokkel(data, linjer, k, b);
    return 0;
}
