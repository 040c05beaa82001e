#include "platform/scripted/scripted.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <system_error>

#include "platform/utf8.h"

namespace plat::scripted {

namespace {

using res::ControlKind;
using script::Action;
using script::inQuotes;
using script::Kind;

// Events handled between two user actions before the program is taken to be stuck in a loop of
// its own posts or repaints. Far above anything a form does in answer to one action.
constexpr long kRunawayLimit = 100000;

// The one character of a UTF-8 text as a code point; nullopt when it is not exactly one.
std::optional<int> singleCodePoint(std::string_view s) {
    if (s.empty()) return std::nullopt;
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t len = b0 < 0x80           ? 1
                      : (b0 >> 5) == 0x6  ? 2
                      : (b0 >> 4) == 0xE  ? 3
                      : (b0 >> 3) == 0x1E ? 4
                                          : 0;
    if (len == 0 || s.size() != len) return std::nullopt;
    if (len == 1) return b0;
    int cp = b0 & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    return cp;
}

bool notifiesFocus(ControlKind k) {
    return k == ControlKind::Edit || k == ControlKind::ComboDropList;
}
bool isButton(ControlKind k) {
    return k == ControlKind::PushButton || k == ControlKind::DefPushButton;
}
bool takesClickFocus(ControlKind k) {
    return notifiesFocus(k) || isButton(k) || k == ControlKind::ListBox;
}

int roundHalfAway(int twice) {
    return twice >= 0 ? (twice + 1) / 2 : -((-twice + 1) / 2);
}
int duToPixelsX(int du) {
    return roundHalfAway(du * 3);
}  // 1.5 pixels per unit
int duToPixelsY(int du) {
    return du * 2;
}

class Recorder final : public Surface {
  public:
    explicit Recorder(std::function<void(DrawCommand)> sink) : sink_(std::move(sink)) {}
    void selectPen(PenColor pen) override { sink_({.kind = DrawCommand::Kind::Pen, .pen = pen}); }
    void selectFont(const FontSpec& font) override {
        sink_({.kind = DrawCommand::Kind::Font, .font = font});
    }
    void moveTo(int x, int y) override { sink_(at(DrawCommand::Kind::Move, x, y)); }
    void lineTo(int x, int y) override { sink_(at(DrawCommand::Kind::Line, x, y)); }
    void text(int x, int y, const std::string& s) override {
        sink_({.kind = DrawCommand::Kind::Text, .x = x, .y = y, .text = s});
    }

  private:
    static DrawCommand at(DrawCommand::Kind k, int x, int y) { return {.kind = k, .x = x, .y = y}; }
    std::function<void(DrawCommand)> sink_;
};

}  // namespace

bool DrawCommand::operator==(const DrawCommand& o) const {
    return kind == o.kind && pen == o.pen && font.height == o.font.height &&
           font.width == o.font.width && font.escapement == o.font.escapement && x == o.x &&
           y == o.y && text == o.text;
}

std::string toString(const DrawCommand& c) {
    auto xy = [&] { return std::to_string(c.x) + "," + std::to_string(c.y); };
    switch (c.kind) {
        case DrawCommand::Kind::Pen:
            return c.pen == PenColor::Red ? "pen red" : "pen blue";
        case DrawCommand::Kind::Font:
            return "font " + std::to_string(c.font.height) + "x" + std::to_string(c.font.width) +
                   " " + std::to_string(c.font.escapement);
        case DrawCommand::Kind::Move:
            return "move " + xy();
        case DrawCommand::Kind::Line:
            return "line " + xy();
        case DrawCommand::Kind::Text:
            return "text " + xy() + " " + c.text;
    }
    return "?";
}

std::vector<std::string> toStrings(const Drawing& d) {
    std::vector<std::string> out;
    out.reserve(d.size());
    for (const DrawCommand& c : d) out.push_back(toString(c));
    return out;
}

const ControlState* FormState::control(int id) const {
    for (const ControlState& c : controls)
        if (c.id == id && id != -1) return &c;
    return nullptr;
}

class FormImpl;
class MainImpl;

struct Platform::Impl {
    Impl(const res::Bundle& b, script::Script s, FileServices& f, Size screen)
        : bundle(b), cursor(std::move(s)), files(f), screen(screen) {}

