// The batch program's way through a file, block by block, on any bytes: it divides the file as the
// search does, and each block read from its own text gives what the programs' readers give for
// it from the whole file, with the same words to the user.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/ark.h"
#include "common/blokkvis.h"
#include "common/les_ark.h"
#include "domain/reader/blokkserie.h"
#include "domain/reader/lesdata.h"
#include "fuzz/orakel.h"
#include "fuzz/stille.h"
#include "tests/common/ark_lik.h"

namespace {

using fuzzhjelp::Stille;

int minnefd() {
    static const int fd = memfd_create("rdt", MFD_CLOEXEC);
    return fd;
}

// Block k read from its text, against the readers on the whole file with its key, which finds
// this block when no earlier one has the same key.
void sjekkLesing(const std::string& data, std::string_view tekst, const common::hodedata& hode) {
    const common::valgh k = common::nokkel(hode);
    {
        Stille a, b;
        auto ark = std::make_unique<common::Ark>();
        auto hel = std::make_unique<common::Ark>();
        const int r = common::lesblokk(a, tekst, *ark);
        std::FILE* fp = testhjelp::minnestroem(data);
        SJEKK(fp != nullptr);
        common::Fil fil(fp);
        hel->valgt_hode = k;
        const int s = common::lesdata(b, nullptr, fil, *hel);
        SJEKK(r == s);
        SJEKK(a.meldinger == b.meldinger);
        if (r == 1) SJEKK(testhjelp::sammeArk(*ark, *hel));
    }
    {
        Stille a, b;
        auto serie = std::make_unique<rokvan::Serie>();
        auto hel = std::make_unique<rokvan::Serie>();
        const int r = rokvan::lesblokk(a, nullptr, tekst, *serie);
        std::FILE* fp = testhjelp::minnestroem(data);
        SJEKK(fp != nullptr);
        common::Fil fil(fp);
        const int s = rokvan::lesdata(b, nullptr, "", fil, rokvan::valgtAv(hode), *hel);
        SJEKK(r == s);
        SJEKK(a.meldinger == b.meldinger);
        if (r == 1) SJEKK(std::memcmp(serie.get(), hel.get(), sizeof *hel) == 0);
    }
}

// Block k as the batch walk reads it, from the division it was given without searching its text
// again, against the same text read with its own search: the same answer, words and series.
void sjekkUtenSok(const common::Blokk& b) {
    Stille a, c;
    auto gitt = std::make_unique<rokvan::Serie>();
    auto sokt = std::make_unique<rokvan::Serie>();
    const int r = rokvan::lesblokk(a, nullptr, b, *gitt);
    const int s = rokvan::lesblokk(c, nullptr, b.tekst, *sokt);
    SJEKK(r == s);
    SJEKK(a.meldinger == c.meldinger && a.pip == c.pip);
    if (r == 1) SJEKK(std::memcmp(gitt.get(), sokt.get(), sizeof *sokt) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
    const std::string data(reinterpret_cast<const char*>(bytes), n);
    const int fd = minnefd();
    SJEKK(fd >= 0);
    SJEKK(ftruncate(fd, 0) == 0 && pwrite(fd, data.data(), n, 0) == static_cast<ssize_t>(n));
    SJEKK(lseek(fd, 0, SEEK_SET) == 0);

    const auto linjer = fuzzhjelp::orakellinjer(data);
    const auto blokker = fuzzhjelp::orakelblokker(data, linjer);
    const bool datafil = linjer.empty() || fuzzhjelp::orakelSkille(linjer[0]);

    common::Blokkleser leser(fd);
    common::Blokk b;
    std::size_t k = 0;
    for (;; ++k) {
        const auto svar = leser.neste(b);
        SJEKK(svar != common::Blokkleser::Svar::Lesefeil &&
              svar != common::Blokkleser::Svar::ForStor);
        if (!datafil) {
            SJEKK(k == 0 && svar == common::Blokkleser::Svar::IkkeDatafil);
            break;
        }
        if (svar == common::Blokkleser::Svar::Slutt) break;
        SJEKK(svar == common::Blokkleser::Svar::Blokk);
        SJEKK(k < blokker.size());
        const auto& o = blokker[k];
        SJEKK(b.start == o.start);
        SJEKK(b.start + static_cast<common::Filpos>(b.tekst.size()) == o.slutt);
        SJEKK(b.start + static_cast<common::Filpos>(b.data) == o.data);
        SJEKK(b.start + static_cast<common::Filpos>(b.dataslutt) == o.dataslutt);
        SJEKK(data.compare(static_cast<std::size_t>(b.start), b.tekst.size(), b.tekst) == 0);
        SJEKK(std::memcmp(&b.hode, &o.hode, sizeof o.hode) == 0);
        const common::hodedata h = common::blokkhode(b.tekst);
        SJEKK(std::memcmp(&h, &o.hode, sizeof h) == 0);

        // The first few blocks whose key no earlier block has.
        bool forst = true;
        for (std::size_t j = 0; j < k && forst; ++j)
            forst = common::RiktigBlokk(blokker[j].hode, common::nokkel(o.hode)) == 0;
        if (forst && k < 4) sjekkLesing(data, b.tekst, o.hode);
        if (k < 16) sjekkUtenSok(b);
    }
    if (datafil) SJEKK(k == blokker.size());

    // Read in small pieces, which the next piece read ahead follows, the division is the same.
    {
        common::Blokkleser smaa(fd, 16 + n % 241);
        std::size_t i = 0;
        for (;; ++i) {
            const auto svar = smaa.neste(b);
            if (!datafil) {
                SJEKK(svar == common::Blokkleser::Svar::IkkeDatafil);
                break;
            }
            if (svar == common::Blokkleser::Svar::Slutt) break;
            SJEKK(svar == common::Blokkleser::Svar::Blokk && i < blokker.size());
            SJEKK(b.start == blokker[i].start &&
                  b.start + static_cast<common::Filpos>(b.tekst.size()) == blokker[i].slutt);
            SJEKK(b.start + static_cast<common::Filpos>(b.dataslutt) == blokker[i].dataslutt);
            SJEKK(data.compare(static_cast<std::size_t>(b.start), b.tekst.size(), b.tekst) == 0);
        }
        if (datafil) SJEKK(i == blokker.size());
    }

    // Divided a piece at a time, the pieces on their own and then held to one another: the same
    // blocks, however small the pieces and however little is read past their ends.
    {
        common::Deling deling(fd, 1 + n % 97, 32 + n % 50);
        const auto svar = deling.start();
        if (!datafil) {
            SJEKK(svar == common::Blokkleser::Svar::IkkeDatafil);
        } else if (svar == common::Blokkleser::Svar::Slutt) {
            SJEKK(blokker.empty());
        } else {
            SJEKK(svar == common::Blokkleser::Svar::Blokk);
            // A few dozen pieces at a time, the last of them first, as threads may finish them.
            std::size_t i = 0;
            for (std::size_t forste = 0; forste < deling.antall() && !deling.ferdig();
                 forste += 32) {
                std::vector<common::Stykke> stykker(
                    std::min<std::size_t>(32, deling.antall() - forste));
                for (std::size_t k = stykker.size(); k-- > 0;) stykker[k] = deling.del(forste + k);
                for (std::size_t k = 0; k < stykker.size() && !deling.ferdig(); ++k) {
                    deling.rett(forste + k, stykker[k]);
                    for (const common::Blokk& d : stykker[k].blokker) {
                        SJEKK(i < blokker.size());
                        SJEKK(d.start == blokker[i].start &&
                              d.start + static_cast<common::Filpos>(d.tekst.size()) ==
                                  blokker[i].slutt);
                        SJEKK(d.start + static_cast<common::Filpos>(d.data) == blokker[i].data);
                        SJEKK(d.start + static_cast<common::Filpos>(d.dataslutt) ==
                              blokker[i].dataslutt);
                        SJEKK(data.compare(static_cast<std::size_t>(d.start), d.tekst.size(),
                                           d.tekst) == 0);
                        ++i;
                    }
                    for (bool f : stykker[k].forStor) SJEKK(!f);
                }
            }
            SJEKK(deling.ferdig() && deling.feilkode() == 0);
            SJEKK(i == blokker.size());
        }
    }

    // Finding a block by its key gives the first block that has it.
    if (!blokker.empty()) {
        const common::hodedata& sist = blokker.back().hode;
        std::size_t forste = 0;
        while (common::RiktigBlokk(blokker[forste].hode, common::nokkel(sist)) == 0) ++forste;
        common::Blokkleser soker(fd);
        Stille sv;
        common::Blokk funnet;
        SJEKK(soker.finn(sv, common::nokkel(sist), funnet) == common::Blokkleser::Svar::Blokk);
        SJEKK(funnet.start == blokker[forste].start);
        SJEKK(funnet.start + static_cast<common::Filpos>(funnet.dataslutt) ==
              blokker[forste].dataslutt);
        SJEKK(sv.meldinger.empty());
    }
    return 0;
}
