// The batch program's figures and texts in this process under a decimal comma locale: the
// program never sets a locale itself, so only a process that has one set shows that nothing it
// writes depends on it.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "tests/cli/hjelp.h"
#include "tools/rokvan-cli/kommandoer.h"

namespace {

// A command run in this process, under the locale now set: what it writes on stdout.
std::string kjorHer(const std::vector<std::string>& argumenter) {
    cli::Strommer s;
    s.ut = std::tmpfile();
    s.feil = std::tmpfile();
    cli::kjor(argumenter, s);
    std::fclose(s.feil);
    return testhjelp::lesOgLukk(s.ut);
}

TEST(Locale, NorskLocaleGirSammeUtdata) {
    const char* gammel = std::setlocale(LC_ALL, nullptr);
    const std::string lagret = gammel ? gammel : "C";
    const std::vector<std::vector<std::string>> kommandoer = {
        {"compute", clitest::eksempel(), "--format", "json"},
        {"compute", clitest::eksempel(), "--format", "csv"},
        {"compute", clitest::eksempel()},
        {"review", clitest::eksempel()},
    };
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    std::vector<std::string> c;
    for (const auto& k : kommandoer) c.push_back(kjorHer(k));
    ASSERT_NE(std::setlocale(LC_ALL, "nb_NO.UTF-8"), nullptr) << "nb_NO.UTF-8 is not installed";
    std::vector<std::string> norsk;
    for (const auto& k : kommandoer) norsk.push_back(kjorHer(k));
    std::setlocale(LC_ALL, lagret.c_str());
    // The quality's figures are there to compare.
    ASSERT_NE(c[0].find("\"usikkerhet_iso748\":{"), std::string::npos);
    for (std::size_t i = 0; i < kommandoer.size(); ++i) {
        SCOPED_TRACE(::testing::PrintToString(kommandoer[i]));
        EXPECT_EQ(norsk[i], c[i]);
    }
}

}  // namespace