    const res::Bundle& bundle;
    script::Cursor cursor;
    FileServices& files;
    Size screen;
    Size page{2480, 3508};
    FontMetrics printerFont{42, 8, 25};

    script::ObservationLog obs;
    std::vector<std::unique_ptr<FormImpl>> forms;  // every form ever opened; never shrinks
    std::vector<FormImpl*> stack;                  // the open ones, topmost last
    int nextHandle = 1;
    std::vector<PrintJob> jobs;
    std::vector<OpenFileRequest> fileRequests;
    int mainRepaints = 0;
    std::string mainTitle;
    MainImpl* main = nullptr;
    long busy = 0;

    void step();
    void accept() {
        cursor.accept();
        busy = 0;
    }

    int openForm(Window* owner, const std::string& name, const FormProc& proc);
    void drain(FormImpl& f);
    void paint(FormImpl& f);
    void takeFormAction(FormImpl& f);
    FormImpl* openFormByHandle(int handle) const;
};

class FormImpl final : public Form {
    Platform::Impl& p_;

  public:
    FormImpl(Platform::Impl& p, const res::Template& t, FormProc proc, int handle)
        : p_(p), tpl(t), proc(std::move(proc)) {
        st.name = std::string(t.name);
        st.handle = handle;
        st.open = true;
        st.innerSize = {duToPixelsX(t.w), duToPixelsY(t.h)};
        for (const res::Control& c : t.controls) {
            ControlState s;
            s.id = c.id;
            s.kind = c.kind;
            s.style = c.style;
            if (c.kind != ControlKind::ComboDropList && c.kind != ControlKind::ListBox &&
                c.kind != ControlKind::VScrollBar)
                s.text = std::string(c.text);
            s.x = duToPixelsX(c.x);
            s.y = duToPixelsY(c.y);
            s.w = duToPixelsX(c.w);
            s.h = duToPixelsY(c.h);
            st.controls.push_back(std::move(s));
        }
    }

    FormState st;
    const res::Template& tpl;
    FormProc proc;
    struct Queued {
        Event event;
        bool nextControl = false;
    };
    std::deque<Queued> queue;
    bool dirty = true;      // needs a Paint before the next action
    bool focusSet = false;  // the procedure has placed the focus itself
    bool shown = false;     // opened and given its first focus

    ControlState* ctl(int id) { return const_cast<ControlState*>(st.control(id)); }
    bool accepting() const { return st.open && !st.ended; }
    void enqueue(const Event& e) {
        if (accepting()) queue.push_back({e, false});
    }
    void notify(int id, Notify n) {
        Event e{EventKind::Command, id, n};
        enqueue(e);
    }

    // Moves the focus; the controls that lose and gain it notify (queued, losing first).
    void moveFocus(int id) {
        if (id == st.focus) return;
        ControlState* old = ctl(st.focus);
        ControlState* now = ctl(id);
        st.focus = id;
        if (old) {
            old->allSelected = false;
            if (notifiesFocus(old->kind)) notify(old->id, Notify::KillFocus);
        }
        if (now && notifiesFocus(now->kind)) notify(id, Notify::SetFocus);
    }

    void advanceFocus() {
        const auto& cs = st.controls;
        auto isStop = [](const ControlState& c) {
            return (c.style & res::TabStop) && !(c.style & res::Disabled) && c.id != -1;
        };
        std::size_t start = 0;
        for (std::size_t i = 0; i < cs.size(); ++i)
            if (cs[i].id == st.focus && st.focus != 0) start = i + 1;
        for (std::size_t k = 0; k < cs.size(); ++k) {
            const ControlState& c = cs[(start + k) % cs.size()];
            if (!isStop(c)) continue;
            moveFocus(c.id);
            if (ControlState* now = ctl(c.id); now->kind == ControlKind::Edit)
                now->allSelected = true;
            return;
        }
    }

