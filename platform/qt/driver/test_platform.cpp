/*
 * Plays a script of user actions on real Qt widgets and logs what the program does in response.
 * The driver registers as the platform's observer and runs on a chain of timers; each turn looks
 * at the topmost modal window, or the main window if there is none, and may take the next scripted
 * action there. An action can open a modal window whose event loop runs further turns inside it,
 * so a guard records which window is being acted on. A script error is stored, makes later turns
 * close what is open, and is thrown once the outermost service call has returned.
 */
#include "platform/qt/driver/test_platform.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>

#include "platform/qt/qt_internal.h"

namespace plat::qt {

namespace {

using script::Action;
using script::inQuotes;
using script::Kind;

// The one character of a UTF-8 text; nullopt when the text is not exactly one character.
std::optional<char32_t> singleChar(const std::string& s) {
    const QString q = qs(s);
    // Counting code points instead of UTF-16 units lets a character stored as a surrogate pair
    // count as one. A letter followed by a separate combining mark is two code points and gives
    // nullopt, as does an empty text.
    const QList<uint> cps = q.toUcs4();
    if (cps.size() != 1) return std::nullopt;
    return static_cast<char32_t>(cps.front());
}

// Maps a scripted scroll code to the action that QAbstractSlider::triggerAction takes. The line
// and page codes move the value by the bar's own single and page steps; SliderMove and
// SliderNoAction do not step it.
QAbstractSlider::SliderAction sliderAction(ScrollCode c) {
    switch (c) {
        case ScrollCode::LineUp:
            return QAbstractSlider::SliderSingleStepSub;
        case ScrollCode::LineDown:
            return QAbstractSlider::SliderSingleStepAdd;
        case ScrollCode::PageUp:
            return QAbstractSlider::SliderPageStepSub;
        case ScrollCode::PageDown:
            return QAbstractSlider::SliderPageStepAdd;
        case ScrollCode::Thumb:
            return QAbstractSlider::SliderMove;
        case ScrollCode::Other:
            break;
    }
    return QAbstractSlider::SliderNoAction;
}

bool isButton(res::ControlKind k) {
    return k == res::ControlKind::PushButton || k == res::ControlKind::DefPushButton;
}

// Turns of the event loop in which something is open but never gets ready for the user before
// the driver gives up: far beyond what showing, activating and painting a window takes.
constexpr int kStallTicks = 20000;

}  // namespace

// The scripted user and the recorder in one object. The public members are read directly by
// TestPlatform, which owns it. As a QObject it is the context of its own timers, so a pending turn
// is dropped when it is destroyed.
struct TestPlatform::Driver final : QObject, Observer {
    Driver(PlatformImpl& platform, script::Script s) : p(platform), cursor(std::move(s)) {
        p.observer = this;
        // The first turn is only scheduled here and runs once some event loop does. Until a main
        // window or a modal window exists, act returns without touching the script.
        arm();
    }
    ~Driver() override {
        // The pointer is cleared only if it still refers to this driver, so an observer installed
        // later is left in place.
        if (p.observer == this) p.observer = nullptr;
    }

    PlatformImpl& p;
    script::Cursor cursor;
    script::ObservationLog obs;
    // Keeps all requests for fileRequests(), while openChoosers holds only those whose chooser is
    // still open.
    std::vector<OpenFileRequest> requests;
    std::vector<script::MessageRecord> openMessages;
    std::vector<OpenFileRequest> openChoosers;

    // What is known of the latest form of one template. While live is set, controls are read from
    // the widgets; after the form ends, live is null and closed holds their last state by control
    // id.
    struct FormRecord {
        const FormImpl* live = nullptr;
        std::map<int, ControlSnapshot> closed;
    };
    std::map<std::string, FormRecord> forms;

    // The second half of an action that waits for what its first half set off.
    enum class Step { None, TypeText, Click, WaitSize };
    Step step = Step::None;
    // Compared with the form whose turn it is but not dereferenced. formEnded cancels the step of
    // a form that goes away, so the pointer does not outlive its use.
    const FormImpl* stepForm = nullptr;
    int stepId = 0;
    std::string stepText;
    int stepW = 0, stepH = 0;

    // The file name and the failure flag are set by printTurn when it accepts the dialog and used
    // up by printDialogClosed.
    std::string pickedPrinterFile;
    bool failNextStart = false;

