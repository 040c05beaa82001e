// The output writers: figures that read back exactly, and text fields that stay valid JSON and
// CSV whatever bytes a data file holds.
#include "tools/rokvan-cli/utdata.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

std::string tall(double v) {
    std::string s;
    cli::fullPresisjon(s, v);
    return s;
}

std::string json(std::string_view s) {
    std::string ut;
    cli::jsonTekst(ut, s);
    return ut;
}

std::string csv(std::string_view s) {
    std::string ut;
    cli::csvFelt(ut, s);
    return ut;
}

TEST(Utdata, TallLesesTilbakeNoyaktig) {
    const double tilfeller[] = {
        0.1,  1.0 / 3, 2.577504510952759, 5.958333333333334, 1e-300,           5e-324,
        1e21, -0.0,    123456789.5,       0.432588169,       6.97213595499958, 1e-7};
    for (double v : tilfeller) {
        const std::string s = tall(v);
        SCOPED_TRACE(s);
        EXPECT_EQ(s.find(','), std::string::npos);
        double tilbake = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), tilbake);
        EXPECT_EQ(r.ptr, s.data() + s.size());
        EXPECT_EQ(tilbake, v);
        EXPECT_EQ(std::signbit(tilbake), std::signbit(v));
        // And JSON reads it so too.
        const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString("[" + s + "]"));
        ASSERT_TRUE(doc.isArray());
        EXPECT_EQ(doc.array().at(0).toDouble(), v);
    }
    EXPECT_EQ(tall(2), "2");
    EXPECT_EQ(tall(0.6), "0.6");
    EXPECT_EQ(tall(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(tall(std::numeric_limits<double>::infinity()), "null");
}

TEST(Utdata, TallUavhengigAvLocale) {
    // A program started under a decimal comma locale writes the same figures.
    const std::string foer = tall(2.577504510952759);
    const char* gammel = std::setlocale(LC_ALL, nullptr);
    const std::string lagret = gammel ? gammel : "C";
    if (!std::setlocale(LC_ALL, "nb_NO.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no decimal comma locale installed";
    const std::string under = tall(2.577504510952759);
    std::setlocale(LC_ALL, lagret.c_str());
    EXPECT_EQ(under, foer);
}

TEST(Utdata, JsonTekstErGyldig) {
    struct Tilfelle {
        std::string inn, ut;
    };
    const Tilfelle tilfeller[] = {
        {"12.345.6.1001.1", "\"12.345.6.1001.1\""},
        {"si \"hei\" \\ der", "\"si \\\"hei\\\" \\\\ der\""},
        {std::string("a\0b\tc\r\n\x7f", 8), "\"a\\u0000b\\u0009c\\u000d\\u000a\\u007f\""},
        {"Ønskede data finnes ikke på filen !", "\"Ønskede data finnes ikke på filen !\""},
        {"\xFF", "\"\xEF\xBF\xBD\""},                                  // not UTF-8 at all
        {"\xC3", "\"\xEF\xBF\xBD\""},                                  // cut short
        {"\xC0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
        {"\xF0\x9F\x8C\x8A", "\"\xF0\x9F\x8C\x8A\""},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(::testing::PrintToString(t.inn));
        const std::string s = json(t.inn);
        EXPECT_EQ(s, t.ut);
        const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString("[" + s + "]"));
        EXPECT_TRUE(doc.isArray());
    }
}

TEST(Utdata, CsvFeltSiteresBareNaarDetTrengs) {
    EXPECT_EQ(csv("12.345.6.1001.1"), "12.345.6.1001.1");
    EXPECT_EQ(csv(""), "");
    EXPECT_EQ(csv("en, to"), "\"en, to\"");
    EXPECT_EQ(csv("si \"hei\""), "\"si \"\"hei\"\"\"");
    EXPECT_EQ(csv("to\nlinjer"), "\"to\nlinjer\"");
    EXPECT_EQ(csv("\xFF"), "\xEF\xBF\xBD");
}

// Every byte between two letters: what each format makes of it. A byte the plain way would let
// through unquoted or unescaped breaks the row or the document.
TEST(Utdata, HverByteIFeltet) {
    const std::string ugyldig = "\xEF\xBF\xBD";  // U+FFFD for a byte that is not UTF-8
    for (int u = 0; u < 256; ++u) {
        const char c = static_cast<char>(u);
        const std::string inn = std::string("a") + c + "b";
        SCOPED_TRACE(u);
        std::string iCsv = u >= 0x80 ? ugyldig : c == '"' ? "\"\"" : std::string(1, c);
        const bool sitert = c == ',' || c == '"' || c == '\r' || c == '\n';
        EXPECT_EQ(csv(inn), sitert ? "\"a" + iCsv + "b\"" : "a" + iCsv + "b");

        char hex[8];
        std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(u));
        const std::string iJson = u >= 0x80               ? ugyldig
                                  : u < 0x20 || u == 0x7F ? std::string(hex)
                                  : c == '"' || c == '\\' ? std::string("\\") + c
                                                          : std::string(1, c);
        EXPECT_EQ(json(inn), "\"a" + iJson + "b\"");
    }
}

TEST(Utdata, BlokkSomIkkeKanBeregnesHarError) {
    cli::Resultat r;
    r.navn = {"12.345.6.1001.2", "120994", "1015", "1100"};
    r.feil = "Kontroller data for mulige feil";
    std::string j;
    cli::skrivJson(j, r);
    ASSERT_EQ(j.back(), '\n');
    const auto o = QJsonDocument::fromJson(QByteArray::fromStdString(j)).object();
    EXPECT_EQ(o.value("error").toString().toStdString(), r.feil);
    EXPECT_EQ(o.value("dataserienr").toString().toStdString(), "12.345.6.1001.2");
    EXPECT_FALSE(o.contains("vannfoering"));

    std::string c;
    cli::skrivCsvHode(c);
    cli::skrivCsv(c, r);
    const auto hode = c.substr(0, c.find('\n'));
    const auto rad = c.substr(c.find('\n') + 1);
    EXPECT_EQ(std::count(hode.begin(), hode.end(), ','), std::count(rad.begin(), rad.end(), ','));
    // The quality columns after the error are empty too.
    EXPECT_EQ(rad, "12.345.6.1001.2,120994,1015,1100,,,,,,,,,,,,Kontroller data for mulige feil" +
                       std::string(19, ',') + "\n");
}

}  // namespace
