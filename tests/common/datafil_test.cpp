#include "common/datafil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/ark.h"
#include "common/les_ark.h"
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
    testhjelp::Mappe m;
    Fil fil;
    ASSERT_TRUE(fil.aapne(m.sti("x.rdt"), "w+b"));
    EXPECT_FALSE(common::skrivblokk(fil, eksempelHode(), linjer, 0));
    EXPECT_EQ(fil.pos(), 0);
}

std::vector<std::string> alleLinjer(const std::string& innhold, std::vector<std::size_t>* lengder) {
    testhjelp::Mappe m;
    testhjelp::skrivFil(m.sti("f"), innhold);
    Fil fil;
    EXPECT_TRUE(fil.aapne(m.sti("f"), "rb"));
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
        {"tom linje", "\r\n\n", {"", ""}},          {"tom fil", "", {}},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(alleLinjer(t.innhold, nullptr), t.linjer) << t.navn;
}

TEST(Linjelesing, LangLinjeBeholderSinLengde) {
    std::vector<std::size_t> lengder;
    auto linjer =
        alleLinjer(std::string(100, '#') + "\r\n" + std::string(30, '#') + "\r\n", &lengder);
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_EQ(lengder[0], 100u);
    EXPECT_EQ(linjer[0].size(), Linje::BEHOLD);
    EXPECT_EQ(lengder[1], 30u);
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

TEST(Fil, LesingOgSkrivingOmHverandre) {
    // Storing reads to a position and then writes there; the file must follow.
    testhjelp::Mappe m;
    testhjelp::skrivFil(m.sti("f"), "a\r\nb\r\nc\r\n");
    Fil fil;
    ASSERT_TRUE(fil.aapne(m.sti("f"), "r+b"));
    Linje l;
    ASSERT_TRUE(fil.lesLinje(l));
    EXPECT_EQ(fil.pos(), 3);
    ASSERT_TRUE(fil.skriv("X\r\n"));
    ASSERT_TRUE(fil.lesLinje(l));
    EXPECT_EQ(l.vis(), "c");
    EXPECT_FALSE(fil.lesLinje(l));
    ASSERT_TRUE(fil.skriv("d\r\n"));
    EXPECT_EQ(fil.pos(), 12);
    ASSERT_TRUE(fil.kutt(6));
    EXPECT_EQ(fil.pos(), 6);
    EXPECT_TRUE(fil.lukk());
    EXPECT_EQ(testhjelp::lesFil(m.sti("f")), "a\r\nX\r\n");
}

TEST(Fil, LesefeilHuskesTilDenRyddes) {
    Fil fil(testhjelp::feilendeStroem("a\r\n"));
    Linje l;
    EXPECT_TRUE(fil.lesLinje(l));
    EXPECT_FALSE(fil.lesLinje(l));
    EXPECT_TRUE(fil.feil());
    EXPECT_TRUE(fil.settPos(0));
    EXPECT_TRUE(fil.feil());  // repositioning alone does not forget it
    fil.ryddFeil();
    EXPECT_FALSE(fil.feil());
    EXPECT_TRUE(fil.lesLinje(l));
    EXPECT_EQ(l.vis(), "a");
}

}  // namespace