    struct Failure {
        enum Kind { Exhausted, Mismatch, Stalled } kind;
        std::string message;
    };
    std::optional<Failure> failure;
    // The window the running action works on. A QPointer, because the action may destroy that
    // window before it returns.
    QPointer<QWidget> actingOn;
    bool acting = false;
    // Both counters go back to zero in progress(), which the Acting guard calls, so they measure
    // the turns since the last action or hook call.
    int stall = 0;
    int activations = 0;
    std::function<void(const std::string&, QWidget*)> waitingHook;

    // ---- observations ----

    void beeped() override { obs.beep(); }
    void messageBoxOpening(const std::string& text, const std::optional<std::string>& caption,
                           Icon icon, Buttons buttons) override {
        // The answer is not known yet, so Ok is stored as a filler that messageBoxClosed
        // overwrites. The beeps are taken now, so that those sounded before the box opened belong
        // to it and not to a later one.
        openMessages.push_back({text, caption, icon, buttons, Answer::Ok, obs.takeBeeps()});
    }
    void messageBoxClosed(Answer a) override {
        if (openMessages.empty()) return;
        // Boxes can nest, so the last one opened is the first one closed. The record is logged
        // here, which puts an inner box before the outer box that was open around it.
        script::MessageRecord r = openMessages.back();
        openMessages.pop_back();
        r.answer = a;
        obs.message(std::move(r));
    }
    void formOpened(const FormImpl& f) override {
        // Opening the same template again replaces the earlier record, including the values kept
        // from its last closing.
        forms[std::string(f.tpl().name)] = FormRecord{&f, {}};
        obs.formOpened(f.tpl().name);
    }
    void formEnded(const FormImpl& f) override {
        FormRecord& r = forms[std::string(f.tpl().name)];
        // If a second form of the same template was opened meanwhile, the record belongs to that
        // one, and the end of the older form must not overwrite it.
        if (r.live == &f) {
            r.closed.clear();
            // The values are copied while the form's controls can still be read. Controls with an
            // id of 0 or below are left out, so control() cannot find them once the form is
            // closed.
            for (const ControlInfo& c : f.controls())
                if (c.def->id > 0) r.closed[c.def->id] = snapshot(c);
            r.live = nullptr;
        }
        // Without this, a later form allocated at the same address would be taken for the one the
        // pending step was meant for.
        if (step != Step::None && stepForm == &f) step = Step::None;
        obs.formEnded(f.tpl().name, f.result());
    }
    void fileChooserOpening(const OpenFileRequest& r) override {
        requests.push_back(r);
        openChoosers.push_back(r);
    }
    void fileChooserClosed(const std::optional<std::string>& chosen) override {
        if (openChoosers.empty()) return;
        const OpenFileRequest r = openChoosers.back();
        openChoosers.pop_back();
        obs.fileChooser(r, chosen);
    }
    void printDialogClosed(QPrinter* printer) override {
        // No printer means the dialog was cancelled, which is logged as nullopt.
        if (!printer) {
            obs.printDialog(std::nullopt);
            return;
        }
        // The name is logged as the script spelled it, since printTurn gives the dialog an
        // absolute path that would differ between machines. The printer's own name serves when the
        // script picked none.
        const std::string file =
            pickedPrinterFile.empty() ? str(printer->outputFileName()) : pickedPrinterFile;
        obs.printDialog(file);
        pickedPrinterFile.clear();
        // A folder cannot be written as a file: starting the document fails.
        if (failNextStart) printer->setOutputFileName(QDir::tempPath());
        failNextStart = false;
    }
    void printStarted(const std::string& doc, bool ok) override { obs.printStarted(doc, ok); }
    void printEnded(const std::string& doc, int pages) override { obs.printEnded(doc, pages); }
    void mainWindowQuit(int code) override { obs.quit(code); }

