// The store's core: every outcome, the questions it asks on the way, and what the file holds.
#include "common/endring.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/files/local_files.h"
#include "tests/store/stoette.h"

namespace {

using namespace storetest;
using common::Utfall;

const std::string A = tekst({});
const std::string B = tekst({.versjon = 2});
const std::string B2 = tekst({.versjon = 2, .slutt_kl = "1200"});
const std::string D = tekst({.dato = "160695"});

// Answers from the test, and counts what it was asked.
struct Svar : common::Sporsmal {
    int provIgjen_ganger = 0;  // how often "try again" is answered yes
    bool erstatt = false;
    int provd = 0, spurt = 0;
    bool provIgjen() override { return ++provd <= provIgjen_ganger; }
    bool erstatte() override {
        ++spurt;
        return erstatt;
    }
};

TEST(Endring, EachOutcomeWithWhatItAsksAndWhatTheFileHolds) {
    TempMappe mappe;
    const std::string fil = mappe.fil("elv.rdt");
    struct Tilfelle {
        const char* navn;
        std::optional<std::string> foer;  // nullopt: no file
        int modus;
        std::string blokk;  // the sheet stored, or the key deleted
        std::string lest;   // the key chosen for editing; empty: a new sheet
        bool erstatt;
        Utfall utfall;
        int spurt;
        std::optional<std::string> etter;
        std::function<void()> legg = {};  // what else lies there
    } tilfeller[] = {
        {"stored", A, common::MODUS_LAGRE, D, "", false, Utfall::Lagret, 0, A + D},
        {"stored into a new file", std::nullopt, common::MODUS_LAGRE, D, "", false, Utfall::Lagret,
         0, D},
        {"replaced after asking", A + B, common::MODUS_LAGRE, B2, "", true, Utfall::Erstattet, 1,
         A + B2},
        {"an edited block replaced unasked", A + B, common::MODUS_LAGRE, B2, B, false,
         Utfall::Erstattet, 0, A + B2},
        {"declined", A + B, common::MODUS_LAGRE, B2, "", false, Utfall::Avslaatt, 1, A + B},
        {"deleted", A + B, common::MODUS_SLETT, A, "", false, Utfall::Slettet, 0, B},
        {"no such block", A, common::MODUS_SLETT, B, "", false, Utfall::IngenBlokk, 0, A},
        {"no such file", std::nullopt, common::MODUS_SLETT, B, "", false, Utfall::IngenFil, 0,
         std::nullopt},
        {"not a data file", "tekst\r\n", common::MODUS_LAGRE, D, "", false, Utfall::IkkeDatafil, 0,
         "tekst\r\n"},
        {"a folder cannot be written", std::nullopt, common::MODUS_LAGRE, D, "", false,
         Utfall::Skrivefeil, 0, std::nullopt, [&] { mkdir(fil.c_str(), 0755); }},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        std::remove(fil.c_str());
        rmdir(fil.c_str());
        if (t.foer) skrivFil(fil, *t.foer);
        if (t.legg) t.legg();
        auto ark = nyttArk(fil);
        if (t.modus == common::MODUS_LAGRE) {
            tilArk(t.blokk, *ark);
            if (!t.lest.empty()) ark->valgt_hode = nokkel(t.lest);
        } else {
            ark->valgt_hode = nokkel(t.blokk);
        }
        testhjelp::Opptak sv;
        Svar svar;
        svar.erstatt = t.erstatt;
        const Utfall u = common::endre(sv, nullptr, *ark, t.modus, svar);
        EXPECT_EQ(u, t.utfall) << common::navn(u);
        EXPECT_EQ(svar.spurt, t.spurt);
        EXPECT_EQ(svar.provd, 0);
        if (!t.legg) {
            EXPECT_EQ(lesFil(fil), t.etter);
        }
        // The core shows nothing but the search's word on a file that is not a data file.
        EXPECT_EQ(sv.meldinger.size(), t.utfall == Utfall::IkkeDatafil ? 1u : 0u);
        // A new sheet's key goes back unless the block went in.
        if (t.lest.empty() && t.modus == common::MODUS_LAGRE) {
            EXPECT_EQ(ark->valgt_hode.dato[0] == '\0',
                      t.utfall != Utfall::Lagret && t.utfall != Utfall::Erstattet);
        }
    }
}

TEST(Endring, ALockHeldByAnotherIsAskedAboutUntilTheCallerGivesUp) {
    TempMappe mappe;
    const std::string fil = mappe.fil("elv.rdt");
    skrivFil(fil, A);
    plat::LockResult annen = plat::localFiles().tryLock(fil);
    ASSERT_EQ(annen.status, plat::LockStatus::Acquired);
    auto ark = nyttArk(fil);
    tilArk(D, *ark);
    testhjelp::Opptak sv;
    Svar svar;
    svar.provIgjen_ganger = 2;
    EXPECT_EQ(common::endre(sv, nullptr, *ark, common::MODUS_LAGRE, svar), Utfall::IBruk);
    EXPECT_EQ(svar.provd, 3);
    EXPECT_EQ(lesFil(fil), A);
    EXPECT_EQ(ark->valgt_hode.dato[0], '\0');
}

// Several blocks in one piece of work leave the file as one store after the other would, and
// nothing reaches the file before skriv().
TEST(Endring, ManyChangesInOnePieceOfWorkAreWrittenOnlyAtTheEnd) {
    TempMappe mappe;
    const std::string fil = mappe.fil("elv.rdt");
    skrivFil(fil, A + B);
    testhjelp::Opptak sv;
    Svar svar;
    svar.erstatt = true;
    common::Endring e(sv, nullptr, fil, svar);
    ASSERT_FALSE(e.aapne(false));
    EXPECT_EQ(e.lagre(nokkel(D), true, D), Utfall::Lagret);
    EXPECT_EQ(e.lagre(nokkel(B2), true, B2), Utfall::Erstattet);
    EXPECT_EQ(e.slett(nokkel(A)), Utfall::Slettet);
    EXPECT_EQ(e.slett(nokkel(A)), Utfall::IngenBlokk);
    EXPECT_EQ(e.lagre(nokkel(D), true, A), Utfall::Erstattet);  // D's key, found among the new
    EXPECT_EQ(lesFil(fil), A + B);
    ASSERT_TRUE(e.skriv());
    EXPECT_EQ(lesFil(fil), B2 + A);
    EXPECT_EQ(svar.spurt, 2);
}

}  // namespace
