// The console services: messages as lines, questions answered by the options, and a lock held by
// another program waited for and then given up on without anything changed.
#include "tools/rokvan-cli/konsoll.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "common/blokkvis.h"
#include "common/endring.h"
#include "platform/files/local_files.h"
#include "tests/cli/hjelp.h"

namespace {

TEST(Konsoll, MeldingerSomEnLinjePaaStandardFeil) {
    clitest::Mappe m;
    std::FILE* f = std::fopen(m.sti("feil").c_str(), "w+");
    ASSERT_TRUE(f);
    cli::Konsoll sv(f);
    sv.settSammenheng("a.rdt");
    EXPECT_EQ(sv.messageBox(nullptr,
                            "Det har oppstått en feil ved skriving til fil.\nLa systemansvarlig "
                            "kontrollere datafilen!",
                            std::string("Filfeil"), plat::Icon::Error, plat::Buttons::Ok),
              plat::Answer::Ok);
    EXPECT_EQ(sv.messageBox(nullptr, "Filen eksisterer ikke! ", std::nullopt,
                            plat::Icon::Information, plat::Buttons::Ok),
              plat::Answer::Ok);
    std::fclose(f);
    EXPECT_EQ(
        clitest::lesFil(m.sti("feil")),
        "rokvan-cli: a.rdt: Det har oppstått en feil ved skriving til fil. La systemansvarlig "
        "kontrollere datafilen!\n"
        "rokvan-cli: a.rdt: Filen eksisterer ikke!\n");
    EXPECT_EQ(sv.meldinger().size(), 2u);
    EXPECT_EQ(sv.spurt(), 0);
}

TEST(Konsoll, SporsmaalBesvaresSomValgetSier) {
    cli::Konsoll sv(nullptr);
    EXPECT_EQ(sv.messageBox(nullptr, "Erstatte?", std::nullopt, plat::Icon::Warning,
                            plat::Buttons::YesNo),
              plat::Answer::No);
    sv.settSvar(plat::Answer::Yes);
    EXPECT_EQ(sv.messageBox(nullptr, "Erstatte?", std::nullopt, plat::Icon::Warning,
                            plat::Buttons::YesNo),
              plat::Answer::Yes);
    EXPECT_EQ(sv.spurt(), 2);
    // No printer unless the command hands one out: the print dialog is "cancelled".
    EXPECT_EQ(sv.printDialog(nullptr, {}), nullptr);
}

// The store on the console: a lock held beyond the wait is an outcome of its own, and nothing
// has been changed.
TEST(Konsoll, LaasIBrukGirOppUtenAaEndreNoe) {
    clitest::Mappe m;
    const std::string fil = m.kopi(clitest::eksempel(), "a.rdt");
    // Another program holds the data file's lock for the whole attempt.
    plat::LockResult annen = plat::localFiles().tryLock(fil);
    ASSERT_EQ(annen.status, plat::LockStatus::Acquired);

    cli::Konsoll sv(nullptr, std::chrono::milliseconds(50));
    struct : common::Sporsmal {
        int provd = 0, spurt = 0;
        bool provIgjen() override { return ++provd < 3; }
        bool erstatte() override { return ++spurt > 0; }
    } svar;
    auto ark = std::make_unique<common::Ark>();
    const std::string tekst = clitest::lesFil(fil);
    // The first block: up to the third separator line.
    const std::string S(30, '#');
    const std::size_t blokk2 = tekst.find(S, tekst.find(S, 1) + 1);
    ASSERT_EQ(common::lesblokk(sv, tekst.substr(0, blokk2), *ark), 1);
    common::settfelt(ark->filnavn, fil);
    ark->valgt_hode.dato[0] = '\0';
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(common::endre(sv, nullptr, *ark, common::MODUS_LAGRE, svar), common::Utfall::IBruk);
    // Each of the three attempts waited before it counted as in use.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(150));
    EXPECT_EQ(svar.provd, 3);
    EXPECT_THAT(sv.meldinger(), ::testing::IsEmpty());
    EXPECT_EQ(clitest::lesFil(fil), tekst);
    EXPECT_EQ(ark->valgt_hode.dato[0], '\0');

    // Once it is let go, the store goes through: the block is there already, and replaced.
    annen.lock.reset();
    EXPECT_EQ(common::endre(sv, nullptr, *ark, common::MODUS_LAGRE, svar),
              common::Utfall::Erstattet);
    EXPECT_EQ(svar.spurt, 1);
}

}  // namespace