    // Fills the fields that fit the widget's type and leaves the rest at their defaults.
    // qobject_cast gives null for a null pointer, so a control without a widget yields an empty
    // snapshot.
    static ControlSnapshot snapshot(const ControlInfo& c) {
        ControlSnapshot s;
        QWidget* w = c.widget;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            s.text = str(e->text());
            s.selectedText = str(e->selectedText());
        } else if (auto* b = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < b->count(); ++i) s.lines.push_back(str(b->itemText(i)));
            s.selection = b->currentIndex();
            // With no item selected the index is -1 and text stays empty.
            if (s.selection >= 0) s.text = str(b->currentText());
        } else if (auto* l = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < l->count(); ++i) s.lines.push_back(str(l->item(i)->text()));
            const QList<QListWidgetItem*> sel = l->selectedItems();
            s.selection = sel.isEmpty() ? -1 : l->row(sel.front());
        } else if (auto* sb = qobject_cast<QScrollBar*>(w)) {
            s.scrollMin = sb->minimum();
            s.scrollMax = sb->maximum();
            s.scrollPos = sb->value();
        } else if (auto* la = qobject_cast<QLabel*>(w)) {
            s.text = str(la->text());
        } else if (auto* pb = qobject_cast<QPushButton*>(w)) {
            s.text = str(pb->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            s.text = str(g->title());
        }
        return s;
    }

    // ---- the user ----

    void arm() {
        // A single shot instead of a repeating timer: each turn orders the next one itself, which
        // lets a turn run inside a modal loop that an earlier turn started.
        QTimer::singleShot(1, this, [this] { tick(); });
    }

    void tick() {
        arm();  // before acting: an action that opens a modal window needs the next turn inside
        // The exceptions must not leave the timer callback, because Qt does not support throwing
        // through its event loop. They become a stored failure that outermost() throws later.
        try {
            act();
        } catch (const script::ScriptExhausted& e) {
            fail(Failure::Exhausted, e.what());
        } catch (const script::ScriptMismatch& e) {
            fail(Failure::Mismatch, e.what());
        }
    }

    void fail(Failure::Kind k, std::string message) {
        // The first failure is kept. Closing the windows afterwards can cause more errors, and
        // those would hide the real reason.
        if (!failure) failure = Failure{k, std::move(message)};
        step = Step::None;
    }

    void progress() {
        stall = 0;
        activations = 0;
    }

    void stalled(const std::string& what) {
        // The count is raised before the comparison, so 20000 fruitless turns are tolerated and
        // the next one fails. With a 1 ms timer that is at least about 20 seconds.
        if (++stall > kStallTicks) {
            fail(Failure::Stalled, "the program never got ready for the user: " + what);
            stall = 0;
        }
    }

    // The window must be active for the mouse and the keyboard to reach it.
    bool active(QWidget* w) {
        if (w->isActiveWindow()) return true;
        // Activation is requested on the first try and then every 200 tries, at counts 0, 200 and
        // 400, so the window system gets time to respond between requests.
        if (activations++ % 200 == 0) {
            w->raise();
            w->activateWindow();
        }
        return false;
    }

    // The hook may run the event loop (to let a screen repaint): the window it looks at takes no
    // action meanwhile.
    void waiting(const std::string& what, QWidget* w) {
        if (!waitingHook) return;
        // The guard makes act() return early for this same window while the hook spins the event
        // loop. It also resets the stall counters, so a slow hook is not counted as a stalled
        // program.
        Acting looking(*this, w);
        waitingHook(what, w);
    }

    void act() {
        // If an action on form A opens message box B, B is on top and differs from actingOn, so
        // the nested turn may answer it. Once B has closed, A is on top again and turns do nothing
        // until A's action returns.
        if (acting) {
            // Only a window the running action opened may take the next action.
            if (p.modals.empty() || p.modals.back().widget == actingOn) return;
        }
        if (p.modals.empty()) {
            MainWindowImpl* m = p.main;
            if (!m) return;
            // A busy main window just skips the turn and is not counted as stalled, so a
            // long-running command does not fail the script.
            if (!m->idle()) return;
            if (!active(m->frame())) return stalled("the main window is never active");
            // Reached when no modal window is left. After a failure the main window is told to
            // quit, which lets runMainWindow return so that the failure can be thrown.
            if (failure) {
                m->quit(0);
                return;
            }
            mainAction(*m);
            return;
        }
        const Modal& top = p.modals.back();
        QWidget* w = top.widget;
        if (!w || !w->isVisible()) return stalled("a window is never shown");
        // Qt sees a modal window that the platform's own stack does not list, and no scripted
        // action can be meant for it. Its title, and the text of a message box, go into the error.
        if (QWidget* am = QApplication::activeModalWidget(); am && am != w) {
            const QString title = am->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(am))
                throw script::ScriptMismatch("an unexpected message box is open: " + str(title) +
                                             ": " + str(box->text()));
            throw script::ScriptMismatch("an unexpected window is open: " + str(title));
        }
        switch (top.kind) {
            case Modal::Form:
                formTurn(*top.form);
                break;
            case Modal::Message:
                messageTurn(*static_cast<QMessageBox*>(w), top.buttons);
                break;
            case Modal::FileChooser:
                chooserTurn(*static_cast<QFileDialog*>(w));
                break;
            case Modal::PrintDialog:
                printTurn(*static_cast<QPrintDialog*>(w));
                break;
        }
    }

    // While an action runs, only a window it opened may take the next one.
    struct Acting {
        Driver& d;
        // The previous state is saved because guards nest: an action in an inner window runs while
        // the outer window's action is still on the call stack.
        bool wasActing;
        QPointer<QWidget> wasOn;
        Acting(Driver& driver, QWidget* on)
            : d(driver), wasActing(driver.acting), wasOn(driver.actingOn) {
            d.acting = true;
            d.actingOn = on;
            d.progress();
        }
        ~Acting() {
            // Restoring the old values, instead of clearing them, keeps the outer action protected
            // after the inner one has finished. The destructor does this on exceptions too.
            d.acting = wasActing;
            d.actingOn = wasOn;
        }
    };

    // ---- forms ----

    void formTurn(FormImpl& f) {
        // One turn on a form. It waits until the form is idle, painted and active, then closes it
        // after a failure, finishes a pending second half, or takes a new action from the script,
        // in that order.
        QDialog* dlg = f.dialog();
        if (!f.idle() || f.needsPaint())
            return stalled("form " + std::string(f.tpl().name) + " is never idle");
        // A resize counts as done when the form itself has recorded the new size. Until then no
        // further action is taken, so the script does not act on the old layout.
        if (step == Step::WaitSize && stepForm == &f &&
            (f.lastSize().width != stepW || f.lastSize().height != stepH))
            return stalled("form " + std::string(f.tpl().name) + " never takes its new size");
        if (!active(dlg)) return stalled("form " + std::string(f.tpl().name) + " is never active");
        if (failure) {
            f.end(0);
            return;
        }
        // The step is copied and cleared before it runs. The click in finishStep can open another
        // form whose turns use the same step fields, and a step still set would be carried out
        // twice.
        if (step != Step::None && stepForm == &f) {
            const Step s = step;
            step = Step::None;
            Acting acting(*this, dlg);
            finishStep(f, s);
            return;
        }
        step = Step::None;
        const std::string name(f.tpl().name);
        const std::string what =
            "form " + name + " waits for the user (focus " + std::to_string(f.focus()) + ")";
        waiting(what, dlg);
        // The checks below come before cursor.accept(), so an action that does not fit the form is
        // never accepted.
        const Action& a = cursor.expect({Kind::Type, Kind::Enter, Kind::Click, Kind::Focus,
                                         Kind::CloseBox, Kind::Scroll, Kind::Resize, Kind::Key},
                                        what);
        // Looks up an enabled control by id. The code relies on cursor.mismatch not returning,
        // since c is dereferenced right after it.
        auto control = [&](int id) -> const ControlInfo& {
            const ControlInfo* c = f.info(id);
            if (!c)
                cursor.mismatch(a, id == 0 ? "no control of " + name + " has the focus"
                                           : name + " has no control " + std::to_string(id));
            if (c->def->style & res::Disabled)
                cursor.mismatch(a, "control " + std::to_string(id) + " is disabled");
            return *c;
        };
        switch (a.kind) {
            case Kind::Type: {
                // An id of 0 means the control that has the focus. The id found this way is what
                // stepId stores, because the focus may have moved by the time the text is entered.
                const ControlInfo& c = control(a.id ? a.id : f.focus());
                if (c.def->kind == res::ControlKind::Edit) {
                    if (c.def->style & res::ReadOnly)
                        cursor.mismatch(
                            a, "edit field " + std::to_string(c.def->id) + " is read-only");
                } else if (c.def->kind == res::ControlKind::ComboDropList) {
                    auto* b = static_cast<QComboBox*>(c.widget.data());
                    if (b->findText(qs(a.text), Qt::MatchExactly) < 0)
                        cursor.mismatch(a, "combo box " + std::to_string(c.def->id) +
                                               " has no item " + inQuotes(a.text));
                } else {
                    cursor.mismatch(a, "control " + std::to_string(c.def->id) +
                                           " is no edit field or combo box");
                }
                cursor.accept();
                Acting acting(*this, dlg);
                // Taking the focus can queue notifications for the form. The text is entered in a
                // later turn, after formTurn has found the form idle again, so those are handled
                // first.
                clickInto(c);
                step = Step::TypeText;
                stepForm = &f;
                stepId = c.def->id;
                stepText = a.text;
                return;
            }
            case Kind::Key: {
                bool known = false;
                // A key fits only if the template lists it with the same Ctrl state: a form that
                // declares a key with Ctrl does not accept it without.
                for (const res::FormKey& k : f.tpl().keys)
                    known = known || (a.id != 0 && k.key == a.id && k.ctrl == a.ctrl);
                if (!known) cursor.mismatch(a, name + " has no such key");
                cursor.accept();
                Acting acting(*this, dlg);
                QWidget* target = QApplication::focusWidget();
                // The focus may be nowhere or in another window. The key then goes to the dialog
                // itself, so it cannot land outside this form.
                if (!target || target->window() != dlg) target = dlg;
                QTest::keyClick(target, Qt::Key(qtKeyOf(a.id)),
                                a.ctrl ? Qt::ControlModifier : Qt::NoModifier);
                return;
            }
            case Kind::Enter: {
                cursor.accept();
                Acting acting(*this, dlg);
                QWidget* target = QApplication::focusWidget();
                if (!target || target->window() != dlg) target = dlg;
                QTest::keyClick(target, Qt::Key_Return);
                return;
            }
            case Kind::Click: {
                const ControlInfo& c = control(a.id);
                if (!isButton(c.def->kind))
                    cursor.mismatch(a, "control " + std::to_string(a.id) + " is no push button");
                cursor.accept();
                Acting acting(*this, dlg);
                // The button gets the focus now and the mouse click in a later idle turn, so
                // whatever the form does when the previous control loses the focus is finished
                // before the command arrives.
                c.widget->setFocus(Qt::MouseFocusReason);
                step = Step::Click;
                stepForm = &f;
                stepId = a.id;
                return;
            }
            case Kind::Focus: {
                const ControlInfo& c = control(a.id);
                const res::ControlKind k = c.def->kind;
                if (!(k == res::ControlKind::Edit || k == res::ControlKind::ComboDropList ||
                      k == res::ControlKind::ListBox || isButton(k)))
                    cursor.mismatch(a,
                                    "control " + std::to_string(a.id) + " cannot take the focus");
                cursor.accept();
                Acting acting(*this, dlg);
                clickInto(c);
                return;
            }
            case Kind::CloseBox: {
                if (!(f.tpl().style & res::SysMenu)) cursor.mismatch(a, name + " has no close box");
                cursor.accept();
                Acting acting(*this, dlg);
                dlg->close();
                return;
            }
            case Kind::Scroll: {
                const ControlInfo& c = control(a.id);
                if (c.def->kind != res::ControlKind::VScrollBar)
                    cursor.mismatch(a, "control " + std::to_string(a.id) + " is no scroll bar");
                cursor.accept();
                Acting acting(*this, dlg);
                static_cast<QScrollBar*>(c.widget.data())->triggerAction(sliderAction(a.scroll));
                return;
            }
            case Kind::Resize: {
                if (!(f.tpl().style & res::SizingFrame))
                    cursor.mismatch(a, name + " has no sizing frame");
                if (a.w < 0 || a.h < 0) cursor.mismatch(a, "a size cannot be negative");
                cursor.accept();
                Acting acting(*this, dlg);
                dlg->resize(a.w, a.h);
                step = Step::WaitSize;
                stepForm = &f;
                // The sizing frame stops at the form's smallest size.
                stepW = std::max(a.w, dlg->minimumWidth());
                // Asked for 100 by 500 with a minimum of 240 by 160, the next turns wait for 240
                // by 500. Waiting for the requested 100 would end in a stall.
                stepH = std::max(a.h, dlg->minimumHeight());
                return;
            }
            default:
                return;
        }
    }

    // A click into a control: an edit field is clicked (which clears its selection), other
    // controls take the focus the way a click gives it, without acting.
    static void clickInto(const ControlInfo& c) {
        QWidget* w = c.widget;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            QTest::mouseClick(e, Qt::LeftButton, {},
                              QPoint(std::max(1, e->width() - 2), e->height() / 2));
            e->deselect();
            return;
        }
        w->setFocus(Qt::MouseFocusReason);
    }

    void finishStep(FormImpl& f, Step s) {
        const ControlInfo* c = f.info(stepId);
        // The control was there when the action was accepted but may be gone by now; the step is
        // then dropped.
        if (!c) return;
        QWidget* w = c->widget;
        switch (s) {
            case Step::TypeText: {
                const QString text = qs(stepText);
                if (auto* e = qobject_cast<QLineEdit*>(w)) {
                    if (e->text() == text) {
                        f.userEdited(stepId);  // the same text again: still one change
                    } else if (text.isEmpty()) {
                        // An empty commit string inserts nothing, so the selected text is removed
                        // with the Delete key instead.
                        e->selectAll();
                        QTest::keyClick(e, Qt::Key_Delete);
                    } else {
                        // The commit string replaces the selection in a single edit, so "120"
                        // reaches the form as one change and not three. Unlike setText, this
                        // counts as user input and emits textEdited.
                        e->selectAll();
                        QInputMethodEvent ev;
                        ev.setCommitString(text);
                        QApplication::sendEvent(e, &ev);
                    }
                } else if (auto* b = qobject_cast<QComboBox*>(w)) {
                    // The item is looked up again because the list may have changed since the
                    // first half; chooseItem ignores an index of -1.
                    chooseItem(*b, b->findText(text, Qt::MatchExactly));
                }
                return;
            }
            case Step::Click:
                QTest::mouseClick(w, Qt::LeftButton);
                return;
            case Step::WaitSize:
            case Step::None:
                return;
        }
    }

    // Opens the list and takes the item with the keyboard, as a user would.
    static void chooseItem(QComboBox& b, int index) {
        if (index < 0) return;
        b.showPopup();
        QAbstractItemView* v = b.view();
        v->setCurrentIndex(b.model()->index(index, b.modelColumn()));
        QTest::keyClick(v, Qt::Key_Return);
        // Return normally closes the list. Hiding it here makes sure that no popup stays open and
        // takes the input of later actions.
        if (v->isVisible()) b.hidePopup();
    }

    // ---- message boxes, chooser, print dialog ----

    void messageTurn(QMessageBox& box, Buttons buttons) {
        if (!active(&box)) return stalled("a message box is never active");
        if (failure) {
            box.done(0);
            return;
        }
        // There is nothing to choose in an OK box, so it is answered without asking the cursor and
        // uses up no scripted action.
        if (buttons == Buttons::Ok) {
            waiting("the message box " + inQuotes(str(box.text())) + " is answered OK", &box);
            Acting acting(*this, &box);
            box.button(QMessageBox::Ok)->click();
            return;
        }
        const std::string what =
            "the Yes/No message box " + inQuotes(str(box.text())) + " waits for an answer";
        waiting(what, &box);
        const Action& a = cursor.expect({Kind::Answer}, what);
        if (a.answer == Answer::Ok)
            cursor.mismatch(a, "a Yes/No message box is answered yes or no");
        const Answer ans = a.answer;
        cursor.accept();
        Acting acting(*this, &box);
        box.button(ans == Answer::Yes ? QMessageBox::Yes : QMessageBox::No)->click();
    }

    void chooserTurn(QFileDialog& dlg) {
        if (!active(&dlg)) return stalled("the file chooser is never active");
        if (failure) {
            dlg.reject();
            return;
        }
        // The innermost open chooser is the one on screen, so its request is the last in the list.
        const OpenFileRequest req = openChoosers.empty() ? OpenFileRequest{} : openChoosers.back();
        const std::string what = "the file chooser " + inQuotes(req.title) + " waits for a name";
        waiting(what, &dlg);
        const Action& a = cursor.expect({Kind::PickFile, Kind::CancelFile}, what);
        if (a.kind == Kind::CancelFile) {
            cursor.accept();
            Acting acting(*this, &dlg);
            dlg.reject();
            return;
        }
        if (a.text.empty()) cursor.mismatch(a, "the chooser cannot confirm an empty name");
        const QFileInfo fi(qs(a.text));
        // A relative name is resolved against the current directory: "out/a.txt" needs an existing
        // folder "out" there. Checking before the dialog is confirmed turns a wrong path into a
        // script error.
        if (req.pathMustExist && !fi.absoluteDir().exists())
            cursor.mismatch(a,
                            "the folder " + inQuotes(str(fi.absolutePath())) +
                                " does not exist, and this chooser accepts only existing folders");
        // This is the object name inside Qt's own file dialog. It can be found because the
        // platform is created with nativeDialogs set to false.
        auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) cursor.mismatch(a, "the file chooser has no name field");
        cursor.accept();
        Acting acting(*this, &dlg);
        edit->setText(qs(a.text));
        // accept is protected in QFileDialog and is therefore called by name through the
        // meta-object. The direct connection runs it before this line returns, while the guard is
        // still in place.
        QMetaObject::invokeMethod(&dlg, "accept", Qt::DirectConnection);
    }

    void printTurn(QPrintDialog& dlg) {
        if (!active(&dlg)) return stalled("the print dialog is never active");
        if (failure) {
            dlg.reject();
            return;
        }
        const std::string what = "the print dialog waits for a printer";
        waiting(what, &dlg);
        const Action& a = cursor.expect({Kind::PickPrinter, Kind::CancelPrinter}, what);
        if (a.kind == Kind::CancelPrinter) {
            cursor.accept();
            Acting acting(*this, &dlg);
            dlg.reject();
            return;
        }
        // These are object names inside Qt's own print dialog. If either is absent, the script
        // fails here instead of crashing further down.
        auto* printers = dlg.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dlg.findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!printers || !file)
            cursor.mismatch(a, "the print dialog has no printer list or file name");
        int pdf = -1;
        // The PDF entry is found by its label, and the last match wins. A printer named "Office"
        // followed by "Print to File (PDF)" gives index 1.
        for (int i = 0; i < printers->count(); ++i)
            if (printers->itemText(i).contains(QStringLiteral("PDF"))) pdf = i;
        if (pdf < 0) cursor.mismatch(a, "the print dialog offers no printing to a PDF file");
        cursor.accept();
        Acting acting(*this, &dlg);
        printers->setCurrentIndex(pdf);
        const QString name = QFileInfo(qs(a.text)).absoluteFilePath();
        // An existing file of that name is deleted at this point, even if the print job then fails
        // to start.
        QFile::remove(name);  // no question about overwriting
        // Set after the printer entry is chosen, so that nothing the choice does to this field can
        // replace the name.
        file->setText(name);
        // Both values must be stored before accept(), because printDialogClosed reads them once
        // the dialog has closed.
        pickedPrinterFile = a.text;
        failNextStart = a.failStart;
        dlg.accept();
    }

    // ---- the main window ----

    void mainAction(MainWindowImpl& m) {
        QMainWindow* frame = m.frame();
        const std::string what = "the main window waits for the user";
        waiting(what, frame);
        const Action& a = cursor.expect({Kind::Key, Kind::Menu, Kind::CloseMain}, what);
        switch (a.kind) {
            case Kind::CloseMain: {
                cursor.accept();
                Acting acting(*this, frame);
                frame->close();
                return;
            }
            case Kind::Menu: {
                QAction* found = nullptr;
                for (QAction* top : frame->menuBar()->actions())
                    if (QMenu* menu = top->menu())
                        for (QAction* item : menu->actions())
                            if (!item->isSeparator() && item->data().toInt() == a.id && a.id != 0)
                                found = item;
                if (!found) cursor.mismatch(a, "the menu has no command " + std::to_string(a.id));
                cursor.accept();
                Acting acting(*this, frame);
                found->trigger();
                return;
            }
            case Kind::Key: {
                if (a.id == 0) {
                    const std::optional<char32_t> ch = singleChar(a.text);
                    if (!ch) cursor.mismatch(a, "a key is one character or a virtual key");
                    const QString text = QString::fromUcs4(&*ch, 1);
                    // Qt numbers letter keys by their capitals. "a" gives code 65 without a
                    // modifier, "A" gives 65 with Shift, and "5" gives 53 without, since
                    // lower-casing a digit changes nothing.
                    const int code = text.toUpper().at(0).unicode();
                    const Qt::KeyboardModifiers mods =
                        text != text.toLower() ? Qt::ShiftModifier : Qt::NoModifier;
                    cursor.accept();
                    Acting acting(*this, frame);
                    QTest::sendKeyEvent(QTest::Press, frame, Qt::Key(code), text, mods);
                    QTest::sendKeyEvent(QTest::Release, frame, Qt::Key(code), text, mods);
                } else {
                    const Qt::KeyboardModifiers mods =
                        a.ctrl ? Qt::ControlModifier : Qt::NoModifier;
                    // Function keys are mapped by their distance from F1: an id three above
                    // VKey::F1 becomes Qt::Key_F4.
                    const int code = Qt::Key_F1 + (a.id - static_cast<int>(res::VKey::F1));
                    cursor.accept();
                    Acting acting(*this, frame);
                    QTest::keyClick(frame, Qt::Key(code), mods);
                }
                return;
            }
            default:
                return;
        }
    }
};

