// The computation program from end to end on real widgets: choose a file, type a key, "Ferdig",
// the result form with its figures, "Vertikalinfo" with its list. The same script runs on the
// scripted platform too, and both must show the same.
//
// With ROKVAN_SKJERMBILDER set to a folder, a picture of every window is saved there each time
// the program waits for the user.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/driver/test_platform.h"
#include "platform/scripted/scripted.h"
#include "resources/resources.h"
#include "rokvan/app/rokvan_app.h"
#include "tests/common/hjelp.h"
#include "tests/common/skjermbilder.h"

namespace {

namespace sc = plat::script;

// Fresh copies of the example file and of the worked series, in folders of their own.
std::string eksempelfil() {
    return testhjelp::fixtur("../../examples/eksempel.rdt");
}
std::string verkfil() {
    return testhjelp::fixtur("../rokvan/data/verk.rdt");
}

sc::Script hent(const std::string& fil, const std::vector<std::string>& nokkel,
                const sc::Script& i_listen = {}) {
    sc::Script s{sc::menu(1), sc::pickFile(fil), sc::menu(10)};
    for (std::size_t i = 0; i < nokkel.size(); ++i)
        s.push_back(sc::type(101 + static_cast<int>(i), nokkel[i]));
    s.push_back(sc::click(108));  // the result form opens by itself
    s.push_back(sc::click(132));  // "Vertikalinfo"
    s.insert(s.end(), i_listen.begin(), i_listen.end());
    s.push_back(sc::click(301));
    s.push_back(sc::click(131));
    s.push_back(sc::closeMain());
    return s;
}

struct Resultat {
    sc::Observations obs;
    std::vector<std::string> felter;  // 110 .. 130 of the result form
    std::vector<std::string> liste;   // the vertical list's lines
    std::size_t igjen = 0;
    int kode = -1;
    std::vector<plat::OpenFileRequest> valg;  // the file chooser's requests
};

Resultat paa_qt(const sc::Script& s, const std::string& navn,
                const std::string& kommandolinje = "") {
    Resultat r;
    plat::qt::TestPlatform p(res::rokvanBundle(), s);
    testhjelp::skjermbilder(p, navn);
    auto t = std::make_unique<rokvan::Tilstand>();
    r.kode = rokvan::kjor_rokvan(p, *t, kommandolinje);
    r.obs = p.observations();
    r.igjen = p.actionsLeft();
    r.valg = p.fileRequests();
    for (int id = 110; id <= 130; ++id) {
        const auto c = p.control("Dialog_2", id);
        r.felter.push_back(c ? c->text : "<missing>");
    }
    if (const auto c = p.control("Dialog_3", 300)) r.liste = c->lines;
    return r;
}

Resultat skriptet(const sc::Script& s, const std::string& kommandolinje) {
    Resultat r;
    plat::scripted::Platform p(res::rokvanBundle(), s);
    auto t = std::make_unique<rokvan::Tilstand>();
    r.kode = rokvan::kjor_rokvan(p, *t, kommandolinje);
    r.obs = p.observations();
    r.igjen = p.actionsLeft();
    for (int id = 110; id <= 130; ++id) {
        const auto* f = p.lastForm("Dialog_2");
        const auto* c = f ? f->control(id) : nullptr;
        r.felter.push_back(c ? c->text : "<missing>");
    }
    if (const auto* f = p.lastForm("Dialog_3")) r.liste = f->control(300)->lines;
    return r;
}

// Started as run.sh starts it, with the example file on the command line: the chooser offers it.
TEST(PaaQt, ExampleFileFromStartToTheList) {
    const std::string fil = eksempelfil();
    const sc::Script s = hent(fil, {"12", "345", "6", "1001", "1", "150695", "0930"});
    const Resultat qt = paa_qt(s, "eksempel", fil);
    ASSERT_EQ(qt.valg.size(), 1u);
    EXPECT_EQ(qt.valg[0].startName, fil);
    EXPECT_EQ(qt.valg[0].title, "Velg filnavn");
    EXPECT_EQ(qt.igjen, 0u);
    EXPECT_EQ(qt.kode, 0);
    EXPECT_TRUE(qt.obs.messages.empty());
    EXPECT_EQ(qt.felter[110 - 110], "  12.  345.  6.1001. 1");
    EXPECT_EQ(qt.felter[117 - 110], "  3.37");
    EXPECT_EQ(qt.felter[118 - 110], "   4.80");
    EXPECT_EQ(qt.felter[130 - 110], "   5.37");
    ASSERT_FALSE(qt.liste.empty());
    EXPECT_EQ(qt.liste.front(), "Vertikal nr. 1");
    // The edges, then verticals of two and of three measuring lines.
    EXPECT_EQ(qt.liste.size(), 9u + 11u + 12u + 9u);

    // What the user saw is what the scripted platform shows for the same script.
    const Resultat ref = skriptet(s, fil);
    EXPECT_EQ(qt.obs.log, ref.obs.log);
    EXPECT_EQ(qt.felter, ref.felter);
    EXPECT_EQ(qt.liste, ref.liste);
}

// The keyboard alone: each key part typed into the field that has the focus with Enter after it,
// which brings the focus to "Ferdig"; Enter there presses it and the result form opens. There
// Enter presses "Vertikalinfo" (the focus is on it), in the list "Tilbake", and, once the focus
// is moved there, the result form's own "Tilbake".
TEST(PaaQt, TheKeyTypedWithEnterAfterEachFieldAndEnterOnTheButtons) {
    const std::string fil = verkfil();
    sc::Script s{sc::menu(1), sc::pickFile(fil), sc::menu(10)};
    for (const char* del : {"12", "345", "6", "1001", "1", "010995", "0930"}) {
        s.push_back(sc::type(0, del));
        s.push_back(sc::enter());
    }
    s.insert(s.end(), {sc::enter(),                  // "Ferdig"
                       sc::enter(),                  // "Vertikalinfo"
                       sc::enter(),                  // the list's "Tilbake"
                       sc::focus(131), sc::enter(),  // the result form's "Tilbake"
                       sc::closeMain()});
    const Resultat qt = paa_qt(s, "tastatur");
    EXPECT_EQ(qt.igjen, 0u);
    EXPECT_EQ(qt.kode, 0);
    EXPECT_TRUE(qt.obs.messages.empty());
    EXPECT_EQ(qt.obs.log, (std::vector<std::string>{
                              "file chooser Velg filnavn [] -> pick " + fil, "open Dialog_1",
                              "end Dialog_1 = 1", "open Dialog_2", "open Dialog_3",
                              "end Dialog_3 = 1", "end Dialog_2 = 1", "quit 0"}));
    EXPECT_EQ(qt.felter[0], "  12.  345.  6.1001. 1");
    EXPECT_EQ(qt.felter[115 - 110], "  2.578");
    EXPECT_EQ(qt.liste.size(), 9u + 12u + 11u + 9u);

    const Resultat ref = skriptet(s, "");
    EXPECT_EQ(qt.obs.log, ref.obs.log);
    EXPECT_EQ(qt.felter, ref.felter);
    EXPECT_EQ(qt.liste, ref.liste);
}

TEST(PaaQt, WorkedSeriesFigures) {
    // The list made larger on the way: it still closes with "Tilbake".
    const sc::Script s =
        hent(verkfil(), {"12", "345", "6", "1001", "1", "010995", "0930"}, {sc::resize(700, 500)});
    const Resultat qt = paa_qt(s, "verk");
    EXPECT_EQ(qt.igjen, 0u);
    const std::vector<std::string> ventet = {"  12.  345.  6.1001. 1",
                                             "010995",
                                             "0930",
                                             "1045",
                                             "123.45",
                                             "  2.578",
                                             " 0.433",
                                             "  5.96",
                                             "   5.50",
                                             "isfritt",
                                             "  8",
                                             "0.500",
                                             "0.000",
                                             "0.000",
                                             "0.260",
                                             "0.015",
                                             "0.600",
                                             " 0.600",
                                             "   0.40",
                                             "   2.00",
                                             "   6.97"};
    EXPECT_EQ(qt.felter, ventet);
    EXPECT_EQ(qt.liste.size(), 9u + 12u + 11u + 9u);
}

}  // namespace
