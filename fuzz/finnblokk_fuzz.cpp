// The block search on any bytes: it answers as the plain reading of the same bytes does, with the
// same positions, says only what it may, and a stream that breaks part way gives a read error or
// the very same answer, never another one.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "common/blokkvis.h"
#include "common/datafil.h"
#include "common/finnblokk.h"
#include "common/meldinger.h"
#include "fuzz/orakel.h"
#include "fuzz/stille.h"

namespace {

using fuzzhjelp::Stille;

using common::melding::IKKE_DATAFIL;
constexpr std::string_view IKKE_FUNNET = common::melding::DATA_FINNES_IKKE;

struct Sok {
    int svar = -1;
    common::hodedata lest_hode{};
    common::Blokkpekere pekere;
    common::Filpos pos = -1;
    bool aapen = false;
    Stille sv;
};

void sok(common::Fil& fil, const common::valgh& valgt, int soeketype, Sok& s) {
    s.svar = common::FinnBlokkIFil(s.sv, nullptr, fil, valgt, s.lest_hode, s.pekere, soeketype);
    s.pos = fil.pos();
    s.aapen = fil.aapen();
}

void sok(std::FILE* fp, const common::valgh& valgt, int soeketype, Sok& s) {
    SJEKK(fp != nullptr);
    common::Fil fil(fp);
    sok(fil, valgt, soeketype, s);
}

bool sammeHode(const common::hodedata& a, const common::hodedata& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void sjekkMotOrakel(const std::string& data, const Sok& s, const fuzzhjelp::Orakelsvar& o,
                    int soeketype) {
    SJEKK(s.svar == 0 || s.svar == 1);  // a file in memory has no read errors
    SJEKK(s.svar == o.svar);
    SJEKK(s.aapen);
    SJEKK(s.sv.meldinger.size() <= 1);
    SJEKK(s.sv.pip == static_cast<int>(s.sv.meldinger.size()));
    if (o.ikke_datafil) {
        SJEKK(s.sv.meldinger.size() == 1 && s.sv.meldinger[0].tekst == IKKE_DATAFIL);
        SJEKK(!s.sv.meldinger[0].tittel && s.sv.meldinger[0].ikon == plat::Icon::Warning);
        return;
    }
    if (s.svar == 1 || soeketype == 0) {
        SJEKK(s.sv.meldinger.empty());
    } else {
        SJEKK(s.sv.meldinger.size() == 1 && s.sv.meldinger[0].tekst == IKKE_FUNNET);
    }
    if (data.empty()) return;
    SJEKK(sammeHode(s.lest_hode, o.lest_hode));
    SJEKK(s.pos == o.slutt_pos);
    if (s.svar != 1) return;
    SJEKK(s.pekere.starthodepeker == o.pekere.starthodepeker);
    SJEKK(s.pekere.startdatapeker == o.pekere.startdatapeker);
    SJEKK(s.pekere.startnestehodepeker == o.pekere.startnestehodepeker);
    SJEKK(s.pekere.sluttpeker == o.pekere.sluttpeker);
    const auto storrelse = static_cast<common::Filpos>(data.size());
    SJEKK(s.pekere.starthodepeker < s.pekere.startdatapeker);
    SJEKK(s.pekere.startdatapeker <= storrelse);
    SJEKK(s.pekere.startnestehodepeker == 0 ||
          (s.pekere.startnestehodepeker >= s.pekere.startdatapeker &&
           s.pekere.startnestehodepeker < storrelse));
    // The found block opens with a separator line, and so does the next one.
    SJEKK(data.compare(static_cast<std::size_t>(s.pekere.starthodepeker),
                       common::SKILLELINJE.size(), common::SKILLELINJE) == 0);
    if (s.pekere.startnestehodepeker != 0)
        SJEKK(data.compare(static_cast<std::size_t>(s.pekere.startnestehodepeker),
                           common::SKILLELINJE.size(), common::SKILLELINJE) == 0);
}

void sjekkSammeSvar(const Sok& s, const Sok& hel) {
    SJEKK(s.svar == hel.svar);
    SJEKK(s.sv.meldinger == hel.sv.meldinger);
    if (s.svar == 1) {
        SJEKK(sammeHode(s.lest_hode, hel.lest_hode));
        SJEKK(s.pekere.starthodepeker == hel.pekere.starthodepeker);
        SJEKK(s.pekere.startdatapeker == hel.pekere.startdatapeker);
        SJEKK(s.pekere.startnestehodepeker == hel.pekere.startnestehodepeker);
        SJEKK(s.pekere.sluttpeker == hel.pekere.sluttpeker);
    }
}

// The same search on a copy that breaks at byte `brudd`: a read error, or the same answer.
void sjekkBrudd(Sok& s, const Sok& hel) {
    if (s.svar == 2) {
        SJEKK(!s.aapen);  // the search closes a file it could not read
        SJEKK(s.sv.meldinger.empty() && s.sv.pip == 0);
        return;
    }
    sjekkSammeSvar(s, hel);
}

// The batch program's walk over the same bytes, read in pieces of `stykke`: its blocks tile the
// file, it tells a file that is not a data file as the search does, and the first block with the
// key `valgt` is where the search found it, and is what the walk's own search by key gives.
void sjekkGjennomgang(const std::string& data, std::size_t stykke, const common::valgh& valgt,
                      const fuzzhjelp::Orakelsvar& o, const Sok& hel) {
    const int fd = memfd_create("gjennomgang", MFD_CLOEXEC);
    SJEKK(fd >= 0);
    SJEKK(write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size()));
    using Svar = common::Blokkleser::Svar;
    common::Blokkleser leser(fd, stykke);
    common::Filpos neste = 0;
    bool funnet = false;
    for (;;) {
        common::Blokk b;
        const Svar svar = leser.neste(b);
        if (svar == Svar::IkkeDatafil) {
            SJEKK(o.ikke_datafil && neste == 0);
            break;
        }
        SJEKK(svar == Svar::Blokk || svar == Svar::Slutt);
        if (svar == Svar::Slutt) {
            SJEKK(!o.ikke_datafil && neste == static_cast<common::Filpos>(data.size()));
            break;
        }
        SJEKK(b.start == neste && !b.tekst.empty() && b.data <= b.tekst.size());
        SJEKK(data.compare(static_cast<std::size_t>(b.start), b.tekst.size(), b.tekst) == 0);
        if (!funnet && common::RiktigBlokk(b.hode, valgt)) {
            funnet = true;
            SJEKK(hel.svar == 1 && b.start == hel.pekere.starthodepeker);
            SJEKK(sammeHode(b.hode, hel.lest_hode));
        }
        neste += static_cast<common::Filpos>(b.tekst.size());
    }
    SJEKK(funnet == (hel.svar == 1));

    common::Blokkleser soker(fd, stykke);
    Stille sv;
    common::Blokk b;
    const Svar svar = soker.finn(sv, valgt, b);
    if (hel.svar == 1) {
        SJEKK(svar == Svar::Blokk && b.start == hel.pekere.starthodepeker);
        SJEKK(sammeHode(b.hode, hel.lest_hode));
    } else {
        SJEKK(svar == (o.ikke_datafil ? Svar::IkkeDatafil : Svar::Slutt));
    }
    // The same search in the division a piece at a time, on two threads: the same block.
    common::Blokk c;
    int feilkode = -1;
    SJEKK(common::finnIStykker(fd, valgt, c, feilkode, 2, 1 + stykke % 61, 32 + stykke % 40) ==
          svar);
    SJEKK(feilkode == soker.feilkode());
    if (svar == Svar::Blokk)
        SJEKK(c.start == b.start && c.tekst == b.tekst && c.data == b.data &&
              c.dataslutt == b.dataslutt && c.linjer == b.linjer && sammeHode(c.hode, b.hode));
    close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
    const std::string data(reinterpret_cast<const char*>(bytes), n);
    const auto linjer = fuzzhjelp::orakellinjer(data);

    // First a silent search for the key of the example block, then a search with a message for
    // the key of the block the first one examined last, which the file surely holds.
    const common::valgh eksempel{"  12", "  345", "  6", "1001", " 1", "150695", "0930"};
    Sok forste;
    sok(testhjelp::minnestroem(data), eksempel, 0, forste);
    sjekkMotOrakel(data, forste, fuzzhjelp::orakelsok(data, linjer, eksempel), 0);

    const common::valgh sist = common::nokkel(forste.lest_hode);
    Sok andre;
    sok(testhjelp::minnestroem(data), sist, 1, andre);
    const auto o = fuzzhjelp::orakelsok(data, linjer, sist);
    sjekkMotOrakel(data, andre, o, 1);
    if (!data.empty() && !o.ikke_datafil) SJEKK(andre.svar == 1);

    // The store reads through its own calls, in pieces of any size: the same answers, the same
    // positions, and the same view of whether this is a data file at all.
    const std::size_t h = fuzzhjelp::bruddpunkt(data);
    const bool datafil = linjer.empty() || fuzzhjelp::orakelSkille(linjer[0]);
    for (std::size_t buffer :
         {std::size_t{1}, 2 + h % 30, 32 + h % 480, common::Fil::STANDARD_BUFFER}) {
        Sok s;
        sok(*fuzzhjelp::preadFil(data, buffer), sist, 1, s);
        sjekkMotOrakel(data, s, o, 1);
        auto fil = fuzzhjelp::preadFil(data, buffer);
        SJEKK(common::erDatafil(*fil) == datafil && !fil->feil());
    }

    // Copies that break part way, read as a stream and as the store reads.
    const std::size_t brudd = h;
    Sok f1, f2, f3;
    sok(testhjelp::minnestroem(data, brudd), eksempel, 0, f1);
    sjekkBrudd(f1, forste);
    sok(testhjelp::minnestroem(data, brudd), sist, 1, f2);
    sjekkBrudd(f2, andre);
    sok(*fuzzhjelp::preadFil(data, 1 + h % 64, brudd), sist, 1, f3);
    sjekkBrudd(f3, andre);
    // The batch walk costs some ten searches (it reads into buffers of a megabyte); one input in
    // eight is enough here, its own target goes through it in full.
    if (h % 8 == 0) sjekkGjennomgang(data, 1 + brudd % 97, sist, o, andre);
    return 0;
}
