// What only real widgets have: forms laid out from their templates, the keyboard, window
// decorations, the main window's looks, drawing, printing, and pictures of the forms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/qt/driver/test_platform.h"
#include "platform/qt/qt_drawing.h"
#include "platform/qt/qt_grab.h"
#include "platform/qt/qt_internal.h"
#include "resources/demo/demo.h"
#include "resources/resources.h"
#include "tests/common/fastbredde.h"
#include "tests/qt/demo.h"

namespace {

namespace act = plat::script;
namespace fs = std::filesystem;
using plat::Event;
using plat::EventKind;
using plat::Form;
using testing::ElementsAre;
using namespace res::demo;

// The pictures and PDF files that tests leave behind go here, under the build folder. The folder
// is made on each call, and create_directories is content with one that is there already, so a
// test can run alone or after others.
fs::path pictures() {
    const fs::path dir = fs::path(ROKVAN_BINARY_DIR) / "qt-pictures";
    fs::create_directories(dir);
    return dir;
}

// Controls are found by object name, "c" and the template id: field 101 is the widget "c101". The
// search goes down the whole widget tree and gives null when no such child exists. A qobject_cast
// on the result also gives null for a widget of another class, so one null check after the cast
// covers both a missing control and one of the wrong kind.
QWidget* child(Form& f, int id) {
    return plat::qt::widgetOf(f)->findChild<QWidget*>(QStringLiteral("c%1").arg(id));
}

// Enter as a form is told of it: its default command, or a press of the push button that has
// the focus.
bool enterEvent(const Event& e) {
    // Which of the two events arrives depends on the focus at that moment, so tests that move the
    // focus must accept both. Any Clicked counts here, from whichever control and however caused,
    // so a handler whose script also clicks a button has to look at the event itself.
    return e.kind == EventKind::Default ||
           (e.kind == EventKind::Command && e.notify == plat::Notify::Clicked);
}

// Opens a form on real widgets and runs check while it waits for the user; Enter ends it.
void whileOpen(const char* form, const std::function<void(Form&)>& check) {
    // The script holds a single Enter, so check runs while the widgets are alive, and they must
    // not be kept for later. An ASSERT that fails inside check returns from check alone; end(1)
    // still follows and the form does not stay open waiting for more input.
    plat::qt::TestPlatform sv(bundle(), {act::enter()});
    sv.openForm(nullptr, form, [&](Form& f, const Event& e) {
        if (enterEvent(e)) {
            check(f);
            f.end(1);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Forms from templates

TEST(QtForms, ControlsArePlacedInDialogUnitsOfTheTemplateFont) {
    struct Case {
        int id;
        int x, y, w, h;  // dialog units, as in the template
    };
    const Case cases[] = {
        {Name, 40, 4, 60, 12},   {Number, 40, 19, 30, 12}, {ReadOnlyField, 80, 19, 20, 12},
        {List, 130, 5, 60, 80},  {Scroll, 82, 44, 8, 45},  {Ok, 10, 130, 40, 14},
        {Sub, 110, 130, 40, 14},
    };
    whileOpen("Demo_1", [&](Form& f) {
        // The expected places are worked out from the font the form really got, since the
        // machine's fonts decide its size. A horizontal unit is a quarter of the mean letter
        // width, rounded to whole pixels before the division; a vertical one is an eighth of the
        // line height. If the 52 letters take 364 px the mean is 7 and a unit 1.75 px, so the
        // field at x 40 with width 60 stands at 70 and is 105 px wide.
        const QFontMetrics fm(plat::qt::widgetOf(f)->font());
        const double across =
            std::round(fm.horizontalAdvance(
                           QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                       52.0) /
            4.0;
        const double down = fm.height() / 8.0;
        // Position and size are rounded separately, with halves going away from zero, so a right
        // edge is the sum of two rounded numbers and not a rounded x + w. At 1.75 px a unit, x 10
        // gives 17.5 and so 18, and width 40 gives 70: the button ends at 88, where rounding the
        // sum, 87.5, happens to agree.
        auto px = [](double du, double unit) { return static_cast<int>(std::lround(du * unit)); };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            const QRect g = child(f, c.id)->geometry();
            EXPECT_EQ(g, QRect(px(c.x, across), px(c.y, down), px(c.w, across), px(c.h, down)));
            // dialogUnitsToPixels changes its arguments in place, so copies are passed. Its answer
            // must be the pixel the layout used, or a program that places things by it would miss
            // the controls by a pixel.
            int x = c.x, y = c.y;
            f.dialogUnitsToPixels(x, y);
            EXPECT_EQ(QPoint(x, y), g.topLeft());
        }
        // The template's 200 by 150 units are the inside of the form; title bar and window frame
        // come on top and must not be counted in innerSize.
        EXPECT_EQ(f.innerSize().width, px(200, across));
        EXPECT_EQ(f.innerSize().height, px(150, down));
        // The closed drop-down list keeps its own height; the template's height is for the list.
        auto* combo = static_cast<QComboBox*>(child(f, Combo));
        EXPECT_EQ(combo->height(), combo->sizeHint().height());
        EXPECT_EQ(combo->width(), px(70, across));
        // The template height that the closed box does not use has to show up in the open list, as
        // room for two rows or more.
        EXPECT_GE(combo->maxVisibleItems(), 2);
    });
}

TEST(QtForms, TemplateFontsDrawInColumnsOrAreAPlainSansFont) {
    struct Case {
        const char* form;
        bool columns;
    };
    // Demo_1 must come out in a proportional face and the two others in one where the characters
    // share a width. An empty text from ulikeBredder is what passes for columns; otherwise the
    // text it returns is shown in the failure message.
    for (const Case& c : {Case{"Demo_1", false}, Case{"Demo_2", true}, Case{"Demo_3", true}}) {
        SCOPED_TRACE(c.form);
        whileOpen(c.form, [&](Form& f) {
            const QFont font = plat::qt::widgetOf(f)->font();
            if (c.columns)
                EXPECT_EQ(testhjelp::ulikeBredder(font), "");
            else
                EXPECT_TRUE(testhjelp::proporsjonal(font));
        });
    }
}

// Whatever a template names, and whatever it resolves to on this machine, its text lines up in
// columns: a proportional face by that name gives way to one that draws every character alike,
// and a face that already does so is kept, drawing as the name alone would.
TEST(QtForms, ATemplateFontDrawsInColumnsWhateverItsNameResolvesTo) {
    // The sample mixes runs of spaces, digits, punctuation and the Norwegian capitals, because two
    // faces can agree on plain letters and still differ in one of these.
    const QString sample = QString::fromUtf8("Vertikal nr. 12  Dybde til bunn:   1.62 m  ÆØÅ");
    for (const char* name : {"Courier", "LetterGothic", "DejaVu Sans", "Liberation Sans",
                             "Nimbus Sans", "No Such Family"}) {
        SCOPED_TRACE(name);
        for (int points : {8, 10, 12}) {
            const QFont font = plat::qt::templateFont(name, points);
            EXPECT_EQ(testhjelp::ulikeBredder(font), "") << points << " points";
            // Points become pixels at 96 to the inch, whatever the screen says of itself, and are
            // rounded: 8 points give 10.67 and so 11 px, 10 give 13.33 and so 13, 12 give 16
            // exactly.
            EXPECT_EQ(font.pixelSize(), std::lround(points * 96 / 72.0));

            // This is the face the name alone would bring, at the same pixel size, to compare
            // with. If it is not of one width, templateFont was right to choose another face and
            // there is nothing to compare, so the loop goes on; otherwise advance and height must
            // both be the same.
            QFont asked(QString::fromLatin1(name));
            asked.setStyleHint(QFont::TypeWriter);
            asked.setPixelSize(font.pixelSize());
            if (!testhjelp::ulikeBredder(asked).empty()) continue;
            const QFontMetricsF got(font), own(asked);
            EXPECT_DOUBLE_EQ(got.horizontalAdvance(sample), own.horizontalAdvance(sample))
                << points << " points";
            EXPECT_DOUBLE_EQ(got.height(), own.height()) << points << " points";
        }
    }
}

TEST(QtForms, EachControlKindIsTheWidgetItsStyleAsksFor) {
    whileOpen("Demo_1", [](Form& f) {
        auto* name = qobject_cast<QLineEdit*>(child(f, Name));
        auto* number = qobject_cast<QLineEdit*>(child(f, Number));
        auto* readOnly = qobject_cast<QLineEdit*>(child(f, ReadOnlyField));
        auto* disabled = qobject_cast<QLineEdit*>(child(f, DisabledField));
        // The casts give null for a missing control and for one of another class. Stopping here
        // keeps the lines below from following a null pointer.
        ASSERT_TRUE(name && number && readOnly && disabled);
        EXPECT_TRUE(name->hasFrame());
        EXPECT_FALSE(readOnly->hasFrame());  // no border style
        EXPECT_TRUE(number->alignment() & Qt::AlignRight);
        EXPECT_TRUE(name->alignment() & Qt::AlignLeft);
        EXPECT_TRUE(readOnly->isReadOnly());
        EXPECT_FALSE(disabled->isEnabled());

        auto* list = qobject_cast<QListWidget*>(child(f, List));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // The program fills its lists in an order of its own, for instance a heading line followed
        // by figures, and a sorting list would shuffle the rows and shift their indexes.
        EXPECT_FALSE(list->isSortingEnabled());
        EXPECT_NE(list->frameShape(), QFrame::NoFrame);

        auto* combo = qobject_cast<QComboBox*>(child(f, Combo));
        ASSERT_TRUE(combo);
        EXPECT_FALSE(combo->isEditable());

        auto* scroll = qobject_cast<QScrollBar*>(child(f, Scroll));
        ASSERT_TRUE(scroll);
        EXPECT_EQ(scroll->orientation(), Qt::Vertical);
        // With no focus policy the scroll bar can be dragged or clicked without taking the focus
        // from the field being typed in, and it stays out of the Tab order.
        EXPECT_EQ(scroll->focusPolicy(), Qt::NoFocus);

        QWidget* dlg = plat::qt::widgetOf(f);
        QStringList labels;
        for (auto* l : dlg->findChildren<QLabel*>()) labels << l->text();
        EXPECT_THAT(labels, testing::UnorderedElementsAre("Navn", "m", "."));
        for (auto* l : dlg->findChildren<QLabel*>()) {
            // The mask removes the vertical alignment bits, so the comparison is with exactly one
            // horizontal flag. Without it a label that is also centred vertically would never
            // equal Qt::AlignLeft.
            const Qt::Alignment h = l->alignment() & Qt::AlignHorizontal_Mask;
            EXPECT_EQ(h, l->text() == "m"   ? Qt::AlignRight
                         : l->text() == "." ? Qt::AlignHCenter
                                            : Qt::AlignLeft);
        }
        // Buttons never take Enter for a click of their own.
        for (int id : {Ok, Cancel, Sub}) {
            // In a QDialog a QPushButton is autoDefault unless told otherwise, and the dialog
            // would then pick a button to click on Enter by itself. The program would get a click
            // where it expects the default command.
            auto* b = qobject_cast<QPushButton*>(child(f, id));
            ASSERT_TRUE(b);
            EXPECT_FALSE(b->autoDefault()) << id;
        }
    });
}

TEST(QtForms, TheFocusTheProgramSetsIsShownWithoutATabFirst) {
    // The same button pictured with the focus the program gave it and without: they differ by
    // the focus ring.
    plat::qt::TestPlatform sv(bundle(), {act::enter()});
    QImage med, uten;
    sv.openForm(nullptr, "Demo_1", [&](Form& f, const Event& e) {
        // The focus is set while the form opens and no key is pressed in between, which is the
        // situation where a style may leave the focus ring out.
        if (e.kind == EventKind::Opened) f.setFocus(Cancel);
        if (!enterEvent(e)) return;
        QWidget* knapp = child(f, Cancel);
        EXPECT_TRUE(knapp->hasFocus());
        med = knapp->grab().toImage();
        // Moving the focus to another control before the second picture leaves the button
        // otherwise untouched, so nothing but the focus differs between the two.
        f.setFocus(Name);
        uten = knapp->grab().toImage();
        f.end(1);
    });
    // A null image means the Enter never reached the handler. The sizes are compared as well,
    // because images of different size are unequal in any case, and the last check would then say
    // nothing about the ring.
    ASSERT_FALSE(med.isNull());
    EXPECT_EQ(med.size(), uten.size());
    EXPECT_NE(med, uten);
}

TEST(QtForms, TheResultFormsFiguresCannotBeTypedPastedOrDroppedInto) {
    plat::qt::TestPlatform sv(res::rokvanBundle(), {act::closeBox()});
    std::vector<std::string> changed;
    sv.openForm(nullptr, "Dialog_2", [&](Form& f, const Event& e) {
        if (e.kind != EventKind::Close) return;
        // Three texts that cannot be mistaken for the field's own are tried on it: 999 by pasting,
        // 7 by typing and 42 by dropping. Whichever gets through can be told from the text left in
        // the field.
        QApplication::clipboard()->setText(QStringLiteral("999"));
        for (int id = 110; id <= 130; ++id) {
            auto* field = qobject_cast<QLineEdit*>(child(f, id));
            ASSERT_NE(field, nullptr) << id;
            // The program itself must still be able to write to the field, so the value is set
            // through the form first. Setting it anew for each id also keeps what happened to one
            // field from spoiling the check of the next.
            f.setText(id, "1.5");
            field->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(field, "7");
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QMimeData* drop = new QMimeData;
            drop->setText(QStringLiteral("42"));
            // The drop goes straight to the field, without the drag-enter event that comes first
            // with a real mouse, so the field's own handling of a drop is what is tried.
            // QDropEvent does not take over the mime data, hence the delete once sendEvent has
            // returned.
            QDropEvent ev(QPointF(2, 2), Qt::CopyAction, drop, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &ev);
            delete drop;
            // Failures are gathered as text and compared once at the end, so one run names all the
            // fields that gave way and how. A field that let the key through would appear as its
            // id followed by the changed text.
            if (!field->isReadOnly() || field->text() != QStringLiteral("1.5"))
                changed.push_back(std::to_string(id) + ": " + field->text().toStdString());
        }
        f.end(1);
    });
    EXPECT_THAT(changed, testing::IsEmpty());
}

TEST(QtForms, LabelsShowTheirWholeTextAndStayUnderTheInputControls) {
    for (const res::Bundle* b : {&bundle(), &res::rokvanBundle(), &res::rokvanregBundle()})
        for (const res::Template* t : b->templates) {
            SCOPED_TRACE(std::string(t->name));
            plat::qt::TestPlatform sv(*b, {act::enter()});
            sv.openForm(nullptr, std::string(t->name), [&](Form& f, const Event& e) {
                if (!enterEvent(e)) return;
                QWidget* dlg = plat::qt::widgetOf(f);
                const QObjectList& order = dlg->children();  // bottom to top
                for (QLabel* l : dlg->findChildren<QLabel*>()) {
                    EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()))
                        << l->text().toStdString();
                    // A label is widened to hold its whole text and may then reach in over the
                    // field beside it. A lower place among the children means it is painted first
                    // and the field covers it, not the other way round.
                    for (QWidget* input : dlg->findChildren<QLineEdit*>())
                        EXPECT_LT(order.indexOf(l), order.indexOf(input));
                }
                f.end(1);
            });
        }
}

// A field of w dialog units is laid out for (w - 1) / 4 characters of the template font's mean
// width: the unit left over is for its border. The digits of the sans font are wider than its
// mean character, and a line edit keeps margins of its own, so the widest number a field is laid
// out for must still fit the rectangle the line edit draws its text in, uncut.
TEST(QtForms, EveryEditFieldShowsTheCharactersItsTemplateWidthIsLaidOutFor) {
    for (const res::Bundle* b : {&bundle(), &res::rokvanBundle(), &res::rokvanregBundle()})
        for (const res::Template* t : b->templates) {
            SCOPED_TRACE(std::string(t->name));
            plat::qt::TestPlatform sv(*b, {act::enter()});
            sv.openForm(nullptr, std::string(t->name), [&](Form& f, const Event& e) {
                if (!enterEvent(e)) return;
                for (const res::Control& c : t->controls) {
                    if (c.kind != res::ControlKind::Edit) continue;
                    auto* edit = qobject_cast<QLineEdit*>(child(f, c.id));
                    ASSERT_NE(edit, nullptr) << c.id;
                    const QFontMetrics fm(edit->font());
                    // The widest of the ten digits is measured rather than assumed, since a
                    // proportional face may give them different widths.
                    int siffer = 0;
                    for (QChar d = u'0'; d <= u'9'; d = QChar(d.unicode() + 1))
                        siffer = std::max(siffer, fm.horizontalAdvance(d));
                    // A field of 30 units gives 29 / 4 = 7 digits, one of 60 gives 59 / 4 = 14.
                    // Fields narrower than 5 units come out as 0 in the whole-number division and
                    // are raised to 1, so they too must show a digit.
                    const QString widest(std::max(1, (c.w - 1) / 4), u'8');
                    // QLineEdit fills such an option for itself in a protected method, so it is
                    // built again here. Without the frame width and the sunken state the style
                    // could answer with a larger contents rectangle than the one used for drawing,
                    // and the test would pass on fields that cut their text.
                    QStyleOptionFrame opt;
                    opt.initFrom(edit);
                    opt.rect = edit->rect();
                    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(
                                                           QStyle::PM_DefaultFrameWidth, &opt, edit)
                                                     : 0;
                    opt.midLineWidth = 0;
                    opt.state |= QStyle::State_Sunken;
                    // The contents less the text margins and the two pixels a line edit keeps on
                    // each side.
                    const QRect text = edit->style()
                                           ->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                                           .marginsRemoved(edit->textMargins())
                                           .adjusted(2, 0, -2, 0);
                    // With digits of 8 px, the 7 digits of a 30 unit field need 56 px inside the
                    // margins. The rectangle may be wider, but one pixel less would cut the last
                    // digit.
                    EXPECT_LE(widest.size() * siffer, text.width())
                        << c.id << ": " << widest.size() << " digits of " << siffer << " px in "
                        << edit->width() << " px";
                }
                f.end(1);
            });
        }
}

TEST(QtForms, WindowDecorationsFollowTheTemplateStyle) {
    struct Case {
        const char* form;
        const char* caption;
        bool closeBox, maximize, minimize, sizable;
    };
    const Case cases[] = {
        {"Demo_1", "Demo", true, false, false, true},
        {"Demo_2", "Underskjema", false, false, false, false},
        {"Demo_3", "Tegning", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        whileOpen(c.form, [&](Form& f) {
            QWidget* w = plat::qt::widgetOf(f);
            const Qt::WindowFlags flags = w->windowFlags();
            EXPECT_EQ(w->windowTitle().toStdString(), c.caption);
            EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.closeBox);
            EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), c.maximize);
            EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimize);
            // A window that cannot be resized has its smallest and largest size set to the same
            // value, so any difference between the two means it can.
            EXPECT_EQ(w->minimumSize() != w->maximumSize(), c.sizable);
            EXPECT_TRUE(w->isModal());
        });
    }
}

