#include "common/datafil.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/ark.h"
#include "common/finnblokk.h"
#include "common/les_ark.h"
#include "common/vertikalsjekk.h"
#include "tests/common/hjelp.h"
#include "tests/common/opptak.h"

namespace {
using common::Fil;
using common::Linje;

// The example block as the registration program holds it.
common::hodedata eksempelHode() {
    return {"  12",   "  345",    "  6",    "1001",   " 1",     "  9",
            "150695", "  0,52",   "0,2541", " 0,012", "  0,52", "0,2603",
            " 0,009", "  123,45", "0930",   "1045",   "1"};
}

std::vector<common::vert> eksempelLinjer() {
    return {{},
            {" 1", "    0", "    0", "", "", ""},
            {" 2", "  1,5", "  0,8", "  0,6", " 60", " 112"},
            {" 2", "  1,5", "  0,8", "  0,2", " 60", " 134"},
            {" 3", "  3,2", "  1,1", "  0,9", " 50", " 120"},
            {" 3", "  3,2", "  1,1", "  0,5", " 50", " 141"},
            {" 3", "  3,2", "  1,1", "  0,1", " 60", " 180"},
            {" 4", "  4,8", "    0", "", "", ""}};
}

TEST(Blokkskriving, EksempelblokkenByteForByte) {
    auto linjer = eksempelLinjer();
    EXPECT_EQ(common::blokktekst(eksempelHode(), linjer, 7),
              testhjelp::lesFil(testhjelp::fixtur("eksempel_blokk.rdt")));
}

TEST(Blokkskriving, LestOgSkrevetIgjenGirSammeBytes) {
    // Whatever the registration program reads, it writes back unchanged (edges cut at column 15).
    for (const char* navn : {"eksempel_blokk.rdt", "kantlinjer_med_tekst.rdt", "eksempel_lf.rdt"}) {
        testhjelp::Opptak sv;
        common::Ark ark;
        common::settfelt(ark.filnavn, testhjelp::fixtur(navn));
        ark.valgt_hode = common::nokkel(eksempelHode());
        ASSERT_EQ(common::lesdata(sv, nullptr, ark), 1) << navn;
        EXPECT_EQ(common::blokktekst(ark.hode, ark.vertikal, ark.antall_dyp),
                  testhjelp::lesFil(testhjelp::fixtur("eksempel_blokk.rdt")))
            << navn;
    }
}

TEST(Blokkskriving, KorteFelterHoyrestillesOgKantlinjerKuttes) {
    common::hodedata h{"12",     "345",    "6",      "1001",  "1",    "9",
                       "150695", "0,52",   "0,2541", "0,012", "0,52", "0,2603",
                       "0,009",  "123,45", "0930",   "1045",  "1"};
    std::vector<common::vert> l = {{},
                                   {"1", "0", "0", "9", "9", "9"},  // stray values on an edge
                                   {"2", "1,5", "0,8", "0,6", "60", "112"},
                                   {"3", "4,8", "0", "", "", ""}};
    std::string forventet = testhjelp::crlf(
        {std::string(30, '#'), "  12   345   6 1001  1", "  9", "150695", "  0,52 0,2541  0,012",
         "  0,52 0,2603  0,009", "  123,45", "0930 1045", "1", std::string(30, '#'),
         " 1     0     0 ", " 2   1,5   0,8   0,6  60  112", " 3   4,8     0 "});
    EXPECT_EQ(common::blokktekst(h, l, 3), forventet);
}

TEST(Blokkskriving, AntallUtenforTabellenGirIngenting) {
    auto linjer = eksempelLinjer();
    for (int antall : {0, -1, 8, 100})
        EXPECT_EQ(common::blokktekst(eksempelHode(), linjer, antall), "");
}

// Sizes of the pieces a Fil reads: byte by byte, sizes that put a line end, a CR or the end of the
// file at a piece's edge, and the usual one.
const std::size_t STYKKER[] = {1, 2, 3, 4, 5, 7, 64, 65, Fil::STANDARD_BUFFER};

// A file of its own holding innhold, opened in modus and read in pieces of stykke.
struct AapenFil {
    AapenFil(const std::string& innhold, const char* modus, std::size_t stykke) {
        testhjelp::skrivFil(sti(), innhold);
        aapnet = fil.aapne(sti(), modus);
        fil.settBuffer(stykke);
    }
    std::string sti() const { return m.sti("f"); }