// ---- the services, with the script's failure thrown from the outermost call ----

TestPlatform::TestPlatform(const res::Bundle& bundle, script::Script script)
    : platform_(bundle, Options{.nativeDialogs = false}),
      d_(std::make_unique<Driver>(platform_.impl(), std::move(script))) {}

// Defined here and not in the header because unique_ptr needs the complete Driver type to delete
// it. Members are destroyed in reverse order, so the driver goes first, while the platform it
// refers to still exists.
TestPlatform::~TestPlatform() = default;

// Runs a service call and throws a stored script failure after it, but only at depth 0. If a
// command in runMainWindow opens a form and the script fails there, openForm returns normally at
// depth 1, and the exception comes from runMainWindow.
template <class F>
auto TestPlatform::outermost(F&& call) {
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    };
    auto rethrow = [this] {
        if (depth_ != 0 || !d_->failure) return;
        // Copied and cleared before throwing, so the next service call starts without the old
        // failure.
        const Driver::Failure f = *d_->failure;
        d_->failure.reset();
        switch (f.kind) {
            case Driver::Failure::Exhausted:
                throw script::ScriptExhausted(f.message);
            case Driver::Failure::Mismatch:
                throw script::ScriptMismatch(f.message);
            case Driver::Failure::Stalled:
                throw script::ScriptError(f.message);
        }
    };
    if constexpr (std::is_void_v<decltype(call())>) {
        {
            // The inner scope ends the Depth guard before rethrow() looks at the counter;
            // otherwise depth_ would still be at least 1 and nothing would be thrown.
            Depth depth(depth_);
            call();
        }
        rethrow();
    } else {
        // The result is held until the failure check is done. If a failure is thrown, the value is
        // discarded, since it comes from windows closed by force.
        auto result = [&] {
            Depth depth(depth_);
            return call();
        }();
        rethrow();
        return result;
    }
}

