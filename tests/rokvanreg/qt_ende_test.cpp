// The registration program on real widgets offscreen.
//
// With ROKVAN_SKJERMBILDER set to a folder, a picture of every window is saved there each time
// the program waits for the user.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>
#include <QWidget>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/driver/test_platform.h"
#include "platform/qt/qt_grab.h"
#include "resources/resources.h"
#include "rokvanreg/app/rokvanreg_app.h"

namespace {

namespace fs = std::filesystem;
namespace sc = plat::script;
using namespace res::reg;

void linje(common::Ark& a, int n, const char* vertikal, const char* avst, const char* bunn,
           const char* dybde = "", const char* tid = "", const char* omdr = "") {
    common::vert& v = a.vertikal[n];
    common::settfelt(v.vertikal, vertikal);
    common::settfelt(v.avst_0_m, avst);
    common::settfelt(v.dybde_bunn, bunn);
    common::settfelt(v.dybde_maalepunkt, dybde);
    common::settfelt(v.tid, tid);
    common::settfelt(v.antall_omdr, omdr);
}

// The overview's lines are as wide as the list box can show in its fixed-pitch font: the widest
// line, a point with every column filled, is seen whole, also beside the scroll bar of a sheet
// longer than the list.
TEST(OversiktQt, TheWidestLineFitsBesideTheScrollBar) {
    auto t = std::make_unique<rokvanreg::Tilstand>();
    common::Ark& a = t->ark;
    linje(a, 1, " 1", "    0", "    0");
    int n = 2;
    for (; n <= 30; ++n) linje(a, n, " 2", "999.9", "99.99", "99.98", "999", "9999");
    linje(a, n, " 3", "999.9", "    0");
    a.maxy = static_cast<std::int16_t>(n);

    plat::qt::TestPlatform p(res::rokvanregBundle(), {sc::click(ID_OVERSIKT_TILBAKE)});
    bool sett = false;
    p.onWaiting([&](const std::string&, QWidget* vindu) {
        auto* liste = vindu->findChild<QListWidget*>();
        ASSERT_NE(liste, nullptr);
        ASSERT_EQ(liste->count(), 2 + 29 * 1 + 2);
        const QString bredeste = liste->item(1 + 1)->text();
        ASSERT_EQ(bredeste.size(), 27);
        EXPECT_TRUE(liste->verticalScrollBar()->isVisible());
        // What a line needs, with the item's own margin on each side.
        const int trenger = liste->fontMetrics().horizontalAdvance(bredeste) + 8;
        EXPECT_GE(liste->viewport()->width(), trenger);
        EXPECT_TRUE(QFontInfo(liste->font()).fixedPitch());
        sett = true;
        if (const char* mappe = std::getenv("ROKVAN_SKJERMBILDER"); mappe && *mappe) {
            fs::create_directories(mappe);
            plat::qt::saveWidgetPng(vindu, (fs::path(mappe) / "oversikt_lang.png").string());
        }
    });
    const int r = p.openForm(nullptr, "Dialog_6", [&](plat::Form& f, const plat::Event& e) {
        rokvanreg::OVERSIKT(p, *t, f, e);
    });
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(sett);
    EXPECT_EQ(p.actionsLeft(), 0u);
}

}  // namespace
