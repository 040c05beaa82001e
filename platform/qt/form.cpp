// Modal forms built from templates.
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/qt/qt_drawing.h"
#include "platform/qt/qt_internal.h"
#include "platform/utf8.h"

namespace plat::qt {

using K = res::ControlKind;

class FormDialog final : public QDialog {
  public:
    FormDialog(FormImpl& form, QWidget* parent, Qt::WindowFlags flags)
        : QDialog(parent, flags), form_(form) {}

    FormImpl& form() { return form_; }

    // Enter and Escape belong to the form, whichever control has the focus: the form decides
    // what Enter does (a push button with the focus is pressed, elsewhere the default command),
    // and Escape does nothing.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (handleKey(k)) return true;
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) tabKey_ = true;
        }
        // Qt gives the first focus of a window as if by Tab, which would select the whole text
        // of the field; only a real Tab does that.
        if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            const bool byTab = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason;
            if (byTab && !tabKey_) form_.deselectAfterFocus(qobject_cast<QLineEdit*>(o));
            tabKey_ = false;
        }
        return QDialog::eventFilter(o, e);
    }

    void reject() override {}  // Escape and the like do not end a form

  protected:
    // The focus is shown wherever it is, also where the program put it: Qt shows it only after
    // a Tab, and forgets that when a window is shown or activated.
    bool event(QEvent* e) override {
        const bool done = QDialog::event(e);
        if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
            setAttribute(Qt::WA_KeyboardFocusChange);
        return done;
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (handleKey(e)) return;
        QDialog::keyPressEvent(e);
    }
    // A desktop may draw title-bar boxes, or offer their actions, that the template does not
    // name: a form without a close box is never closed that way, one without a minimise box is
    // never hidden away (which would leave its owners waiting unseen), one without a maximise box
    // keeps its size unless the program maximises it.
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (form_.tpl().style & res::SysMenu) form_.closeRequested();
    }
    void changeEvent(QEvent* e) override {
        QDialog::changeEvent(e);
        if (e->type() != QEvent::WindowStateChange) return;
        Qt::WindowStates undo;
        if (!(form_.tpl().style & res::MinimizeBox)) undo |= Qt::WindowMinimized;
        if (!form_.mayMaximize()) undo |= Qt::WindowMaximized | Qt::WindowFullScreen;
        if (!(windowState() & undo)) return;
        QMetaObject::invokeMethod(
            this, [this, undo] { setWindowState(windowState() & ~undo); }, Qt::QueuedConnection);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        form_.painted(p);
    }
    void resizeEvent(QResizeEvent* e) override {
        QDialog::resizeEvent(e);
        form_.resized(width(), height());
    }

  private:
    bool handleKey(QKeyEvent* k) {
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        if (form_.formKey(k->key(), mods)) {
            k->accept();
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            k->accept();
            form_.enterPressed();
            return true;
        }
        if (k->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
            k->accept();
            return true;
        }
        return false;
    }

    FormImpl& form_;
    bool tabKey_ = false;
};

int qtKeyOf(int key) {
    using V = res::VKey;
    if (key >= static_cast<int>(V::F1) && key <= static_cast<int>(V::F12))
        return Qt::Key_F1 + (key - static_cast<int>(V::F1));
    if (key >= 'A' && key <= 'Z') return Qt::Key_A + (key - 'A');
    switch (static_cast<V>(key)) {
        case V::PageUp:
            return Qt::Key_PageUp;
        case V::PageDown:
            return Qt::Key_PageDown;
        case V::Insert:
            return Qt::Key_Insert;
        case V::Delete:
            return Qt::Key_Delete;
        case V::Escape:
            return Qt::Key_Escape;
        case V::Up:
            return Qt::Key_Up;
        case V::Down:
            return Qt::Key_Down;
        default:
            return 0;
    }
}

