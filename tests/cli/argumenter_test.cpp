// The command line: what it accepts, how a key typed by a user is normalised, and what it refuses
// with which message.
#include "tools/rokvan-cli/argumenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/rokvan-cli/konsoll.h"

namespace {

using cli::Argumenter;
using cli::Bruksfeil;
using cli::Kommando;
using ::testing::HasSubstr;

Argumenter tolk(const std::vector<std::string>& a) {
    cli::Konsoll sv(nullptr);
    return cli::tolkArgumenter(sv, a);
}

TEST(Argumenter, NokkelenNormaliseresSomIValgskjemaet) {
    // Typed as a user types it; compared as the file holds it.
    const Argumenter a = tolk(
        {"compute", "f.rdt", "--series", "12.345.6.1001.1", "--date", "150695", "--start=0930"});
    ASSERT_TRUE(a.nokkel);
    EXPECT_STREQ(a.nokkel->valgh.vassdragsomraade, "  12");
    EXPECT_STREQ(a.nokkel->valgh.hovednummer, "  345");
    EXPECT_STREQ(a.nokkel->valgh.punktnummer, "  6");
    EXPECT_STREQ(a.nokkel->valgh.parameter, "1001");
    EXPECT_STREQ(a.nokkel->valgh.versjon, " 1");
    EXPECT_STREQ(a.nokkel->valgh.dato, "150695");
    EXPECT_STREQ(a.nokkel->valgh.start_kl, "0930");
    EXPECT_STREQ(a.nokkel->valgt.valgt_vassdragsomraade, "  12");
    EXPECT_STREQ(a.nokkel->valgt.valgt_versjon, " 1");

    // Leading zeros and blanks are the field check's to remove.
    const Argumenter b = tolk({"delete", "f.rdt", "--series", "0012. 345.006.1001.01", "--date",
                               "150695", "--start", "0930"});
    EXPECT_STREQ(b.nokkel->valgh.vassdragsomraade, "  12");
    EXPECT_STREQ(b.nokkel->valgh.punktnummer, "  6");
    EXPECT_STREQ(b.nokkel->valgh.versjon, " 1");
}

TEST(Argumenter, GodeKommandolinjer) {
    EXPECT_EQ(tolk({"list", "f.rdt"}).kommando, Kommando::List);
    EXPECT_EQ(tolk({"check", "--jobs", "3", "f.rdt"}).jobber, 3);
    EXPECT_EQ(tolk({"compute", "f.rdt", "--format", "json"}).format, cli::Format::Json);
    EXPECT_EQ(tolk({"compute", "f.rdt", "--format=csv"}).format, cli::Format::Csv);
    EXPECT_FALSE(tolk({"compute", "f.rdt"}).nokkel);
    EXPECT_TRUE(tolk({"merge", "a.rdt", "b.rdt", "--replace"}).erstatt);
    EXPECT_FALSE(tolk({"merge", "a.rdt", "b.rdt"}).erstatt);
    EXPECT_EQ(tolk({"report", "f.rdt", "--series", "1.2.3.4.5", "--date", "010101", "--start",
                    "0000", "--pdf", "ut.pdf"})
                  .pdf,
              "ut.pdf");
    // After "--" a name that looks like an option is a file.
    EXPECT_EQ(tolk({"list", "--", "--rar.rdt"}).filer, std::vector<std::string>{"--rar.rdt"});
    // Help is given whatever else the line holds.
    EXPECT_TRUE(tolk({"compute", "--help", "--format", "yaml"}).hjelp);
    EXPECT_EQ(tolk({"merge", "-h"}).kommando, Kommando::Merge);
    EXPECT_TRUE(tolk({"--version"}).versjon);
}

struct Feil {
    std::vector<std::string> argumenter;
    const char* melding;
};

TEST(Argumenter, FeilBrukGirEnKlarMelding) {
    const std::vector<Feil> tilfeller = {
        {{}, "kommando mangler"},
        {{"lsit", "f.rdt"}, "ukjent kommando «lsit»"},
        {{"list"}, "skal ha én fil"},
        {{"list", "a.rdt", "b.rdt"}, "skal ha én fil"},
        {{"merge", "a.rdt"}, "skal ha to filer"},
        {{"list", "f.rdt", "--format", "csv"}, "hører ikke til kommandoen list"},
        {{"compute", "f.rdt", "--format", "yaml"}, "«yaml» er ikke text, csv eller json"},
        {{"compute", "f.rdt", "--format"}, "mangler en verdi"},
        {{"compute", "f.rdt", "--bogus"}, "ukjent valg «--bogus»"},
        {{"compute", "f.rdt", "-x"}, "ukjent valg «-x»"},
        {{"compute", "f.rdt", "--series", "1.2.3.4.5"}, "nøkkelen skal gis hel"},
        {{"compute", "f.rdt", "--series", "1.2.3.4.5", "--series", "1.2.3.4.5"}, "gitt to ganger"},
        {{"delete", "f.rdt"}, "trenger nøkkelen"},
        {{"report", "f.rdt", "--series", "1.2.3.4.5", "--date", "010101", "--start", "0000"},
         "trenger --pdf"},
        {{"merge", "a.rdt", "b.rdt", "--replace=yes"}, "tar ingen verdi"},
        {{"list", "f.rdt", "--jobs", "0"}, "er ikke et antall fra 1 til 1024"},
        {{"list", "f.rdt", "--jobs", "4x"}, "er ikke et antall fra 1 til 1024"},
        {{"list", ""}, "et filnavn er tomt"},
        {{"--format", "csv", "compute", "f.rdt"}, "hører til en kommando"},
    };
    for (const Feil& t : tilfeller) {
        SCOPED_TRACE(::testing::PrintToString(t.argumenter));
        EXPECT_THAT([&] { tolk(t.argumenter); },
                    ::testing::ThrowsMessage<Bruksfeil>(HasSubstr(t.melding)));
    }
}

TEST(Argumenter, UgyldigNokkelGirFeltkontrollensMelding) {
    struct Nokkel {
        const char *serie, *dato, *start, *melding;
    };
    const std::vector<Nokkel> tilfeller = {
        {"12.345.6.1001", "150695", "0930", "skal ha fem deler"},
        {"12.345.6.1001.1.2", "150695", "0930", "skal ha fem deler"},
        {"12.345.6.1001.100", "150695", "0930", "del 5 av «12.345.6.1001.100»: Ugyldig tegn"},
        {"10000.345.6.1001.1", "150695", "0930", "del 1"},
        {"12.-1.6.1001.1", "150695", "0930", "del 2"},
        {"12.3,5.6.1001.1", "150695", "0930", "del 2"},
        {"12..6.1001.1", "150695", "0930", "del 2"},
        {"12.345.6.1001.1", "330195", "0930", "Ugyldig tegn eller ulovlig dato inntastet"},
        {"12.345.6.1001.1", "15069", "0930", "ulovlig dato"},
        {"12.345.6.1001.1", "150695", "2400", "Ugyldig tegn eller ulovlig klokkeslett inntastet"},
        {"12.345.6.1001.1", "150695", "930", "ulovlig klokkeslett"},
    };
    for (const Nokkel& t : tilfeller) {
        SCOPED_TRACE(std::string(t.serie) + " " + t.dato + " " + t.start);
        EXPECT_THAT(
            [&] {
                tolk({"compute", "f.rdt", "--series", t.serie, "--date", t.dato, "--start",
                      t.start});
            },
            ::testing::ThrowsMessage<Bruksfeil>(HasSubstr(t.melding)));
    }
}

}  // namespace
