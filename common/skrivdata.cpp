#include "common/skrivdata.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/datafil.h"
#include "common/filkontroll.h"
#include "common/finnblokk.h"
#include "common/lagring.h"

namespace common {
namespace {

constexpr const char* I_BRUK = "Filen brukes av en annen bruker, prøv igjen ved å trykke OK";
constexpr const char* FINNES_IKKE = "Filen eksisterer ikke !";
constexpr const char* ERSTATTE =
    "Det ligger allerede en blokk med tilsvarende hode på filen. Ønsker du at den nye skal "
    "erstatte den gamle ?";
constexpr const char* IKKE_SLETTET = "Ønsket ark finnes ikke på filen, og kan derfor ikke slettes.";
constexpr const char* SLETTET = "Arket er slettet.";

void informer(plat::Services& sv, plat::Window* vindu, const char* tekst) {
    sv.beep();
    sv.messageBox(vindu, tekst, std::string("Informasjon"), plat::Icon::Information,
                  plat::Buttons::Ok);
}

// The data file, open for reading and writing for the length of one store. A file this store had
// to create is removed again unless the store keeps it, so a failed first store leaves no trace.
class Datafil {
  public:
    Datafil() = default;
    Datafil(const Datafil&) = delete;
    Datafil& operator=(const Datafil&) = delete;
    ~Datafil() {
        lukk();
        if (ny_ && !behold_) lagring::kall().unlink(navn_.c_str());
    }

    // false when it can be neither opened nor created, or is not a regular file (a device or a
    // folder is never written or replaced). An existing file is never emptied.
    bool aapne(const std::string& navn) {
        auto& k = lagring::kall();
        navn_ = navn;
        int fd = k.open(navn.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        ny_ = fd >= 0;
        if (fd < 0 && errno == EEXIST)
            fd = k.open(navn.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0);
        if (fd < 0) return false;
        fd_ = fd;
        return fstat(fd, &st_) == 0 && S_ISREG(st_.st_mode);
    }

    int fd() const { return fd_; }
    const struct stat& st() const { return st_; }
    bool ny() const { return ny_; }
    void behold() { behold_ = true; }
    void lukk() {
        if (fd_ >= 0) lagring::kall().close(fd_);
        fd_ = -1;
    }

  private:
    std::string navn_;
    int fd_ = -1;
    struct stat st_ {};
    bool ny_ = false;
    bool behold_ = false;
};

// Everything from opening the data file on, with the lock held. The result as skrivdata's.
int endre(plat::Services& sv, plat::Window* vindu, Ark& ark, const std::string& navn, bool lagre,
          const std::string& blokk, bool blokk_finnes, FilLaas& laas) {
    Datafil df;
    if (!df.aapne(navn)) return 0;
    lagring::ventPaaSkriver(df.fd());

    // The readers' search, reading through the store's own calls. It tells the user when the
    // file is no data file, and gives 0 for it as for a file without the block.
    Fil fil(df.fd(), lagring::kall().pread);
    Blokkpekere p;
    int funnet = FinnBlokkIFil(sv, vindu, fil, ark.valgt_hode, ark.lest_hode, p, 0);
    const bool datafil = funnet != 0 || erDatafil(fil);
    if (funnet == 2 || fil.feil()) {
        df.lukk();
        frigi(sv, navn.c_str(), laas);
        return 0;
    }

    if (funnet == 1) {
        if (blokk_finnes) {
            sv.beep();
            plat::Answer svar = sv.messageBox(vindu, ERSTATTE, std::nullopt, plat::Icon::Warning,
                                              plat::Buttons::YesNo);
            if (svar != plat::Answer::Yes) {
                frigi(sv, navn.c_str(), laas);
                df.lukk();
                return 3;
            }
        }
        lagring::Ombygging o;
        o.fd = df.fd();
        o.st = df.st();
        o.start = p.starthodepeker;
        o.neste = p.startnestehodepeker;
        // Blank lines at the end of what is kept go: the file ends with its last measuring line.
        if (o.neste == 0) {
            o.start = blankeLinjerFra(fil, 0, o.start);
        } else {
            Blokkpekere sist;
            while (!LesBlokk(fil, sist) && !fil.feil()) {
            }
            o.slutt = sist.sluttpeker;
        }
        if (fil.feil()) {
            df.lukk();
            frigi(sv, navn.c_str(), laas);
            return 0;
        }
        if (lagre) o.blokk = blokk;
        bool ok = lagring::bygg(o, navn);
        df.lukk();
        if (!ok) return 0;
        // Released only now: until the new file is in place, another user must not get in.
        frigi(sv, navn.c_str(), laas);
    } else {
        if (!lagre) {
            informer(sv, vindu, IKKE_SLETTET);
            df.lukk();
            frigi(sv, navn.c_str(), laas);
            return 1;
        }
        if (!datafil) {  // nothing is written into such a file
            df.lukk();
            frigi(sv, navn.c_str(), laas);
            return 0;
        }
        // The new block follows the last measuring line: blank lines after it go.
        const off_t ende = df.st().st_size > 0 ? p.sluttpeker : 0;
        std::string tekst;
        if (ende > 0) {
            // A last line without its line end would run into the new block's separator.
            char siste = '\n';
            if (!lagring::lesAlt(df.fd(), &siste, 1, ende - 1)) return 0;
            if (siste != '\n') tekst = "\r\n";
        }
        tekst += blokk;
        if (!lagring::uendret(navn, df.fd(), df.st())) return 0;
        if (ende < df.st().st_size && lagring::kall().ftruncate(df.fd(), ende) != 0) return 0;
        if (!lagring::tilfoey(df.fd(), ende, tekst)) return 0;
        df.behold();
        if (df.ny()) lagring::synkMappe(navn);
        df.lukk();
        frigi(sv, navn.c_str(), laas);
    }

    if (!lagre) informer(sv, vindu, SLETTET);
    DataInit(ark);
    return 1;
}

}  // namespace

int skrivdata(plat::Services& sv, plat::Window* vindu, Ark& ark, int modus) {
    if (modus != MODUS_LAGRE && modus != MODUS_SLETT) return 0;
    const bool lagre = modus == MODUS_LAGRE;
    std::string blokk;
    if (lagre) {
        blokk = blokktekst(ark.hode, ark.vertikal, ark.antall_dyp);
        if (blokk.empty()) return 0;  // no lines to store: nothing is touched
    }

    // A data file reached through a link is worked on where it lies, and locked there, so that
    // users who name it differently still keep out of each other's way.
    const std::string navn = lagring::maalnavn(ark.filnavn);
    FilLaas laas;
    int kontroll;
    while ((kontroll = FilKontroll(sv, navn.c_str(), 2, laas)) == 0)
        sv.messageBox(vindu, I_BRUK, std::string("Informasjon"), plat::Icon::Information,
                      plat::Buttons::Ok);
    if (!lagre && kontroll == 2) {
        informer(sv, vindu, FINNES_IKKE);
        return 1;
    }

    bool blokk_finnes = false;
    if (ark.valgt_hode.dato[0] == '\0') {
        ark.valgt_hode = nokkel(ark.hode);
        blokk_finnes = true;
    }

    int r = endre(sv, vindu, ark, navn, lagre, blokk, blokk_finnes, laas);
    if (r != 1 && blokk_finnes) ark.valgt_hode.dato[0] = '\0';
    return r;
}

}  // namespace common
