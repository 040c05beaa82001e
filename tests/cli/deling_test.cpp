// The file divided a piece at a time, the pieces on their own and then held to one another, must
// give exactly the blocks of the division one block at a time (Blokkleser), on files made to
// mislead the pieces: separator lines among header lines and measuring lines, blocks cut short,
// blank and CR lines, no final line end, blocks larger than a piece, pieces of a byte and up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/blokkvis.h"
#include "tests/cli/hjelp.h"
#include "tools/rokvan-cli/konsoll.h"
#include "tools/rokvan-cli/samlebaand.h"

namespace {

using common::Blokkleser;
using Svar = common::Blokkleser::Svar;

const std::string S(30, '#');

// One block or answer as the user of either division sees it.
struct Funn {
    Svar svar;
    common::Filpos start = 0;
    std::string tekst;
    std::size_t data = 0, dataslutt = 0, linjer = 0;
    std::string hode;  // the header given with it (a block too large to be held has one)
    int feilkode = 0;
    bool operator==(const Funn&) const = default;
};

void PrintTo(const Funn& f, std::ostream* os) {
    *os << "{svar " << static_cast<int>(f.svar) << ", start " << f.start << ", " << f.tekst.size()
        << " bytes, data " << f.data << ", dataslutt " << f.dataslutt << ", linjer " << f.linjer
        << ", feilkode " << f.feilkode << "}";
}

Funn funn(Svar svar, const common::Blokk& b, int feilkode) {
    return {svar,
            b.start,
            std::string(b.tekst),
            b.data,
            b.dataslutt,
            b.linjer,
            std::string(reinterpret_cast<const char*>(&b.hode), sizeof b.hode),
            feilkode};
}

std::vector<Funn> enAvGangen(int fd) {
    Blokkleser l(fd);
    l.utenHode();  // as the walk divides
    std::vector<Funn> ut;
    for (;;) {
        common::Blokk b;
        const Svar s = l.neste(b);
        ut.push_back(funn(s, b, l.feilkode()));
        if (s != Svar::Blokk && s != Svar::ForStor) return ut;
    }
}

// The pieces divided a few dozen at a time, the last one first, then held to the chain in file
// order.
std::vector<Funn> iStykker(int fd, std::size_t stykke, std::size_t tillegg) {
    common::Deling d(fd, stykke, tillegg);
    std::vector<Funn> ut;
    const Svar start = d.start();
    if (start != Svar::Blokk) {
        ut.push_back(funn(start, common::Blokk{}, d.feilkode()));
        return ut;
    }
    constexpr std::size_t OM_GANGEN = 40;
    for (std::size_t forste = 0; forste < d.antall() && !d.ferdig(); forste += OM_GANGEN) {
        const std::size_t n = std::min(OM_GANGEN, d.antall() - forste);
        std::vector<common::Stykke> stykker(n);
        for (std::size_t k = n; k-- > 0;) stykker[k] = d.del(forste + k);
        for (std::size_t k = 0; k < n && !d.ferdig(); ++k) {
            d.rett(forste + k, stykker[k]);
            for (std::size_t i = 0; i < stykker[k].blokker.size(); ++i)
                ut.push_back(funn(stykker[k].forStor[i] ? Svar::ForStor : Svar::Blokk,
                                  stykker[k].blokker[i], 0));
        }
    }
    EXPECT_TRUE(d.ferdig());
    ut.push_back(funn(d.feilkode() ? Svar::Lesefeil : Svar::Slutt, common::Blokk{}, d.feilkode()));
    return ut;
}

// The walk itself on its threads, each block told as a line of its own with its first line.
std::string gjennom(int fd, int jobber, std::size_t stykke, std::size_t tillegg) {
    struct Skriver : cli::Arbeider {
        void blokk(const common::Blokk& b, bool forStor, std::size_t linje, cli::Del& d) override {
            d.ut += std::to_string(linje) + " " + std::to_string(b.start) + " " +
                    std::to_string(forStor ? b.linjer : b.tekst.size()) + " " +
                    std::to_string(b.data) + " " + std::to_string(b.dataslutt) + " " +
                    b.hode.vassdragsomraade + "\n";
        }
    };
    std::string ut;
    const cli::Gjennomgang g = cli::gjennomgaa(
        fd, jobber, [] { return std::make_unique<Skriver>(); },
        [&](cli::Del& d, std::size_t foer) {
            // The lines before the batch make each block's first line the file's.
            for (const std::string& l : clitest::linjer(d.ut)) {
                const std::size_t mellom = l.find(' ');
                ut += std::to_string(std::stoul(l.substr(0, mellom)) + foer) + l.substr(mellom) +
                      "\n";
            }
        },
        stykke, tillegg);
    return ut + "slutt " + std::to_string(static_cast<int>(g.slutt)) + " " +
           std::to_string(g.feilkode) + " " + std::to_string(g.blokker) + "\n";
}

// What gjennom() gives, from the division one block at a time.
std::string gjennomEnAvGangen(int fd) {
    std::string ut;
    std::size_t linje = 1, blokker = 0;
    for (const Funn& f : enAvGangen(fd)) {
        if (f.svar != Svar::Blokk && f.svar != Svar::ForStor)
            return ut + "slutt " + std::to_string(static_cast<int>(f.svar)) + " " +
                   std::to_string(f.feilkode) + " " + std::to_string(blokker) + "\n";
        const bool forStor = f.svar == Svar::ForStor;
        common::hodedata h = common::blokkhode(f.tekst);
        if (forStor) std::memcpy(&h, f.hode.data(), sizeof h);
        ut += std::to_string(linje) + " " + std::to_string(f.start) + " " +
              std::to_string(forStor ? f.linjer : f.tekst.size()) + " " + std::to_string(f.data) +
              " " + std::to_string(f.dataslutt) + " " + h.vassdragsomraade + "\n";
        linje += forStor ? f.linjer : common::antallLinjer(f.tekst);
        ++blokker;
    }
    return ut;
}

// Random files of the lines that mislead a piece about where blocks start.
std::string tilfeldigFil(std::mt19937& rng) {
    const std::vector<std::string> linjer = {S,
                                             S,
                                             S + "\r",
                                             S + " ",
                                             "#",
                                             std::string(29, '#'),
                                             std::string(31, '#'),
                                             "",
                                             " ",
                                             "\r",
                                             "\t ",
                                             "   1",
                                             " 1     0     0 ",
                                             " 2   1,5   0,8   0,6  60  112",
                                             "#x",
                                             "1 # 2",
                                             "  9",
                                             "150695"};
    const std::vector<std::string> slutter = {"\r\n", "\r\n", "\n", "\r\r\n"};
    std::string f;
    const auto antall = std::uniform_int_distribution<int>(0, 80)(rng);
    for (int i = 0; i < antall; ++i) {
        const auto valg = std::uniform_int_distribution<std::size_t>(0, linjer.size() + 1)(rng);
        if (valg < linjer.size())
            f += linjer[valg];
        else if (valg == linjer.size())
            f += std::string(std::uniform_int_distribution<std::size_t>(40, 300)(rng), '7');
        else  // a block's opening, as the registration program writes it
            f += S + "\r\n   1\r\n  9\r\n150695\r\n\r\n\r\n\r\n\r\n\r\n" + S;
        f += slutter[std::uniform_int_distribution<std::size_t>(0, slutter.size() - 1)(rng)];
    }
    // Mostly a data file; sometimes without its final line end.
    if (std::uniform_int_distribution<int>(0, 9)(rng) > 0) f = S + "\r\n" + f;
    if (!f.empty() && std::uniform_int_distribution<int>(0, 3)(rng) == 0)
        f.resize(f.size() - std::uniform_int_distribution<std::size_t>(1, 2)(rng));
    return f;
}

// Random files of blocks whose keys are much alike, and separator lines among their header lines.
std::string blokkerMedLikeNokler(std::mt19937& rng) {
    const auto en = [&](std::vector<std::string> valg) {
        return valg[std::uniform_int_distribution<std::size_t>(0, valg.size() - 1)(rng)] + "\r\n";
    };
    std::string f;
    const auto antall = std::uniform_int_distribution<int>(1, 12)(rng);
    for (int i = 0; i < antall; ++i) {
        f += S + "\r\n" + en({"   1", "   2", S}) + en({"  9", S}) + en({"150695", "160695", S});
        for (int j = 0; j < 3; ++j) f += en({"x", S, ""});
        f += en({"0930", "1000", S}) + en({"1", S}) + en({S, S, "x"});
        for (int j = std::uniform_int_distribution<int>(0, 4)(rng); j > 0; --j)
            f += en({" 1     0     0 ", "#x", S + " ", "   1"});
    }
    return f;
}

class Fd {
  public:
    explicit Fd(const std::string& sti) : fd_(open(sti.c_str(), O_RDONLY)) {}
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    int fd() const { return fd_; }

