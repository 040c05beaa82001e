// The quality form on real widgets: every figure and finding whole, nothing drawn over anything
// else, the keyboard, and the quality page printed through the real print dialog to a PDF file
// that keeps its margins. Pictures of the form and the page are left in the build tree
// (tests/reports/ut) to be looked at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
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

namespace sc = plat::script;
namespace fs = std::filesystem;

struct Nokkel {
    const char* navn;
    std::vector<std::string> deler;  // the five parts, date and start
};

// The example's first block (no IVE: too few verticals) and its largest (both methods).
const Nokkel kForste{"forste", {"12", "345", "6", "1001", "1", "150695", "0930"}};
const Nokkel kStor{"stor", {"2", "1187", "12", "1001", "2", "210996", "1320"}};

sc::Script hentSerie(const std::string& fil, const Nokkel& n) {
    sc::Script s{sc::menu(1), sc::pickFile(fil), sc::menu(10)};
    for (std::size_t i = 0; i < n.deler.size(); ++i)
        s.push_back(sc::type(101 + static_cast<int>(i), n.deler[i]));
    s.push_back(sc::click(108));  // the result form opens by itself
    s.push_back(sc::click(131));
    return s;
}

// Where a control shows its text: a line edit's text, a label's text at its alignment, a button
// or list as a whole. Empty for a control with nothing to show.
QRect vist(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text().isEmpty()) return {};
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        opt.lineWidth =
            e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        QRect r = e->style()
                      ->subElementRect(QStyle::SE_LineEditContents, &opt, e)
                      .marginsRemoved(e->textMargins())
                      .adjusted(2, 0, -2, 0);
        const int tekst = e->fontMetrics().horizontalAdvance(e->text());
        if (e->alignment() & Qt::AlignRight)
            r.setLeft(r.right() + 1 - tekst);
        else
            r.setWidth(tekst);
        r.setTop(r.center().y() - e->fontMetrics().height() / 2);
        r.setHeight(e->fontMetrics().height());
        return r.translated(e->pos());
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty()) return {};
        const int tekst = l->fontMetrics().horizontalAdvance(l->text());
        const int x = l->alignment() & Qt::AlignRight     ? l->width() - tekst
                      : l->alignment() & Qt::AlignHCenter ? (l->width() - tekst) / 2
                                                          : 0;
        return QRect(l->x() + x, l->y(), tekst, l->fontMetrics().height());
    }
    return w->geometry();
}

// What is wrong with the form as the user sees it: a figure or a finding cut off, or two things
// drawn over each other.
std::vector<std::string> feilIBildet(QWidget* skjema) {
    std::vector<std::string> feil;
    std::vector<std::pair<QWidget*, QRect>> deler;
    for (QWidget* w : skjema->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible()) continue;
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QLabel*>(w) &&
            !qobject_cast<QPushButton*>(w) && !qobject_cast<QListWidget*>(w))
            continue;
        const QRect r = vist(w);
        if (r.isEmpty()) continue;
        const std::string navn =
            w->objectName().toStdString() + " \"" +
            (qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w)->text().toStdString()
             : qobject_cast<QLabel*>(w)  ? qobject_cast<QLabel*>(w)->text().toStdString()
                                         : std::string()) +
            "\"";
        if (!w->geometry().contains(r))
            feil.push_back(navn + " cut: needs " + std::to_string(r.width()) + " px, has " +
                           std::to_string(w->width()));
        if (!skjema->rect().contains(w->geometry())) feil.push_back(navn + " outside the form");
        for (const auto& [annen, ar] : deler)
            if (ar.intersects(r))
                feil.push_back(navn + " over " + annen->objectName().toStdString());
        deler.emplace_back(w, r);
    }
    if (auto* liste = skjema->findChild<QListWidget*>(QStringLiteral("c660"))) {
        for (int i = 0; i < liste->count(); ++i) {
            const QString l = liste->item(i)->text();
            if (liste->fontMetrics().horizontalAdvance(l) > liste->viewport()->width() - 4)
                feil.push_back("finding cut: " + l.toStdString());
        }
    }
    return feil;
}

TEST(QtKvalitet, EveryFigureAndFindingWholeNothingOverlapsAndThePageKeepsItsMargins) {
    const std::string fil = testhjelp::fixtur("../../examples/eksempel.rdt");
    for (const Nokkel& n : {kForste, kStor}) {
        SCOPED_TRACE(n.navn);
        const std::string pdf = testdata::ut(std::string("kvalitet_") + n.navn + ".pdf");
        fs::remove(pdf);
        const sc::Script s =
            hentSerie(fil, n) + sc::Script{sc::menu(res::rokvan::KMD_KVALITET), sc::click(661),
                                           sc::pickPrinter(pdf), sc::click(662), sc::closeMain()};
        plat::qt::TestPlatform p(res::rokvanBundle(), s);
        std::vector<std::string> feil;
        int sett = 0;
        p.onWaiting([&](const std::string& hva, QWidget* w) {
            if (!w || hva.find("form") == std::string::npos ||
                w->windowTitle() != QStringLiteral("Målingens kvalitet") || sett++ > 0)
                return;
            feil = feilIBildet(w);
            plat::qt::saveWidgetPng(w, testdata::ut(std::string("kvalitet_") + n.navn + ".png"));
        });
        auto t = std::make_unique<rokvan::Tilstand>();
        EXPECT_EQ(rokvan::kjor_rokvan(p, *t, ""), 0);
        EXPECT_EQ(p.actionsLeft(), 0u);
        EXPECT_EQ(sett, 2);  // before printing, and after
        EXPECT_THAT(feil, testing::IsEmpty());
        EXPECT_TRUE(p.observations().messages.empty());
        ASSERT_TRUE(testdata::er_pdf(pdf));
        EXPECT_THAT(testdata::tekst_naer_kanten(pdf, 5.0), testing::IsEmpty());
    }
}

// By keyboard alone: "k" opens the form with the focus on "Tilbake", where Enter closes it.
TEST(QtKvalitet, TheKeyOpensItAndEnterOnTheFocusedTilbakeClosesIt) {
    const std::string fil = testhjelp::fixtur("../../examples/eksempel.rdt");
    const sc::Script s = hentSerie(fil, kStor) + sc::Script{sc::key('k'), sc::enter(), sc::key('k'),
                                                            sc::closeBox(), sc::closeMain()};
    plat::qt::TestPlatform p(res::rokvanBundle(), s);
    int fokus = -1;
    p.onWaiting([&](const std::string& hva, QWidget* w) {
        if (w && hva.find("form") != std::string::npos &&
            w->windowTitle() == QStringLiteral("Målingens kvalitet") && fokus < 0 &&
            w->focusWidget())
            fokus = w->focusWidget()->property("platId").toInt();
    });
    auto t = std::make_unique<rokvan::Tilstand>();
    EXPECT_EQ(rokvan::kjor_rokvan(p, *t, ""), 0);
    EXPECT_EQ(p.actionsLeft(), 0u);
    EXPECT_EQ(fokus, res::rokvan::ID_KV_TILBAKE);
    const auto& log = p.observations().log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "end Dialog_6 = 1"), 2);
}

}  // namespace