    int firstTabStop() const {
        for (const ControlState& c : st.controls)
            if ((c.style & res::TabStop) && !(c.style & res::Disabled) && c.id != -1) return c.id;
        return 0;
    }

    // Window
    int handle() const override { return st.handle; }
    void repaint() override {
        if (st.open) dirty = true;
    }

    // Form
    std::string text(int id, int bufsize) override {
        const ControlState* c = ctl(id);
        return c ? utf8::cut(c->text, bufsize - 1, utf8::Invalid::Keep) : std::string();
    }
    void setText(int id, const std::string& s) override {
        ControlState* c = ctl(id);
        if (!c || c->kind == ControlKind::ListBox || c->kind == ControlKind::VScrollBar) return;
        if (c->kind == ControlKind::ComboDropList) {
            auto it = std::find(c->lines.begin(), c->lines.end(), s);
            if (it != c->lines.end()) comboSelect(id, static_cast<int>(it - c->lines.begin()));
            return;
        }
        c->text = s;
        c->allSelected = false;
    }
    void setFocus(int id) override {
        if (!ctl(id)) return;
        focusSet = true;
        moveFocus(id);
    }
    int focus() const override { return st.focus; }
    void nextControl() override {
        if (accepting()) queue.push_back({Event{}, true});
    }
    void post(int id, Notify n) override { notify(id, n); }
    void end(int result) override {
        if (!st.open) return;
        st.ended = true;
        st.result = result;
    }
    bool ended() const override { return st.ended; }

    void listAppend(int id, const std::string& line) override {
        ControlState* c = ctl(id);
        if (!c || c->kind != ControlKind::ListBox) return;
        if (c->style & res::Sorted)
            c->lines.insert(std::upper_bound(c->lines.begin(), c->lines.end(), line), line);
        else
            c->lines.push_back(line);
    }
    void listClear(int id) override {
        ControlState* c = ctl(id);
        if (!c || c->kind != ControlKind::ListBox) return;
        c->lines.clear();
        c->selection = -1;
    }
    void listSelect(int id, int index) override {
        ControlState* c = ctl(id);
        if (!c || c->kind != ControlKind::ListBox) return;
        c->selection = index >= 0 && index < static_cast<int>(c->lines.size()) ? index : -1;
    }
    int listSelection(int id) override {
        const ControlState* c = ctl(id);
        return c && c->kind == ControlKind::ListBox ? c->selection : -1;
    }
    void comboAdd(int id, const std::string& item) override {
        ControlState* c = ctl(id);
        if (c && c->kind == ControlKind::ComboDropList) c->lines.push_back(item);
    }
    void comboSelect(int id, int index) override {
        ControlState* c = ctl(id);
        if (!c || c->kind != ControlKind::ComboDropList) return;
        const bool inRange = index >= 0 && index < static_cast<int>(c->lines.size());
        c->selection = inRange ? index : -1;
        c->text = inRange ? c->lines[static_cast<std::size_t>(index)] : std::string();
    }
    int comboSelection(int id) override {
        const ControlState* c = ctl(id);
        return c && c->kind == ControlKind::ComboDropList ? c->selection : -1;
    }
    void setScrollRange(int id, int min, int max) override {
        ControlState* c = ctl(id);
        if (!c || c->kind != ControlKind::VScrollBar) return;
        c->scrollMin = min;
        c->scrollMax = std::max(min, max);
        c->scrollPos = std::clamp(c->scrollPos, c->scrollMin, c->scrollMax);
    }
    void setScrollPos(int id, int pos) override {
        ControlState* c = ctl(id);
        if (c && c->kind == ControlKind::VScrollBar)
            c->scrollPos = std::clamp(pos, c->scrollMin, c->scrollMax);
    }
    int scrollPos(int id) override {
        const ControlState* c = ctl(id);
        return c && c->kind == ControlKind::VScrollBar ? c->scrollPos : 0;
    }