TEST(QtForms, TheDesktopsOwnBoxesDoOnlyWhatTheTemplateNames) {
    struct Case {
        const char* form;
        bool closes, minimizes, maximizes;
    };
    const Case cases[] = {
        {"Demo_1", true, false, false},  // a close box and a sizing frame only
        {"Demo_2", false, false, false},
        {"Demo_3", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Three Enters are needed because a window state asked for in one is read in the next. In
        // between the form goes back to waiting, which gives the platform the chance to take back
        // a state the template does not allow. The close box is tried in the first step; the
        // handler merely counts the Close, so the form lives on.
        plat::qt::TestPlatform sv(bundle(), {act::enter(), act::enter(), act::enter()});
        int closes = 0, enters = 0;
        Qt::WindowStates minimized, maximized;
        sv.openForm(nullptr, c.form, [&](Form& f, const Event& e) {
            if (e.kind == EventKind::Close) ++closes;
            if (!enterEvent(e)) return;
            QWidget* w = plat::qt::widgetOf(f);
            switch (++enters) {
                case 1:  // the desktop's close box, then its minimise box
                    w->close();
                    w->setWindowState(Qt::WindowMinimized);
                    break;
                case 2:
                    minimized = w->windowState() & Qt::WindowMinimized;
                    // The window is brought back to normal before it is maximised, so that the
                    // last step reads the effect of this request and not a remainder of the
                    // minimising.
                    w->setWindowState(Qt::WindowNoState);
                    w->setWindowState(Qt::WindowMaximized);
                    break;
                default:
                    maximized = w->windowState() & Qt::WindowMaximized;
                    f.end(1);
            }
        });
        EXPECT_EQ(closes, c.closes ? 1 : 0);
        EXPECT_EQ(bool(minimized), c.minimizes);
        EXPECT_EQ(bool(maximized), c.maximizes);
    }
}

TEST(QtForms, AFormOpensAtItsTemplatePlaceFromItsOwnerAndStaysOnTheScreen) {
    // Demo_2 sits 20,20 of its own dialog units from the inside top-left of Demo_1.
    plat::qt::TestPlatform sv(bundle(), {act::click(Sub), act::enter(), act::closeBox()});
    // The click opens Demo_2 from inside Demo_1's handler, and that call returns when Demo_2 has
    // ended. The scripted Enter therefore goes to Demo_2 and the close box to Demo_1, and the
    // positions have to be carried out of the handlers to be compared here.
    QPoint ownerInside, subAt, expected;
    sv.openForm(nullptr, "Demo_1", [&](Form& f, const Event& e) {
        if (e.kind == EventKind::Command && e.id == Sub && e.notify == plat::Notify::Clicked)
            sv.openForm(&f, "Demo_2", [&](Form& g, const Event& ev) {
                if (ev.kind != EventKind::Default) return;
                ownerInside = plat::qt::widgetOf(f)->mapToGlobal(QPoint(0, 0));
                int x = 20, y = 20;
                // The sub-form does the conversion, not its owner: the distance is given in
                // Demo_2's units, which follow its own font, and the two forms have different
                // fonts.
                g.dialogUnitsToPixels(x, y);
                expected = ownerInside + QPoint(x, y);
                subAt = plat::qt::widgetOf(g)->pos();
                g.end(1);
            });
        if (e.kind == EventKind::Close) f.end(1);
    });
    EXPECT_EQ(subAt, expected);

    // A place off the screen is brought onto it.
    plat::qt::TestPlatform offScreen(res::rokvanBundle(), {act::closeBox()});
    // A default QPoint is 0,0, which is also the corner of many a screen. Starting from -1,-1
    // makes the check fail there if the Close never comes.
    QPoint at(-1, -1);
    offScreen.openForm(nullptr, "Dialog_5", [&](Form& f, const Event& e) {
        if (e.kind == EventKind::Close) {
            at = plat::qt::widgetOf(f)->pos();
            f.end(1);
        }
    });
    EXPECT_EQ(at, QGuiApplication::primaryScreen()->availableGeometry().topLeft());
}

TEST(QtForms, TheProcedureMovesItsFormAndControlsInPixels) {
    whileOpen("Demo_1", [](Form& f) {
        // These numbers are pixels and must reach the widget unscaled. Were they taken for dialog
        // units, the field would end up larger and further out than asked.
        f.setControlGeometry(Name, 5, 6, 70, 20);
        f.moveTo(33, 44);
        EXPECT_EQ(child(f, Name)->geometry(), QRect(5, 6, 70, 20));
        EXPECT_EQ(plat::qt::widgetOf(f)->pos(), QPoint(33, 44));
        EXPECT_EQ(f.innerSize().width, plat::qt::widgetOf(f)->width());
    });
}

// ---------------------------------------------------------------------------------------------
// The keyboard on real widgets

// Each Enter records the focus and then presses keys, whose effects the next Enter sees.
std::vector<int> focusAfterKeys(const char* form,
                                const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>& keys,
                                std::vector<std::string>* trace = nullptr) {
    // There is one Enter more than there are keys, since the last has to see the effect of the
    // last key. The result is therefore one longer than the keys, and its first entry is the focus
    // the form opened with: two keys give three ids.
    act::Script s(keys.size() + 1, act::enter());
    plat::qt::TestPlatform sv(bundle(), s);
    std::vector<int> focus;
    std::size_t pressed = 0;
    sv.openForm(nullptr, form, [&](Form& f, const Event& e) {
        // Commands are noted before anything is filtered away, so focus changes and clicks are
        // both in the trace. The default command is an event of another kind and leaves no mark
        // there.
        if (trace && e.kind == EventKind::Command) trace->push_back(std::to_string(e.id));
        if (!enterEvent(e)) return;
        focus.push_back(f.focus());
        if (pressed == keys.size()) {
            f.end(1);
            return;
        }
        // A key goes to the widget with the focus, as from a real keyboard. If none has it, the
        // form's window gets the key instead, since QTest needs a widget to send to.
        QWidget* target = QApplication::focusWidget();
        if (!target) target = plat::qt::widgetOf(f);
        QTest::keyClick(target, keys[pressed].first, keys[pressed].second);
        ++pressed;
    });
    return focus;
}

TEST(QtKeys, TabAndShiftTabWalkTheTemplatesTabStops) {
    const auto tab = std::make_pair(Qt::Key_Tab, Qt::KeyboardModifiers(Qt::NoModifier));
    // Qt reports Shift and Tab together as a key of its own, Key_Backtab, with the Shift modifier
    // still set. Key_Tab with Shift would not be what a keyboard delivers.
    const auto back = std::make_pair(Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier));
    // Six Tabs from the first field come back to it, so there are six stops and the walk goes
    // round at the end. Going backwards from the first field reaches the last stop, Sub, at once.
    // The read-only and disabled fields, the list and the scroll bar are passed over.
    EXPECT_THAT(focusAfterKeys("Demo_1", {tab, tab, tab, tab, tab, tab}),
                ElementsAre(Name, Number, Combo, Ok, Cancel, Sub, Name));
    EXPECT_THAT(focusAfterKeys("Demo_1", {back, back}), ElementsAre(Name, Sub, Cancel));
    EXPECT_THAT(focusAfterKeys("Demo_2", {tab, tab}), ElementsAre(SubField, SubDone, SubField));
}