int TestPlatform::runMainWindow(const MainWindowSpec& def, const CreateProc& created,
                                const CommandProc& command) {
    return outermost([&] { return platform_.runMainWindow(def, created, command); });
}

int TestPlatform::openForm(Window* owner, const std::string& templateName, const FormProc& proc) {
    return outermost([&] { return platform_.openForm(owner, templateName, proc); });
}

// Called without outermost(), like beep, textResource, screenSize and files, because it does not
// wait for the user. A stored failure is left for the next call that does.
Form* TestPlatform::form(int handle) {
    return platform_.form(handle);
}

Answer TestPlatform::messageBox(Window* owner, const std::string& text,
                                const std::optional<std::string>& caption, Icon icon,
                                Buttons buttons) {
    return outermost([&] { return platform_.messageBox(owner, text, caption, icon, buttons); });
}

void TestPlatform::beep() {
    platform_.beep();
}

std::optional<std::string> TestPlatform::chooseOpenFile(Window* owner,
                                                        const OpenFileRequest& request) {
    return outermost([&] { return platform_.chooseOpenFile(owner, request); });
}

std::optional<std::string> TestPlatform::textResource(int id, int maxChars) {
    return platform_.textResource(id, maxChars);
}

std::unique_ptr<Printer> TestPlatform::printDialog(Window* owner,
                                                   const PrintDialogRequest& request) {
    return outermost([&] { return platform_.printDialog(owner, request); });
}

