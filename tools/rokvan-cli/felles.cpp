// What the subcommands share, and the program's entry.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "common/finnblokk.h"
#include "common/meldinger.h"
#include "domain/reader/blokkserie.h"
#include "domain/report/serietekst.h"
#include "tools/rokvan-cli/kommandoer.h"
#include "tools/rokvan-cli/meldinger.h"

#ifndef ROKVAN_VERSJON
#define ROKVAN_VERSJON "?"
#endif

namespace cli {
namespace {

std::string samlet(const std::vector<std::string>& meldinger) {
    std::string s;
    for (const auto& m : meldinger) {
        if (!s.empty()) s += ' ';
        s += enLinje(m);
    }
    return s;
}

// Why a file that is not a regular one is not read.
std::string_view ikkeVanlig(const struct stat& st) {
    return S_ISDIR(st.st_mode) ? melding::MAPPE : melding::IKKE_VANLIG_FIL;
}

}  // namespace

void meld(std::FILE* feil, std::string_view hvor, std::string_view tekst) {
    std::string linje(melding::AVSENDER);
    if (!hvor.empty()) {
        linje += hvor;
        linje += ": ";
    }
    linje += tekst;
    // A file name or a text from a damaged file may hold any byte: the message stays one whole
    // line, and nothing in it is taken by the terminal as a command.
    linje = synlig(linje) + "\n";
    std::fwrite(linje.data(), 1, linje.size(), feil);
}

Lesefil::Lesefil(const std::string& navn, std::FILE* feil) {
    auto aapningsfeil = [&](int e) {
        meld(feil, navn,
             e == ENOENT ? std::string(melding::FILEN_EKSISTERER_IKKE)
                         : melding::filaapning(std::strerror(e)));
    };
    // Only a regular file is read. Opening some devices has effects of its own, so what its name
    // already shows to be none is not even opened; what decides is the open file itself, so that
    // nothing put in the name's place in between is read. Opening a FIFO without a writer would
    // wait for one: it is opened without waiting, and reads wait again once the file is known to
    // be a regular one.
    struct stat st {};
    if (stat(navn.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        meld(feil, navn, ikkeVanlig(st));
        return;
    }
    const int fd = ::open(navn.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        aapningsfeil(errno);
        return;
    }
    if (fstat(fd, &st) != 0) {
        aapningsfeil(errno);
    } else if (!S_ISREG(st.st_mode)) {
        meld(feil, navn, ikkeVanlig(st));
    } else if (const int flagg = fcntl(fd, F_GETFL);
               flagg < 0 || fcntl(fd, F_SETFL, flagg & ~O_NONBLOCK) < 0) {
        aapningsfeil(errno);
    } else {
        fd_ = fd;
        return;
    }
    ::close(fd);
}

Lesefil::~Lesefil() {
    if (fd_ >= 0) ::close(fd_);
}

bool sammeFil(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int sluttstatus(const std::string& fil, common::Blokkleser::Svar slutt, int feilkode,
                std::FILE* feil) {
    switch (slutt) {
        case common::Blokkleser::Svar::IkkeDatafil:
            meld(feil, fil, common::melding::IKKE_DATAFIL);
            return FEIL;
        case common::Blokkleser::Svar::Lesefeil:
            meld(feil, fil, common::melding::feilUnderLesing(std::strerror(feilkode)));
            return FEIL;
        default:
            return OK;
    }
}

int finnSerie(int fd, const Argumenter& a, std::FILE* feil, common::Blokk& b, bool& forStor) {
    const std::string& fil = a.filer[0];
    int feilkode = 0;
    const auto svar = finnBlokk(fd, a.nokkel->valgh, b, feilkode);
    if (svar == common::Blokkleser::Svar::Slutt) {
        meld(feil, fil, common::melding::DATA_FINNES_IKKE);
        return PROBLEMER;
    }
    forStor = svar == common::Blokkleser::Svar::ForStor;
    return sluttstatus(fil, svar, feilkode, feil);
}

void lesOgBeregn(Konsoll& sv, const common::Blokk& blokk, bool forStor, Beregnet& ut, bool beregn) {
    // A block the reader took whole filled no row beyond its verticals; after anything else it
    // may have filled rows it did not count.
    const int brukt = ut.lest == 1 ? ut.serie->ant_vert : rokvan::MAKS_VERT;
    ut.resultat = Resultat{};
    ut.lest = 0;
    if (forStor) {
        ut.resultat.navn = navnAv(blokk.hode);
        ut.resultat.feil = melding::FOR_STOR;
        return;
    }
    // Every block is read into an empty series, so that nothing of the block before can show.
    rokvan::tom_serie(*ut.serie, brukt);
    sv.tom();
    ut.lest = rokvan::lesblokk(sv, nullptr, blokk, *ut.serie);
    // The reader has taken the header; a block it refused is named from its own lines.
    ut.resultat.navn = ut.lest == 1 ? navnAv(*ut.serie) : navnAv(blokk.hode);
    if (ut.lest == 1) {
        if (!beregn) return;
        const bool beregnet = rokvan::beregn_serie(*ut.serie, *ut.b);
        rokvan::vurder_maaling(*ut.serie, *ut.b, beregnet, ut.kvalitet, ut.medKontroller);
        if (beregnet) {
            ut.resultat.b = ut.b.get();
            ut.resultat.kvalitet = &ut.kvalitet;
        } else {
            // The form says only this; whoever runs a batch is told where and why.
            const std::string grunn = rokvan::feiltekst(ut.b->feil);
            ut.resultat.feil = grunn.empty() ? KONTROLLER : std::string(KONTROLLER) + ": " + grunn;
        }
        return;
    }
    ut.resultat.feil = samlet(sv.meldinger());
    if (ut.resultat.feil.empty()) ut.resultat.feil = common::melding::BLOKKEN_LESES_IKKE;
}

int kjor(const std::vector<std::string>& argumenter, Strommer& s) {
    Konsoll sv(nullptr);
    Argumenter a;
    try {
        a = tolkArgumenter(sv, argumenter);
    } catch (const Bruksfeil& e) {
        meld(s.feil, "", e.what());
        std::fputs((std::string(melding::PROEV_HJELP) + "\n").c_str(), s.feil);
        return FEIL;
    }
    if (a.hjelp) {
        std::fputs(hjelpetekst(a.kommando).c_str(), s.ut);
        return std::fflush(s.ut) == 0 ? OK : FEIL;
    }
    if (a.versjon) {
        std::fputs("rokvan-cli " ROKVAN_VERSJON "\n", s.ut);
        return std::fflush(s.ut) == 0 ? OK : FEIL;
    }

    int status = FEIL;
    try {
        if (const Kommandobeskrivelse* k = finnKommando(a.kommando)) status = k->kjor(a, s);
    } catch (const std::bad_alloc&) {
        meld(s.feil, "", melding::FOR_LITE_MINNE);
        status = FEIL;
    } catch (const std::exception& e) {
        meld(s.feil, "", melding::internFeil(e.what()));
        status = FEIL;
    }
    if (std::fflush(s.ut) != 0 || std::ferror(s.ut)) {
        meld(s.feil, "", melding::kanIkkeSkriveUtdata(std::strerror(errno)));
        status = FEIL;
    }
    return status;
}

}  // namespace cli