namespace {

Qt::WindowFlags flagsFor(unsigned style) {
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint;
    if (style & res::Caption) f |= Qt::WindowTitleHint;
    if (style & res::SysMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & res::MaximizeBox) f |= Qt::WindowMaximizeButtonHint;
    if (style & res::MinimizeBox) f |= Qt::WindowMinimizeButtonHint;
    return f;
}

bool isEdit(K k) {
    return k == K::Edit;
}
bool isButton(K k) {
    return k == K::PushButton || k == K::DefPushButton;
}
// The width a line edit leaves for its text: inside its frame, less its text margins and the two
// pixels it keeps on each side of the text.
constexpr int kLineEditMargin = 2;
// A font narrowed further than this is hard to read.
constexpr int kNarrowestStretch = 50;

int lineEditTextWidth(const QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth =
        e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    return e->style()
               ->subElementRect(QStyle::SE_LineEditContents, &opt, e)
               .marginsRemoved(e->textMargins())
               .width() -
           2 * kLineEditMargin;
}

int widestDigit(const QFont& f) {
    const QFontMetrics fm(f);
    int w = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d) w = std::max(w, fm.horizontalAdvance(QChar(d)));
    return w;
}

// A field of w dialog units is laid out for (w - 1) / 4 characters of the mean width, the unit
// left over being its border. A line edit's own margins may take more than that unit, and the
// sans font's digits are wider than its mean character: where the widest number the field is
// laid out for does not fit, the margins go, and then, only as far as needed, the font narrows.
void fitTemplateWidth(QLineEdit* e, int widthDu) {
    const int chars = std::max(1, (widthDu - 1) / 4);
    QFont f = e->font();
    if (chars * widestDigit(f) <= lineEditTextWidth(e)) return;
    e->setTextMargins(-kLineEditMargin, 0, -kLineEditMargin, 0);
    const int room = lineEditTextWidth(e);
    for (int stretch = 100; stretch > kNarrowestStretch && chars * widestDigit(f) > room;
         stretch -= 2)
        f.setStretch(stretch - 2);
    if (f.stretch() != QFont::AnyStretch && f.stretch() != 100) e->setFont(f);
}

// Where a label's text stands: a label is often wider than its text, and the room beside it is
// free.
QRect labelTextRect(const QLabel* l) {
    const QRect g = l->geometry();
    const int w = std::min(g.width(), l->fontMetrics().horizontalAdvance(l->text()) + 1);
    int x = g.left();
    if (l->alignment() & Qt::AlignHCenter)
        x = g.left() + (g.width() - w) / 2;
    else if (l->alignment() & Qt::AlignRight)
        x = g.right() + 1 - w;
    return {x, g.top(), l->text().isEmpty() ? 0 : w, g.height()};
}

// Arrows step once per press: the form, not the bar, decides where the bar goes.
class FormScrollBar final : public QScrollBar {
  public:
    using QScrollBar::QScrollBar;
    void stopRepeat() { setRepeatAction(SliderNoAction); }
};

}  // namespace

FormImpl::FormImpl(PlatformImpl& platform, const res::Template& tpl, FormProc proc, QWidget* parent)
    : platform_(platform),
      tpl_(tpl),
      proc_(std::move(proc)),
      handle_(platform.newHandle()),
      dialog_(std::make_unique<FormDialog>(*this, parent, flagsFor(tpl.style))),
      font_(templateFont(tpl.font, tpl.pointSize)) {
    platform_.forms[handle_] = this;
    build();
}

FormImpl::~FormImpl() {
    platform_.forms.erase(handle_);
    closed_ = true;
    dialog_.reset();
}

QDialog* FormImpl::dialog() const {
    return dialog_.get();
}

