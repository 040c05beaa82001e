// The store's search must find exactly what the readers' search finds: the block a user read for
// editing is the block a replace takes out. Both run on the same files, odd ones included, and
// the store's with read pieces from one byte up, so that every line meets a piece's edge.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "common/finnblokk.h"
#include "common/lagring.h"
#include "platform/scripted/scripted.h"
#include "resources/resources.h"
#include "tests/store/stoette.h"

namespace {

using namespace storetest;

std::string lf(const std::string& s) {
    std::string ut;
    for (char c : s)
        if (c != '\r') ut += c;
    return ut;
}

const std::string A = tekst({});
const std::string B = tekst({.versjon = 2});
const std::string C = tekst({.versjon = 3, .vertikaler = 6});
const std::string SKILLE = "##############################";

struct Fil {
    const char* navn;
    std::string innhold;
};

const std::vector<Fil>& filer() {
    static const std::vector<Fil> f = {
        {"empty", ""},
        {"one block", A},
        {"three blocks", A + B + C},
        {"LF line ends", lf(A + B + C)},
        {"the same key twice", B + A + B},
        {"no line end at the end", A + B.substr(0, B.size() - 2)},
        {"a lone CR at the end", A + B.substr(0, B.size() - 1)},
        {"CRs inside lines and doubled", A + "\r\r\n x\ry\r\n" + SKILLE + "\r\r\n" + B},
        {"lines of #, but no separators",
         A + "#\r\n" + SKILLE + "#\r\n" + SKILLE + " \r\n##\r\n" + B},
        {"a separator at the end of a line", A + " 3 " + SKILLE + "\r\n" + C},
        {"first line 29 #", SKILLE.substr(1) + "\r\n" + A},
        {"first line 31 #", SKILLE + "#\r\n" + A},
        {"first line text", "tekst\r\n" + A},
        {"a block that ends in its header", A + SKILLE + "\r\n  12   345\r\n" + B},
        {"a block without measuring lines at the end", A + B.substr(0, B.find(" 1     0"))},
        {"a separator alone at the end", A + SKILLE},
        {"a line longer than any piece", A + " 1" + std::string(5000, ' ') + "\r\n" + B},
        {"a # line longer than any piece", A + std::string(5000, '#') + "\r\n" + B},
        {"a separator right after a long line",
         A + std::string(5000, 'x') + "\n" + SKILLE + "\n" + C},
    };
    return f;
}

struct Utfall {
    int resultat = -1;
    bool datafil = true;
    common::Blokkpekere p;
    common::hodedata lest{};
};

bool operator==(const Utfall& a, const Utfall& b) {
    return a.resultat == b.resultat && a.datafil == b.datafil &&
           a.p.starthodepeker == b.p.starthodepeker && a.p.startdatapeker == b.p.startdatapeker &&
           a.p.startnestehodepeker == b.p.startnestehodepeker &&
           std::memcmp(&a.lest, &b.lest, sizeof a.lest) == 0;
}

std::ostream& operator<<(std::ostream& o, const Utfall& u) {
    return o << "{" << u.resultat << (u.datafil ? "" : " not a data file") << ", "
             << u.p.starthodepeker << "/" << u.p.startdatapeker << "/" << u.p.startnestehodepeker
             << ", key " << u.lest.vassdragsomraade << "." << u.lest.hovednummer << "."
             << u.lest.versjon << " " << u.lest.dato << "}";
}

Utfall lesernes(const std::string& navn, const common::valgh& valgt) {
    plat::scripted::Platform pf(res::rokvanregBundle(), {});
    common::Fil fil;
    if (!fil.aapne(navn, "rb")) throw std::runtime_error("cannot open " + navn);
    Utfall u;
    u.resultat = common::FinnBlokkIFil(pf, nullptr, fil, valgt, u.lest, u.p, 0);
    u.datafil = pf.observations().messages.empty();
    return u;
}

Utfall lagringens(const std::string& navn, const common::valgh& valgt, std::size_t buffer) {
    int fd = ::open(navn.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + navn);
    Utfall u;
    u.resultat = common::lagring::finnBlokk(fd, lseek(fd, 0, SEEK_END), valgt, u.lest, u.p,
                                            u.datafil, buffer);
    ::close(fd);
    return u;
}

TEST(Blokksok, FindsWhatTheReadersSearchFindsInEveryFile) {
    TempMappe mappe;
    const std::string navn = mappe.fil("elv.rdt");
    std::vector<common::valgh> nokler = {nokkel(A), nokkel(B), nokkel(C),
                                         nokkel(tekst({.dato = "010101"}))};
    for (const Fil& f : filer()) {
        skrivFil(navn, f.innhold);
        for (std::size_t k = 0; k < nokler.size(); ++k) {
            const Utfall ventet = lesernes(navn, nokler[k]);
            for (std::size_t buffer : {1, 2, 3, 7, 30, 31, 32, 33, 64, 4096, 1 << 20}) {
                SCOPED_TRACE(std::string(f.navn) + ", key " + std::to_string(k) + ", pieces of " +
                             std::to_string(buffer));
                EXPECT_EQ(lagringens(navn, nokler[k], buffer), ventet);
            }
        }
    }
}

TEST(Blokksok, AReadErrorIsReported) {
    TempMappe mappe;
    skrivFil(mappe.fil("elv.rdt"), A + B);
    int fd = ::open(mappe.fil("elv.rdt").c_str(), O_WRONLY | O_CLOEXEC);  // not readable
    ASSERT_GE(fd, 0);
    common::hodedata lest{};
    common::Blokkpekere p;
    bool datafil = true;
    EXPECT_EQ(common::lagring::finnBlokk(fd, static_cast<off_t>((A + B).size()), nokkel(B), lest, p,
                                         datafil),
              2);
    ::close(fd);
}

}  // namespace