    Size innerSize() const override { return st.innerSize; }
    void moveTo(int x, int y) override {
        st.x = x;
        st.y = y;
    }
    void maximize() override {
        if (!accepting()) return;
        st.maximized = true;
        if (shown) showMaximized();
    }
    // A maximised form fills the whole screen, which has no panels here; as on the real
    // platform, the new size is told once the form is shown.
    void showMaximized() {
        st.x = 0;
        st.y = 0;
        resizeTo(p_.screen);
    }
    void resizeTo(Size size) {
        if (size.width == st.innerSize.width && size.height == st.innerSize.height) return;
        st.innerSize = size;
        Event e{EventKind::Size};
        e.width = size.width;
        e.height = size.height;
        enqueue(e);
        dirty = true;
    }
    void setMinimumSize(int width, int height) override {
        if (tpl.style & res::SizingFrame)
            st.minimumSize = {std::max(0, width), std::max(0, height)};
    }
    void setControlGeometry(int id, int x, int y, int w, int h) override {
        if (ControlState* c = ctl(id)) {
            c->x = x;
            c->y = y;
            c->w = w;
            c->h = h;
        }
    }
    void dialogUnitsToPixels(int& x, int& y) const override {
        x = duToPixelsX(x);
        y = duToPixelsY(y);
    }

    void dispatch(const Event& e) {
        p_.step();
        if (proc) proc(*this, e);
    }
};

class MainImpl final : public MainWindow {
  public:
    MainImpl(Platform::Impl& p, int handle) : p_(p), handle_(handle) {}
    int handle() const override { return handle_; }
    void repaint() override { ++p_.mainRepaints; }
    void setTitle(const std::string& title) override { p_.mainTitle = title; }
    void post(int command) override {
        if (!quitting) queue.push_back(command);
    }
    void quit(int c) override {
        quitting = true;
        code = c;
    }

    std::deque<int> queue;
    bool quitting = false;
    int code = 0;

  private:
    Platform::Impl& p_;
    int handle_;
};

class ScriptedPrinter final : public Printer {
  public:
    ScriptedPrinter(Platform::Impl& p, std::size_t job, bool failStart)
        : p_(p), job_(job), failStart_(failStart) {}

    bool startDoc(const std::string& name) override {
        if (state_ != State::Chosen) throw UsageError("startDoc called twice on one printer");
        job().document = name;
        if (failStart_) {
            state_ = State::Done;
            p_.obs.printStarted(name, false);
            return false;
        }
        state_ = State::Started;
        job().started = true;
        job().pages.push_back(std::move(pending_));
        p_.obs.printStarted(name, true);
        return true;
    }
    void newPage() override {
        requireStarted("newPage");
        job().pages.emplace_back();
    }
    void endDoc() override {
        requireStarted("endDoc");
        state_ = State::Done;
        job().ended = true;
        p_.obs.printEnded(*job().document, static_cast<int>(job().pages.size()));
    }
    Size pageSize() const override { return p_.page; }
    FontMetrics defaultFont() const override { return p_.printerFont; }

    void selectPen(PenColor pen) override { recorder_.selectPen(pen); }
    void selectFont(const FontSpec& font) override { recorder_.selectFont(font); }
    void moveTo(int x, int y) override { recorder_.moveTo(x, y); }
    void lineTo(int x, int y) override {
        requireStarted("lineTo");
        recorder_.lineTo(x, y);
    }
    void text(int x, int y, const std::string& s) override {
        requireStarted("text");
        recorder_.text(x, y, s);
    }