void FormImpl::build() {
    QDialog* d = dialog_.get();
    d->setObjectName(qs(tpl_.name));
    d->setWindowTitle(qs(tpl_.caption));
    d->setFont(font_);
    d->setModal(true);
    units_ = baseUnits(font_);

    controls_.reserve(tpl_.controls.size());
    for (const res::Control& c : tpl_.controls) {
        ControlInfo info;
        info.def = &c;
        QWidget* w = nullptr;
        const QString text = qs(c.text);
        const int id = c.id;
        switch (c.kind) {
            case K::Edit: {
                auto* e = new QLineEdit(d);
                e->setFrame(c.style & res::Border);
                e->setAlignment((c.style & res::AlignRight ? Qt::AlignRight : Qt::AlignLeft) |
                                Qt::AlignVCenter);
                e->setReadOnly(c.style & res::ReadOnly);
                e->setText(text);
                QObject::connect(e, &QLineEdit::textEdited, d, [this, id] { userEdited(id); });
                w = e;
                break;
            }
            case K::PushButton:
            case K::DefPushButton: {
                auto* b = new QPushButton(text, d);
                b->setAutoDefault(false);
                b->setDefault(c.kind == K::DefPushButton);
                QObject::connect(b, &QPushButton::clicked, d, [this, id] { userClicked(id); });
                w = b;
                break;
            }
            case K::Label:
            case K::LabelCentre:
            case K::LabelRight: {
                auto* l = new QLabel(text, d);
                l->setTextFormat(Qt::PlainText);
                const Qt::Alignment h = c.kind == K::LabelCentre  ? Qt::AlignHCenter
                                        : c.kind == K::LabelRight ? Qt::AlignRight
                                                                  : Qt::AlignLeft;
                l->setAlignment(h | Qt::AlignTop);
                l->setAttribute(Qt::WA_TransparentForMouseEvents);
                w = l;
                break;
            }
            case K::BlackFrame: {
                auto* f = new QFrame(d);
                f->setFrameStyle(QFrame::Box | QFrame::Plain);
                f->setLineWidth(1);
                QPalette pal = f->palette();
                pal.setColor(QPalette::WindowText, Qt::black);
                f->setPalette(pal);
                f->setAttribute(Qt::WA_TransparentForMouseEvents);
                w = f;
                break;
            }
            case K::GroupBox: {
                auto* g = new QGroupBox(text, d);
                g->setAttribute(Qt::WA_TransparentForMouseEvents);
                w = g;
                break;
            }
            case K::ListBox: {
                auto* l = new QListWidget(d);
                l->setFrameShape(c.style & res::Border ? QFrame::StyledPanel : QFrame::NoFrame);
                l->setVerticalScrollBarPolicy(c.style & res::VScroll ? Qt::ScrollBarAsNeeded
                                                                     : Qt::ScrollBarAlwaysOff);
                l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                l->setSelectionMode(QAbstractItemView::SingleSelection);
                l->setUniformItemSizes(true);
                l->setSortingEnabled(false);
                w = l;
                break;
            }
            case K::ComboDropList: {
                auto* b = new QComboBox(d);
                b->setEditable(false);
                b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                b->setMinimumContentsLength(1);
                QObject::connect(b, &QComboBox::activated, d, [this, id] { userSelected(id); });
                w = b;
                break;
            }
            case K::VScrollBar: {
                auto* s = new FormScrollBar(Qt::Vertical, d);
                s->setRange(0, 0);
                s->setPageStep(1);
                QObject::connect(s, &QAbstractSlider::actionTriggered, d,
                                 [this, id](int action) { scrollAction(id, action); });
                w = s;
                break;
            }
        }
        w->setObjectName(id > 0 ? QStringLiteral("c%1").arg(id) : QStringLiteral("static"));
        w->setProperty("platId", id);
        info.widget = w;
        if (c.style & res::Disabled) w->setEnabled(false);
        controls_.push_back(info);
    }

    for (ControlInfo& c : controls_) {
        QWidget* w = c.widget;
        const K k = c.def->kind;
        const bool tab = c.def->style & res::TabStop;
        if (isEdit(k) || isButton(k) || k == K::ListBox || k == K::ComboDropList)
            w->setFocusPolicy(tab ? Qt::StrongFocus : Qt::ClickFocus);
        else if (k == K::VScrollBar)
            w->setFocusPolicy(tab ? Qt::StrongFocus : Qt::NoFocus);
        else
            w->setFocusPolicy(Qt::NoFocus);
        placeControl(c, units_.x(c.def->x), units_.y(c.def->y), units_.x(c.def->w),
                     units_.y(c.def->h));
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            fitTemplateWidth(e, c.def->w);
            keepPlaced(c);
        }
        w->installEventFilter(dialog_.get());
    }
    // Input controls on top, then the labels, the frames and group boxes at the bottom.
    for (ControlInfo& c : controls_)
        if (qobject_cast<QLabel*>(c.widget.data())) c.widget->lower();
    for (ControlInfo& c : controls_)
        if (c.def->kind == K::BlackFrame || c.def->kind == K::GroupBox) c.widget->lower();
    QWidget* prev = nullptr;
    for (ControlInfo& c : controls_) {
        if (c.widget->focusPolicy() == Qt::NoFocus) continue;
        if (prev) QWidget::setTabOrder(prev, c.widget);
        prev = c.widget;
    }

    // A control's keys are told where the mouse finds it.
    for (ControlInfo& c : controls_) {
        QStringList names;
        for (const res::FormKey& k : tpl_.keys)
            if (k.id == c.def->id && c.def->id > 0) names << qs(res::keyName(k.key, k.ctrl));
        if (names.isEmpty()) continue;
        c.widget->setToolTip((names.size() == 1 ? QStringLiteral("Hurtigtast: ")
                                                : QStringLiteral("Hurtigtaster: ")) +
                             names.join(QStringLiteral(", ")));
    }

    const QSize inner(units_.x(tpl_.w), units_.y(tpl_.h));
    if (tpl_.style & res::SizingFrame) {
        d->resize(inner);
        d->setSizeGripEnabled(false);
    } else {
        d->setFixedSize(inner);
    }
    lastSize_ = {inner.width(), inner.height()};
}

