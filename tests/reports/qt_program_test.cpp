// The program on the Qt widgets with the example file: the two reports and the two plots printed
// from the result form through the real print dialog to PDF files, and pictures of both plot
// forms, left in the build tree (tests/reports/ut) to be looked at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/driver/test_platform.h"
#include "platform/qt/qt_grab.h"
#include "resources/resources.h"
#include "rokvan/app/rokvan_app.h"
#include "tests/common/hjelp.h"
#include "tests/reports/utfiler.h"

namespace {

namespace act = plat::script;
namespace fs = std::filesystem;
using testdata::er_pdf;
using testdata::ut;
using testing::ElementsAre;

struct Serie {
    const char* navn;
    const char* del[5];
    const char* dato;
    const char* start;
};

// The worked series, and the example's largest block (eleven verticals: the list report fills
// both columns).
const Serie kSerier[] = {
    {"verk", {"12", "345", "6", "1001", "2"}, "120994", "1015"},
    {"stor", {"2", "1187", "12", "1001", "2"}, "210996", "1320"},
};

TEST(QtProgram, ReportsAndPlotsFromTheResultFormToPdf) {
    for (const Serie& s : kSerier) {
        const std::string n = s.navn;
        const std::string filer[] = {ut(n + "_resultat.pdf"), ut(n + "_liste.pdf"),
                                     ut(n + "_vertikal.pdf"), ut(n + "_profil.pdf")};
        for (const std::string& f : filer) fs::remove(f);
        act::Script script = {act::menu(1),
                              act::pickFile(testhjelp::fixtur("../../examples/eksempel.rdt")),
                              act::menu(10)};
        for (int i = 0; i < 5; ++i) script.push_back(act::type(101 + i, s.del[i]));
        script.insert(script.end(),
                      {act::type(106, s.dato), act::type(107, s.start), act::click(108),
                       act::click(133), act::pickPrinter(filer[0]),  //
                       act::click(132), act::click(302), act::pickPrinter(filer[1]),
                       act::click(301),  //
                       act::click(134), act::click(402), act::pickPrinter(filer[2]),
                       act::click(401),  //
                       act::click(135), act::click(502), act::pickPrinter(filer[3]),
                       act::click(501),  //
                       act::click(131), act::menu(2)});
        plat::qt::TestPlatform sv(res::rokvanBundle(), script);
        std::vector<std::string> bilder;
        sv.onWaiting([&](const std::string& hva, QWidget* w) {
            if (!w || hva.find("form") == std::string::npos) return;
            const std::string tittel = w->windowTitle().toStdString();
            for (const char* f : {"Plott av hastighetsprofiler", "Hastighetareal- og dybdeprofil",
                                  "Vertikalinformasjon", "Resultat av rokvanmålinger"}) {
                if (tittel != f || std::find(bilder.begin(), bilder.end(), tittel) != bilder.end())
                    continue;
                bilder.push_back(tittel);
                const std::string stamme = n + "_skjema" + std::to_string(bilder.size());
                plat::qt::saveWidgetPng(w, ut(stamme + ".png"));
                if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
                    plat::qt::saveScreenPng(ut(stamme + "_skjerm.png"));
            }
        });
        auto t = std::make_unique<rokvan::Tilstand>();
        EXPECT_EQ(rokvan::kjor_rokvan(sv, *t, ""), 0) << n;
        EXPECT_TRUE(sv.unplayed().empty()) << n;
        const auto& log = sv.observations().log;
        EXPECT_EQ(std::count(log.begin(), log.end(), "print start tja"), 4) << n;
        EXPECT_EQ(
            std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.rfind("print end tja", 0) == 0; }),
            4)
            << n;
        for (const std::string& f : filer) {
            EXPECT_TRUE(er_pdf(f)) << f;
            // Laid out on the printable area: no word nearer an edge than the least margin.
            EXPECT_THAT(testdata::tekst_naer_kanten(f, 5.0), testing::IsEmpty()) << f;
        }
        EXPECT_EQ(bilder.size(), 4u) << n;
    }
}

}  // namespace