TEST(QtKeys, ATabSelectsTheTextOfTheFieldItReachesTheFirstFocusDoesNot) {
    plat::qt::TestPlatform sv(bundle(), {act::enter(), act::enter()});
    std::vector<std::string> selected;
    sv.openForm(nullptr, "Demo_1", [&](Form& f, const Event& e) {
        // The texts are put in while the form opens. The first Enter then finds nothing selected
        // in the first field, though it has a text, and the second, after the Tab, finds the whole
        // of the next field's text selected.
        if (e.kind == EventKind::Opened) {
            f.setText(Name, "abc");
            f.setText(Number, "12");
        }
        if (e.kind != EventKind::Default) return;
        auto* field = qobject_cast<QLineEdit*>(child(f, f.focus()));
        selected.push_back(field ? field->selectedText().toStdString() : "?");
        if (selected.size() == 1)
            QTest::keyClick(field, Qt::Key_Tab);
        else
            f.end(1);
    });
    EXPECT_THAT(selected, ElementsAre("", "12"));
}

TEST(QtKeys, EnterPressesTheFocusedButtonIsTheDefaultCommandElsewhereAndEscapeDoesNothing) {
    struct Case {
        const char* what;
        act::Script script;
        std::vector<std::string> events;
    };
    // The old field's loss of focus must be told before what follows from the new one. A push
    // button that gets the focus tells nothing of it, so its click comes next, while the drop-down
    // list does report setfocus and then leaves Enter to the default command.
    const Case cases[] = {
        {"Enter on a push button",
         {act::focus(Cancel), act::enter(), act::closeBox()},
         {"command 101 setfocus", "command 101 killfocus", "command 109 clicked", "close"}},
        {"Enter on the default push button",
         {act::focus(Ok), act::enter(), act::closeBox()},
         {"command 101 setfocus", "command 101 killfocus", "command 108 clicked", "close"}},
        {"Enter on a drop-down list",
         {act::focus(Combo), act::enter(), act::closeBox()},
         {"command 101 setfocus", "command 101 killfocus", "command 105 setfocus", "default",
          "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::qt::TestPlatform sv(bundle(), c.script);
        std::vector<std::string> events;
        sv.openForm(nullptr, "Demo_1", [&](Form& f, const Event& e) {
            if (e.kind == EventKind::Command)
                events.push_back("command " + std::to_string(e.id) +
                                 (e.notify == plat::Notify::SetFocus    ? " setfocus"
                                  : e.notify == plat::Notify::KillFocus ? " killfocus"
                                  : e.notify == plat::Notify::Clicked   ? " clicked"
                                                                        : " other"));
            if (e.kind == EventKind::Default) events.push_back("default");
            if (e.kind == EventKind::Close) {
                events.push_back("close");
                f.end(1);
            }
        });
        EXPECT_EQ(events, c.events);
        // A form that ended too early would leave actions in the script. None left means the
        // events above are the answer to the whole script.
        EXPECT_EQ(sv.actionsLeft(), 0u);
    }

    // Escape and the space bar, pressed for real: Escape leaves the form as it is, the space bar
    // clicks the focused button.
    std::vector<std::string> trace;
    // A QDialog closes on Escape by itself, so the form has to hold the key back. Had it closed,
    // fewer than three focus entries would be recorded; had it sent a cancel command, its id would
    // be in the trace after 101.
    const auto esc = std::make_pair(Qt::Key_Escape, Qt::KeyboardModifiers(Qt::NoModifier));
    EXPECT_THAT(focusAfterKeys("Demo_1", {esc, esc}, &trace), ElementsAre(Name, Name, Name));
    EXPECT_THAT(trace, ElementsAre("101"));  // the first focus only
}

TEST(QtKeys, TheSpaceBarClicksTheFocusedButton) {
    plat::qt::TestPlatform sv(bundle(), {act::enter(), act::closeBox()});
    std::vector<int> clicked;
    sv.openForm(nullptr, "Demo_1", [&](Form& f, const Event& e) {
        if (e.kind == EventKind::Command && e.notify == plat::Notify::Clicked)
            clicked.push_back(e.id);
        if (e.kind == EventKind::Default) {
            // The first Enter comes as the default command, since a field has the focus then. Only
            // after the focus has moved to the button can a space be a click and not a character
            // in the field. The click ends nothing, so the form goes on to the scripted close box.
            f.setFocus(Ok);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        }
        if (e.kind == EventKind::Close) f.end(1);
    });
    EXPECT_THAT(clicked, ElementsAre(Ok));
}

// ---------------------------------------------------------------------------------------------
// Message boxes and the file chooser as the user sees them

TEST(QtDialogs, MessageBoxesShowTextCaptionIconAndButtons) {
    using plat::Buttons;
    using plat::Icon;
    // A caption that is absent and one that is empty are different requests: absent gives the
    // platform's default caption, empty gives a window with no title. That is why the field is
    // optional, and both have a row below.
    struct Case {
        std::optional<std::string> caption;
        Icon icon;
        Buttons buttons;
        std::string title;
        QMessageBox::Icon shown;
        QStringList buttonTexts;
    };
    const Case cases[] = {
        {"Feil!", Icon::Information, Buttons::Ok, "Feil!", QMessageBox::Information, {"OK"}},
        {std::nullopt,
         Icon::Error,
         Buttons::Ok,
         plat::qt::Platform::defaultCaption(),
         QMessageBox::Critical,
         {"OK"}},
        {"Kontroll", Icon::None, Buttons::YesNo, "Kontroll", QMessageBox::NoIcon, {"&Ja", "&Nei"}},
        {"Spørsmål",
         Icon::Question,
         Buttons::YesNo,
         "Spørsmål",
         QMessageBox::Question,
         {"&Ja", "&Nei"}},
        {"", Icon::Warning, Buttons::Ok, "", QMessageBox::Warning, {"OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        plat::qt::TestPlatform sv(bundle(), {act::answer(plat::Answer::No)});
        bool seen = false;
        // The callback runs while the box is on the screen and waiting, before the scripted answer
        // closes it. The flag is checked afterwards, as a callback that is never called would
        // otherwise let the test pass without having looked at anything.
        sv.onWaiting([&](const std::string&, QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->windowTitle().toStdString(), c.title);
            EXPECT_EQ(box->text().toStdString(), "Første linje\nandre linje");
            EXPECT_EQ(box->icon(), c.shown);
            QStringList texts;
            // The order of buttons in a box is up to the desktop style, so the texts are compared
            // as a set.
            for (QAbstractButton* b : box->buttons()) texts << b->text();
            EXPECT_THAT(texts, testing::UnorderedElementsAreArray(c.buttonTexts));
        });
        // All rows are scripted to answer No, which a box with OK alone cannot give. Its answer is
        // then Ok; the others must pass the No on.
        const plat::Answer a =
            sv.messageBox(nullptr, "Første linje\nandre linje", c.caption, c.icon, c.buttons);
        EXPECT_TRUE(seen);
        EXPECT_EQ(a, c.buttons == Buttons::YesNo ? plat::Answer::No : plat::Answer::Ok);
    }
}

// A question whose Yes destroys something has No as its default: Enter keeps what would go.
TEST(QtDialogs, TheDefaultButtonOfAQuestionIsNoWhereYesDestroys) {
    using plat::Buttons;
    for (const auto& [knapper, standard] :
         {std::pair{Buttons::YesNo, "&Ja"}, std::pair{Buttons::YesNoDefaultNo, "&Nei"},
          std::pair{Buttons::Ok, "OK"}}) {
        SCOPED_TRACE(standard);
        // A box with only OK gets an empty script, as it needs no answer from it. For the two
        // questions the scripted No closes the box and says nothing of the default, which is read
        // from the button itself.
        plat::qt::TestPlatform sv(bundle(), knapper == Buttons::Ok
                                                ? act::Script{}
                                                : act::Script{act::answer(plat::Answer::No)});
        bool seen = false;
        // The name standard comes from a structured binding, which a lambda may not capture by a
        // plain [&] in C++17. Giving it a new capture of the same name gets round that.
        sv.onWaiting([&, standard = standard](const std::string&, QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            seen = true;
            ASSERT_NE(box->defaultButton(), nullptr);
            EXPECT_EQ(box->defaultButton()->text().toStdString(), standard);
        });
        sv.messageBox(nullptr, "Slette?", std::string("Kontroll"), plat::Icon::Question, knapper);
        EXPECT_TRUE(seen);
    }
}

TEST(QtDialogs, TheChooserShowsTitleFilterAndStartNameAndTakesANewFileInAFolder) {
    // The temporary folder may be reached through a link or be given with a slash at its end. The
    // dialog's folder is compared as text, so the path is brought to its plain form first.
    const fs::path folder = fs::canonical(fs::temp_directory_path());
    const std::string fresh = (folder / "rokvan-finnes-ikke-ennå.rdt").string();
    // A file left over from an earlier run would make the choice an ordinary existing file.
    // Removing one that is not there does no harm.
    fs::remove(fresh);
    plat::qt::TestPlatform sv(bundle(), {act::pickFile(fresh)});
    bool seen = false;
    sv.onWaiting([&](const std::string&, QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        seen = true;
        EXPECT_EQ(dlg->windowTitle().toStdString(), "Velg filnavn");
        EXPECT_THAT(dlg->nameFilters(), ElementsAre("Rokvandata(*.rdt)"));
        EXPECT_EQ(dlg->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dlg->directory().absolutePath().toStdString(), folder.string());
        // fileNameEdit is the name Qt's own widget dialog gives its input line; a desktop's native
        // chooser has no such child. The path asked for is split: its folder part sets the
        // directory and the line shows the bare file name.
        const auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text().toStdString(), "start.rdt");
    });
    const plat::OpenFileRequest request{
        {{"Rokvandata(*.rdt)", "*.rdt"}}, (folder / "start.rdt").string(), "Velg filnavn", true};
    EXPECT_EQ(sv.chooseOpenFile(nullptr, request), fresh);  // need not exist yet
    EXPECT_TRUE(seen);
}

// Every text the dialogs ask Qt's translators for while it is installed, that has no Bokmål text
// of ours. Key names and the paper sizes' standard names are Qt's own and stay as they are (and
// the test's own pictures are no dialog's texts).
class UtenNorskTekst final : public QTranslator {
  public:
    // Qt asks the translator installed last first, so an object of this class has to be made after
    // the platform has put in its own. The destructor takes it out while it is still whole, and Qt
    // is left with no pointer to it.
    UtenNorskTekst() { QCoreApplication::installTranslator(this); }
    ~UtenNorskTekst() override { QCoreApplication::removeTranslator(this); }
    // With no file loaded the base class would call itself empty. This one has no file but must
    // count as a working translator.
    bool isEmpty() const override { return false; }
    // Both texts may be null and are guarded before they become strings. The null QString returned
    // for each text makes Qt go on to the next translator, so listening here changes nothing in
    // what the dialogs show.
    QString translate(const char* context, const char* source, const char*, int) const override {
        const std::string c = context ? context : "";
        if (c != "QShortcut" && c != "QGuiApplication" && c != "QPageSize" && c != "QImageWriter" &&
            plat::qt::norwegianText(context, source).isNull())
            mangler.push_back(c + ": " + (source ? source : ""));
        return {};  // ours answers
    }
    // translate is const in the base class, so what it notes has to be mutable. A text asked for
    // several times is noted as often, which does not matter to a check for an empty list.
    mutable std::vector<std::string> mangler;
};

// The texts a dialog shows: its title, labels, buttons, group boxes, tabs and list items.
QStringList synligeTekster(QWidget* dlg) {
    // findChildren goes through the whole tree and takes hidden widgets too, so texts in parts
    // that are folded away at the moment are gathered as well. Mnemonic signs stay in: a button
    // reads "&Ja" here, not "Ja".
    QStringList t{dlg->windowTitle()};
    for (auto* l : dlg->findChildren<QLabel*>()) t << l->text();
    for (auto* b : dlg->findChildren<QAbstractButton*>()) t << b->text();
    for (auto* g : dlg->findChildren<QGroupBox*>()) t << g->title();
    for (auto* c : dlg->findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
    return t;
}

TEST(QtDialogs, TheChooserAndThePrintDialogSpeakBokmaalWhateverTheLocale) {
    // A QLocale made without arguments is the current default, kept here to be put back. The
    // English one is set before the platform and the dialogs are made, so that a text following
    // the locale would come out in English.
    const QLocale was;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    plat::qt::TestPlatform sv(bundle(), {act::cancelFile(), act::cancelPrinter()});
    // Made after the platform, so that it is asked before the platform's own translator and hears
    // the texts the dialogs ask for.
    const UtenNorskTekst spion;
    QStringList chooser, printer;
    sv.onWaiting([&](const std::string& hva, QWidget* w) {
        if (auto* dlg = qobject_cast<QFileDialog*>(w)) {
            // Both views, so that the detail view's headings are asked for too.
            for (const char* knapp : {"detailModeButton", "listModeButton"})
                if (auto* b = dlg->findChild<QToolButton*>(QString::fromUtf8(knapp))) b->click();
            chooser = synligeTekster(dlg);
            plat::qt::saveWidgetPng(dlg, (pictures() / "chooser.png").string());
        } else if (hva.find("print dialog") != std::string::npos) {
            // The button unfolds the dialog's further settings, and the texts are gathered after
            // that, with the picture showing them open.
            for (auto* b : w->findChildren<QPushButton*>())
                if (b->objectName() == QStringLiteral("options")) b->click();
            printer = synligeTekster(w);
            plat::qt::saveWidgetPng(w, (pictures() / "print-dialog.png").string());
        }
    });
    sv.chooseOpenFile(nullptr, {{{"Rokvandata(*.rdt)", "*.rdt"}}, "", "Velg filnavn", true});
    sv.printDialog(nullptr, {});
    QLocale::setDefault(was);

    EXPECT_THAT(spion.mangler, testing::IsEmpty());
    // contains compares whole entries, so each text must match in full, with its colon and its
    // mnemonic sign.
    for (const char* t : {"Se i:", "Fil&navn:", "Filtype:", "&Åpne", "Avbryt"})
        EXPECT_TRUE(chooser.contains(QString::fromUtf8(t))) << t;
    for (const char* t : {"Skriv ut", "&Skriv ut", "Skriver", "Skriv til fil (PDF)",
                          "Utskriftsområde", "Eksemplarer:", "Avbryt"})
        EXPECT_TRUE(printer.contains(QString::fromUtf8(t))) << t;
    // The English words are looked for in both dialogs. The translator above hears what goes
    // through Qt's translation; this finds a text that was written into a widget by other means.
    for (const char* engelsk :
         {"Look in:", "Open", "&Open", "Cancel", "Print to File (PDF)", "Print", "Copies:"}) {
        EXPECT_FALSE(chooser.contains(QString::fromUtf8(engelsk))) << engelsk;
        EXPECT_FALSE(printer.contains(QString::fromUtf8(engelsk))) << engelsk;
    }
}

// ---------------------------------------------------------------------------------------------
// The main window

// The detail view names the program's data files as the program does, and gives sizes and dates
// in Norwegian form, whatever the locale; the desktop's own words are English.
TEST(QtDialogs, TheChoosersDetailViewSpeaksNorwegianWhateverTheLocale) {
    const QLocale was;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The test has a folder of its own, so the number of rows is known. It is emptied first
    // because a run that stopped halfway leaves it behind.
    const fs::path mappe = fs::temp_directory_path() / "rokvan-detaljvisning";
    fs::remove_all(mappe);
    fs::create_directories(mappe / "arkiv");
    const QDateTime tid(QDate(2027, 1, 2), QTime(22, 52, 21));
    for (const auto& [navn, storrelse] :
         std::vector<std::pair<const char*, int>>{{"maaling.rdt", 1500}, {"liten.rdt", 512}}) {
        QFile f(QString::fromStdString((mappe / navn).string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(storrelse, '#'));
        f.close();  // written out before the time is set
        // The time can be set on an open file only. ReadWrite keeps the contents, where WriteOnly
        // would cut the file to nothing again and the sizes checked below would be 0.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(tid, QFileDevice::FileModificationTime));
    }
    plat::qt::TestPlatform sv(res::rokvanBundle(), {act::cancelFile()});
    std::map<std::string, std::vector<std::string>> rader;  // name: size, type, date
    sv.onWaiting([&](const std::string&, QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        if (auto* b = dlg->findChild<QToolButton*>(QStringLiteral("detailModeButton"))) b->click();
        auto* tre = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(tre, nullptr);
        // Three rows are expected: the two files and the folder arkiv. Reading rows before they
        // are all there would give a different result from run to run.
        QAbstractItemModel* m = tre->model();
        // The folder is read in the background.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m->rowCount(tre->rootIndex()) == 3; }, 5000));
        for (int r = 0; r < m->rowCount(tre->rootIndex()); ++r) {
            std::vector<std::string> rad;
            for (int k = 0; k < 4; ++k) {
                const QModelIndex i = m->index(r, k, tre->rootIndex());
                rad.push_back(i.data().toString().toStdString());
                // Shown whole: its column is wider than the text, and in view.
                if (k > 0) {
                    // A column no wider than its text would shorten it with dots, and the data
                    // read from the model would not show that. The next check adds that the right
                    // edge of the column is inside the view, so no scrolling is needed to read it.
                    EXPECT_GT(tre->columnWidth(k),
                              tre->fontMetrics().horizontalAdvance(i.data().toString()))
                        << rad.back();
                    EXPECT_LE(tre->columnViewportPosition(k) + tre->columnWidth(k),
                              tre->viewport()->width())
                        << rad.back();
                }
            }
            // The name is the key and the three other columns are the value, so the order in which
            // the view sorts its rows does not matter.
            rader[rad[0]] = {rad.begin() + 1, rad.end()};
        }
        plat::qt::saveWidgetPng(dlg, (pictures() / "chooser-detaljer.png").string());
    });
    sv.chooseOpenFile(
        nullptr,
        {{{"Rokvandata(*.rdt)", "*.rdt"}}, (mappe / "maaling.rdt").string(), "Velg filnavn", true});
    QLocale::setDefault(was);
    // 1500 bytes are shown with a decimal comma in thousands, 512 as they are. The time was set to
    // 22:52:21 and appears without its seconds.
    EXPECT_EQ(rader["maaling.rdt"],
              (std::vector<std::string>{"1,5 kB", "Rokvan-datafil", "02.01.2027 22:52"}));
    EXPECT_EQ(rader["liten.rdt"],
              (std::vector<std::string>{"512 byte", "Rokvan-datafil", "02.01.2027 22:52"}));
    // Looking up a name that is missing makes an empty entry in the map, and taking its second
    // element would reach outside it. The size is therefore settled first. What a folder shows as
    // its size is left open.
    ASSERT_EQ(rader["arkiv"].size(), 3u);
    EXPECT_EQ(rader["arkiv"][1], "Mappe");
    fs::remove_all(mappe);
}

TEST(QtDialogs, FileSizesInNorwegianForm) {
    // Units go by 1000, not 1024, with one decimal below 100 of a unit and none from there on. The
    // rows stand on both sides of each step after rounding: 99949 is 99,9 kB, but 99950 would
    // round to 100,0 and is written 100 kB; 999499 is 999 kB, while 999500 would round to 1000 and
    // moves up to 1,0 MB.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 byte"},      {999, "999 byte"},  {1000, "1,0 kB"},
        {1500, "1,5 kB"},   {99949, "99,9 kB"}, {99950, "100 kB"},
        {999499, "999 kB"}, {999500, "1,0 MB"}, {2'345'678'901, "2,3 GB"},
    };
    for (const auto& [bytes, tekst] : cases)
        EXPECT_EQ(plat::qt::fileSizeText(bytes).toStdString(), tekst) << bytes;
}

TEST(QtMainWindow, TitleMenuIconCursorAndWhiteBackground) {
    plat::qt::TestPlatform sv(bundle(), {act::closeMain()});
    bool looked = false;
    sv.onWaiting([&](const std::string&, QWidget* w) {
        auto* frame = qobject_cast<QMainWindow*>(w);
        // The callback may be called for other windows and more than once; the main window is
        // examined the first time it turns up and later calls return at once.
        if (!frame || looked) return;
        looked = true;
        EXPECT_EQ(frame->objectName(), "Demo");  // the window class
        EXPECT_EQ(frame->windowTitle().toStdString(), "Demo - prøve");
        EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
        EXPECT_FALSE(frame->windowIcon().isNull());
        QWidget* inner = frame->centralWidget();
        EXPECT_EQ(inner->cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(inner->autoFillBackground());
        EXPECT_EQ(inner->palette().color(QPalette::Window), QColor(Qt::white));
        // The entries of both menus end up in one list, in menu order: the first four belong to
        // the first menu and the last three to the second. A separator has no text of its own, so
        // a dash marks its place.
        QStringList menus, items;
        for (QAction* top : frame->menuBar()->actions()) {
            menus << top->text();
            for (QAction* item : top->menu()->actions())
                items << (item->isSeparator() ? "-" : item->text());
        }
        EXPECT_THAT(menus, ElementsAre("&Fil", "&Vis"));
        EXPECT_THAT(items, ElementsAre("&Åpne", "&Lagre", "-", "&Avslutt", "&Skjema",
                                       "&Underskjema", "&Skriv ut"));
    });
    const plat::MainWindowSpec def{"Demo", "Demo - prøve", "DEMO_MENU", "Demo", "DEMO_ICON"};
    EXPECT_EQ(sv.runMainWindow(def, {}, {}), 0);
    EXPECT_TRUE(looked);
}

// ---------------------------------------------------------------------------------------------
// Drawing

QImage drawn(const std::function<void(plat::Surface&)>& draw) {
    // The image has no transparency and starts all white, so whatever is not white afterwards was
    // drawn by the function under test.
    QImage img(200, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    plat::qt::PainterSurface s(p, plat::qt::systemFont());
    draw(s);
    // The painter is ended before the image is handed out, so the drawing is finished and nothing
    // still paints on what the caller gets.
    p.end();
    return img;
}

QRect ink(const QImage& img, QRgb background = qRgb(255, 255, 255)) {
    // The rectangle grows to enclose each pixel that differs from the background and stays empty
    // if none does. Its sides count whole pixels: marks from x 10 to x 150 give a width of 141.
    // Both pixel() and qRgb carry full opacity, so they can be compared directly.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) r |= QRect(x, y, 1, 1);
    return r;
}

TEST(QtDrawing, PensAreSolidPureColoursOneUnitWide) {
    struct Case {
        std::optional<plat::PenColor> pen;  // nullopt: the pen a surface starts with
        QRgb colour;
    };
    for (const Case& c :
         {Case{plat::PenColor::Red, qRgb(255, 0, 0)}, Case{plat::PenColor::Blue, qRgb(0, 0, 255)},
          Case{std::nullopt, qRgb(0, 0, 0)}}) {
        SCOPED_TRACE(c.colour);
        const QImage img = drawn([&](plat::Surface& s) {
            if (c.pen) s.selectPen(*c.pen);
            s.moveTo(10, 50);
            s.lineTo(150, 50);  // across, then down from where it ended
            s.lineTo(150, 100);
        });
        // The first line covers x 10 to 149 and the second, starting in the corner, y 50 to 99 at
        // x 150. Together they span 141 by 50 pixels, which is the rectangle checked below; a
        // thicker pen or a drawn end point would make it larger.
        for (int x : {10, 80, 149}) EXPECT_EQ(img.pixel(x, 50), c.colour) << x;
        for (int y : {51, 75, 99}) EXPECT_EQ(img.pixel(150, y), c.colour) << y;
        // One unit wide and nothing else drawn; a line stops short of its end point, so joined
        // lines never draw a point twice.
        EXPECT_EQ(ink(img), QRect(10, 50, 141, 50));
    }
}

TEST(QtDrawing, TextStandsBelowAndRightOfItsPointInBlackWhateverThePen) {
    const QImage img = drawn([](plat::Surface& s) {
        s.selectPen(plat::PenColor::Red);
        s.selectFont({20, 0, 0});
        s.text(30, 40, "Hgy");
    });
    // The three letters have a tall capital and two tails, so the marks reach from near the top of
    // the line to near its bottom. Some room is allowed to the left and above, as a face keeps
    // space around its glyphs, but nothing may stand outside the 20 pixel line below the point.
    const QRect r = ink(img);
    EXPECT_GE(r.left(), 30);
    EXPECT_LE(r.left(), 33);
    EXPECT_GE(r.top(), 40);
    EXPECT_LE(r.top(), 46);
    EXPECT_LE(r.bottom(), 40 + 20);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            // Smoothed edges give shades of grey, where the three parts of the colour are equal.
            // Text in the red pen would have more red than green in its edges and fail.
            const QColor c = img.pixelColor(x, y);
            EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue())
                << x << "," << y;  // grey, not red
        }
}

TEST(QtDrawing, FontsAreChosenByHeightWidthAndEscapement) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(plat::qt::kPrinterDpi);
    QImage screen(10, 10, QImage::Format_RGB32);
    struct Case {
        plat::FontSpec def;
        QPaintDevice* device;
    };
    // The same request can bring different metrics on a screen and on a printer, so the font is
    // both chosen and measured for the device it is meant for. One pixel either way is allowed,
    // since a face cannot be had in just any width.
    const Case cases[] = {
        {{10, 4, 0}, &screen},
        {{12, 6, 0}, &screen},
        {{30, 14, 0}, &printer},
        {{50, 25, 0}, &printer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.def.height) + "x" + std::to_string(c.def.width));
        const QFontMetrics fm(plat::qt::fontFor(c.def, c.device), c.device);
        EXPECT_NEAR(fm.height(), c.def.height, 1);
        EXPECT_NEAR(fm.averageCharWidth(), c.def.width, 1);
    }
    // Escapement in tenths of a degree, counter-clockwise: 900 writes upwards.
    const QImage up = drawn([](plat::Surface& s) {
        s.selectFont({12, 6, 900});
        s.text(100, 110, "Dybde (m)");
    });
    // Text written upwards starts at its point and climbs, so the marks are much taller than wide
    // and do not go below y 110. Text turned the other way would run down past it.
    const QRect r = ink(up);
    EXPECT_GT(r.height(), 2 * r.width());
    EXPECT_LE(r.bottom(), 110);
}

// ---------------------------------------------------------------------------------------------
// Printing

TEST(QtPrinting, ATestPageGoesToAPdfFileOnTheCharacterGrid) {
    const fs::path pdf = pictures() / "testside.pdf";
    plat::qt::TestPlatform sv(bundle(), {act::pickPrinter(pdf.string())});
    std::unique_ptr<plat::Printer> p = sv.printDialog(nullptr, {1, 1, 1, 32000});
    ASSERT_NE(p, nullptr);
    auto& qp = static_cast<plat::qt::QtPrinter&>(*p).qprinter();
    EXPECT_EQ(qp.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(qp.resolution(), plat::qt::kPrinterDpi);

    // The printable area in dots of the job's resolution: the paper less margins of at least
    // 5 mm on every side, also on a PDF file that could be printed to the edge.
    const plat::Size page = p->pageSize();
    const QPageLayout layout = qp.pageLayout();
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    // Millimetres become dots through the inch: 190 mm at 300 dots to the inch would be 190 / 25.4
    // * 300 = 2244. Two dots of difference are let through for rounding.
    EXPECT_NEAR(page.width, paint.width() / 25.4 * plat::qt::kPrinterDpi, 2);
    EXPECT_NEAR(page.height, paint.height() / 25.4 * plat::qt::kPrinterDpi, 2);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    for (double side : {margins.left(), margins.top(), margins.right(), margins.bottom()})
        EXPECT_GE(side, plat::qt::kMinMarginMm - 0.01);
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    // Ten millimetres are the two margins of 5 mm together. This measures from the sheet itself,
    // so it also catches a page size that was taken from the paper without the margins.
    EXPECT_LE(page.width, (paper.width() - 10) / 25.4 * plat::qt::kPrinterDpi + 1);
    EXPECT_LE(page.height, (paper.height() - 10) / 25.4 * plat::qt::kPrinterDpi + 1);

    // Reports place text on a grid of lines and character cells from these metrics, so a line
    // of n characters must take n cells exactly.
    const plat::FontMetrics m = p->defaultFont();
    // The font is measured for the printer, not the screen, since the grid has to hold in the
    // job's own dots. The sample lines have spaces, digits and Norwegian letters, and a single
    // character with another advance would make a line miss its cells.
    const QFontMetrics fm(plat::qt::printerDefaultFont(&qp), &qp);
    EXPECT_EQ(m.height, fm.height());
    for (const char* line : {"  Dyp   Tid  Omdr    Hast ", "Vertikal nr. 12", "MÅLTE VERTIKALER"})
        EXPECT_EQ(fm.horizontalAdvance(QString::fromUtf8(line)),
                  QString::fromUtf8(line).size() * m.averageWidth)
            << line;
    // Lines for a list report page: four or more to the inch, also in a face with a wide line gap.
    EXPECT_GE(page.height / (m.height + m.externalLeading) - 6, 40);
    // The widest lines of a report need 80 cells, counted in the same cell width as the grid.
    EXPECT_GE(page.width / m.averageWidth, 80);

    ASSERT_TRUE(p->startDoc("tja"));
    const int line = m.height + m.externalLeading;
    // The drawing starts ten cells in and one line down and is measured in the printer's own
    // cells, so it keeps its proportions whatever the resolution. It is the same function that
    // draws on the screen.
    qtdemo::drawTestPage(*p, page, {10 * m.averageWidth, line}, line, m.averageWidth, true);
    p->newPage();
    p->text(10 * m.averageWidth, m.height, "Side 2");
    p->endDoc();
    // The printer object is let go before the file is read, so nothing in it can still hold the
    // file when its contents are examined.
    p.reset();

    QFile f(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // The line end after the word belongs to the search. Without it the page tree's "/Type /Pages"
    // would be counted too and two pages would seem to be three or more.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 2);
    // The title is stored as UTF-16 with its byte order mark first, two bytes for each letter. The
    // bytes include zeros, so the length 8 is given: two for the mark and six for the three
    // letters. Without it the text would end at the first zero.
    EXPECT_TRUE(
        bytes.contains(QByteArray("\xfe\xff\0t\0j\0a", 8)));  // the document's name is its title
    EXPECT_THAT(sv.observations().log, ElementsAre("print dialog -> pick " + pdf.string(),
                                                   "print start tja", "print end tja (2 pages)"));
}

// The reports' character cell is what the characters advance, for every template face: some
// monospaced faces give an average width wider than any of their characters.
TEST(QtPrinting, TheCharacterCellIsWhatEveryTemplateFaceAdvances) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(plat::qt::kPrinterDpi);
    const QString line = QString::fromUtf8("  0.97   60   133    0.58  Areal:   0.922 m2/s  ÆØÅ");
    for (const char* name : {"Courier", "LetterGothic", "DejaVu Sans", "No Such Family"}) {
        SCOPED_TRACE(name);
        QFont f = plat::qt::templateFont(name, 10);
        // The size is set directly in dots and full hinting is asked for, so that the face is
        // measured as it is on paper, not at the size it has on a form.
        f.setPixelSize(46);
        f.setHintingPreference(QFont::PreferFullHinting);
        const QFontMetrics fm(f, &printer);
        // The whole line must take exactly its number of characters times the cell. A cell one dot
        // too wide would already be off by one dot for each character, so the error grows with the
        // line and cannot hide in rounding.
        EXPECT_EQ(fm.horizontalAdvance(line), line.size() * plat::qt::cellWidth(fm));
    }
}

TEST(QtPrinting, TheChosenPageRangeAndCopiesAreNotUsed) {
    const fs::path pdf = pictures() / "kopier.pdf";
    plat::qt::TestPlatform sv(bundle(), {act::pickPrinter(pdf.string())});
    std::unique_ptr<plat::Printer> p = sv.printDialog(nullptr, {1, 1, 1, 32000});
    ASSERT_NE(p, nullptr);
    auto& qp = static_cast<plat::qt::QtPrinter&>(*p).qprinter();
    // The program decides by itself which pages it sends. If Qt also kept a range or a number of
    // copies, pages could be left out or doubled without the program knowing.
    EXPECT_EQ(qp.printRange(), QPrinter::AllPages);
    EXPECT_EQ(qp.copyCount(), 1);
}

// ---------------------------------------------------------------------------------------------
// Pictures of every form, and the demo program on real widgets

TEST(QtPictures, EveryTemplateOfEveryBundleRendersOffscreen) {
    struct Named {
        const char* name;
        const res::Bundle* bundle;
    };
    for (const Named& b : {Named{"demo", &bundle()}, Named{"rokvan", &res::rokvanBundle()},
                           Named{"rokvanreg", &res::rokvanregBundle()}}) {
        for (const res::Template* t : b.bundle->templates) {
            SCOPED_TRACE(std::string(b.name) + " " + std::string(t->name));
            plat::qt::TestPlatform sv(*b.bundle, {act::enter()});
            // Bundle and template both go into the name, as in demo-Demo_1.png, so that pictures
            // from different bundles do not overwrite each other.
            const fs::path file =
                pictures() / (std::string(b.name) + "-" + std::string(t->name) + ".png");
            sv.openForm(nullptr, std::string(t->name), [&](Form& f, const Event& e) {
                if (e.kind == EventKind::Opened) {
                    // Something in every control that can hold it, so the picture shows them
                    // filled.
                    for (const res::Control& c : t->controls) {
                        // A control whose id is not positive, such as a label the program never
                        // speaks to, cannot be addressed through the form and is passed over.
                        if (c.id <= 0) continue;
                        if (c.kind == res::ControlKind::Edit) f.setText(c.id, "12,5");
                        if (c.kind == res::ControlKind::ListBox)
                            for (const char* l : {"Vertikal nr.  1", "  Dyp   Tid  Omdr    Hast ",
                                                  "  1.50   60   250    0.42"})
                                f.listAppend(c.id, l);
                        if (c.kind == res::ControlKind::ComboDropList) {
                            for (const char* i : {"Isfritt", "Delvis islagt", "Helt islagt"})
                                f.comboAdd(c.id, i);
                            f.comboSelect(c.id, 1);
                        }
                        if (c.kind == res::ControlKind::VScrollBar) f.setScrollRange(c.id, 1, 3);
                    }
                }
                if (enterEvent(e)) {
                    QWidget* w = plat::qt::widgetOf(f);
                    ASSERT_TRUE(plat::qt::saveWidgetPng(w, file.string()));
                    // The picture is read back from the file, so the check covers what was written
                    // and not just the widget. On a display with scaling it has more pixels than
                    // the widget has units, hence the factor.
                    const QImage img(QString::fromStdString(file.string()));
                    EXPECT_EQ(img.size(), w->size() * w->devicePixelRatio());
                    // The black frames are drawn black.
                    for (const res::Control& c : t->controls)
                        if (c.kind == res::ControlKind::BlackFrame) {
                            // The point lies on the frame's left edge, halfway down, where its
                            // border runs clear of the corners. It is given in dialog units and
                            // turned into pixels in place before the picture is read.
                            int x = c.x, y = c.y + c.h / 2;
                            f.dialogUnitsToPixels(x, y);
                            EXPECT_EQ(img.pixel(x, y), qRgb(0, 0, 0));
                        }
                    f.end(1);
                }
            });
        }
    }
}

TEST(QtDemo, AFormFromTheMainWindowTakesInputAsksAndPrints) {
    const fs::path pdf = pictures() / "demo.pdf";
    plat::qt::TestPlatform sv(bundle(), qtdemo::script(pdf.string()));
    // Each time the program waits for the user a picture is taken and the number goes up, so the
    // files demo-1.png, demo-2.png and so on follow the script from step to step.
    int shot = 0;
    sv.onWaiting([&](const std::string&, QWidget* w) {
        plat::qt::saveWidgetPng(
            w, (pictures() / ("demo-" + std::to_string(++shot) + ".png")).string());
    });
    const qtdemo::Outcome out = qtdemo::run(sv);
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(out.name, "Målestasjon 7");
    // The spaces before the digits belong to what the program keeps and are part of the
    // comparison: five characters, not two.
    EXPECT_EQ(out.number, "   42");
    // This counts documents, not pages: the one document printed here has two pages, as the log
    // below says.
    EXPECT_EQ(out.printed, 1);
    EXPECT_EQ(sv.actionsLeft(), 0u);
    // The log is compared whole and in order. The bad number gives a beep and then the error box,
    // the drawing form opens and ends before the question is asked, and the print job is over
    // before the first form ends. An extra box or a step out of place makes the list differ.
    EXPECT_THAT(
        sv.observations().log,
        ElementsAre("open Demo_1", "beep",
                    "message (default)|error|ok: Ugyldig tegn eller ulovlig verdi inntastet -> ok",
                    "open Demo_3", "end Demo_3 = 1",
                    "message Spørsmål|question|yesno: Skrive ut en prøveside? -> yes",
                    "print dialog -> pick " + pdf.string(), "print start tja",
                    "print end tja (2 pages)", "end Demo_1 = 1", "quit 0"));
    // The program has ended by now, so this is what the platform kept of the control, not a living
    // widget. It is empty if the form or the control was never seen, and is therefore checked
    // before its text is read.
    const std::optional<plat::qt::ControlSnapshot> combo = sv.control("Demo_1", Combo);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->text, "Delvis islagt");
    EXPECT_TRUE(fs::file_size(pdf) > 1000);
}

}  // namespace