void FormImpl::placeControl(ControlInfo& c, int x, int y, int w, int h) {
    if (auto* l = qobject_cast<QLabel*>(c.widget.data())) {
        // A label keeps its place but is never cut short: the sans font stands in for a
        // narrower one, and the templates leave little room to spare.
        const int need = l->fontMetrics().horizontalAdvance(l->text()) + 1;
        if (need > w) {
            if (c.def->kind == K::LabelCentre)
                x -= (need - w) / 2;
            else if (c.def->kind == K::LabelRight)
                x -= need - w;
            w = need;
        }
        l->setGeometry(x, y, w, h);
        return;
    }
    if (c.def->kind == K::ComboDropList) {
        // The template's height includes the open list: the closed box keeps its own height.
        auto* b = static_cast<QComboBox*>(c.widget.data());
        const int boxH = b->sizeHint().height();
        const int itemH = std::max(1, QFontMetrics(b->font()).height() + 4);
        b->setMaxVisibleItems(std::max(1, (h - boxH) / itemH));
        b->setGeometry(x, y, w, boxH);
        return;
    }
    c.widget->setGeometry(x, y, w, h);
}

void FormImpl::keepPlaced(ControlInfo& c) {
    auto* e = qobject_cast<QLineEdit*>(c.widget.data());
    if (!e) return;
    c.placed = e->geometry();
    c.placedFont = e->font();
    c.placedMargins = e->textMargins();
}

int FormImpl::roomBeside(const ControlInfo& c, bool left) const {
    const QRect r = c.placed;
    const int gap = units_.x(1);
    int limit = left ? gap : units_.x(tpl_.w) - gap;
    for (const ControlInfo& o : controls_) {
        if (&o == &c || !o.widget || o.widget->isHidden()) continue;
        const QRect g = qobject_cast<QLabel*>(o.widget.data())
                            ? labelTextRect(static_cast<QLabel*>(o.widget.data()))
                            : o.widget->geometry();
        if (g.isEmpty() || g.bottom() < r.top() || g.top() > r.bottom()) continue;
        const bool encloses =
            (o.def->kind == K::BlackFrame || o.def->kind == K::GroupBox) && g.contains(r);
        if (left) {
            if (encloses)
                limit = std::max(limit, g.left() + gap);
            else if (g.left() < r.left())
                limit = std::max(limit, g.right() + 1 + gap);
        } else {
            if (encloses)
                limit = std::min(limit, g.right() + 1 - gap);
            else if (g.right() > r.right())
                limit = std::min(limit, g.left() - gap);
        }
    }
    return std::max(0, left ? r.left() - limit : limit - (r.right() + 1));
}

