// The key form on its own, played from scripts: Enter field by field, "Ferdig" with its full
// check, "Avbryt" and the close box.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/rokvanreg/reg_hjelp.h"

namespace {

using namespace reghjelp;
using namespace res::reg;
using testing::ElementsAre;

constexpr const char* UGYLDIG = "Ugyldig tegn eller ulovlig verdi inntastet";

std::vector<std::string> nokkel(const common::valgh& v) {
    return {v.vassdragsomraade, v.hovednummer, v.punktnummer, v.parameter,
            v.versjon,          v.dato,        v.start_kl};
}

// A key chosen before, for an edit: the form must leave it alone unless a new one is chosen.
common::valgh tidligere() {
    common::valgh v{};
    common::settfelt(v.vassdragsomraade, "   7");
    common::settfelt(v.hovednummer, "    8");
    common::settfelt(v.punktnummer, "  9");
    common::settfelt(v.parameter, "  10");
    common::settfelt(v.versjon, "11");
    common::settfelt(v.dato, "020995");
    common::settfelt(v.start_kl, "1000");
    return v;
}

TEST(Nokkelskjema, FerdigWithAValidKeyChoosesIt) {
    Kjoring k;
    k.t->ark.valgt_hode = tidligere();
    EXPECT_EQ(
        kjor_skjema(k, "Dialog_3", skriv_nokkel(EKSEMPEL) + sc::Script{sc::click(ID_VALG_FERDIG)}),
        1);
    EXPECT_THAT(nokkel(k.t->ark.valgt_hode),
                ElementsAre("  12", "  345", "  6", "1001", " 1", "150695", "0930"));
    EXPECT_EQ(k.felt("Dialog_3", ID_VALG_VASSDRAGSOMRAADE), "  12");
    EXPECT_THAT(k.logg(), ElementsAre("open Dialog_3", "end Dialog_3 = 1"));
}

TEST(Nokkelskjema, FerdigStopsAtTheFirstBadFieldWithTheGeneralMessage) {
    struct Tilfelle {
        int id;
        std::string tekst;
    };
    for (const Tilfelle& c :
         {Tilfelle{ID_VALG_VASSDRAGSOMRAADE, ""}, Tilfelle{ID_VALG_VERSJON, "100"},
          Tilfelle{ID_VALG_DATO, "011395"}, Tilfelle{ID_VALG_START_KL, "0960"}}) {
        SCOPED_TRACE(c.id);
        Nokkel n = EKSEMPEL;
        if (c.id <= ID_VALG_VERSJON) n.del[c.id - ID_VALG_VASSDRAGSOMRAADE] = c.tekst;
        if (c.id == ID_VALG_DATO) n.dato = c.tekst;
        if (c.id == ID_VALG_START_KL) n.start = c.tekst;
        Kjoring k;
        kjor_skjema(k, "Dialog_3", skriv_nokkel(n) + sc::Script{sc::click(ID_VALG_FERDIG)}, true);
        ASSERT_EQ(k.obs().messages.size(), 1u);
        EXPECT_EQ(k.obs().messages[0].text, UGYLDIG);
        EXPECT_EQ(k.obs().messages[0].icon, plat::Icon::Error);
        EXPECT_EQ(k.obs().messages[0].caption, std::nullopt);
        EXPECT_EQ(k.siste("Dialog_3").focus, c.id);
        EXPECT_FALSE(k.siste("Dialog_3").ended);
    }
}

TEST(Nokkelskjema, WithoutAChoiceTheKeyIsAsItWas) {
    // Also after a "Ferdig" that copied the fields before the refused date.
    Nokkel halv = EKSEMPEL;
    halv.dato = "331295";
    for (const sc::Script& i_skjemaet :
         {sc::Script{}, sc::Script{sc::click(ID_VALG_FERDIG)},
          skriv_nokkel(halv) + sc::Script{sc::click(ID_VALG_FERDIG)}}) {
        for (const sc::Action& avslutning : {sc::click(ID_VALG_AVBRYT), sc::closeBox()}) {
            SCOPED_TRACE(std::to_string(i_skjemaet.size()) + " actions, then " +
                         sc::describe(avslutning));
            Kjoring k;
            k.t->ark.valgt_hode = tidligere();
            EXPECT_EQ(kjor_skjema(k, "Dialog_3", i_skjemaet + sc::Script{avslutning}), 0);
            EXPECT_EQ(nokkel(k.t->ark.valgt_hode), nokkel(tidligere()));
            EXPECT_EQ(k.logg().back(), "end Dialog_3 = 0");
        }
    }
}

TEST(Nokkelskjema, EnterChecksTheFieldItIsPressedIn) {
    struct Tilfelle {
        int id;
        std::string tekst, vist;
        std::optional<std::string> melding;
        int fokus;
    };
    const Tilfelle tilfeller[] = {
        {ID_VALG_VASSDRAGSOMRAADE, "12", "  12", std::nullopt, ID_VALG_HOVEDNUMMER},
        {ID_VALG_VASSDRAGSOMRAADE, "", "", UGYLDIG, ID_VALG_VASSDRAGSOMRAADE},
        {ID_VALG_HOVEDNUMMER, "100000", "100000", UGYLDIG, ID_VALG_HOVEDNUMMER},
        {ID_VALG_VERSJON, "1", " 1", std::nullopt, ID_VALG_DATO},
        {ID_VALG_DATO, "320195", "320195", std::nullopt, ID_VALG_START_KL},
        {ID_VALG_DATO, "1295", "1295", "Ugyldig tegn eller ulovlig dato inntastet", ID_VALG_DATO},
        {ID_VALG_START_KL, "2359", "2359", std::nullopt, ID_VALG_FERDIG},
        {ID_VALG_START_KL, "2400", "2400", "Ugyldig tegn eller ulovlig klokkeslett inntastet",
         ID_VALG_START_KL},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(std::to_string(c.id) + " \"" + c.tekst + "\"");
        Kjoring k;
        kjor_skjema(k, "Dialog_3", {sc::type(c.id, c.tekst), sc::enter()}, true);
        EXPECT_EQ(k.felt("Dialog_3", c.id), c.vist);
        EXPECT_EQ(k.siste("Dialog_3").focus, c.fokus);
        ASSERT_EQ(k.obs().messages.size(), c.melding ? 1u : 0u);
        if (c.melding) {
            EXPECT_EQ(k.obs().messages[0].text, *c.melding);
            EXPECT_EQ(k.obs().messages[0].icon, plat::Icon::Error);
            EXPECT_EQ(k.obs().messages[0].caption, std::nullopt);
        }
        // Enter checks and shows; only "Ferdig" chooses.
        EXPECT_STREQ(k.t->ark.valgt_hode.vassdragsomraade, "");
    }
}

}  // namespace