  private:
    int fd_;
};

TEST(Deling, GirBlokkeneEnAvGangenGir) {
    std::vector<std::pair<std::string, std::string>> filer;
    for (const char* navn : {"blandet.rdt"})
        filer.emplace_back(navn, clitest::lesFil(clitest::fixtur(navn)));
    filer.emplace_back("eksempel", clitest::lesFil(clitest::eksempel()));
    filer.emplace_back("tom", "");
    filer.emplace_back("ikke en datafil", "# 1\r\n" + S + "\r\n");
    std::mt19937 rng(32);
    for (int i = 0; i < 400; ++i)
        filer.emplace_back("tilfeldig " + std::to_string(i), tilfeldigFil(rng));

    clitest::Mappe m;
    const std::string sti = m.sti("f.rdt");
    for (const auto& [navn, innhold] : filer) {
        SCOPED_TRACE(navn);
        clitest::skrivFil(sti, innhold);
        Fd fd(sti);
        ASSERT_GE(fd.fd(), 0);
        const std::vector<Funn> ventet = enAvGangen(fd.fd());
        // Pieces from a byte to more than the file, read from a separator line's length beyond
        // their ends to more than any block (the smallest pieces not with every reach: they read
        // the file once a byte).
        for (std::size_t stykke : {1, 2, 3, 5, 17, 64, 250, 1000, 100000})
            for (std::size_t tillegg : {32, 45, 300, 0})
                if ((tillegg != 0 || stykke >= 1000) && (stykke > 2 || tillegg == 32)) {
                    ASSERT_EQ(iStykker(fd.fd(), stykke, tillegg), ventet)
                        << "stykke " << stykke << ", tillegg " << tillegg;
                }
    }
}

TEST(Deling, GjennomgangenPaaTraadeneGirBlokkeneIRekkefoelge) {
    // The walk's own threads, the pieces handed out as they come, the batches written in order
    // with their lines: many blocks, some with a separator line among their header lines, some
    // longer than a piece.
    std::string innhold = S + "\r\n";
    std::mt19937 rng(7);
    for (int i = 0; i < 600; ++i) {
        innhold += std::to_string(1000 + i) + "\r\n  9\r\n";
        innhold +=
            (i % 9 == 4 ? S : std::string("150695")) + "\r\n\r\n\r\n\r\n\r\n\r\n" + S + "\r\n";
        const int n = i % 50 == 7 ? 400 : std::uniform_int_distribution<int>(0, 12)(rng);
        for (int j = 0; j < n; ++j) innhold += " 2   1,5   0,8   0,6  60  112\r\n";
        innhold += S + "\r\n";
    }
    innhold += "   x\r\n";
    clitest::Mappe m;
    const std::string sti = m.sti("f.rdt");
    clitest::skrivFil(sti, innhold);
    Fd fd(sti);
    ASSERT_GE(fd.fd(), 0);
    const std::string ventet = gjennomEnAvGangen(fd.fd());
    for (int jobber : {1, 3, 8})
        for (std::size_t stykke :
             {std::size_t{16}, std::size_t{300}, std::size_t{4096}, std::size_t{0}})
            EXPECT_EQ(gjennom(fd.fd(), jobber, stykke, stykke < 1000 ? 40 : 0), ventet)
                << jobber << " workers, pieces of " << stykke;
}

TEST(Deling, FinnerBlokkenSomSoeket) {
    // The first block with each key the file's blocks have, and a key no block has: the block,
    // the header and the answer the search itself gives, on any number of threads and pieces.
    std::vector<std::string> filer = {clitest::lesFil(clitest::eksempel()),
                                      clitest::lesFil(clitest::fixtur("blandet.rdt")), "",
                                      "# 1\r\n" + S + "\r\n"};
    std::mt19937 rng(11);
    for (int i = 0; i < 150; ++i) filer.push_back(tilfeldigFil(rng));
    for (int i = 0; i < 150; ++i) filer.push_back(blokkerMedLikeNokler(rng));
    clitest::Mappe m;
    const std::string sti = m.sti("f.rdt");
    for (std::size_t nr = 0; nr < filer.size(); ++nr) {
        SCOPED_TRACE(nr);
        clitest::skrivFil(sti, filer[nr]);
        Fd fd(sti);
        ASSERT_GE(fd.fd(), 0);
        // The keys of the first blocks, and of blocks a piece finds on its own that are none.
        std::vector<common::valgh> nokler;
        const auto ny = [&](const common::valgh& n) {
            for (const auto& k : nokler)
                if (std::memcmp(&k, &n, sizeof n) == 0) return;
            nokler.push_back(n);
        };
        for (const Funn& f : enAvGangen(fd.fd()))
            if (f.svar == Svar::Blokk && nokler.size() < 4)
                ny(common::nokkel(common::blokkhode(f.tekst)));
        common::Deling d(fd.fd(), 64, 32);
        if (d.start() == Svar::Blokk)
            for (std::size_t k = 1; k < d.antall() && nokler.size() < 8; ++k)
                for (const common::Blokk& b : d.del(k).blokker)
                    if (!b.tekst.empty()) ny(common::nokkel(common::blokkhode(b.tekst)));
        common::valgh ingen{};
        common::settfelt(ingen.vassdragsomraade, "x");
        nokler.push_back(ingen);
        for (const common::valgh& n : nokler) {
            Blokkleser l(fd.fd());
            cli::Konsoll sv(nullptr);
            common::Blokk b;
            const Svar svar = l.finn(sv, n, b);
            // (The header the search leaves behind when it finds nothing is not an answer.)
            const bool funnet = svar == Svar::Blokk || svar == Svar::ForStor;
            const Funn ventet = funn(svar, funnet ? b : common::Blokk{}, l.feilkode());
            // (On threads for some files only: each search starts its own.)
            const int traader = nr % 8 == 0 ? 3 : 1;
            for (std::size_t stykke : {3, 7, 64, 150, 0}) {
                common::Blokk c;
                int feilkode = -1;
                const Svar s = common::finnIStykker(fd.fd(), n, c, feilkode, traader, stykke,
                                                    stykke < 1000 ? 32 : 0);
                ASSERT_EQ(funn(s, c, feilkode), ventet) << traader << " threads, " << stykke;
            }
        }
    }
}

TEST(Deling, ForStorBlokkOgLesefeil) {
    // A block too large to be held, in pieces far smaller than it: its start, header and lines as
    // one block at a time gives them, and the blocks around it.
    const auto hode = [](const std::string& linje1) {
        std::string h = S + "\r\n" + linje1 + "\r\n";
        for (int i = 0; i < 7; ++i) h += "  9\r\n";
        return h + S + "\r\n";
    };
    const std::string linje = " 2   1,5   0,8   0,6  60  112\r\n";
    std::string innhold = hode("   1") + linje + hode("   2");
    while (innhold.size() <= common::MAKS_BLOKKSTORRELSE + 5000) innhold += linje;
    innhold += hode("   3") + linje;
    clitest::Mappe m;
    const std::string sti = m.sti("stor.rdt");
    clitest::skrivFil(sti, innhold);
    Fd fd(sti);
    ASSERT_GE(fd.fd(), 0);
    const std::vector<Funn> ventet = enAvGangen(fd.fd());
    ASSERT_EQ(ventet.size(), 4u);
    EXPECT_EQ(ventet[1].svar, Svar::ForStor);
    for (std::size_t stykke : {std::size_t{1} << 16, std::size_t{3} << 20, std::size_t{0}})
        EXPECT_EQ(iStykker(fd.fd(), stykke, 0), ventet) << stykke;
    EXPECT_EQ(gjennom(fd.fd(), 4, std::size_t{1} << 18, 0), gjennomEnAvGangen(fd.fd()));
    // Found by its key, and the block after it.
    for (const char* serie : {"   2", "   3"}) {
        common::valgh n = common::nokkel(common::blokkhode(hode(serie)));
        Blokkleser l(fd.fd());
        cli::Konsoll sv(nullptr);
        common::Blokk b, c;
        const Svar svar = l.finn(sv, n, b);
        int feilkode = -1;
        const Svar s = common::finnIStykker(fd.fd(), n, c, feilkode, 3, std::size_t{1} << 18, 0);
        EXPECT_EQ(funn(s, c, feilkode), funn(svar, b, l.feilkode()));
    }

    // A descriptor that cannot be read: the same answer and reason.
    Fd mappe(m.sti(""));
    ASSERT_GE(mappe.fd(), 0);
    const std::vector<Funn> feil = enAvGangen(mappe.fd());
    ASSERT_EQ(feil.size(), 1u);
    EXPECT_EQ(feil[0].svar, Svar::Lesefeil);
    EXPECT_EQ(iStykker(mappe.fd(), 0, 0), feil);
    EXPECT_EQ(gjennom(mappe.fd(), 2, 0, 0), gjennomEnAvGangen(mappe.fd()));
}

}  // namespace