    testhjelp::Mappe m;
    Fil fil;
    bool aapnet = false;
};

std::vector<std::string> alleLinjer(const std::string& innhold, std::size_t stykke,
                                    std::vector<std::size_t>* lengder) {
    AapenFil f(innhold, "rb", stykke);
    EXPECT_TRUE(f.aapnet);
    Fil& fil = f.fil;
    std::vector<std::string> ut;
    Linje l;
    while (fil.lesLinje(l)) {
        ut.emplace_back(l.vis());
        if (lengder) lengder->push_back(l.lengde);
    }
    EXPECT_FALSE(fil.feil());
    EXPECT_EQ(fil.pos(), static_cast<common::Filpos>(innhold.size()));
    return ut;
}

TEST(Linjelesing, LinjesluttOgLengder) {
    struct Tilfelle {
        const char* navn;
        std::string innhold;
        std::vector<std::string> linjer;
    };
    const Tilfelle tilfeller[] = {
        {"crlf", "a\r\nbc\r\n", {"a", "bc"}},       {"lf", "a\nbc\n", {"a", "bc"}},
        {"blandet", "a\r\nbc\n", {"a", "bc"}},      {"uten slutt", "a\r\nbc", {"a", "bc"}},
        {"cr til slutt", "a\r\nbc\r", {"a", "bc"}}, {"cr inni", "a\rb\r\n", {"a\rb"}},
        {"to cr", "ab\r\r\ncd", {"ab\r", "cd"}},    {"bare cr", "\r", {""}},
        {"tom linje", "\r\n\n", {"", ""}},          {"tom fil", "", {}},
    };
    for (std::size_t stykke : STYKKER)
        for (const auto& t : tilfeller)
            EXPECT_EQ(alleLinjer(t.innhold, stykke, nullptr), t.linjer)
                << t.navn << ", pieces of " << stykke;
}

TEST(Linjelesing, LangLinjeBeholderSinLengde) {
    for (std::size_t stykke : STYKKER) {
        std::vector<std::size_t> lengder;
        auto linjer = alleLinjer(std::string(100, '#') + "\r\n" + std::string(30, '#') + "\r\n",
                                 stykke, &lengder);
        ASSERT_EQ(linjer.size(), 2u);
        EXPECT_EQ(lengder[0], 100u) << stykke;
        EXPECT_EQ(linjer[0], std::string(Linje::BEHOLD, '#')) << stykke;
        EXPECT_EQ(lengder[1], 30u) << stykke;
        EXPECT_EQ(linjer[1], std::string(30, '#')) << stykke;
    }
}

TEST(Linjelesing, HoppTilLinjeSomBegynnerMedTegnet) {
    struct Tilfelle {
        const char* navn;
        std::string innhold;
        common::Filpos fra;
        common::Filpos til;  // where the file must stand afterwards
    };
    const std::string lang(300, 'x');
    const Tilfelle tilfeller[] = {
        {"already there", "#a\r\n", 0, 0},
        {"the next line", "ab\r\n#c\r\n", 0, 4},
        {"# inside a line does not count", "a#b\r\nc#\r\n#d\r\n", 0, 9},
        {"# after a CR is not a line start", "a\r#b\r\n#\r\n", 0, 6},
        {"after a long line", lang + "#\n" + lang + "\n#", 0, 302 + 301},
        {"none: to the end", "a\r\nb#\r\nc", 0, 8},
        {"from a later line", "#\r\nx\r\n#\r\n", 3, 6},
        {"an empty line before it", "\n\r\n#", 0, 3},
        {"the end of the file", "ab", 2, 2},
    };
    for (std::size_t stykke : STYKKER) {
        for (const auto& t : tilfeller) {
            AapenFil f(t.innhold, "rb", stykke);
            ASSERT_TRUE(f.aapnet);
            Fil& fil = f.fil;
            ASSERT_TRUE(fil.settPos(t.fra));
            EXPECT_TRUE(fil.hoppTilLinje('#')) << t.navn;
            EXPECT_EQ(fil.pos(), t.til) << t.navn << ", pieces of " << stykke;
            EXPECT_FALSE(fil.feil()) << t.navn;
        }
    }
}

Linje linje(const std::string& t) {
    Linje l;
    l.lengde = t.size();
    std::memcpy(l.tekst, t.data(), std::min(t.size(), Linje::BEHOLD));
    return l;
}

TEST(Linjelesing, Skillelinje) {
    EXPECT_TRUE(common::erSkillelinje(linje(std::string(30, '#'))));
    for (const std::string& t : {std::string(29, '#'), std::string(31, '#'),
                                 std::string(30, '#') + " ", " " + std::string(30, '#'),
                                 std::string(29, '#') + "=", std::string(100, '#'), std::string()})
        EXPECT_FALSE(common::erSkillelinje(linje(t))) << t;
}

TEST(Linjelesing, FelterAvKorteOgLangeLinjer) {
    common::vert v{};
    common::lesMaalelinje(linje(" 2   1,5   0,8   0,6  60  112"), v);
    EXPECT_STREQ(v.vertikal, " 2");
    EXPECT_STREQ(v.avst_0_m, "  1,5");
    EXPECT_STREQ(v.dybde_bunn, "  0,8");
    EXPECT_STREQ(v.dybde_maalepunkt, "  0,6");
    EXPECT_STREQ(v.tid, " 60");
    EXPECT_STREQ(v.antall_omdr, " 112");

    common::lesMaalelinje(linje(" 4   4,8   0"), v);  // ends inside the bottom depth
    EXPECT_STREQ(v.dybde_bunn, "  0");
    EXPECT_STREQ(v.dybde_maalepunkt, "");
    EXPECT_STREQ(v.antall_omdr, "");

    common::lesMaalelinje(linje(" 2   1,5   0,8   0,6  60  11234567 stray"), v);
    EXPECT_STREQ(v.antall_omdr, " 112");

    common::hodedata h{};
    common::lesHodelinje(1, linje("  12   345   6 1001  1   "), h);  // trailing blanks
    EXPECT_STREQ(h.vassdragsomraade, "  12");
    EXPECT_STREQ(h.hovednummer, "  345");
    EXPECT_STREQ(h.punktnummer, "  6");
    EXPECT_STREQ(h.parameter, "1001");
    EXPECT_STREQ(h.versjon, " 1");
    common::lesHodelinje(7, linje("0930"), h);  // the end time missing
    EXPECT_STREQ(h.start_kl, "0930");
    EXPECT_STREQ(h.slutt_kl, "");
}

// A text read in place gives the lines, lengths and positions of the same bytes read as a file,
// from its start and from any line start set again (the reader of a divided block goes back to
// its header and on to its measuring lines); its lines seen in place (visLinje) give the same
// again, with the same fields and the same damaged-line answers.
TEST(Linjelesing, TekstILeseSomFil) {
    std::mt19937 tilfeldig(3232);
    const std::string tegn("ab #\r\r\n\n\0", 9);
    std::vector<std::string> tekster = {
        "",         "a",
        "\n",       "\r",
        "\r\n\r\n", "ab\r\r\ncd",
        "a\rb\r\n", "x\r",
        "\n\nx",    std::string(100, '#') + "\r\n" + std::string(70, 'y')};
    // A NUL or a CR about the ends of the fields and of what a Linje keeps.
    for (std::size_t k : {0, 1, 28, 29, 30, 31, 62, 63, 64, 65, 70}) {
        const std::string x(k, 'x');
        for (const std::string& etter :
             {std::string("\r"), std::string("\r\n"), std::string("\r\r\n"), std::string("\ry\r\n"),
              std::string("\0y\n", 3)})
            tekster.push_back(x + etter + "z");
    }
    for (int i = 0; i < 400; ++i) {
        std::string t;
        const int lengde = static_cast<int>(tilfeldig() % (i % 10 == 0 ? 200 : 20));
        for (int k = 0; k < lengde; ++k) t += tegn[tilfeldig() % tegn.size()];
        tekster.push_back(t);
    }
    struct Lest {
        std::string vis;
        std::size_t lengde;
        common::Filpos pos;
        std::string felter;
        bool skadetMaaling;
        bool skadetHode;
        bool operator==(const Lest&) const = default;
    };
    const auto alle = [](Fil& fil, common::Filpos fra) {
        std::vector<Lest> ut;
        EXPECT_TRUE(fil.settPos(fra));
        Linje l;
        while (fil.lesLinje(l))
            ut.push_back({std::string(l.vis()), l.lengde, fil.pos(),
                          std::string(common::kolonner(l, 1, common::MAALEFELT)),
                          common::skadetLinje(l, common::MAALEFELT),
                          common::skadetLinje(l, common::HODEFELT)});
        EXPECT_FALSE(fil.feil());
        return ut;
    };
    const auto sett = [](Fil& fil, common::Filpos fra) {
        std::vector<Lest> ut;
        EXPECT_TRUE(fil.settPos(fra));
        std::string_view l;
        while (fil.visLinje(l))
            ut.push_back({std::string(l.substr(0, Linje::BEHOLD)), l.size(), fil.pos(),
                          std::string(common::kolonner(l, 1, common::MAALEFELT)),
                          common::skadetLinje(l, common::MAALEFELT),
                          common::skadetLinje(l, common::HODEFELT)});
        return ut;
    };
    for (const std::string& t : tekster) {
        Fil iMinnet(t);
        Fil stroem(testhjelp::minnestroem(t));
        stroem.settBuffer(3);
        ASSERT_TRUE(iMinnet.iMinnet());
        EXPECT_FALSE(stroem.iMinnet());
        for (common::Filpos fra = 0; fra <= static_cast<common::Filpos>(t.size()); ++fra) {
            if (fra > 0 && t[static_cast<std::size_t>(fra) - 1] != '\n') continue;
            const auto a = alle(iMinnet, fra);
            ASSERT_TRUE(a == alle(stroem, fra)) << testing::PrintToString(t) << " from " << fra;
            EXPECT_EQ(iMinnet.pos(), static_cast<common::Filpos>(t.size()));
            ASSERT_TRUE(a == sett(iMinnet, fra)) << testing::PrintToString(t) << " from " << fra;
            EXPECT_EQ(iMinnet.pos(), static_cast<common::Filpos>(t.size()));
        }
    }
}

TEST(Fil, SluttenSeesEtterIgjenNaarPosisjonenSettes) {
    // Another program may add to the file after its end was found; a new position looks again.
    for (std::size_t stykke : STYKKER) {
        SCOPED_TRACE(stykke);
        AapenFil f("a\r\n", "rb", stykke);
        ASSERT_TRUE(f.aapnet);
        Fil& fil = f.fil;
        Linje l;
        ASSERT_TRUE(fil.lesLinje(l));
        EXPECT_FALSE(fil.lesLinje(l));
        testhjelp::skrivFil(f.sti(), "a\r\nb\r\n");
        EXPECT_FALSE(fil.lesLinje(l)) << "the end stays found until the position is set";
        ASSERT_TRUE(fil.settPos(0));
        ASSERT_TRUE(fil.lesLinje(l));
        ASSERT_TRUE(fil.lesLinje(l));
        EXPECT_EQ(l.vis(), "b");
        EXPECT_FALSE(fil.feil());
    }
}

TEST(Fil, LesefeilHuskesTilDenRyddes) {
    for (std::size_t stykke : STYKKER) {
        SCOPED_TRACE(stykke);
        Fil fil(testhjelp::minnestroem("a\r\nbc\r\n", std::string::npos, 0));
        fil.settBuffer(stykke);
        Linje l;
        EXPECT_TRUE(fil.lesLinje(l));
        EXPECT_TRUE(fil.lesLinje(l));
        EXPECT_EQ(l.vis(), "bc");
        EXPECT_FALSE(fil.feil());
        EXPECT_FALSE(fil.lesLinje(l));  // reading on fails where a file would end
        EXPECT_TRUE(fil.feil());
        EXPECT_TRUE(fil.settPos(0));
        EXPECT_TRUE(fil.feil());  // repositioning alone does not forget it
        fil.ryddFeil();
        EXPECT_FALSE(fil.feil());
        EXPECT_TRUE(fil.lesLinje(l));
        EXPECT_EQ(l.vis(), "a");
    }
}

TEST(Fil, LesefeilMidtILinjenErLesefeil) {
    for (std::size_t stykke : STYKKER) {
        SCOPED_TRACE(stykke);
        Fil fil(testhjelp::minnestroem("a\r\nbc", std::string::npos, 0));
        fil.settBuffer(stykke);
        Linje l;
        EXPECT_TRUE(fil.lesLinje(l));
        EXPECT_FALSE(fil.lesLinje(l));
        EXPECT_TRUE(fil.feil());
        EXPECT_FALSE(fil.hoppTilLinje('#'));
    }
}

// A descriptor read through a stand-in for pread that counts its calls and the bytes they give,
// and can fail.
struct Teller {
    static inline int kall = 0;
    static inline int feilVed = 0;
    static inline std::size_t bytes = 0;
    static ssize_t les(int fd, void* buf, std::size_t n, off_t pos) {
        if (++kall == feilVed) {
            errno = EIO;
            return -1;
        }
        ssize_t r = ::pread(fd, buf, n, pos);
        if (r > 0) bytes += static_cast<std::size_t>(r);
        return r;
    }
};

TEST(Fil, EnSoekTilbakeILinjerSomErLestLeserIkkePaaNytt) {
    // A search steps back to the line it has just read after every block: the file must still
    // be read once, piece by piece.
    testhjelp::Mappe m;
    std::string innhold;
    const std::string blokk = testhjelp::lesFil(testhjelp::fixtur("eksempel_blokk.rdt"));
    while (innhold.size() < 100000) innhold += blokk;
    testhjelp::skrivFil(m.sti("f"), innhold);
    int fd = ::open(m.sti("f").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (std::size_t stykke : {std::size_t{64}, std::size_t{4096}, Fil::STANDARD_BUFFER}) {
        SCOPED_TRACE(stykke);
        Teller::kall = 0;
        Teller::bytes = 0;
        Fil fil(fd, Teller::les);
        fil.settBuffer(stykke);
        testhjelp::Opptak sv;
        common::hodedata lest{};
        common::Blokkpekere p;
        common::valgh ingen{};
        common::settfelt(ingen.dato, "010101");
        EXPECT_EQ(common::FinnBlokkIFil(sv, nullptr, fil, ingen, lest, p, 0), 0);
        EXPECT_EQ(Teller::bytes, innhold.size()) << "every byte once";
    }
    ::close(fd);
}

TEST(Fil, PaaEnDeskriptorLesesDetOgSkrivesAldri) {
    testhjelp::Mappe m;
    testhjelp::skrivFil(m.sti("f"), "a\r\nb\r\n");
    int fd = ::open(m.sti("f").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        Teller::kall = 0;
        Teller::feilVed = 0;
        Fil fil(fd, Teller::les);
        Linje l;
        ASSERT_TRUE(fil.lesLinje(l));
        EXPECT_EQ(l.vis(), "a");
        ASSERT_TRUE(fil.tilSlutt());
        EXPECT_EQ(fil.pos(), 6);
        EXPECT_TRUE(fil.lukk());
        EXPECT_FALSE(fil.aapen());
    }
    EXPECT_EQ(testhjelp::lesFil(m.sti("f")), "a\r\nb\r\n");
    {
        // A failing read is a read error; the next piece is read again after it is cleared.
        Teller::kall = 0;
        Teller::feilVed = 2;
        Fil fil(fd, Teller::les);
        fil.settBuffer(2);
        Linje l;
        EXPECT_FALSE(fil.lesLinje(l));
        EXPECT_TRUE(fil.feil());
        fil.ryddFeil();
        ASSERT_TRUE(fil.settPos(0));
        ASSERT_TRUE(fil.lesLinje(l));
        EXPECT_EQ(l.vis(), "a");
        ASSERT_TRUE(fil.lesLinje(l));
        EXPECT_EQ(l.vis(), "b");
        EXPECT_FALSE(fil.lesLinje(l));
        EXPECT_FALSE(fil.feil());
        Teller::feilVed = 0;
    }
    EXPECT_EQ(::close(fd), 0) << "the descriptor is left open";
}

}  // namespace