// A value is never shown cut. Where the field is too narrow for it, the margins go first; then
// the field grows into the free room on the side its text grows to (left for a right-aligned
// field, so the unit after it stays put); and only then, as far as needed, the font narrows.
// Each text is fitted afresh from the field as placed, so a shorter one brings the field back.
void FormImpl::fitText(ControlInfo& c) {
    auto* e = qobject_cast<QLineEdit*>(c.widget.data());
    if (!e || c.placed.isEmpty()) return;
    e->setGeometry(c.placed);
    e->setFont(c.placedFont);
    e->setTextMargins(c.placedMargins);
    const QString t = e->text();
    auto need = [&] { return QFontMetrics(e->font()).horizontalAdvance(t); };
    if (need() <= lineEditTextWidth(e)) return;
    e->setTextMargins(-kLineEditMargin, 0, -kLineEditMargin, 0);
    if (need() <= lineEditTextWidth(e)) return;

    const bool towardsLeft = e->alignment() & Qt::AlignRight;
    const int more = std::min(roomBeside(c, towardsLeft), need() - lineEditTextWidth(e));
    if (more > 0) {
        QRect r = c.placed;
        if (towardsLeft)
            r.setLeft(r.left() - more);
        else
            r.setRight(r.right() + more);
        e->setGeometry(r);
    }
    QFont f = e->font();
    int stretch = f.stretch() == QFont::AnyStretch ? 100 : f.stretch();
    while (stretch > kNarrowestStretch && need() > lineEditTextWidth(e)) {
        stretch -= 2;
        f.setStretch(stretch);
        e->setFont(f);
    }
    // Shown from its start if it still cannot be shown whole: the leading digits matter most.
    e->setCursorPosition(0);
}

const ControlInfo* FormImpl::info(int id) const {
    if (id <= 0) return nullptr;
    for (const ControlInfo& c : controls_)
        if (c.def->id == id && c.widget) return &c;
    return nullptr;
}

QWidget* FormImpl::control(int id) const {
    const ControlInfo* c = info(id);
    return c ? c->widget.data() : nullptr;
}

int FormImpl::controlId(const QWidget* w) const {
    for (; w && w != dialog_.get(); w = w->parentWidget())
        for (const ControlInfo& c : controls_)
            if (c.widget == w) return c.def->id > 0 ? c.def->id : 0;
    return 0;
}

bool FormImpl::notifies(int id) const {
    const ControlInfo* c = info(id);
    return c && (c->def->kind == K::Edit || c->def->kind == K::ComboDropList);
}

bool FormImpl::focusable(const ControlInfo& c) const {
    return c.widget && c.widget->focusPolicy() != Qt::NoFocus && c.widget->isEnabled();
}

bool FormImpl::idle() const {
    return running_ && !ended_ && !closed_ && depth_ == 0 && queue_.empty() && !drainScheduled_ &&
           dialog_->isVisible();
}

// ---- running the form ----

int FormImpl::run(QWidget* owner) {
    if (Observer* obs = platform_.observer) obs->formOpened(*this);
    dispatch({EventKind::Opened});
    if (!ended_ && !focusSet_) {
        for (const ControlInfo& c : controls_)
            if (focusable(c) && (c.def->style & res::TabStop) && c.def->id > 0) {
                moveFocus(c.def->id);
                syncQtFocus();
                break;
            }
    }
    if (!ended_ && !placed_) {
        // The template's position counts from the owner's inner top-left; the form is kept on
        // the screen.
        QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
        QPoint origin = avail.topLeft();
        if (owner) {
            QWidget* inner = owner;
            if (auto* mw = qobject_cast<QMainWindow*>(owner); mw && mw->centralWidget())
                inner = mw->centralWidget();
            origin = inner->mapToGlobal(QPoint(0, 0));
        }
        QPoint pos = origin + QPoint(units_.x(tpl_.x), units_.y(tpl_.y));
        const QSize sz = dialog_->size();
        pos.setX(std::clamp(pos.x(), avail.left(),
                            std::max(avail.left(), avail.right() + 1 - sz.width())));
        pos.setY(std::clamp(pos.y(), avail.top(),
                            std::max(avail.top(), avail.bottom() + 1 - sz.height())));
        dialog_->move(pos);
    }
    if (!ended_) {
        running_ = true;
        paintPending_ = true;
        PlatformImpl::ModalScope scope(platform_, {Modal::Form, dialog_.get(), this});
        if (!queue_.empty()) scheduleDrain();
        dialog_->exec();
        running_ = false;
        // The keyboard goes back to the owner. A window manager gives it to the window under a
        // closing one, and when two forms close at once (a store ends the vertical form and the
        // header form) it may give it to the one already gone, leaving no window to type into.
        if (owner && owner->isVisible()) owner->activateWindow();
    }
    closed_ = true;
    queue_.clear();
    if (Observer* obs = platform_.observer) obs->formEnded(*this);
    return result_;
}