  private:
    enum class State { Chosen, Started, Done };
    PrintJob& job() { return p_.jobs[job_]; }
    void requireStarted(const char* what) const {
        if (state_ != State::Started)
            throw UsageError(std::string("printer ") + what + " outside a started document");
    }
    void record(DrawCommand c) {
        if (state_ == State::Done) throw UsageError("drawing on a printer after its document");
        // Pens, fonts and positions chosen before the document starts open its first page.
        (state_ == State::Started ? job().pages.back() : pending_).push_back(std::move(c));
    }

    Platform::Impl& p_;
    std::size_t job_;
    bool failStart_;
    State state_ = State::Chosen;
    Drawing pending_;
    Recorder recorder_{[this](DrawCommand c) { record(std::move(c)); }};
};

void Platform::Impl::step() {
    if (++busy > kRunawayLimit)
        throw Runaway("the program handled " + std::to_string(kRunawayLimit) +
                      " events without waiting for the user (a form or command that keeps "
                      "posting or repainting itself?)");
}

FormImpl* Platform::Impl::openFormByHandle(int handle) const {
    for (FormImpl* f : stack)
        if (f->st.handle == handle) return f;
    return nullptr;
}

int Platform::Impl::openForm(Window* owner, const std::string& name, const FormProc& proc) {
    const res::Template* t = bundle.findTemplate(name);
    if (!t) throw UsageError("no form template \"" + name + "\" in the bundle");
    forms.push_back(std::make_unique<FormImpl>(*this, *t, proc, nextHandle++));
    FormImpl& f = *forms.back();
    int ox = 0, oy = 0;
    if (FormImpl* o = owner ? openFormByHandle(owner->handle()) : nullptr) {
        ox = o->st.x;
        oy = o->st.y;
    }
    f.st.x = ox + duToPixelsX(t->x);
    f.st.y = oy + duToPixelsY(t->y);

    stack.push_back(&f);
    struct Close {
        Platform::Impl& p;
        FormImpl& f;
        ~Close() {
            f.st.open = false;
            f.queue.clear();
            p.stack.pop_back();
        }
    } close{*this, f};
    obs.formOpened(name);

    f.dispatch(Event{EventKind::Opened});
    if (f.accepting() && !f.focusSet) f.moveFocus(f.firstTabStop());
    f.shown = true;
    if (f.accepting() && f.st.maximized) f.showMaximized();
    for (;;) {
        drain(f);
        if (f.st.ended) break;
        if (f.dirty) {
            paint(f);
            continue;
        }
        takeFormAction(f);
    }
    obs.formEnded(name, f.st.result);
    return f.st.result;
}

void Platform::Impl::drain(FormImpl& f) {
    while (f.accepting() && !f.queue.empty()) {
        FormImpl::Queued q = f.queue.front();
        f.queue.pop_front();
        if (q.nextControl) {
            step();
            f.advanceFocus();
        } else {
            f.dispatch(q.event);
        }
    }
}

void Platform::Impl::paint(FormImpl& f) {
    f.dirty = false;
    const std::size_t index = f.st.paints.size();
    f.st.paints.emplace_back();
    Recorder surface([&f, index](DrawCommand c) { f.st.paints[index].push_back(std::move(c)); });
    Event e{EventKind::Paint};
    e.surface = &surface;
    f.dispatch(e);
}

void Platform::Impl::takeFormAction(FormImpl& f) {
    const std::string waiting =
        "form " + f.st.name + " waits for the user (focus " + std::to_string(f.st.focus) + ")";
    const Action& a = cursor.expect({Kind::Type, Kind::Enter, Kind::Click, Kind::Focus,
                                     Kind::CloseBox, Kind::Scroll, Kind::Resize, Kind::Key},
                                    waiting);
    auto control = [&](int id) -> ControlState& {
        ControlState* c = f.ctl(id);
        if (!c)
            cursor.mismatch(a, id == 0 ? "no control of " + f.st.name + " has the focus"
                                       : f.st.name + " has no control " + std::to_string(id));
        if (c->style & res::Disabled)
            cursor.mismatch(a, "control " + std::to_string(id) + " is disabled");
        return *c;
    };
    // A click into a control: it takes the focus, and what that sets off runs first.
    auto clickInto = [&](ControlState& c) {
        f.moveFocus(c.id);
        c.allSelected = false;
        drain(f);
    };

    switch (a.kind) {
        case Kind::Type: {
            ControlState& c = control(a.id ? a.id : f.st.focus);
            int item = -1;
            if (c.kind == ControlKind::Edit) {
                if (c.style & res::ReadOnly)
                    cursor.mismatch(a, "edit field " + std::to_string(c.id) + " is read-only");
            } else if (c.kind == ControlKind::ComboDropList) {
                auto it = std::find(c.lines.begin(), c.lines.end(), a.text);
                if (it == c.lines.end())
                    cursor.mismatch(a, "combo box " + std::to_string(c.id) + " has no item " +
                                           inQuotes(a.text));
                item = static_cast<int>(it - c.lines.begin());
            } else {
                cursor.mismatch(
                    a, "control " + std::to_string(c.id) + " is no edit field or combo box");
            }
            const std::string typed = a.text;
            accept();
            clickInto(c);
            if (!f.accepting()) return;
            if (item >= 0) {
                f.comboSelect(c.id, item);
                f.notify(c.id, Notify::SelChange);
            } else {
                c.text = typed;
                c.allSelected = false;
                f.notify(c.id, Notify::Change);
            }
            return;
        }
        case Kind::Enter: {
            accept();
            // A push button with the focus takes Enter as its own press.
            const ControlState* c = f.ctl(f.st.focus);
            if (c && isButton(c->kind))
                f.notify(c->id, Notify::Clicked);
            else
                f.enqueue(Event{EventKind::Default});
            return;
        }
        case Kind::Click: {
            ControlState& c = control(a.id);
            if (!isButton(c.kind))
                cursor.mismatch(a, "control " + std::to_string(a.id) + " is no push button");
            const int id = a.id;
            accept();
            clickInto(c);
            f.notify(id, Notify::Clicked);
            return;
        }
        case Kind::Focus: {
            ControlState& c = control(a.id);
            if (!takesClickFocus(c.kind))
                cursor.mismatch(a, "control " + std::to_string(a.id) + " cannot take the focus");
            accept();
            clickInto(c);
            return;
        }
        case Kind::CloseBox:
            if (!(f.tpl.style & res::SysMenu)) cursor.mismatch(a, f.st.name + " has no close box");
            accept();
            f.enqueue(Event{EventKind::Close});
            return;
        case Kind::Scroll: {
            ControlState& c = control(a.id);
            if (c.kind != ControlKind::VScrollBar)
                cursor.mismatch(a, "control " + std::to_string(a.id) + " is no scroll bar");
            Event e{EventKind::Scroll, a.id};
            e.scroll = a.scroll;
            accept();
            f.enqueue(e);
            return;
        }
        case Kind::Key: {
            const res::FormKey* k = nullptr;
            for (const res::FormKey& e : f.tpl.keys)
                if (a.id != 0 && e.key == a.id && e.ctrl == a.ctrl) {
                    k = &e;
                    break;
                }
            if (!k) cursor.mismatch(a, f.st.name + " has no such key");
            accept();
            const ControlState* c = f.ctl(k->id);
            if (c && (c->style & res::Disabled)) return;
            if (c && c->kind == ControlKind::VScrollBar) {
                Event e{EventKind::Scroll, k->id};
                e.scroll = k->arrow < 0 ? ScrollCode::LineUp : ScrollCode::LineDown;
                f.enqueue(e);
            } else {
                f.notify(k->id, Notify::Clicked);
            }
            return;
        }
        case Kind::Resize: {
            if (!(f.tpl.style & res::SizingFrame))
                cursor.mismatch(a, f.st.name + " has no sizing frame");
            if (a.w < 0 || a.h < 0) cursor.mismatch(a, "a size cannot be negative");
            // The sizing frame stops at the form's smallest size.
            const Size size{std::max(a.w, f.st.minimumSize.width),
                            std::max(a.h, f.st.minimumSize.height)};
            accept();
            f.resizeTo(size);
            return;
        }
        default:
            return;  // expect() let only the kinds above through
    }
}

Platform::Platform(const res::Bundle& bundle, script::Script s, FileServices& files, Size screen)
    : impl_(std::make_unique<Impl>(bundle, std::move(s), files, screen)) {}

Platform::~Platform() = default;

void Platform::setPageSize(Size page) {
    impl_->page = page;
}
void Platform::setPrinterFont(FontMetrics font) {
    impl_->printerFont = font;
}

int Platform::runMainWindow(const MainWindowSpec& window, const CreateProc& created,
                            const CommandProc& command) {
    Impl& p = *impl_;
    if (p.main) throw UsageError("runMainWindow is already running");
    const res::Menu* menu = nullptr;
    const res::KeyTable* keys = nullptr;
    if (!window.menu.empty() && !(menu = p.bundle.findMenu(window.menu)))
        throw UsageError("no menu \"" + window.menu + "\" in the bundle");
    if (!window.keyTable.empty() && !(keys = p.bundle.findKeyTable(window.keyTable)))
        throw UsageError("no key table \"" + window.keyTable + "\" in the bundle");
    if (!window.icon.empty() && !p.bundle.findIcon(window.icon))
        throw UsageError("no icon \"" + window.icon + "\" in the bundle");

    MainImpl w(p, p.nextHandle++);
    p.main = &w;
    p.mainTitle = window.title;
    struct Reset {
        Impl& p;
        ~Reset() { p.main = nullptr; }
    } reset{p};

    if (created) created(w);
    for (;;) {
        while (!w.quitting && !w.queue.empty()) {
            const int c = w.queue.front();
            w.queue.pop_front();
            p.step();
            if (command) command(w, c);
        }
        if (w.quitting) break;

        const Action& a = p.cursor.expect({Kind::Key, Kind::Menu, Kind::CloseMain},
                                          "the main window waits for the user");
        if (a.kind == Kind::CloseMain) {
            p.accept();
            if (window.closeCommand != 0)
                w.post(window.closeCommand);
            else
                w.quit(0);
        } else if (a.kind == Kind::Menu) {
            bool found = false;
            if (menu)
                for (const res::Popup& pop : menu->popups)
                    for (const res::MenuItem& item : pop.items)
                        found = found || (item.command == a.id && a.id != 0);
            if (!found) p.cursor.mismatch(a, "the menu has no command " + std::to_string(a.id));
            p.accept();
            w.post(a.id);
        } else {
            const std::optional<int> ch = a.id == 0 ? singleCodePoint(a.text) : std::nullopt;
            if (a.id == 0 && !ch) p.cursor.mismatch(a, "a key is one character or a virtual key");
            p.accept();
            static const std::vector<res::KeyEntry> none;
            for (const res::KeyEntry& e : keys ? keys->keys : none) {
                const bool match = e.kind == res::KeyKind::Char
                                       ? ch && !a.ctrl && *ch == e.key
                                       : a.id != 0 && a.id == e.key && a.ctrl == e.ctrl;
                if (match) {
                    w.post(e.command);
                    break;
                }
            }
        }
    }
    p.obs.quit(w.code);
    return w.code;
}

int Platform::openForm(Window* owner, const std::string& templateName, const FormProc& proc) {
    return impl_->openForm(owner, templateName, proc);
}

Form* Platform::form(int handle) {
    return impl_->openFormByHandle(handle);
}

Answer Platform::messageBox(Window*, const std::string& text,
                            const std::optional<std::string>& caption, Icon icon, Buttons buttons) {
    Impl& p = *impl_;
    script::MessageRecord r{text, caption, icon, buttons, Answer::Ok};
    if (buttons != Buttons::Ok) {
        const Action& a = p.cursor.expect(
            {Kind::Answer}, "the Yes/No message box " + inQuotes(text) + " waits for an answer");
        if (a.answer == Answer::Ok)
            p.cursor.mismatch(a, "a Yes/No message box is answered yes or no");
        r.answer = a.answer;
        p.accept();
    }
    r.beepsBefore = p.obs.takeBeeps();
    const Answer answer = r.answer;
    p.obs.message(std::move(r));
    return answer;
}

void Platform::beep() {
    impl_->obs.beep();
}

std::optional<std::string> Platform::chooseOpenFile(Window*, const OpenFileRequest& request) {
    Impl& p = *impl_;
    p.fileRequests.push_back(request);
    const Action& a =
        p.cursor.expect({Kind::PickFile, Kind::CancelFile},
                        "the file chooser " + inQuotes(request.title) + " waits for a name");
    if (a.kind == Kind::CancelFile) {
        p.accept();
        p.obs.fileChooser(request, std::nullopt);
        return std::nullopt;
    }
    if (a.text.empty()) p.cursor.mismatch(a, "the chooser cannot confirm an empty name");
    if (request.pathMustExist) {
        const std::filesystem::path folder = std::filesystem::path(a.text).parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            p.cursor.mismatch(
                a, "the folder " + inQuotes(folder.string()) +
                       " does not exist, and this chooser accepts only existing folders");
    }
    std::string chosen = a.text;
    p.accept();
    p.obs.fileChooser(request, chosen);
    return chosen;
}

std::optional<std::string> Platform::textResource(int id, int maxChars) {
    const res::TextResource* t = impl_->bundle.findText(id);
    if (!t) return std::nullopt;
    return utf8::cut(t->text, maxChars, utf8::Invalid::Keep);
}

std::unique_ptr<Printer> Platform::printDialog(Window*, const PrintDialogRequest& request) {
    Impl& p = *impl_;
    const Action& a = p.cursor.expect({Kind::PickPrinter, Kind::CancelPrinter},
                                      "the print dialog waits for a printer");
    if (a.kind == Kind::CancelPrinter) {
        p.accept();
        p.obs.printDialog(std::nullopt);
        return nullptr;
    }
    PrintJob job;
    job.request = request;
    job.file = a.text;
    const bool failStart = a.failStart;
    p.accept();
    p.jobs.push_back(std::move(job));
    p.obs.printDialog(p.jobs.back().file);
    return std::make_unique<ScriptedPrinter>(p, p.jobs.size() - 1, failStart);
}

Size Platform::screenSize() const {
    return impl_->screen;
}
FileServices& Platform::files() {
    return impl_->files;
}

const script::Observations& Platform::observations() const {
    return impl_->obs.observations();
}

std::vector<std::string> Platform::unplayed() const {
    return impl_->cursor.unplayed();
}

std::size_t Platform::actionsLeft() const {
    return impl_->cursor.actionsLeft();
}

std::vector<const FormState*> Platform::formHistory() const {
    std::vector<const FormState*> out;
    for (const auto& f : impl_->forms) out.push_back(&f->st);
    return out;
}

const FormState* Platform::lastForm(std::string_view templateName) const {
    for (auto it = impl_->forms.rbegin(); it != impl_->forms.rend(); ++it)
        if ((*it)->st.name == templateName) return &(*it)->st;
    return nullptr;
}

const FormState* Platform::formState(int handle) const {
    for (const auto& f : impl_->forms)
        if (f->st.handle == handle) return &f->st;
    return nullptr;
}

const std::vector<PrintJob>& Platform::printJobs() const {
    return impl_->jobs;
}
const std::vector<OpenFileRequest>& Platform::fileRequests() const {
    return impl_->fileRequests;
}
const std::string& Platform::mainTitle() const {
    return impl_->mainTitle;
}

int Platform::mainRepaints() const {
    return impl_->mainRepaints;
}

}  // namespace plat::scripted
