// The rating-curve form on real widgets: maximised with the curve drawn beside the list of the
// station's measurements, every line of the list whole, the keyboard, and the curve and the list
// printed through the real print dialog to a PDF file that keeps its margins. Pictures of the
// form and the pages are left in the build tree (tests/reports/ut).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QListWidget>
#include <QScreen>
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
#include "tests/rokvan/stasjonsdata.h"

namespace {

namespace sc = plat::script;
namespace fs = std::filesystem;

sc::Script hentSerie(const std::string& fil, const std::vector<std::string>& nokkel) {
    sc::Script s{sc::menu(1), sc::pickFile(fil), sc::menu(10)};
    for (std::size_t i = 0; i < nokkel.size(); ++i)
        s.push_back(sc::type(101 + static_cast<int>(i), nokkel[i]));
    s.push_back(sc::click(108));
    s.push_back(sc::click(131));
    return s;
}

TEST(QtKurve, MaximisedTheListWholeBesideTheCurveAndThePagesKeepTheirMargins) {
    testhjelp::Mappe m;
    const auto blokker = stasjonsdata::mange();
    const std::string fil = stasjonsdata::skriv(m, "stasjon.rdt", blokker);
    const std::string pdf = testdata::ut("kurve.pdf");
    fs::remove(pdf);
    const sc::Script s = hentSerie(fil, stasjonsdata::nokkel(blokker[5])) +
                         sc::Script{sc::menu(res::rokvan::KMD_VANNFOERINGSKURVE), sc::click(702),
                                    sc::pickPrinter(pdf), sc::click(701), sc::closeMain()};
    plat::qt::TestPlatform p(res::rokvanBundle(), s);
    std::vector<std::string> feil;
    int sett = 0;
    QRect skjerm, vindu;
    p.onWaiting([&](const std::string& hva, QWidget* w) {
        if (!w || hva.find("form") == std::string::npos ||
            w->windowTitle() != QStringLiteral("Vannføringskurve") || sett++ > 0)
            return;
        skjerm = w->screen()->availableGeometry();
        vindu = w->frameGeometry();
        auto* liste = w->findChild<QListWidget*>(QStringLiteral("c703"));
        if (!liste) {
            feil.push_back("no list");
            return;
        }
        for (int i = 0; i < liste->count(); ++i) {
            const QString l = liste->item(i)->text();
            if (liste->fontMetrics().horizontalAdvance(l) > liste->viewport()->width() - 4)
                feil.push_back("line cut: " + l.toStdString());
        }
        if (!w->rect().contains(liste->geometry())) feil.push_back("list outside the form");
        plat::qt::saveWidgetPng(w, testdata::ut("kurve.png"));
    });
    auto t = std::make_unique<rokvan::Tilstand>();
    EXPECT_EQ(rokvan::kjor_rokvan(p, *t, ""), 0);
    EXPECT_EQ(p.actionsLeft(), 0u);
    EXPECT_EQ(sett, 2);
    EXPECT_THAT(feil, testing::IsEmpty());
    EXPECT_TRUE(p.observations().messages.empty());
    EXPECT_TRUE(skjerm.contains(vindu)) << "maximised within the work area";
    EXPECT_GE(vindu.width() * 10, skjerm.width() * 9);
    ASSERT_TRUE(testdata::er_pdf(pdf));
    EXPECT_THAT(testdata::tekst_naer_kanten(pdf, 5.0), testing::IsEmpty());
}

// By keyboard alone: "v" opens it with the focus on "Tilbake", where Enter closes it.
TEST(QtKurve, TheKeyOpensItAndEnterOnTheFocusedTilbakeClosesIt) {
    testhjelp::Mappe m;
    const auto blokker = stasjonsdata::mange();
    const std::string fil = stasjonsdata::skriv(m, "stasjon.rdt", blokker);
    const sc::Script s = hentSerie(fil, stasjonsdata::nokkel(blokker[5])) +
                         sc::Script{sc::key('v'), sc::enter(), sc::closeMain()};
    plat::qt::TestPlatform p(res::rokvanBundle(), s);
    int fokus = -1;
    p.onWaiting([&](const std::string& hva, QWidget* w) {
        if (w && hva.find("form") != std::string::npos &&
            w->windowTitle() == QStringLiteral("Vannføringskurve") && fokus < 0 && w->focusWidget())
            fokus = w->focusWidget()->property("platId").toInt();
    });
    auto t = std::make_unique<rokvan::Tilstand>();
    EXPECT_EQ(rokvan::kjor_rokvan(p, *t, ""), 0);
    EXPECT_EQ(p.actionsLeft(), 0u);
    EXPECT_EQ(fokus, res::rokvan::ID_KK_TILBAKE);
    const auto& log = p.observations().log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "end Dialog_7 = 1"), 1);
}

}  // namespace