void FormImpl::dispatch(const Event& e) {
    if (closed_) return;
    ++depth_;
    if (proc_) proc_(*this, e);
    --depth_;
    afterEvent();
}

void FormImpl::afterEvent() {
    if (depth_ > 0) return;
    if (ended_) {
        if (running_ && !closed_) {
            closed_ = true;
            dialog_->done(result_);
        }
        return;
    }
    if (!queue_.empty()) scheduleDrain();
}

void FormImpl::enqueue(const Event& e) {
    if (ended_ || closed_) return;
    queue_.push_back({e, false});
    if (depth_ == 0) scheduleDrain();
}

void FormImpl::scheduleDrain() {
    if (drainScheduled_ || closed_) return;
    drainScheduled_ = true;
    QMetaObject::invokeMethod(
        dialog_.get(), [this] { drain(); }, Qt::QueuedConnection);
}

// One queued item per turn of the event loop, as a message loop would take them.
void FormImpl::drain() {
    drainScheduled_ = false;
    if (closed_ || depth_ > 0 || queue_.empty()) return;
    const Queued q = queue_.front();
    queue_.pop_front();
    if (q.nextControl) {
        ++depth_;
        advanceFocus();
        --depth_;
        afterEvent();
        return;
    }
    dispatch(q.event);
    if (q.event.kind == EventKind::Size && !ended_ && !closed_) {
        paintPending_ = true;
        dialog_->update();
    }
}

void FormImpl::post(int id, Notify notify) {
    enqueue({EventKind::Command, id, notify});
}

void FormImpl::end(int result) {
    if (closed_) return;
    ended_ = true;
    result_ = result;  // the last end() before the form closes counts
    queue_.clear();
    afterEvent();
}

void FormImpl::repaint() {
    if (closed_) return;
    paintPending_ = true;
    dialog_->update();
}

// ---- focus ----

// The control losing the focus reports first; both reports are queued.
void FormImpl::moveFocus(int id) {
    if (id == focusId_) return;
    const int old = focusId_;
    focusId_ = id;
    if (const ControlInfo* o = info(old))
        if (auto* e = qobject_cast<QLineEdit*>(o->widget.data())) e->deselect();
    if (old && notifies(old)) notify(old, Notify::KillFocus);
    if (notifies(id)) notify(id, Notify::SetFocus);
}

void FormImpl::syncQtFocus() {
    QWidget* w = control(focusId_);
    if (!w || QApplication::focusWidget() == w) return;
    syncingFocus_ = true;
    w->setFocus(Qt::OtherFocusReason);
    syncingFocus_ = false;
}

void FormImpl::setFocus(int id) {
    const ControlInfo* c = info(id);
    if (!c) return;
    focusSet_ = true;
    if (!focusable(*c)) return;
    moveFocus(id);
    syncQtFocus();
}

void FormImpl::deselectAfterFocus(QLineEdit* e) {
    deselect_ = e;
}

void FormImpl::qtFocusChanged(QWidget* now) {
    if (deselect_ && deselect_ == now) deselect_->deselect();
    deselect_ = nullptr;
    if (ended_ || closed_ || syncingFocus_) return;
    const int id = controlId(now);
    if (id == 0 || id == focusId_) return;
    moveFocus(id);
}

void FormImpl::nextControl() {
    if (ended_ || closed_) return;
    queue_.push_back({Event{}, true});
    if (depth_ == 0) scheduleDrain();
}

void FormImpl::advanceFocus() {
    const std::size_t n = controls_.size();
    if (n == 0) return;
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (focusId_ != 0 && controls_[i].def->id == focusId_) start = i + 1;
    for (std::size_t k = 0; k < n; ++k) {
        const ControlInfo& c = controls_[(start + k) % n];
        if (c.def->id <= 0 || !(c.def->style & res::TabStop) || !focusable(c)) continue;
        moveFocus(c.def->id);
        syncQtFocus();
        if (auto* e = qobject_cast<QLineEdit*>(c.widget.data())) e->selectAll();
        return;
    }
}