Size TestPlatform::screenSize() const {
    return platform_.screenSize();
}
FileServices& TestPlatform::files() {
    return platform_.files();
}

const script::Observations& TestPlatform::observations() const {
    return d_->obs.observations();
}
std::size_t TestPlatform::actionsLeft() const {
    return d_->cursor.actionsLeft();
}

std::vector<std::string> TestPlatform::unplayed() const {
    return d_->cursor.unplayed();
}

// Gives nullopt if no form of that template was ever opened or it has no such control. For an open
// form the widgets are read at the time of the call, so two calls can differ.
std::optional<ControlSnapshot> TestPlatform::control(const std::string& form, int id) const {
    auto it = d_->forms.find(form);
    if (it == d_->forms.end()) return std::nullopt;
    const Driver::FormRecord& r = it->second;
    if (r.live) {
        const ControlInfo* c = r.live->info(id);
        if (!c) return std::nullopt;
        return Driver::snapshot(*c);
    }
    auto c = r.closed.find(id);
    if (c == r.closed.end()) return std::nullopt;
    return c->second;
}

const std::vector<OpenFileRequest>& TestPlatform::fileRequests() const {
    return d_->requests;
}

// Replaces any earlier hook; an empty function switches it off, as waiting() then returns at once.
void TestPlatform::onWaiting(std::function<void(const std::string&, QWidget*)> hook) {
    d_->waitingHook = std::move(hook);
}

std::unique_ptr<TestPlatform> makeTestPlatform(const res::Bundle& bundle, script::Script script) {
    return std::make_unique<TestPlatform>(bundle, std::move(script));
}

}  // namespace plat::qt
