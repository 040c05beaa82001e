// A Fil over a text in memory must read exactly as one over the same bytes in a file: the batch
// program's readers take every block through it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/datafil.h"
#include "tests/common/hjelp.h"

namespace {

using common::Fil;
using common::Filpos;
using common::Linje;

struct Steg {
    bool lest;
    std::string tekst;
    std::size_t lengde;
    Filpos pos;
    bool feil;
    bool operator==(const Steg&) const = default;
};

// Every line from each start position, then a skip to the next "#" line from there.
std::vector<Steg> gang(Fil& fil, Filpos storrelse) {
    std::vector<Steg> ut;
    for (Filpos fra = 0; fra <= storrelse + 1; ++fra) {
        EXPECT_TRUE(fil.settPos(fra));
        Linje l;
        for (;;) {
            const bool lest = fil.lesLinje(l);
            ut.push_back({lest, std::string(l.vis()), l.lengde, fil.pos(), fil.feil()});
            if (!lest) break;
        }
        EXPECT_TRUE(fil.settPos(fra));
        const bool hopp = fil.hoppTilLinje('#');
        ut.push_back({hopp, {}, 0, fil.pos(), fil.feil()});
    }
    EXPECT_TRUE(fil.tilSlutt());
    ut.push_back({true, {}, 0, fil.pos(), fil.feil()});
    return ut;
}

TEST(Tekstfil, LeserSomFilenMedDeSammeBytene) {
    std::vector<std::string> innhold = {
        "",
        "\r",
        "a\r\nbc\r\n",
        "a\nbc",
        "ab\r\r\ncd\r",
        std::string(30, '#') + "\r\n x\r\n#y\r\n" + std::string(100, '#'),
        "a#b\r\nc#\r\n#d\r\n",
        std::string("a\0b\r\n#\0\n", 9),
    };
    std::mt19937 tilfeldig(7);
    const char tegn[] = {'a', '#', '\r', '\n', '\0', ' '};
    for (int i = 0; i < 200; ++i) {
        std::string t;
        const int n = static_cast<int>(tilfeldig() % 90);
        for (int k = 0; k < n; ++k) t += tegn[tilfeldig() % sizeof tegn];
        innhold.push_back(t);
    }
    for (const std::string& t : innhold) {
        testhjelp::Mappe m;
        testhjelp::skrivFil(m.sti("f"), t);
        Fil fra_fil;
        ASSERT_TRUE(fra_fil.aapne(m.sti("f"), "rb"));
        fra_fil.settBuffer(3);  // pieces smaller than the lines, to meet their edges
        Fil fra_tekst{std::string_view(t)};
        const auto storrelse = static_cast<Filpos>(t.size());
        EXPECT_EQ(gang(fra_tekst, storrelse), gang(fra_fil, storrelse))
            << testing::PrintToString(t);
    }
}

TEST(Tekstfil, SkrivesAldriOgLukkesSomEnFil) {
    std::string t = "a\r\nb\r\n";
    Fil fil{std::string_view(t)};
    EXPECT_TRUE(fil.aapen());
    Linje l;
    ASSERT_TRUE(fil.lesLinje(l));
    fil.settBuffer(1);  // the text stays whole
    ASSERT_TRUE(fil.settPos(3));
    ASSERT_TRUE(fil.lesLinje(l));
    EXPECT_EQ(l.vis(), "b");
    EXPECT_EQ(t, "a\r\nb\r\n");
    EXPECT_FALSE(fil.settPos(-1));
    EXPECT_TRUE(fil.lukk());
    EXPECT_FALSE(fil.aapen());
    EXPECT_FALSE(fil.lesLinje(l));
}

}  // namespace