// ---- events from the widgets ----

void FormImpl::userEdited(int id) {
    if (programChange_) return;
    notify(id, Notify::Change);
}

void FormImpl::userSelected(int id) {
    if (programChange_) return;
    notify(id, Notify::SelChange);
}

void FormImpl::userClicked(int id) {
    notify(id, Notify::Clicked);
}

void FormImpl::scrollAction(int id, int action) {
    ControlInfo* c = find(id);
    if (!c || ended_) return;
    auto* s = static_cast<FormScrollBar*>(c->widget.data());
    // The bar moves only when the form moves it, and every press is one step.
    s->setSliderPosition(c->programScrollPos);
    s->stopRepeat();
    ScrollCode code = ScrollCode::Other;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            code = ScrollCode::LineUp;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            code = ScrollCode::LineDown;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = ScrollCode::PageUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = ScrollCode::PageDown;
            break;
        case QAbstractSlider::SliderMove:
            code = ScrollCode::Thumb;
            break;
        default:
            break;
    }
    Event e{EventKind::Scroll, id};
    e.scroll = code;
    enqueue(e);
}

void FormImpl::enterPressed() {
    // A push button with the focus takes Enter as its own press; everywhere else Enter is the
    // form's default command.
    if (const ControlInfo* c = info(focusId_); c && isButton(c->def->kind) && focusable(*c)) {
        userClicked(focusId_);
        return;
    }
    enqueue({EventKind::Default});
}

bool FormImpl::formKey(int qtKey, Qt::KeyboardModifiers mods) {
    if (ended_ || closed_) return false;
    const bool ctrl = mods == Qt::ControlModifier;
    if (!ctrl && mods != Qt::NoModifier) return false;
    for (const res::FormKey& k : tpl_.keys) {
        if (k.ctrl != ctrl || qtKeyOf(k.key) != qtKey || qtKey == 0) continue;
        const ControlInfo* c = info(k.id);
        if (c && !c->widget->isEnabled()) return true;
        if (c && c->def->kind == K::VScrollBar) {
            Event e{EventKind::Scroll, k.id};
            e.scroll = k.arrow < 0 ? ScrollCode::LineUp : ScrollCode::LineDown;
            enqueue(e);
        } else {
            userClicked(k.id);
        }
        return true;
    }
    return false;
}

void FormImpl::closeRequested() {
    enqueue({EventKind::Close});
}

void FormImpl::painted(QPainter& painter) {
    if (ended_ || closed_) return;
    paintPending_ = false;
    PainterSurface surface(painter, systemFont());
    Event e{EventKind::Paint};
    e.surface = &surface;
    dispatch(e);
}

void FormImpl::resized(int w, int h) {
    if (ended_ || closed_) return;
    if (w == lastSize_.width && h == lastSize_.height) return;
    lastSize_ = {w, h};
    Event e{EventKind::Size};
    e.width = w;
    e.height = h;
    enqueue(e);
}

// ---- controls ----

std::string FormImpl::text(int id, int bufsize) {
    const ControlInfo* c = info(id);
    if (!c || bufsize <= 1) return {};
    QString t;
    QWidget* w = c->widget;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        t = e->text();
    else if (auto* b = qobject_cast<QComboBox*>(w))
        t = b->currentIndex() >= 0 ? b->currentText() : QString();
    else if (auto* l = qobject_cast<QLabel*>(w))
        t = l->text();
    else if (auto* p = qobject_cast<QPushButton*>(w))
        t = p->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        t = g->title();
    return utf8::cut(str(t), bufsize - 1, utf8::Invalid::Announced);
}

void FormImpl::setText(int id, const std::string& s) {
    const ControlInfo* c = info(id);
    if (!c) return;
    const QString t = qs(s);
    QWidget* w = c->widget;
    programChange_ = true;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(t);
        fitText(*find(id));
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
        if (const int i = b->findText(t, Qt::MatchExactly); i >= 0) b->setCurrentIndex(i);
    } else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(t);
    else if (auto* p = qobject_cast<QPushButton*>(w))
        p->setText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(t);
    programChange_ = false;
}

