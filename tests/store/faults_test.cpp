// Storing when the file system says no: full, read-only, a temporary file that cannot be made, and
// every system call of a store failing in turn. The data file must stay byte for byte as it was,
// or hold exactly the new version.
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "common/lagring.h"
#include "common/skrivdata.h"
#include "platform/scripted/scripted.h"
#include "resources/resources.h"
#include "tests/store/stoette.h"

namespace {

using namespace storetest;
namespace lagring = common::lagring;

const std::string A = tekst({});
const std::string B = tekst({.versjon = 2});
const std::string C = tekst({.versjon = 3});
const std::string B2 = tekst({.versjon = 2, .slutt_kl = "1200"});
const std::string D = tekst({.dato = "160695"});
// A block as long as the sheet allows, so that a nearly full file system cannot take it.
const std::string STOR = tekst({.dato = "170695", .vertikaler = 40, .punkter = 14});

// One way to change a data file, and what it must hold afterwards.
struct Endring {
    const char* navn;
    std::string foer;   // the data file before
    std::string blokk;  // the sheet (stored) or the block to delete
    std::string lest;   // the key chosen for editing; empty: a new form
    int modus;
    std::string etter;  // the data file after success
};

std::unique_ptr<common::Ark> arkFor(const Endring& e, const std::string& fil) {
    auto ark = nyttArk(fil);
    if (e.modus == common::MODUS_LAGRE) {
        tilArk(e.blokk, *ark);
        if (!e.lest.empty()) ark->valgt_hode = nokkel(e.lest);
    } else {
        ark->valgt_hode = nokkel(e.blokk);
    }
    return ark;
}

int kjor(const Endring& e, const std::string& fil) {
    auto ark = arkFor(e, fil);
    plat::scripted::Platform pf(res::rokvanregBundle(), {});
    return common::skrivdata(pf, nullptr, *ark, e.modus);
}

const std::vector<Endring>& endringer() {
    static const std::vector<Endring> e = {
        {"append", A + B, D, "", common::MODUS_LAGRE, A + B + D},
        {"replace the middle block", A + B + C, B2, B, common::MODUS_LAGRE, A + C + B2},
        {"replace the last block", A + B, B2, B, common::MODUS_LAGRE, A + B2},
        {"delete the first block", A + B + C, A, "", common::MODUS_SLETT, B + C},
        {"delete the only block", B, B, "", common::MODUS_SLETT, ""},
    };
    return e;
}

TEST(Filsystem, AFullFileSystemLeavesTheDataFileAsItWas) {
    Tmpfs fs(64 * 1024);
    if (!fs.ok()) GTEST_SKIP() << fs.grunn();
    const std::string fil = fs.fil("elv.rdt");
    std::vector<Endring> tilfeller = endringer();
    for (Endring& e : tilfeller)
        if (e.modus == common::MODUS_LAGRE && e.lest.empty()) e.blokk = STOR;
    for (const Endring& e : tilfeller) {
        SCOPED_TRACE(e.navn);
        std::remove(fs.fil("fyll").c_str());
        skrivFil(fil, e.foer);
        fs.fyll(fs.fil("fyll"));
        // Only a change that writes nothing new gets through.
        const std::string etter = e.blokk == STOR ? e.foer + STOR : e.etter;
        const int resultat = kjor(e, fil);
        EXPECT_EQ(resultat, etter.empty() ? 1 : 0);
        EXPECT_EQ(lesFil(fil), resultat == 1 ? etter : e.foer);
        EXPECT_FALSE(finnes(fs.fil("elv.fff")));
        if (resultat == 1) continue;
        // With room again the same change goes through.
        std::remove(fs.fil("fyll").c_str());
        EXPECT_EQ(kjor(e, fil), 1);
        EXPECT_EQ(lesFil(fil), etter);
    }
}

TEST(Filsystem, AReadOnlyFileSystemLeavesTheDataFileAsItWas) {
    Tmpfs fs(256 * 1024);
    if (!fs.ok()) GTEST_SKIP() << fs.grunn();
    skrivFil(fs.fil("elv.rdt"), A + B + C);
    if (!fs.skrivebeskytt()) GTEST_SKIP() << "cannot remount the tmpfs read-only";
    for (const Endring& e : endringer()) {
        SCOPED_TRACE(e.navn);
        Endring her = e;
        her.foer = A + B + C;
        EXPECT_EQ(kjor(her, fs.fil("elv.rdt")), 0);
        EXPECT_EQ(lesFil(fs.fil("elv.rdt")), A + B + C);
    }
    Endring ny{"into a new file", "", D, "", common::MODUS_LAGRE, D};
    EXPECT_EQ(kjor(ny, fs.fil("ny.rdt")), 0);
    EXPECT_FALSE(finnes(fs.fil("ny.rdt")));
}

TEST(Filsystem, WhatLiesAtTheTemporaryFilesName) {
    TempMappe mappe;
    const std::string fil = mappe.fil("elv.rdt");
    const std::string temp = mappe.fil("elv.fff");
    const std::string offer = mappe.fil("offer");
    const Endring erstatt = endringer()[1];
    const Endring slett = endringer()[3];
    struct Tilfelle {
        const char* navn;
        std::function<void()> legg;
        int resultat;
    } tilfeller[] = {
        {"a folder: the temporary file cannot be made", [&] { mkdir(temp.c_str(), 0755); }, 0},
        {"a link to another file: removed, never followed",
         [&] {
             skrivFil(offer, "offer");
             symlink(offer.c_str(), temp.c_str());
         },
         1},
        {"a dangling link", [&] { symlink(mappe.fil("ingen").c_str(), temp.c_str()); }, 1},
        {"a file left behind by an earlier attempt", [&] { skrivFil(temp, A); }, 1},
    };
    for (const auto& t : tilfeller) {
        for (const Endring* e : {&erstatt, &slett}) {
            SCOPED_TRACE(std::string(t.navn) + ", " + e->navn);
            std::remove(offer.c_str());
            rmdir(temp.c_str());
            std::remove(temp.c_str());
            skrivFil(fil, e->foer);
            t.legg();
            EXPECT_EQ(kjor(*e, fil), t.resultat);
            EXPECT_EQ(lesFil(fil), t.resultat == 1 ? e->etter : e->foer);
            if (finnes(offer)) {
                EXPECT_EQ(lesFil(offer), "offer");
            }
            if (t.resultat == 1) {
                EXPECT_FALSE(finnes(temp));
            }
        }
    }
}

TEST(Filsystem, ADataFileThatIsALinkIsReplacedWhereItLies) {
    TempMappe mappe;
    ASSERT_EQ(mkdir(mappe.fil("ekte").c_str(), 0755), 0);
    const std::string ekte = mappe.fil("ekte/elv.rdt");
    const std::string lenke = mappe.fil("elv.rdt");
    skrivFil(ekte, A + B + C);
    ASSERT_EQ(symlink(ekte.c_str(), lenke.c_str()), 0);
    const Endring e = endringer()[1];
    EXPECT_EQ(kjor(e, lenke), 1);
    EXPECT_EQ(lesFil(ekte), e.etter);
    struct stat st {};
    ASSERT_EQ(lstat(lenke.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_FALSE(finnes(mappe.fil("elv.fff")));
    EXPECT_FALSE(finnes(mappe.fil("ekte/elv.fff")));
}

// Makes one system call of the store fail, and every later call of the same kind too (a disk
// that is full stays full). The first failing write or copy still writes half of what it was
// given, as a disk filling up in the middle of a write does.
class Feil {
  public:
    enum Kind { Open, Pread, Pwrite, Kopi, Fsync, Ftruncate, Fchmod, Rename, Unlink, Close, Fork };

    explicit Feil(int nr) {
        aktiv_ = this;
        nr_ = nr;
        auto& k = lagring::kall();
        k.open = [](const char* n, int f, mode_t m) {
            return slaa(Open) ? -1 : lagring::posix().open(n, f, m);
        };
        k.pread = [](int fd, void* b, size_t n, off_t p) -> ssize_t {
            return slaa(Pread) ? -1 : lagring::posix().pread(fd, b, n, p);
        };
        k.pwrite = [](int fd, const void* b, size_t n, off_t p) -> ssize_t {
            bool foerste = !aktiv_->slo_;
            if (!slaa(Pwrite)) return lagring::posix().pwrite(fd, b, n, p);
            if (foerste && n > 1) return lagring::posix().pwrite(fd, b, n / 2, p);
            errno = ENOSPC;
            return -1;
        };
        k.copy_file_range = [](int a, off_t* ap, int b, off_t* bp, size_t n,
                               unsigned f) -> ssize_t {
            bool foerste = !aktiv_->slo_;
            if (!slaa(Kopi)) return lagring::posix().copy_file_range(a, ap, b, bp, n, f);
            if (foerste && n > 1) return lagring::posix().copy_file_range(a, ap, b, bp, n / 2, f);
            errno = ENOSPC;
            return -1;
        };
        k.fsync = [](int fd) { return slaa(Fsync) ? -1 : lagring::posix().fsync(fd); };
        k.ftruncate = [](int fd, off_t n) {
            return slaa(Ftruncate) ? -1 : lagring::posix().ftruncate(fd, n);
        };
        k.fchmod = [](int fd, mode_t m) {
            return slaa(Fchmod) ? -1 : lagring::posix().fchmod(fd, m);
        };
        k.rename = [](const char* a, const char* b) {
            return slaa(Rename) ? -1 : lagring::posix().rename(a, b);
        };
        k.unlink = [](const char* n) { return slaa(Unlink) ? -1 : lagring::posix().unlink(n); };
        k.close = [](int fd) {
            int r = lagring::posix().close(fd);  // a failing close has closed all the same
            return slaa(Close) ? -1 : r;
        };
        // No writer process: every call is counted here.
        k.fork = []() -> pid_t {
            errno = EAGAIN;
            slaa(Fork);
            return -1;
        };
    }
    ~Feil() {
        lagring::kall() = lagring::posix();
        aktiv_ = nullptr;
    }
    Feil(const Feil&) = delete;
    Feil& operator=(const Feil&) = delete;

    bool slo() const { return slo_; }  // the call was reached
    Kind kind() const { return kind_; }

  private:
    static bool slaa(Kind kind) {
        Feil& f = *aktiv_;
        ++f.teller_;
        if (f.slo_) {
            if (kind != f.kind_) return false;
        } else if (f.teller_ != f.nr_) {
            return false;
        } else {
            f.slo_ = true;
            f.kind_ = kind;
        }
        errno = kind == Pwrite || kind == Kopi ? ENOSPC : EIO;
        return true;
    }

    static inline Feil* aktiv_ = nullptr;
    int nr_ = 0;
    int teller_ = 0;
    bool slo_ = false;
    Kind kind_ = Open;
};

TEST(Systemkall, EachFailingCallLeavesTheOldFileOrTheNewOne) {
    TempMappe mappe;
    const std::string fil = mappe.fil("elv.rdt");
    std::vector<Endring> tilfeller = endringer();
    tilfeller.push_back({"store into a new file", "", D, "", common::MODUS_LAGRE, D});
    for (const Endring& e : tilfeller) {
        bool ferdig = false;
        for (int nr = 1; !ferdig && nr < 200; ++nr) {
            SCOPED_TRACE(std::string(e.navn) + ", call " + std::to_string(nr) + " fails");
            std::remove(mappe.fil("elv.fff").c_str());
            std::remove(fil.c_str());
            if (e.navn != std::string("store into a new file")) skrivFil(fil, e.foer);
            int r;
            {
                Feil feil(nr);
                r = kjor(e, fil);
                ferdig = !feil.slo();
                // A failing rename or a failing forced write after the rename is done comes too
                // late to undo: those end in the new version.
                if (feil.slo() && r == 1) {
                    EXPECT_TRUE(feil.kind() == Feil::Fsync || feil.kind() == Feil::Close ||
                                feil.kind() == Feil::Open || feil.kind() == Feil::Fork)
                        << feil.kind();
                }
            }
            if (r == 1) {
                EXPECT_EQ(lesFil(fil), e.etter);
            } else {
                EXPECT_EQ(r, 0);
                if (e.foer.empty() && e.modus == common::MODUS_LAGRE && e.etter == D) {
                    EXPECT_FALSE(lesFil(fil) && !lesFil(fil)->empty()) << "a new file holds a part";
                } else {
                    EXPECT_EQ(lesFil(fil), e.foer);
                }
            }
            EXPECT_FALSE(finnes(mappe.fil("elv.fff")));
        }
        EXPECT_TRUE(ferdig) << e.navn;
    }
}

}  // namespace
