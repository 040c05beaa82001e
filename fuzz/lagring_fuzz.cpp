// The store's own search, which reads the file in large pieces, against the readers' search on
// any bytes and with pieces of every size: both must find the same block at the same positions
// with the same header, or a replace or delete would cut other bytes out of the file than the
// block a reader shows.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "common/finnblokk.h"
#include "common/lagring.h"
#include "fuzz/orakel.h"
#include "fuzz/stille.h"

namespace {

// One file in memory for the whole run, refilled for every input.
int minnefd() {
    static const int fd = memfd_create("rdt", MFD_CLOEXEC);
    return fd;
}

void sjekkNokkel(const std::string& data, const std::vector<fuzzhjelp::Orakellinje>& linjer,
                 const common::valgh& valgt, std::size_t buffer) {
    const auto o = fuzzhjelp::orakelsok(data, linjer, valgt);
    common::hodedata lest{};
    common::Blokkpekere p;
    bool datafil = true;
    const int svar = common::lagring::finnBlokk(minnefd(), static_cast<off_t>(data.size()), valgt,
                                                lest, p, datafil, buffer);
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
    const int fd = minnefd();
    SJEKK(fd >= 0);
    SJEKK(ftruncate(fd, 0) == 0);
    SJEKK(common::lagring::skrivAlt(fd, data, 0));

    const auto linjer = fuzzhjelp::orakellinjer(data);
    const common::valgh eksempel{"  12", "  345", "  6", "1001", " 1", "150695", "0930"};
    const auto sist = fuzzhjelp::orakelsok(data, linjer, fuzzhjelp::ukjent());
    const common::valgh nokler[] = {eksempel, common::nokkel(sist.lest_hode)};
    // Pieces from a single byte up, one of a size that this input chooses, and the store's own.
    const std::size_t buffere[] = {1, 3, 1 + fuzzhjelp::bruddpunkt(data) % 257,
                                   std::size_t{1} << 18};
    for (const auto& k : nokler)
        for (std::size_t b : buffere) sjekkNokkel(data, linjer, k, b);
    return 0;
}