namespace {
QListWidget* listOf(const ControlInfo* c) {
    return c ? qobject_cast<QListWidget*>(c->widget.data()) : nullptr;
}
}  // namespace

void FormImpl::listClear(int id) {
    if (QListWidget* l = listOf(info(id))) l->clear();
}

void FormImpl::listSelect(int id, int index) {
    QListWidget* l = listOf(info(id));
    if (!l) return;
    if (index >= 0 && index < l->count()) {
        l->setCurrentRow(index);
        l->scrollToItem(l->item(index));
    } else {
        l->setCurrentRow(-1);
        l->clearSelection();
    }
}

int FormImpl::listSelection(int id) {
    QListWidget* l = listOf(info(id));
    if (!l) return -1;
    const QList<QListWidgetItem*> sel = l->selectedItems();
    return sel.isEmpty() ? -1 : l->row(sel.front());
}

void FormImpl::listAppend(int id, const std::string& line) {
    const ControlInfo* c = info(id);
    auto* l = c ? qobject_cast<QListWidget*>(c->widget.data()) : nullptr;
    if (!l) return;
    l->addItem(qs(line));
    if (c->def->style & res::Sorted) l->sortItems();
}

void FormImpl::comboAdd(int id, const std::string& item) {
    const ControlInfo* c = info(id);
    auto* b = c ? qobject_cast<QComboBox*>(c->widget.data()) : nullptr;
    if (!b) return;
    programChange_ = true;
    const int was = b->currentIndex();
    b->addItem(qs(item));
    if (was < 0) b->setCurrentIndex(-1);  // adding selects nothing
    programChange_ = false;
}

void FormImpl::comboSelect(int id, int index) {
    const ControlInfo* c = info(id);
    auto* b = c ? qobject_cast<QComboBox*>(c->widget.data()) : nullptr;
    if (!b) return;
    programChange_ = true;
    b->setCurrentIndex(index >= 0 && index < b->count() ? index : -1);
    programChange_ = false;
}

int FormImpl::comboSelection(int id) {
    const ControlInfo* c = info(id);
    auto* b = c ? qobject_cast<QComboBox*>(c->widget.data()) : nullptr;
    return b ? b->currentIndex() : -1;
}

namespace {
QScrollBar* scrollBarOf(const ControlInfo* c) {
    return c ? qobject_cast<QScrollBar*>(c->widget.data()) : nullptr;
}
}  // namespace

void FormImpl::setScrollRange(int id, int min, int max) {
    ControlInfo* c = find(id);
    QScrollBar* s = scrollBarOf(c);
    if (!s) return;
    s->setRange(min, std::max(min, max));
    c->programScrollPos = s->value();
}

void FormImpl::setScrollPos(int id, int pos) {
    ControlInfo* c = find(id);
    QScrollBar* s = scrollBarOf(c);
    if (!s) return;
    s->setValue(pos);
    c->programScrollPos = s->value();
}

int FormImpl::scrollPos(int id) {
    QScrollBar* s = scrollBarOf(info(id));
    return s ? s->value() : 0;
}

// ---- geometry ----

Size FormImpl::innerSize() const {
    return {dialog_->width(), dialog_->height()};
}

void FormImpl::moveTo(int x, int y) {
    if (!running_) placed_ = true;
    dialog_->move(x, y);
}

void FormImpl::maximize() {
    if (closed_) return;
    programMaximized_ = true;
    if (dialog_->isVisible())
        dialog_->showMaximized();
    else
        dialog_->setWindowState(dialog_->windowState() | Qt::WindowMaximized);
}

void FormImpl::setMinimumSize(int width, int height) {
    if (tpl_.style & res::SizingFrame)
        dialog_->setMinimumSize(std::max(0, width), std::max(0, height));
}

void FormImpl::setControlGeometry(int id, int x, int y, int w, int h) {
    ControlInfo* c = find(id);
    if (!c) return;
    placeControl(*c, x, y, w, h);
    if (qobject_cast<QLineEdit*>(c->widget.data())) {
        c->widget->setFont(c->placedFont);
        keepPlaced(*c);
        fitText(*c);
    }
}

void FormImpl::dialogUnitsToPixels(int& x, int& y) const {
    x = units_.x(x);
    y = units_.y(y);
}

}  // namespace plat::qt
