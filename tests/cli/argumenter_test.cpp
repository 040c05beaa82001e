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

TEST(Argumenter, RatingsValgTolkesOgKontrolleres) {
    const Argumenter a = tolk({"rating",
                               "a.rdt",
                               "b.csv",
                               "--breaks",
                               "1.5,2.25",
                               "--c",
                               "0.4",
                               "--exclude",
                               "12.345.6.1001.1 150695 0930",
                               "--exclude",
                               "7",
                               "--at",
                               "1.2",
                               "--at",
                               "3",
                               "--threshold",
                               "7.5",
                               "--step",
                               "0.05",
                               "--extrapolate",
                               "20",
                               "--from",
                               "1995-01-01",
                               "--to",
                               "2000-02-29",
                               "--with-ice",
                               "--station",
                               "12.345.6"});
    EXPECT_EQ(a.kommando, Kommando::Rating);
    EXPECT_EQ(a.filer, (std::vector<std::string>{"a.rdt", "b.csv"}));
    EXPECT_EQ(a.kurve.segmenter, 3);
    EXPECT_EQ(a.kurve.brudd, (std::vector<double>{1.5, 2.25}));
    EXPECT_EQ(a.kurve.c, std::vector<double>{0.4});
    EXPECT_EQ(a.kurve.utelat, (std::vector<std::string>{"12.345.6.1001.1 150695 0930", "7"}));
    EXPECT_EQ(a.kurve.ved, (std::vector<double>{1.2, 3}));
    EXPECT_DOUBLE_EQ(a.kurve.terskel, 0.075);
    EXPECT_DOUBLE_EQ(a.kurve.steg, 0.05);
    EXPECT_DOUBLE_EQ(a.kurve.ekstrapolering, 0.2);
    EXPECT_EQ(a.kurve.fra, "1995-01-01");
    EXPECT_EQ(a.kurve.til, "2000-02-29");
    EXPECT_TRUE(a.kurve.medIs);
    EXPECT_EQ(a.kurve.stasjon, "12.345.6");
    // The defaults: one segment, 5 %, 0.01 m, 10 %.
    const Argumenter d = tolk({"rating", "a.rdt"});
    EXPECT_EQ(d.kurve.segmenter, 1);
    EXPECT_DOUBLE_EQ(d.kurve.terskel, 0.05);
    EXPECT_DOUBLE_EQ(d.kurve.steg, 0.01);
    EXPECT_DOUBLE_EQ(d.kurve.ekstrapolering, 0.1);
    EXPECT_FALSE(d.kurve.medIs);
    EXPECT_EQ(tolk({"rating", "a.rdt", "--segments", "auto"}).kurve.segmenter, 0);

    const std::vector<Feil> tilfeller = {
        {{"rating"}, "skal ha én fil eller flere"},
        {{"rating", "a.rdt", "--segments", "4"}, "«4» er ikke 1, 2, 3 eller auto"},
        {{"rating", "a.rdt", "--breaks", "2,1"}, "bruddpunktene skal stige"},
        {{"rating", "a.rdt", "--breaks", "1,2,3"}, "har mer enn 2 verdier"},
        {{"rating", "a.rdt", "--breaks", "1.5", "--segments", "3"}, "--breaks gir 2 segmenter"},
        {{"rating", "a.rdt", "--c", "0,4"}, "--c har flere verdier"},
        {{"rating", "a.rdt", "--c", "0.4,0.5"}, "--c har flere verdier enn kurven har segmenter"},
        {{"rating", "a.rdt", "--c", "x"}, "«x» er ikke et tall (desimaltegn er punktum)"},
        {{"rating", "a.rdt", "--from", "1995-02-29"}, "«1995-02-29» er ikke en dato ÅÅÅÅ-MM-DD"},
        {{"rating", "a.rdt", "--to", "150695"}, "er ikke en dato"},
        {{"rating", "a.rdt", "--from", "2001-01-01", "--to", "2000-01-01"}, "--to er før --from"},
        {{"rating", "a.rdt", "--threshold", "-1"}, "er ikke 0 til 1000"},
        {{"rating", "a.rdt", "--step", "0"}, "er ikke fra 0.001 til 100 m"},
        {{"rating", "a.rdt", "--at", "1e3"}, "er ikke et tall"},
        {{"rating", "a.rdt", "--exclude", ""}, "nøkkelen er tom"},
        {{"rating", "a.rdt", "--segments", "2", "--segments", "2"}, "gitt to ganger"},
        {{"rating", "a.rdt", "--series", "1.2.3.4.5"}, "hører ikke til kommandoen rating"},
    };
    for (const Feil& t : tilfeller) {
        SCOPED_TRACE(::testing::PrintToString(t.argumenter));
        EXPECT_THAT([&] { tolk(t.argumenter); },
                    ::testing::ThrowsMessage<Bruksfeil>(HasSubstr(t.melding)));
    }
}

}  // namespace
