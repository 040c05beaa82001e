#include "common/feltsjekk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "common/felter.h"
#include "common/tall.h"
#include "common/vertikalsjekk.h"
#include "tests/common/opptak.h"

namespace {

struct Talltilfelle {
    const char* inn;
    double max, min;
    int lengde, komma;
    int svar;
    const char* ut;  // the text afterwards (unchanged when invalid)
    int pip;
};

TEST(Sjekkdata, Grensene) {
    const Talltilfelle tilfeller[] = {
        // Blanks and leading zeros go; the text is right-justified to the field width.
        {"  007 ", 9999, 0, 4, 0, 1, "   7", 0},
        {"0", 9999, 0, 4, 0, 1, "   0", 0},
        {"000", 9999, 0, 4, 0, 1, "   0", 0},
        {"9999", 9999, 0, 4, 0, 1, "9999", 0},
        {"10000", 9999, 0, 4, 0, 0, "10000", 1},
        {"00009999", 9999, 0, 4, 0, 1, "9999", 0},  // long only before its zeros are dropped
        // Empty: invalid without a beep.
        {"", 9999, 0, 4, 0, 0, "", 0},
        {"   ", 9999, 0, 4, 0, 0, "   ", 0},
        // Separators.
        {",5", 1, 0, 6, 1, 1, "   0,5", 0},
        {"00,5", 1, 0, 6, 1, 1, "   0,5", 0},
        {"0,5", 1, 0, 6, 1, 1, "   0,5", 0},
        {"1.5", 10, 0, 6, 1, 1, "   1.5", 0},  // the point is kept
        {"5,", 1, 0, 6, 1, 0, "5,", 1},
        {"1,2,3", 1, 0, 6, 1, 0, "1,2,3", 1},
        {"1,2.3", 1, 0, 6, 1, 0, "1,2.3", 1},
        {"2,5", 9999, 0, 4, 0, 0, "2,5", 1},    // whole numbers only
        {"1,50", 10, 0, 6, 1, 1, "  1,50", 0},  // zeros after the separator stay
        // Field width, counted after "0" is put before a leading separator.
        {"0,0001", 1000, 0.0001, 5, 1, 0, "0,0001", 1},
        {"0,001", 1000, 0.0001, 5, 1, 1, "0,001", 0},
        {",0001", 1000, 0, 5, 1, 0, ",0001", 1},
        {",001", 1000, 0, 5, 1, 1, "0,001", 0},
        {",5", 9, 0, 2, 1, 0, ",5", 1},
        {",5", 9, 0, 3, 1, 1, "0,5", 0},
        // Both limits belong to the range.
        {"1", 1, 0, 6, 1, 1, "     1", 0},
        {"1,0001", 1, 0, 6, 1, 0, "1,0001", 1},
        {"0,1", 0.1, 0, 6, 1, 1, "   0,1", 0},
        {"0,1001", 0.1, 0, 6, 1, 0, "0,1001", 1},
        {"0", 1000, 0.0001, 5, 1, 0, "0", 1},
        {"0,0001", 1000, 0.0001, 6, 1, 1, "0,0001", 0},
        {"3", 700, 4, 3, 0, 0, "3", 1},
        {"4", 700, 4, 3, 0, 1, "  4", 0},
        {"700", 700, 4, 3, 0, 1, "700", 0},
        {"701", 700, 4, 3, 0, 0, "701", 1},
        // Anything but digits and one separator.
        {"-1", 9999, -5, 4, 0, 0, "-1", 1},
        {"+1", 9999, 0, 4, 0, 0, "+1", 1},
        {"1e3", 9999, 0, 4, 1, 0, "1e3", 1},
        {"1 2", 9999, 0, 4, 0, 0, "1 2", 1},
        {"12a", 9999, 0, 4, 0, 0, "12a", 1},
    };
    for (const auto& t : tilfeller) {
        testhjelp::Opptak sv;
        std::string tekst = t.inn;
        EXPECT_EQ(common::sjekkdata(sv, tekst, t.max, t.min, t.lengde, t.komma), t.svar)
            << "'" << t.inn << "'";
        EXPECT_EQ(tekst, t.ut) << "'" << t.inn << "'";
        EXPECT_EQ(sv.pip, t.pip) << "'" << t.inn << "'";
        EXPECT_TRUE(sv.meldinger.empty());
    }
}

struct Teksttilfelle {
    const char* inn;
    int svar;
};

TEST(Sjekkdata, TallGodtattSvarerSomNormalisert) {
    // The readers' check without the strings against the form's own normalising, on texts of
    // the characters a damaged field may hold and on the rules of the data file's fields.
    const std::string tegn = "0000123456789.,,  -+e x\t";
    struct Regel {
        double max, min;
        int lengde, komma;
    };
    const Regel regler[] = {
        {999.99, 0, 6, 1}, {9999, 0, 4, 0}, {99.9, 0.1, 5, 1}, {1e9, -1e9, 8, 1}, {5, 0, 1, 0},
        {10, 0, 3, 1},     {1, 0, -1, 1},   {100, 0, 5, 1},    {1000, 0, 5, 1},   {0, 0, 5, 1}};
    std::mt19937 tilfeldig(3225);
    for (int i = 0; i < 200000; ++i) {
        std::string t;
        const int lengde = static_cast<int>(tilfeldig() % 10);
        for (int k = 0; k < lengde; ++k) t += tegn[tilfeldig() % tegn.size()];
        for (const Regel& r : regler)
            ASSERT_EQ(common::tallGodtatt(t, r.max, r.min, r.lengde, r.komma),
                      common::normalisert(t, r.max, r.min, r.lengde, r.komma).has_value())
                << '"' << t << "\" " << r.max << " " << r.lengde << " " << r.komma;
    }
}

// What the computation program's reader takes from a field of a measuring line: its value and
// whether the block may be taken.
TEST(TallEtterRegel, VerdiOgRegel) {
    struct {
        const char* inn;
        common::Regel regel;
        double verdi;
        bool godtatt;
    } tilfeller[] = {
        {"12,35", common::regel::AVST_FORSTE, 12.35, true},
        {" 12.5", common::regel::AVST_FORSTE, 12.5, true},
        {"     ", common::regel::DYBDE_BUNN, 0, true},  // blank reads as 0
        {"", common::regel::DYBDE_BUNN, 0, true},
        {"1000", common::regel::AVST_FORSTE, 1000, true},
        {"1000,", common::regel::AVST_FORSTE, 1000, false},
        {"1001", common::regel::AVST_FORSTE, 1001, false},
        {"00100", common::regel::DYBDE_BUNN, 100, true},     // its zeros do not count in width
        {"100,1", common::regel::DYBDE_BUNN, 100.1, false},  // beyond the limit
        {"  ,5", common::regel::DYBDE_MAALEPUNKT, 0.5, true},
        {"99,99", common::regel::DYBDE_MAALEPUNKT, 99.99, false},
        {"1000", common::regel::TID, 1000, false},  // wider than the field
        {" 4,5", common::regel::ANTALL_OMDR, 4.5, true},
        {"1e3", common::regel::ANTALL_OMDR, 1, false},
        {"nan", common::regel::ANTALL_OMDR, 0, false},
        {"-1", common::regel::ANTALL_OMDR, -1, false},
        {"1 2", common::regel::ANTALL_OMDR, 1, false},
        {"0,05", common::regel::ROKVAN_KONSTANT, 0.05, true},
        {"0,1001", common::regel::ROKVAN_KONSTANT, 0.1001, false},
        {"0", common::regel::DYBDE_BUNN_VERTIKAL, 0, false},  // a lower limit above 0
    };
    for (const auto& t : tilfeller) {
        double verdi = -7;
        EXPECT_EQ(common::tallEtterRegel(t.inn, t.regel, verdi), t.godtatt) << '"' << t.inn << '"';
        EXPECT_EQ(verdi, t.verdi) << '"' << t.inn << '"';
    }
}

TEST(TallEtterRegel, SvarerSomDenEnkleVeien) {
    // The one walk against the value and the rule found one after the other, bit for bit, on
    // texts of the characters a damaged field may hold, on figures as the forms write them, and
    // on the data file's rules with a few others (no separator, a lower limit, no width).
    const std::string tegn = "0000123456789.,,  -+e x\t";
    const common::Regel regler[] = {
        common::regel::AVST_FORSTE,
        common::regel::DYBDE_BUNN,
        common::regel::DYBDE_MAALEPUNKT,
        common::regel::TID,
        common::regel::ANTALL_OMDR,
        common::regel::ROKVAN_KONSTANT,
        common::regel::ROKVAN_GRENSE2,
        common::regel::VST_REP,
        common::regel::DYBDE_BUNN_VERTIKAL,
        {common::Kontroll::Tall, 9999, 0, 4, 0},
        {common::Kontroll::Tall, 1e9, -1e9, 8, 1},
        {common::Kontroll::Tall, 99.9, 0.1, 5, 1},
        {common::Kontroll::Tall, 1, 0, -1, 1},
        {common::Kontroll::Tall, 1e17, 0, 25, 1},
    };
    std::mt19937 tilfeldig(3226);
    auto likt = [&](const std::string& t) {
        for (const common::Regel& r : regler) {
            double rask = -7, enkel = -7;
            const bool a = common::tallEtterRegel(t, r, rask);
            const bool b = common::enkeltTallEtterRegel(t, r, enkel);
            if (a != b || std::memcmp(&rask, &enkel, sizeof rask) != 0) {
                ADD_FAILURE() << '"' << t << "\" " << r.max << " " << r.min << " " << r.lengde
                              << " " << r.komma << ": " << a << " " << rask << ", " << b << " "
                              << enkel;
                return false;
            }
        }
        return true;
    };
    for (int i = 0; i < 200000; ++i) {
        std::string t;
        const int lengde = static_cast<int>(tilfeldig() % 10);
        for (int k = 0; k < lengde; ++k) t += tegn[tilfeldig() % tegn.size()];
        ASSERT_TRUE(likt(t));
        // A figure as stored: right-justified digits, perhaps a fraction, perhaps long.
        std::string f = std::to_string(tilfeldig() % (i % 3 == 0 ? 100000000000000000ULL : 100000));
        if (tilfeldig() % 2)
            f.insert(f.size() - std::min<std::size_t>(f.size(), tilfeldig() % 4), 1,
                     ",.,"[tilfeldig() % 3]);
        f.insert(0, tilfeldig() % 4, tilfeldig() % 2 ? ' ' : '0');
        ASSERT_TRUE(likt(f));
    }
}

// A measuring line's figures as the computation program's reader takes them: their values, and
// whether the line's distance and bottom and its point keep their rules.
TEST(Maaletall, EnLinjesTall) {
    struct {
        const char* linje;
        double avst, bunn, dybde, tid, omdr;
        bool linjeGodtatt, punktGodtatt;
    } tilfeller[] = {
        {" 2   2.6  0.97  0.73  39  326", 2.6, 0.97, 0.73, 39, 326, true, true},
        {" 2   2,6  0,97  0,73  39  326", 2.6, 0.97, 0.73, 39, 326, true, true},
        {" 1   1.1     0 ", 1.1, 0, 0, 0, 0, true, true},  // an edge: no point
        {" 4   4,8   0", 4.8, 0, 0, 0, 0, true, true},     // ends inside the bottom depth
        {" 3", 0, 0, 0, 0, 0, true, true},
        {"", 0, 0, 0, 0, 0, true, true},
        {" 2 00012 00,97 0,073 4,5 0000", 12, 0.97, 0.073, 4.5, 0, true, true},
        {" 2  1001  0.97  0.73  39  326", 1001, 0.97, 0.73, 39, 326, false, true},
        {" 2   2.6 100.1  0.73  39  326", 2.6, 100.1, 0.73, 39, 326, false, true},
        {" 2   2.6  0.97 99,99  39  326", 2.6, 0.97, 99.99, 39, 326, true, false},
        {" 2   2.6  0.97  0.73  39  nan", 2.6, 0.97, 0.73, 39, 0, true, false},
        {" 2   2.6  0.97  0.73  -1  326", 2.6, 0.97, 0.73, -1, 326, true, false},
        {" 2   2.6  0.97  0.73  39 1e3 ", 2.6, 0.97, 0.73, 39, 1, true, false},
        {" 2   2.   0.97   .73 3 9  326", 2, 0.97, 0.73, 3, 326, false, false},
        {" 2   2.6 \t0.97  0.73  39  326", 2.6, 0.97, 0.73, 39, 326, false, true},
        {" 2   2.6  0.97  0.73  39  326 and more", 2.6, 0.97, 0.73, 39, 326, true, true},
        {" 2#  2.6# 0.97# 0.73# 39# 326", 2.6, 0.97, 0.73, 39, 326, true, true},  // between
    };
    for (const auto& t : tilfeller) {
        const std::string_view felter = std::string_view(t.linje).substr(0, common::MAALEFELT);
        const common::Maaletall m = common::maaletall(felter);
        EXPECT_EQ(m.avst, t.avst) << t.linje;
        EXPECT_EQ(m.bunn, t.bunn) << t.linje;
        EXPECT_EQ(m.dybde, t.dybde) << t.linje;
        EXPECT_EQ(m.tid, t.tid) << t.linje;
        EXPECT_EQ(m.omdr, t.omdr) << t.linje;
        EXPECT_EQ(m.linje, t.linjeGodtatt) << t.linje;
        EXPECT_EQ(m.punkt, t.punktGodtatt) << t.linje;
    }
}

TEST(Maaletall, SvarerSomDenEnkleVeien) {
    // The walk over each field's columns against the plain way field by field, bit for bit: on
    // lines of the characters a damaged line may hold, of every length a line's fields may have,
    // and on lines of figures as stored, each field's figure short or as wide as its columns.
    const char alle[] = "0000123456789.,,     -+e x\t\r#\0";
    const std::string tegn(alle, sizeof alle - 1);  // the NUL among them
    std::mt19937 tilfeldig(3233);
    const auto likt = [](const std::string& linje) {
        const std::string_view felter = std::string_view(linje).substr(0, common::MAALEFELT);
        const common::Maaletall a = common::maaletall(felter);
        const common::Maaletall b = common::enkleMaaletall(felter);
        const double va[] = {a.avst, a.bunn, a.dybde, a.tid, a.omdr};
        const double vb[] = {b.avst, b.bunn, b.dybde, b.tid, b.omdr};
        EXPECT_TRUE(std::memcmp(va, vb, sizeof va) == 0 && a.linje == b.linje && a.punkt == b.punkt)
            << testing::PrintToString(linje);
        return !testing::Test::HasFailure();
    };
    const auto figur = [&](int bredde) {
        std::string f = std::to_string(tilfeldig() % 100000);
        if (tilfeldig() % 2)
            f.insert(f.size() - std::min<std::size_t>(f.size(), tilfeldig() % 4), 1,
                     ",.,"[tilfeldig() % 3]);
        f.insert(0, tilfeldig() % 3, '0');
        if (f.size() > static_cast<std::size_t>(bredde)) f.erase(0, f.size() - bredde);
        return std::string(static_cast<std::size_t>(bredde) - f.size(), ' ') + f;
    };
    for (int i = 0; i < 100000; ++i) {
        std::string l;
        const int lengde = static_cast<int>(tilfeldig() % 34);
        for (int k = 0; k < lengde; ++k) l += tegn[tilfeldig() % tegn.size()];
        ASSERT_TRUE(likt(l));
        std::string s = " 2 ";
        for (const common::Datafelt* f :
             {&common::felt::AVST_0_M, &common::felt::DYBDE_BUNN, &common::felt::DYBDE_MAALEPUNKT,
              &common::felt::TID, &common::felt::ANTALL_OMDR})
            s += (tilfeldig() % 8 == 0 ? std::string(f->bredde(), ' ') : figur(f->bredde())) + " ";
        s.resize(tilfeldig() % 4 == 0 ? tilfeldig() % s.size() : common::MAALEFELT);
        ASSERT_TRUE(likt(s));
    }
}

// The header's figures read and held to their rules in one walk each: the values the plain way
// gives, and the answer ugyldigeTall gives, whichever figure breaks its rule.
TEST(Hodetall, SvarerSomDenEnkleVeien) {
    const std::string tegn = "000123456789.,,   -e x";
    std::mt19937 tilfeldig(3234);
    for (int i = 0; i < 20000; ++i) {
        common::hodedata h{};
        char* const felt[] = {h.rokvan1, h.rokvan2, h.rokvan3, h.rokvan4,
                              h.rokvan5, h.rokvan6, h.vst_rep};
        const std::size_t plass[] = {sizeof h.rokvan1, sizeof h.rokvan2, sizeof h.rokvan3,
                                     sizeof h.rokvan4, sizeof h.rokvan5, sizeof h.rokvan6,
                                     sizeof h.vst_rep};
        for (std::size_t k = 0; k < std::size(felt); ++k) {
            // Mostly figures as stored, now and then one of any characters.
            std::string t = tilfeldig() % 8
                                ? std::string(" 0,") + std::to_string(tilfeldig() % 1000)
                                : std::string();
            if (t.empty())
                for (std::size_t n = tilfeldig() % plass[k]; n > 0; --n)
                    t += tegn[tilfeldig() % tegn.size()];
            t.resize(std::min(t.size(), plass[k] - 1));
            std::memcpy(felt[k], t.c_str(), t.size() + 1);
        }
        common::Hodetall t;
        ASSERT_EQ(common::hodetall(h, t), !common::ugyldigeTall(h));
        const double verdier[] = {t.rokvan[1], t.rokvan[2], t.rokvan[3], t.rokvan[4],
                                  t.rokvan[5], t.rokvan[6], t.vst_rep};
        for (std::size_t k = 0; k < std::size(felt); ++k) {
            std::string tall = felt[k];
            common::kommatilpunktum(tall);
            ASSERT_EQ(verdier[k], common::enkelDesimalverdi(tall)) << felt[k];
        }
    }
}

TEST(Sjekkdato, Grensene) {
    const Teksttilfelle tilfeller[] = {
        {"290295", 1}, {"320195", 1}, {"330195", 0}, {"010195", 1}, {"001295", 0},
        {"011295", 1}, {"011395", 0}, {"010095", 0}, {"1295", 0},   {"0101950", 0},
        {"01 195", 0}, {" 10195", 0}, {"", 0},       {"0a0195", 0}, {"311299", 1},
    };
    for (const auto& t : tilfeller) {
        testhjelp::Opptak sv;
        EXPECT_EQ(common::sjekkdato(sv, t.inn), t.svar) << t.inn;
        EXPECT_EQ(sv.pip, 1 - t.svar) << t.inn;  // every invalid date beeps, the empty one too
    }
}

// The forms take every day up to 32 (stored sheets may hold such dates); whether the calendar
// has the day is asked apart, the century unknown (00 counts as 2000, a leap year).
TEST(Sjekkdato, KalenderenErEgetSporsmaal) {
    struct {
        const char* dato;
        bool utenfor;
    } tilfeller[] = {
        {"310195", false},
        {"320195", true},
        {"300495", false},
        {"310495", true},
        {"280295", false},
        {"290295", true},
        {"290296", false},
        {"290200", false},
        {"300296", true},
        {"311299", false},
        {"320127", true},
        {"310227", true},
        // Dates the check refuses are not asked about.
        {"330195", false},
        {"011395", false},
        {"0a0195", false},
        {"", false},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(common::utenforKalenderen(t.dato), t.utenfor) << t.dato;
}

TEST(Sjekktid, Grensene) {
    const Teksttilfelle tilfeller[] = {
        {"2359", 1},  {"0000", 1}, {"2400", 0}, {"0960", 0}, {"930", 0},
        {"09300", 0}, {" 930", 0}, {"", 0},     {"0959", 1}, {"23a9", 0},
    };
    for (const auto& t : tilfeller) {
        testhjelp::Opptak sv;
        EXPECT_EQ(common::sjekktid(sv, t.inn), t.svar) << t.inn;
        EXPECT_EQ(sv.pip, 1 - t.svar) << t.inn;
    }
}

}  // namespace
