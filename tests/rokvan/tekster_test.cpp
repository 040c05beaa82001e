// What the shell builds as text: the command-line name, the series number, the ice condition;
// and the resources the forms are built from.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "resources/resources.h"
#include "rokvan/app/rokvan_app.h"

namespace {

using rokvan::filnavn_fra_kommandolinje;

TEST(Kommandolinje, NameUpToTheFirstLowerCaseExtensionElseUpperCase) {
    struct Case {
        std::string linje, ventet;
    } cases[] = {
        {"C:\\MAALING\\ELV.RDT /s", "C:\\MAALING\\ELV.RDT"},
        {"/data/elv.rdt", "/data/elv.rdt"},
        {"/data/elv.rdt -x", "/data/elv.rdt"},
        // The lower case is looked for first, wherever it stands.
        {"A.RDT B.rdt", "A.RDT B.rdt"},
        {"a.rdtrdt", "a.rdt"},
        {"a.RDT.RDT", "a.RDT"},
        // Mixed case is not an extension.
        {"elv.Rdt", ""},
        {"", ""},
        {"ingen fil", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(filnavn_fra_kommandolinje(c.linje), c.ventet) << c.linje;
}

TEST(Kommandolinje, NameTooLongForTheFileNameIsNotOffered) {
    const std::string lang(251, 'x');
    EXPECT_EQ(filnavn_fra_kommandolinje(lang + ".rdt -s"), lang + ".rdt");  // 255 characters
    EXPECT_EQ(filnavn_fra_kommandolinje(lang + "x.rdt"), "");               // 256
}

TEST(Kommandolinje, CreationEmptiesThenPresetsTheName) {
    auto t = std::make_unique<rokvan::Tilstand>();
    std::strcpy(t->filnavn, "gammel.rdt");
    rokvan::RokvanOpprettet(*t, "ny.RDT -s");
    EXPECT_STREQ(t->filnavn, "ny.RDT");
    EXPECT_EQ(t->Sjekk_OK_Fil, 0);
    rokvan::RokvanOpprettet(*t, "");
    EXPECT_STREQ(t->filnavn, "");
}

TEST(Dataserienr, PartsJoinedByPointsKeepingTheirBlanks) {
    rokvan::Serie s;
    std::strcpy(s.lest_vassdragsomraade, "  12");
    std::strcpy(s.lest_hovednummer, "  345");
    std::strcpy(s.lest_punktnummer, "  6");
    std::strcpy(s.lest_parameter, "1001");
    std::strcpy(s.lest_versjon, " 1");
    char nr[23];
    rokvan::lag_dataserienr(s, nr);
    EXPECT_STREQ(nr, "  12.  345.  6.1001. 1");
    EXPECT_EQ(std::strlen(nr), 22u);

    rokvan::Serie tom;
    rokvan::lag_dataserienr(tom, nr);
    EXPECT_STREQ(nr, "....");
}

TEST(Isforhold, OneAndTwoNamedEverythingElseFullyCovered) {
    struct Case {
        const char* kode;
        const char* tekst;
    } cases[] = {{"1", "isfritt"},    {"2", "delvis islagt"}, {"3", "helt islagt"},
                 {"", "helt islagt"}, {" ", "helt islagt"},   {"9", "helt islagt"}};
    for (const Case& c : cases) EXPECT_STREQ(rokvan::isforhold_tekst(c.kode), c.tekst) << c.kode;
}

// ---- resources ----

std::vector<int> tabstopper(const res::Template& t) {
    std::vector<int> ids;
    for (const res::Control& c : t.controls)
        if (c.style & res::TabStop) ids.push_back(c.id);
    return ids;
}

TEST(Ressurser, FormsMenuKeysAndIconAreThere) {
    const res::Bundle& b = res::rokvanBundle();
    for (const char* navn : {"Dialog_1", "Dialog_2", "Dialog_3"}) {
        const res::Template* t = b.findTemplate(navn);
        ASSERT_NE(t, nullptr) << navn;
        EXPECT_FALSE(t->controls.empty()) << navn;
        std::set<int> ids;
        for (const res::Control& c : t->controls) {
            if (c.id != -1) {
                EXPECT_TRUE(ids.insert(c.id).second) << navn << " id " << c.id;
            }
        }
    }
    ASSERT_NE(b.findMenu("MENU_1"), nullptr);
    ASSERT_NE(b.findKeyTable("Rokvan"), nullptr);
    ASSERT_NE(b.findIcon("ICON_1"), nullptr);
}

TEST(Ressurser, SelectionFormTabOrderAndNoDefaultButton) {
    const res::Template& t = *res::rokvanBundle().findTemplate("Dialog_1");
    // The key, "Ferdig" and "Avbryt", then the list of the file's measurements.
    EXPECT_EQ(tabstopper(t), (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108, 109,
                                               res::rokvan::ID_VALG_LISTE}));
    for (const res::Control& c : t.controls) EXPECT_NE(c.kind, res::ControlKind::DefPushButton);
}

TEST(Ressurser, ResultFormValueFieldsAreNoTabStops) {
    const res::Template& t = *res::rokvanBundle().findTemplate("Dialog_2");
    EXPECT_EQ(tabstopper(t), (std::vector<int>{131, 133, 132, 134, 135}));
    int felt = 0;
    for (const res::Control& c : t.controls)
        if (c.kind == res::ControlKind::Edit) {
            ++felt;
            EXPECT_EQ(c.style & res::Border, 0u) << c.id;
        }
    EXPECT_EQ(felt, 130 - 110 + 1);
}

TEST(Ressurser, VerticalListKeepsItsLinesUnsorted) {
    const res::Template& t = *res::rokvanBundle().findTemplate("Dialog_3");
    const res::Control& liste = t.controls.front();
    EXPECT_EQ(liste.id, 300);
    EXPECT_EQ(liste.kind, res::ControlKind::ListBox);
    EXPECT_EQ(liste.style & res::Sorted, 0u);
    EXPECT_NE(liste.style & res::VScroll, 0u);
}

TEST(Ressurser, KeyTableInItsMatchingOrder) {
    const res::KeyTable& k = *res::rokvanBundle().findKeyTable("Rokvan");
    ASSERT_EQ(k.keys.size(), 5u);
    EXPECT_EQ(k.keys[0].kind, res::KeyKind::Char);
    EXPECT_EQ(k.keys[0].key, 'h');
    EXPECT_EQ(k.keys[0].command, 1);
    EXPECT_EQ(k.keys[1].kind, res::KeyKind::VirtualKey);
    EXPECT_EQ(k.keys[1].key, static_cast<int>(res::VKey::F1));
    EXPECT_TRUE(k.keys[1].ctrl);
    EXPECT_EQ(k.keys[1].command, 2);
    EXPECT_EQ(k.keys[2].key, 'b');
    EXPECT_EQ(k.keys[2].command, 20);
    // The quality form's key and the rating curve's, keys the table left free.
    EXPECT_EQ(k.keys[3].kind, res::KeyKind::Char);
    EXPECT_EQ(k.keys[3].key, 'k');
    EXPECT_EQ(k.keys[3].command, 21);
    EXPECT_EQ(k.keys[4].key, 'v');
    EXPECT_EQ(k.keys[4].command, 22);
}

TEST(Ressurser, MenuCommands) {
    const res::Menu& m = *res::rokvanBundle().findMenu("MENU_1");
    std::vector<std::pair<std::string, int>> alle;
    for (const res::Popup& p : m.popups)
        for (const res::MenuItem& i : p.items) alle.emplace_back(std::string(i.text), i.command);
    const std::vector<std::pair<std::string, int>> ventet = {
        {"&Hente fil", 1},    {"", 0},           {"&Avslutte", 2},         {"&Hente dataserie", 10},
        {"&Beregninger", 20}, {"&Kvalitet", 21}, {"&Vannføringskurve", 22}};
    EXPECT_EQ(alle, ventet);
}

// The icon must be a well-formed XPM: every row as wide as declared, every pixel a known colour.
TEST(Ressurser, IconIsAWellFormedPicture) {
    const res::Icon& ikon = *res::rokvanBundle().findIcon("ICON_1");
    ASSERT_FALSE(ikon.xpm.empty());
    int w = 0, h = 0, farger = 0, cpp = 0;
    ASSERT_EQ(std::sscanf(std::string(ikon.xpm[0]).c_str(), "%d %d %d %d", &w, &h, &farger, &cpp),
              4);
    ASSERT_EQ(cpp, 1);
    ASSERT_EQ(ikon.xpm.size(), static_cast<std::size_t>(1 + farger + h));
    std::set<char> kjent;
    for (int i = 1; i <= farger; ++i) kjent.insert(ikon.xpm[static_cast<std::size_t>(i)][0]);
    for (int y = 0; y < h; ++y) {
        const std::string_view rad = ikon.xpm[static_cast<std::size_t>(1 + farger + y)];
        ASSERT_EQ(rad.size(), static_cast<std::size_t>(w)) << "row " << y;
        for (char c : rad) EXPECT_TRUE(kjent.count(c)) << "row " << y << " '" << c << "'";
    }
}

}  // namespace
