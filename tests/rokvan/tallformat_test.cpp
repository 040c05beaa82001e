/*
 * Checks that numbers become right-justified text in the same way whatever C locale is in force.
 * One table of values and expected strings is run through rokvan::fmt_f under the "C" locale,
 * where printf must agree, and under a Norwegian one, where printf writes a comma but fmt_f must
 * still write a point. Both tests change the process-wide locale, so each holds a guard that puts
 * it back.
 */
#include "rokvan/app/tallformat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

struct FCase {
    double verdi;
    int bredde, desimaler;
    // Exact binary ties are expected to go to the even digit: 2.5 gives 2, 3.5 gives 4, and 0.125
    // with two decimals gives 0.12.
    const char* ventet;
};

// The formats the forms use, with rounding, minimum widths and values wider than their width.
const FCase F_CASES[] = {
    {2.577505, 7, 3, "  2.578"}, {0.432588, 6, 3, " 0.433"},  {5.958333, 6, 2, "  5.96"},
    {5.5, 7, 2, "   5.50"},      {6.972136, 7, 2, "   6.97"}, {123.45, 6, 2, "123.45"},
    {0.015, 5, 3, "0.015"},      {0.0, 5, 3, "0.000"},        {1234.5678, 7, 3, "1234.568"},
    {1e6, 6, 2, "1000000.00"},   {60.0, 3, 0, " 60"},         {0.0, 3, 0, "  0"},
    {2.5, 4, 0, "   2"},         {3.5, 4, 0, "   4"},         {-0.25, 6, 2, " -0.25"},
    {0.125, 6, 2, "  0.12"},     {0.904, 7, 3, "  0.904"},    {1e-9, 6, 2, "  0.00"},
};

class LocaleGuard {
  public:
    // A null locale only queries. The answer is copied because a later setlocale may overwrite the
    // returned string.
    LocaleGuard() : saved_(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard() { std::setlocale(LC_ALL, saved_.c_str()); }

  private:
    std::string saved_;
};

std::string c_printf(double v, int w, int p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", w, p, v);
    return buf;
}

TEST(Tallformat, FixedFormatsAsPrintfInTheCLocale) {
    LocaleGuard guard;
    std::setlocale(LC_ALL, "C");
    for (const FCase& c : F_CASES) {
        SCOPED_TRACE(c.ventet);
        EXPECT_EQ(rokvan::fmt_f(c.verdi, c.bredde, c.desimaler), c.ventet);
        EXPECT_EQ(rokvan::fmt_f(c.verdi, c.bredde, c.desimaler),
                  c_printf(c.verdi, c.bredde, c.desimaler));
    }
}

TEST(Tallformat, PointAsDecimalSignUnderNorwegianLocale) {
    LocaleGuard guard;
    ASSERT_NE(std::setlocale(LC_ALL, "nb_NO.UTF-8"), nullptr)
        << "the Norwegian locale is missing: run scripts/install-deps.sh";
    // Without this check the loop below could pass although the locale had no effect on printf.
    ASSERT_EQ(c_printf(2.5, 4, 1), " 2,5") << "the locale should give a decimal comma to printf";
    for (const FCase& c : F_CASES)
        EXPECT_EQ(rokvan::fmt_f(c.verdi, c.bredde, c.desimaler), c.ventet);
}

TEST(Tallformat, IntegersRightJustified) {
    EXPECT_EQ(rokvan::fmt_i(9, 2), " 9");
    EXPECT_EQ(rokvan::fmt_i(10, 2), "10");
    EXPECT_EQ(rokvan::fmt_i(123, 2), "123");
    EXPECT_EQ(rokvan::fmt_i(-1, 2), "-1");
}

}  // namespace
