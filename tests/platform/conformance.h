// The contract of plat::Services as tests: one suite, run against every implementation.
//
// What an implementation hands the suite is all in this header, and nothing more:
//
//   class Subject              one run of the program under test
//     services()               the plat::Services to drive
//     observations()           what the user saw (plat::script::Observations)
//     actionsLeft()            script actions not taken yet
//     control(form, id)        a control of the most recently opened form of that template, as it
//                              is now or as it was when that form closed; nullopt if none
//     fileRequests()           every request the file chooser got, in order
//   struct Target { name, make }   make(bundle, script) -> std::unique_ptr<Subject>
//
// A test binary includes this header in exactly one source file (it defines the tests) and
// instantiates the suite there, once per implementation:
//
//   namespace conformance {
//   INSTANTIATE_TEST_SUITE_P(Scripted, PlatformContract,
//                            testing::Values(Target{"Scripted", makeScripted}), targetName);
//   }
//
// Every form, menu and key table used here is in res::demo::bundle() (resources/demo/demo.h).
// Form procedures here write each event but Paint into a trace ("command 101 setfocus"), so the
// tests compare what a procedure was told, in order; Paint is checked on its own, since a real
// window may be painted more often than asked.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/script.h"
#include "resources/demo/demo.h"

namespace conformance {

struct ControlProbe {
    std::string text;                // the text shown; a combo box: its selected item or ""
    std::string selectedText;        // the selected part of an edit field's text
    std::vector<std::string> lines;  // list box lines or combo box items, in order
    int selection = -1;              // combo box or list box, 0-based
    int scrollMin = 0, scrollMax = 0, scrollPos = 0;
};

class Subject {
  public:
    virtual ~Subject() = default;
    virtual plat::Services& services() = 0;
    virtual const plat::script::Observations& observations() const = 0;
    virtual std::size_t actionsLeft() const = 0;
    virtual std::optional<ControlProbe> control(const std::string& form, int id) const = 0;
    virtual std::vector<plat::OpenFileRequest> fileRequests() const = 0;
};

using Factory = std::function<std::unique_ptr<Subject>(const res::Bundle&, plat::script::Script)>;

struct Target {
    std::string name;
    Factory make;
};

inline std::string targetName(const testing::TestParamInfo<Target>& info) {
    return info.param.name;
}
inline void PrintTo(const Target& t, std::ostream* os) {
    *os << t.name;
}

// ---------------------------------------------------------------------------------------------
// Helpers

inline std::string notifyName(plat::Notify n) {
    switch (n) {
        case plat::Notify::Clicked:
            return "clicked";
        case plat::Notify::SetFocus:
            return "setfocus";
        case plat::Notify::KillFocus:
            return "killfocus";
        case plat::Notify::Change:
            return "change";
        case plat::Notify::SelChange:
            return "selchange";
        case plat::Notify::Other:
            return "other";
    }
    return "?";
}

inline std::string scrollCodeName(plat::ScrollCode c) {
    switch (c) {
        case plat::ScrollCode::LineUp:
            return "line up";
        case plat::ScrollCode::LineDown:
            return "line down";
        case plat::ScrollCode::PageUp:
            return "page up";
        case plat::ScrollCode::PageDown:
            return "page down";
        case plat::ScrollCode::Thumb:
            return "thumb";
        case plat::ScrollCode::Other:
            return "other";
    }
    return "?";
}

inline std::string show(const plat::Event& e) {
    switch (e.kind) {
        case plat::EventKind::Opened:
            return "opened";
        case plat::EventKind::Command:
            return "command " + std::to_string(e.id) + " " + notifyName(e.notify);
        case plat::EventKind::Default:
            return "default";
        case plat::EventKind::Close:
            return "close";
        case plat::EventKind::Paint:
            return "paint";
        case plat::EventKind::Size:
            return "size " + std::to_string(e.width) + "x" + std::to_string(e.height);
        case plat::EventKind::Scroll:
            return "scroll " + std::to_string(e.id) + " " + scrollCodeName(e.scroll);
    }
    return "?";
}

using Lines = std::vector<std::string>;
using Handler = std::function<void(plat::Form&, const plat::Event&)>;

// A form procedure that writes every event but Paint into trace, then lets handle act on it.
inline plat::FormProc traced(Lines& trace, Handler handle = {}) {
    return [&trace, handle](plat::Form& f, const plat::Event& e) {
        if (e.kind != plat::EventKind::Paint) trace.push_back(show(e));
        if (handle) handle(f, e);
    };
}

// Ends the form with 1 on its close box and on Enter; does nothing else.
inline plat::FormProc closable() {
    return [](plat::Form& f, const plat::Event& e) {
        if (e.kind == plat::EventKind::Close || e.kind == plat::EventKind::Default) f.end(1);
    };
}

template <class T>
std::vector<T> concat(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline const plat::MainWindowSpec& demoWindow() {
    static const plat::MainWindowSpec w{"Demo", "Demo - prøve", "DEMO_MENU", "Demo", "DEMO_ICON"};
    return w;
}

inline void addIceItems(plat::Form& f) {
    for (const char* item : {"Isfritt", "Delvis islagt", "Helt islagt"})
        f.comboAdd(res::demo::Combo, item);
}

class PlatformContract : public testing::TestWithParam<Target> {
  protected:
    Subject& start(plat::script::Script s) {
        subject_ = GetParam().make(res::demo::bundle(), std::move(s));
        return *subject_;
    }
    plat::Services& sv() { return subject_->services(); }
    ControlProbe probe(const std::string& form, int id) {
        std::optional<ControlProbe> p = subject_->control(form, id);
        EXPECT_TRUE(p.has_value()) << form << " has no control " << id;
        return p.value_or(ControlProbe{});
    }

    std::unique_ptr<Subject> subject_;
};

namespace act = plat::script;
using plat::EventKind;
using plat::Form;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace res::demo;

// ---------------------------------------------------------------------------------------------
// Opening, focus and tab order

TEST_P(PlatformContract, OpenedComesFirstEnterIsOnlyAnEventAndTheResultIsReturned) {
    Subject& s = start({act::enter(), act::closeBox()});
    Lines trace;
    int focusWhenOpened = -1;
    const int result =
        sv().openForm(nullptr, "Demo_1", traced(trace, [&](Form& f, const plat::Event& e) {
                          if (e.kind == EventKind::Opened) focusWhenOpened = f.focus();
                          if (e.kind == EventKind::Close) f.end(5);
                      }));
    EXPECT_EQ(result, 5);
    EXPECT_EQ(focusWhenOpened, 0);
    EXPECT_THAT(trace, ElementsAre("opened", "command 101 setfocus", "default", "close"));
    EXPECT_THAT(s.observations().log, ElementsAre("open Demo_1", "end Demo_1 = 5"));
    EXPECT_EQ(s.actionsLeft(), 0u);
}

TEST_P(PlatformContract, TheFocusStartsOnTheFirstTabStopUnlessOpenedPlacedIt) {
    struct Case {
        const char* form;
        int focusInOpened;  // 0: the procedure leaves it to the platform
        Lines notifications;
        int focus;
    };
    const Case cases[] = {
        {"Demo_1", 0, {"command 101 setfocus"}, Name},
        {"Demo_1", Combo, {"command 105 setfocus"}, Combo},
        {"Demo_1", Cancel, {}, Cancel},  // buttons do not notify
        {"Demo_1", ReadOnlyField, {"command 103 setfocus"}, ReadOnlyField},
        {"Demo_2", 0, {"command 201 setfocus"}, SubField},
        {"Demo_3", 0, {}, 0},  // no tab stop at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " focus " + std::to_string(c.focusInOpened));
        start({act::enter()});
        Lines trace;
        int focus = -1;
        sv().openForm(nullptr, c.form, traced(trace, [&](Form& f, const plat::Event& e) {
                          if (e.kind == EventKind::Opened && c.focusInOpened)
                              f.setFocus(c.focusInOpened);
                          if (e.kind == EventKind::Default ||
                              (e.kind == EventKind::Command && e.notify == plat::Notify::Clicked)) {
                              focus = f.focus();
                              f.end(1);
                          }
                      }));
        // Enter presses a button that has the focus.
        const std::string enter = c.focus == Cancel ? "command 109 clicked" : "default";
        EXPECT_EQ(trace, concat(concat(Lines{"opened"}, c.notifications), Lines{enter}));
        EXPECT_EQ(focus, c.focus);
    }
}

TEST_P(PlatformContract, NextControlFollowsTheTabStopsInTemplateOrder) {
    struct Case {
        const char* form;
        int from, to;
    };
    const Case cases[] = {
        {"Demo_1", Name, Number},
        {"Demo_1", Number, Combo},         // past a field that is no tab stop and a disabled one
        {"Demo_1", ReadOnlyField, Combo},  // from a control that is no tab stop itself
        {"Demo_1", List, Ok},
        {"Demo_1", Combo, Ok},
        {"Demo_1", Ok, Cancel},
        {"Demo_1", Cancel, Sub},
        {"Demo_1", Sub, Name},  // wraps around
        {"Demo_2", SubField, SubDone},
        {"Demo_2", SubDone, SubField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " from " + std::to_string(c.from));
        start({act::enter()});
        int focus = -1;
        sv().openForm(nullptr, c.form, [&](Form& f, const plat::Event& e) {
            if (e.kind == EventKind::Opened) {
                f.setFocus(c.from);
                f.nextControl();
                focus = f.focus();  // queued: nothing has moved yet
                EXPECT_EQ(focus, c.from);
            }
            // Enter on a button that has the focus comes as its press.
            const bool pressed = e.kind == EventKind::Command && e.notify == plat::Notify::Clicked;
            if (e.kind == EventKind::Default || pressed) {
                focus = f.focus();
                f.end(1);
            }
        });
        EXPECT_EQ(focus, c.to);
    }
}

TEST_P(PlatformContract, EnterPressesTheFocusedPushButtonAndIsTheDefaultCommandElsewhere) {
    struct Case {
        const char* what;
        const char* form;
        int focus;  // placed while opening; 0: left to the platform
        act::Script actions;
        Lines events;  // after opening and the first focus
    };
    const Case cases[] = {
        {"an edit field", "Demo_1", Name, {act::enter()}, {"default"}},
        {"a drop-down list", "Demo_1", Combo, {act::enter()}, {"default"}},
        {"a list box", "Demo_1", List, {act::enter()}, {"default"}},
        {"the default push button", "Demo_1", Ok, {act::enter()}, {"command 108 clicked"}},
        {"another push button", "Demo_1", Cancel, {act::enter()}, {"command 109 clicked"}},
        {"a button the user moved to",
         "Demo_1",
         0,
         {act::focus(Sub), act::enter()},
         {"command 101 killfocus", "command 110 clicked"}},
        {"a button the form moved to on Enter",
         "Demo_2",
         0,
         {act::enter(), act::enter()},
         {"default", "command 201 killfocus", "command 202 clicked"}},
        {"no control has the focus", "Demo_3", 0, {act::enter()}, {"default"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Subject& s = start(c.actions);
        Lines trace;
        sv().openForm(nullptr, c.form, traced(trace, [&](Form& f, const plat::Event& e) {
                          if (e.kind == EventKind::Opened && c.focus) f.setFocus(c.focus);
                          const bool pressed =
                              e.kind == EventKind::Command && e.notify == plat::Notify::Clicked;
                          if (e.kind == EventKind::Default && f.focus() == SubField)
                              f.nextControl();
                          else if (e.kind == EventKind::Default || pressed)
                              f.end(1);
                      }));
        ASSERT_GE(trace.size(), 1u);
        Lines after(trace.begin() + 1, trace.end());  // past "opened"
        if (!after.empty() && after.front().find("setfocus") != std::string::npos)
            after.erase(after.begin());  // the first focus of an edit field or combo box
        EXPECT_EQ(after, c.events);
        EXPECT_EQ(s.actionsLeft(), 0u);
    }
}

TEST_P(PlatformContract, NextControlSelectsTheTextOfTheFieldItReaches) {
    struct Case {
        const char* what;
        act::Script then;  // after the Enter that asks for the next control
        std::string text, selected;
    };
    const Case cases[] = {
        {"kept while the field has the focus", {act::closeBox()}, "12345", "12345"},
        {"typing replaces it", {act::type(0, "9"), act::closeBox()}, "9", ""},
        {"a click into another field", {act::focus(Name), act::closeBox()}, "12345", ""},
        {"tabbing on", {act::enter(), act::closeBox()}, "12345", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(concat(act::Script{act::enter()}, c.then));
        sv().openForm(nullptr, "Demo_1", [](Form& f, const plat::Event& e) {
            if (e.kind == EventKind::Opened) {
                f.setText(Name, "abc");
                f.setText(Number, "12345");
            }
            if (e.kind == EventKind::Default) f.nextControl();
            if (e.kind == EventKind::Close) f.end(1);
        });
        const ControlProbe number = probe("Demo_1", Number);
        EXPECT_EQ(number.text, c.text);
        EXPECT_EQ(number.selectedText, c.selected);
    }
}

// ---------------------------------------------------------------------------------------------
// Notifications

TEST_P(PlatformContract, FocusTextAndClickNotificationsArriveInOrder) {
    struct Case {
        const char* what;
        act::Script actions;
        Lines notifications;
    };
    const Case cases[] = {
        {"type into another field",
         {act::type(Number, "7")},
         {"command 101 killfocus", "command 102 setfocus", "command 102 change"}},
        {"type into the focused field", {act::type(0, "7")}, {"command 101 change"}},
        {"one change per typing",
         {act::type(Name, "7"), act::type(Name, "8")},
         {"command 101 change", "command 101 change"}},
        {"click a button", {act::click(Ok)}, {"command 101 killfocus", "command 108 clicked"}},
        {"click a button, then type",
         {act::click(Ok), act::type(Name, "x")},
         {"command 101 killfocus", "command 108 clicked", "command 101 setfocus",
          "command 101 change"}},
        {"focus a combo box",
         {act::focus(Combo)},
         {"command 101 killfocus", "command 105 setfocus"}},
        {"focus the focused field", {act::focus(Name)}, {}},
        {"buttons do not notify", {act::focus(Ok), act::focus(Cancel)}, {"command 101 killfocus"}},
        {"list boxes do not notify", {act::focus(List)}, {"command 101 killfocus"}},
        {"choose a combo box item",
         {act::type(Combo, "Helt islagt")},
         {"command 101 killfocus", "command 105 setfocus", "command 105 selchange"}},
        {"scroll arrows",
         {act::scroll(Scroll, plat::ScrollCode::LineDown),
          act::scroll(Scroll, plat::ScrollCode::LineUp)},
         {"scroll 107 line down", "scroll 107 line up"}},
        {"scroll page",
         {act::scroll(Scroll, plat::ScrollCode::PageDown)},
         {"scroll 107 page down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Subject& s = start(concat(c.actions, act::Script{act::closeBox()}));
        Lines trace;
        sv().openForm(nullptr, "Demo_1", traced(trace, [](Form& f, const plat::Event& e) {
                          if (e.kind == EventKind::Opened) {
                              addIceItems(f);
                              f.setScrollRange(Scroll, 0, 10);
                              f.setText(Name,
                                        "written");  // text the procedure writes sends nothing
                          }
                          if (e.kind == EventKind::Close) f.end(1);
                      }));
        EXPECT_EQ(trace, concat(concat(Lines{"opened", "command 101 setfocus"}, c.notifications),
                                Lines{"close"}));
        EXPECT_EQ(s.actionsLeft(), 0u);
    }
}

TEST_P(PlatformContract, TheScrollPositionMovesOnlyWhenTheFormMovesIt) {
    start({act::scroll(Scroll, plat::ScrollCode::LineDown), act::closeBox()});
    int posInEvent = -1;
    sv().openForm(nullptr, "Demo_1", [&](Form& f, const plat::Event& e) {
        if (e.kind == EventKind::Opened) {
            f.setScrollRange(Scroll, 0, 10);
            f.setScrollPos(Scroll, 3);
        }
        if (e.kind == EventKind::Scroll) posInEvent = f.scrollPos(Scroll);
        if (e.kind == EventKind::Close) f.end(1);
    });
    EXPECT_EQ(posInEvent, 3);
    EXPECT_EQ(probe("Demo_1", Scroll).scrollPos, 3);
}

// ---------------------------------------------------------------------------------------------
// Field texts and control contents

TEST_P(PlatformContract, TypingReplacesTheTextAndReadingKeepsAtMostBufsizeMinusOne) {
    struct Case {
        std::string typed;
        int bufsize;
        std::string read;
    };
    const Case cases[] = {
        {"1234567890123", 10, "123456789"},
        {"1234567890", 10, "123456789"},
        {"123456789", 10, "123456789"},
        {"  7", 10, "  7"},
        {"", 10, ""},
        {"abc", 1, ""},
        {"abc", 0, ""},
        {"æøåæøåæøåæ", 10, "æøåæøåæøå"},  // characters, not bytes
        {"1234567890", 256, "1234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed + "\" bufsize " + std::to_string(c.bufsize));
        start({act::type(Name, c.typed), act::enter()});
        std::string read = "unread";
        sv().openForm(nullptr, "Demo_1", [&](Form& f, const plat::Event& e) {
            if (e.kind == EventKind::Opened) f.setText(Name, "old text");
            if (e.kind == EventKind::Default) {
                read = f.text(Name, c.bufsize);
                f.end(1);
            }
        });
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(probe("Demo_1", Name).text, c.typed);
    }
}

TEST_P(PlatformContract, ControlsHoldWhatTheProcedurePutsInThem) {
    start({act::enter()});
    struct Seen {
        std::string number, comboText, afterBadSelect, unknown;
        int comboSel = -2, afterBadSel = -2, posHigh = -1, posLow = -1;
    } seen;
    sv().openForm(nullptr, "Demo_1", [&](Form& f, const plat::Event& e) {
        if (e.kind == EventKind::Opened) {
            f.setText(Number, "  12");
            addIceItems(f);
            f.comboSelect(Combo, 1);
            for (const char* line : {"b", "a", ""}) f.listAppend(List, line);
            f.setScrollRange(Scroll, 1, 5);
        }
        if (e.kind == EventKind::Default) {
            seen.number = f.text(Number, 10);
            seen.comboSel = f.comboSelection(Combo);
            seen.comboText = f.text(Combo, 10);
            f.setScrollPos(Scroll, 9);
            seen.posHigh = f.scrollPos(Scroll);
            f.setScrollPos(Scroll, -3);
            seen.posLow = f.scrollPos(Scroll);
            f.comboSelect(Combo, 3);
            seen.afterBadSel = f.comboSelection(Combo);
            seen.afterBadSelect = f.text(Combo, 10);
            seen.unknown = f.text(999, 10);
            f.end(1);
        }
    });
    EXPECT_EQ(seen.number, "  12");
    EXPECT_EQ(seen.comboSel, 1);
    EXPECT_EQ(seen.comboText, "Delvis is");  // the selected item, cut like any text
    EXPECT_EQ(seen.posHigh, 5);              // kept within the range
    EXPECT_EQ(seen.posLow, 1);
    EXPECT_EQ(seen.afterBadSel, -1);  // a position outside the list selects nothing
    EXPECT_EQ(seen.afterBadSelect, "");
    EXPECT_EQ(seen.unknown, "");
    EXPECT_THAT(probe("Demo_1", List).lines, ElementsAre("b", "a", ""));  // in the order added
    EXPECT_THAT(probe("Demo_1", Combo).lines,
                ElementsAre("Isfritt", "Delvis islagt", "Helt islagt"));
    const ControlProbe scroll = probe("Demo_1", Scroll);
    EXPECT_EQ(scroll.scrollMin, 1);
    EXPECT_EQ(scroll.scrollMax, 5);
    EXPECT_EQ(scroll.scrollPos, 1);
    EXPECT_EQ(probe("Demo_1", Combo).selection, -1);
}

TEST_P(PlatformContract, AListBoxKeepsOneSelectedLineUntilItIsCleared) {
    start({act::enter(), act::enter()});
    std::vector<int> seen;
    sv().openForm(nullptr, "Demo_1", [&](Form& f, const plat::Event& e) {
        if (e.kind == EventKind::Opened) {
            for (const char* line : {"a", "b", "c"}) f.listAppend(List, line);
            seen.push_back(f.listSelection(List));  // nothing selected yet
            f.listSelect(List, 2);
            seen.push_back(f.listSelection(List));
        }
        if (e.kind != EventKind::Default) return;
        if (seen.size() == 2) {
            f.listSelect(List, 3);  // outside the list: nothing selected
            seen.push_back(f.listSelection(List));
            f.listSelect(List, 0);
            seen.push_back(f.listSelection(List));
            return;
        }
        f.listClear(List);
        seen.push_back(f.listSelection(List));
        f.listAppend(List, "d");
        seen.push_back(f.listSelection(List));
        f.end(1);
    });
    EXPECT_THAT(seen, ElementsAre(-1, 2, -1, 0, -1, -1));
    EXPECT_THAT(probe("Demo_1", List).lines, ElementsAre("d"));
    EXPECT_EQ(probe("Demo_1", List).selection, -1);
}

TEST_P(PlatformContract, AFormsKeysActAsTheirControlsWhereverTheFocusIs) {
    const int pageDown = static_cast<int>(res::VKey::PageDown);
    const int pageUp = static_cast<int>(res::VKey::PageUp);
    const int f4 = static_cast<int>(res::VKey::F4);
    Subject& s = start({act::vkey('S', true), act::type(Number, "7"), act::vkey(pageDown, false),
                        act::vkey(pageUp, false), act::focus(Combo), act::vkey(f4, false),
                        act::vkey('D', true), act::closeBox()});
    Lines trace;
    std::vector<int> focus;
    sv().openForm(nullptr, "Demo_1", traced(trace, [&](Form& f, const plat::Event& e) {
                      if (e.kind == EventKind::Opened) f.setScrollRange(Scroll, 0, 10);
                      if (e.kind == EventKind::Command && e.notify == plat::Notify::Clicked)
                          focus.push_back(f.focus());
                      if (e.kind == EventKind::Scroll) focus.push_back(f.focus());
                      if (e.kind == EventKind::Close) f.end(1);
                  }));
    // A key presses its button (or arrow) without the focus moving to it; a disabled control's
    // key does nothing.
    EXPECT_EQ(trace, (Lines{"opened", "command 101 setfocus", "command 108 clicked",
                            "command 101 killfocus", "command 102 setfocus", "command 102 change",
                            "scroll 107 line down", "scroll 107 line up", "command 102 killfocus",
                            "command 105 setfocus", "command 150 clicked", "close"}));
    EXPECT_THAT(focus, ElementsAre(Name, Number, Number, Combo));
    EXPECT_EQ(probe("Demo_1", Scroll).scrollPos, 0);  // the form moves the bar, not the key
    EXPECT_EQ(s.actionsLeft(), 0u);
}

TEST_P(PlatformContract, EveryControlOfTheTemplateExistsEmpty) {
    start({act::enter()});
    sv().openForm(nullptr, "Demo_1", closable());
    for (int id : {Name, Number, ReadOnlyField, DisabledField}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(probe("Demo_1", id).text, "");
    }
    EXPECT_THAT(probe("Demo_1", List).lines, IsEmpty());
    EXPECT_THAT(probe("Demo_1", Combo).lines, IsEmpty());
    EXPECT_EQ(probe("Demo_1", Combo).selection, -1);
    EXPECT_EQ(probe("Demo_1", Scroll).scrollPos, 0);
    EXPECT_FALSE(subject_->control("Demo_1", SubField).has_value());
}

// ---------------------------------------------------------------------------------------------
// Queued work and ending

TEST_P(PlatformContract, QueuedWorkRunsAfterTheCurrentEventInTheOrderItArose) {
    start({act::enter(), act::closeBox()});
    Lines trace;
    sv().openForm(nullptr, "Demo_1", traced(trace, [&](Form& f, const plat::Event& e) {
                      if (e.kind == EventKind::Default) {
                          f.post(501);
                          f.post(502, plat::Notify::Other);
                          f.nextControl();
                          trace.push_back("default returns");
                      }
                      if (e.kind == EventKind::Command && e.id == 501) f.post(503);
                      if (e.kind == EventKind::Close) f.end(1);
                  }));
    EXPECT_THAT(trace,
                ElementsAre("opened", "command 101 setfocus", "default", "default returns",
                            "command 501 clicked", "command 502 other", "command 503 clicked",
                            "command 101 killfocus", "command 102 setfocus", "close"));
}

TEST_P(PlatformContract, CommandsPostedWhileOpeningRunBeforeTheFirstAction) {
    start({act::closeBox()});
    Lines trace;
    sv().openForm(nullptr, "Demo_1", traced(trace, [](Form& f, const plat::Event& e) {
                      if (e.kind == EventKind::Opened) f.post(501);
                      if (e.kind == EventKind::Close) f.end(1);
                  }));
    EXPECT_THAT(trace,
                ElementsAre("opened", "command 501 clicked", "command 101 setfocus", "close"));
}

TEST_P(PlatformContract, APostedCommandWaitsForNestedFormsAndMessageBoxesToReturn) {
    Subject& s =
        start({act::click(Sub), act::enter(), act::answer(plat::Answer::Yes), act::closeBox()});
    Lines trace, sub;
    sv().openForm(
        nullptr, "Demo_1", traced(trace, [&](Form& f, const plat::Event& e) {
            if (e.kind == EventKind::Command && e.id == Sub && e.notify == plat::Notify::Clicked) {
                f.post(501);
                const int r =
                    sv().openForm(&f, "Demo_2", traced(sub, [](Form& g, const plat::Event& ev) {
                        if (ev.kind == EventKind::Default) g.end(9);
                    }));
                trace.push_back("sub returned " + std::to_string(r));
                f.post(502);
                const plat::Answer a = sv().messageBox(&f, "Videre?", "Demo", plat::Icon::Question,
                                                       plat::Buttons::YesNo);
                trace.push_back(a == plat::Answer::Yes ? "answer yes" : "answer no");
            }
            if (e.kind == EventKind::Close) f.end(1);
        }));
    EXPECT_THAT(trace, ElementsAre("opened", "command 101 setfocus", "command 101 killfocus",
                                   "command 110 clicked", "sub returned 9", "answer yes",
                                   "command 501 clicked", "command 502 clicked", "close"));
    EXPECT_THAT(sub, ElementsAre("opened", "command 201 setfocus", "default"));
    EXPECT_THAT(s.observations().log,
                ElementsAre("open Demo_1", "open Demo_2", "end Demo_2 = 9",
                            "message Demo|question|yesno: Videre? -> yes", "end Demo_1 = 1"));
}

TEST_P(PlatformContract, AnEndedFormClosesAfterTheEventAndDropsWhatIsQueued) {
    struct Case {
        const char* what;
        Handler onDefault;
        int result;
        std::string name;  // field 101 as the form left it
    };
    const Case cases[] = {
        {"posted before and after end",
         [](Form& f, const plat::Event&) {
             f.post(501);
             f.nextControl();
             f.end(3);
             f.post(502);
         },
         3, ""},
        {"the last end counts",
         [](Form& f, const plat::Event&) {
             f.end(3);
             f.end(4);
         },
         4, ""},
        {"the event runs to its end",
         [](Form& f, const plat::Event&) {
             f.end(3);
             f.setText(Name, f.ended() ? "ended" : "open");
         },
         3, "ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Subject& s = start({act::enter(), act::enter()});
        Lines trace;
        const int r =
            sv().openForm(nullptr, "Demo_1", traced(trace, [&](Form& f, const plat::Event& e) {
                              if (e.kind == EventKind::Default) c.onDefault(f, e);
                          }));
        EXPECT_EQ(r, c.result);
        EXPECT_THAT(trace, ElementsAre("opened", "command 101 setfocus", "default"));
        EXPECT_EQ(s.actionsLeft(), 1u);  // the second Enter never came
        EXPECT_EQ(probe("Demo_1", Name).text, c.name);
    }
}

TEST_P(PlatformContract, AFormEndedWhileOpeningNeverWaitsForTheUser) {
    Subject& s = start({});
    Lines trace;
    const int r = sv().openForm(nullptr, "Demo_1", traced(trace, [](Form& f, const plat::Event& e) {
                                    if (e.kind == EventKind::Opened) f.end(2);
                                }));
    EXPECT_EQ(r, 2);
    EXPECT_THAT(trace, ElementsAre("opened"));
    EXPECT_THAT(s.observations().log, ElementsAre("open Demo_1", "end Demo_1 = 2"));
}

// ---------------------------------------------------------------------------------------------
// Nested forms and handles

TEST_P(PlatformContract, NestedFormsReturnTheirResultAndReachTheirOwnerByHandle) {
    Subject& s = start({act::click(Sub), act::type(SubField, "x"), act::enter(), act::closeBox()});
    int outer = 0, inner = 0, result = -1;
    bool innerGoneAfterwards = false, noFormZero = false;
    std::string readThroughHandle;
    sv().openForm(nullptr, "Demo_1", [&](Form& f, const plat::Event& e) {
        if (e.kind == EventKind::Opened) outer = f.handle();
        if (e.kind == EventKind::Command && e.id == Sub && e.notify == plat::Notify::Clicked) {
            result = sv().openForm(&f, "Demo_2", [&](Form& g, const plat::Event& ev) {
                if (ev.kind == EventKind::Opened) {
                    inner = g.handle();
                    if (Form* o = sv().form(outer)) {
                        o->setText(Name, "fra under");
                        readThroughHandle = o->text(Name, 10);
                    }
                }
                if (ev.kind == EventKind::Default) g.end(9);
            });
            innerGoneAfterwards = sv().form(inner) == nullptr;
            noFormZero = sv().form(0) == nullptr;
        }
        if (e.kind == EventKind::Close) f.end(1);
    });
    EXPECT_EQ(result, 9);
    EXPECT_NE(outer, 0);
    EXPECT_NE(inner, 0);
    EXPECT_NE(outer, inner);
    EXPECT_TRUE(innerGoneAfterwards);
    EXPECT_TRUE(noFormZero);
    EXPECT_EQ(readThroughHandle, "fra under");
    EXPECT_EQ(probe("Demo_1", Name).text, "fra under");
    EXPECT_EQ(probe("Demo_2", SubField).text, "x");
    EXPECT_THAT(s.observations().log,
                ElementsAre("open Demo_1", "open Demo_2", "end Demo_2 = 9", "end Demo_1 = 1"));
}

TEST_P(PlatformContract, AFormEndedByTheFormAboveItClosesWhenItsEventReturns) {
    Subject& s = start({act::click(Sub), act::enter()});
    Lines trace;
    const int r = sv().openForm(
        nullptr, "Demo_1", traced(trace, [&](Form& f, const plat::Event& e) {
            if (e.kind == EventKind::Command && e.id == Sub && e.notify == plat::Notify::Clicked) {
                const int outer = f.handle();
                sv().openForm(&f, "Demo_2", [&](Form& g, const plat::Event& ev) {
                    if (ev.kind == EventKind::Default) {
                        sv().form(outer)->end(7);
                        g.end(1);
                    }
                });
                trace.push_back(std::string("back, ended ") + (f.ended() ? "yes" : "no"));
                f.post(501);  // dropped: this form has ended
            }
        }));
    EXPECT_EQ(r, 7);
    EXPECT_THAT(trace, ElementsAre("opened", "command 101 setfocus", "command 101 killfocus",
                                   "command 110 clicked", "back, ended yes"));
    EXPECT_THAT(s.observations().log,
                ElementsAre("open Demo_1", "open Demo_2", "end Demo_2 = 1", "end Demo_1 = 7"));
    EXPECT_EQ(s.actionsLeft(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Paint and size

TEST_P(PlatformContract, FormsArePaintedWhenShownAfterRepaintAndAfterAChangeOfSize) {
    start({act::enter(), act::enter(), act::resize(300, 200), act::enter()});
    Lines trace;
    int paints = 0, withoutSurface = 0;
    std::vector<int> paintsAtDefault;
    plat::Size opened{}, expected{}, afterResize{};
    sv().openForm(nullptr, "Demo_3", traced(trace, [&](Form& f, const plat::Event& e) {
                      if (e.kind == EventKind::Paint) {
                          ++paints;
                          if (!e.surface) ++withoutSurface;
                      }
                      if (e.kind == EventKind::Opened) {
                          EXPECT_EQ(paints, 0);
                          opened = f.innerSize();
                          expected = {120, 80};
                          f.dialogUnitsToPixels(expected.width, expected.height);
                      }
                      if (e.kind == EventKind::Default) {
                          paintsAtDefault.push_back(paints);
                          if (paintsAtDefault.size() == 1) f.repaint();
                          if (paintsAtDefault.size() == 3) {
                              afterResize = f.innerSize();
                              f.end(1);
                          }
                      }
                  }));
    ASSERT_EQ(paintsAtDefault.size(), 3u);
    EXPECT_GE(paintsAtDefault[0], 1);
    EXPECT_GT(paintsAtDefault[1], paintsAtDefault[0]);
    EXPECT_GT(paintsAtDefault[2], paintsAtDefault[1]);
    EXPECT_EQ(withoutSurface, 0);
    EXPECT_EQ(opened.width, expected.width);
    EXPECT_EQ(opened.height, expected.height);
    EXPECT_EQ(afterResize.width, 300);
    EXPECT_EQ(afterResize.height, 200);
    EXPECT_THAT(trace, ElementsAre("opened", "default", "default", "size 300x200", "default"));
}

TEST_P(PlatformContract, AMaximisedFormFillsTheScreenAndIsToldItsNewSize) {
    start({act::enter()});
    Lines trace;
    plat::Size opened{}, atEnter{};
    sv().openForm(nullptr, "Demo_3", traced(trace, [&](Form& f, const plat::Event& e) {
                      if (e.kind == EventKind::Opened) {
                          opened = f.innerSize();
                          f.maximize();
                      }
                      if (e.kind == EventKind::Default) {
                          atEnter = f.innerSize();
                          f.end(1);
                      }
                  }));
    const plat::Size screen = sv().screenSize();
    EXPECT_GT(atEnter.width, opened.width);
    EXPECT_GT(atEnter.height, opened.height);
    EXPECT_LE(atEnter.width, screen.width);
    EXPECT_LE(atEnter.height, screen.height);
    // Told once, before the user acts: no frame or panel takes more than a tenth of the screen.
    EXPECT_GE(atEnter.width * 10, screen.width * 9);
    EXPECT_GE(atEnter.height * 10, screen.height * 9);
    EXPECT_THAT(trace, ElementsAre("opened",
                                   "size " + std::to_string(atEnter.width) + "x" +
                                       std::to_string(atEnter.height),
                                   "default"));
}

TEST_P(PlatformContract, TheSizingFrameStopsAtTheSmallestSizeTheFormAllows) {
    start({act::resize(10, 10), act::resize(400, 300), act::resize(10, 400), act::enter()});
    Lines trace;
    plat::Size smallest{120, 80}, atEnter{};
    sv().openForm(nullptr, "Demo_3", traced(trace, [&](Form& f, const plat::Event& e) {
                      if (e.kind == EventKind::Opened) {
                          f.dialogUnitsToPixels(smallest.width, smallest.height);
                          f.setMinimumSize(smallest.width, smallest.height);
                      }
                      if (e.kind == EventKind::Default) {
                          atEnter = f.innerSize();
                          f.end(1);
                      }
                  }));
    const std::string w = std::to_string(smallest.width), h = std::to_string(smallest.height);
    // Already as small as allowed: the first drag changes nothing and tells nothing.
    EXPECT_THAT(trace, ElementsAre("opened", "size 400x300", "size " + w + "x400", "default"));
    EXPECT_EQ(atEnter.width, smallest.width);
    EXPECT_EQ(atEnter.height, 400);
}

// ---------------------------------------------------------------------------------------------
// Message boxes, beeps, file chooser, print dialog, texts

TEST_P(PlatformContract, MessageBoxesAreShownAndAnsweredAsTheScriptSays) {
    using plat::Answer;
    using plat::Buttons;
    using plat::Icon;
    struct Case {
        std::string text;
        std::optional<std::string> caption;
        Icon icon;
        Buttons buttons;
        act::Script script;
        Answer answer;
        std::string line;
    };
    const Case cases[] = {
        {"Du må først hente filnavn!",
         "Feil!",
         Icon::Information,
         Buttons::Ok,
         {},
         Answer::Ok,
         "message Feil!|information|ok: Du må først hente filnavn! -> ok"},
        {"Ugyldig tegn eller ulovlig verdi inntastet",
         std::nullopt,
         Icon::Error,
         Buttons::Ok,
         {},
         Answer::Ok,
         "message (default)|error|ok: Ugyldig tegn eller ulovlig verdi inntastet -> ok"},
        {"Det har oppstått en filfeil, ønsker du å forsøke igjen ?",
         "Filfeil",
         Icon::None,
         Buttons::YesNo,
         {act::answer(Answer::Yes)},
         Answer::Yes,
         "message Filfeil|none|yesno: Det har oppstått en filfeil, ønsker du å forsøke igjen ? -> "
         "yes"},
        {"Ønsker du virkelig å slette et dyp ?",
         "Spørsmål",
         Icon::Question,
         Buttons::YesNo,
         {act::answer(Answer::No)},
         Answer::No,
         "message Spørsmål|question|yesno: Ønsker du virkelig å slette et dyp ? -> no"},
        {"To linjer\nher",
         "",
         Icon::Warning,
         Buttons::Ok,
         {},
         Answer::Ok,
         "message |warning|ok: To linjer\\nher -> ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Subject& s = start(c.script);
        EXPECT_EQ(sv().messageBox(nullptr, c.text, c.caption, c.icon, c.buttons), c.answer);
        EXPECT_THAT(s.observations().log, ElementsAre(c.line));
        ASSERT_EQ(s.observations().messages.size(), 1u);
        const plat::script::MessageRecord& m = s.observations().messages[0];
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.caption, c.caption);
        EXPECT_EQ(m.icon, c.icon);
        EXPECT_EQ(m.buttons, c.buttons);
        EXPECT_EQ(m.answer, c.answer);
        EXPECT_EQ(s.actionsLeft(), 0u);
    }
}

TEST_P(PlatformContract, BeepsAreCountedAndEachMessageKnowsTheBeepsBeforeIt) {
    Subject& s = start({});
    sv().beep();
    sv().beep();
    sv().messageBox(nullptr, "A", "Feil", plat::Icon::Error, plat::Buttons::Ok);
    sv().messageBox(nullptr, "B", "Feil", plat::Icon::Error, plat::Buttons::Ok);
    sv().beep();
    const plat::script::Observations& o = s.observations();
    EXPECT_EQ(o.beeps, 3);
    ASSERT_EQ(o.messages.size(), 2u);
    EXPECT_EQ(o.messages[0].beepsBefore, 2);
    EXPECT_EQ(o.messages[1].beepsBefore, 0);
    EXPECT_THAT(o.log, ElementsAre("beep", "beep", "message Feil|error|ok: A -> ok",
                                   "message Feil|error|ok: B -> ok", "beep"));
}

TEST_P(PlatformContract, TheFileChooserReturnsThePickedNameOrNothing) {
    const std::string folder =
        std::filesystem::canonical(std::filesystem::temp_directory_path()).string();
    const std::string name = folder + "/valgt.rdt";
    const plat::OpenFileRequest request{
        {{"Rokvandata(*.rdt)", "*.rdt"}}, "x.rdt", "Velg filnavn", true};
    struct Case {
        act::Action action;
        std::optional<std::string> result;
        std::string line;
    };
    const Case cases[] = {
        {act::pickFile(name), name, "file chooser Velg filnavn [x.rdt] -> pick " + name},
        {act::cancelFile(), std::nullopt, "file chooser Velg filnavn [x.rdt] -> cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Subject& s = start({c.action});
        EXPECT_EQ(sv().chooseOpenFile(nullptr, request), c.result);
        EXPECT_THAT(s.observations().log, ElementsAre(c.line));
        const std::vector<plat::OpenFileRequest> seen = s.fileRequests();
        ASSERT_EQ(seen.size(), 1u);
        ASSERT_EQ(seen[0].filters.size(), 1u);
        EXPECT_EQ(seen[0].filters[0].description, "Rokvandata(*.rdt)");
        EXPECT_EQ(seen[0].filters[0].pattern, "*.rdt");
        EXPECT_EQ(seen[0].startName, "x.rdt");
        EXPECT_EQ(seen[0].title, "Velg filnavn");
        EXPECT_TRUE(seen[0].pathMustExist);
    }
}

TEST_P(PlatformContract, ThePrintDialogGivesAPrinterWhoseJobIsReported) {
    const std::string file =
        (std::filesystem::temp_directory_path() / "rokvan-conformance-print.pdf").string();
    struct Case {
        act::Action action;
        bool printer, started;
        Lines log;
    };
    const Case cases[] = {
        {act::cancelPrinter(), false, false, {"print dialog -> cancel"}},
        {act::pickPrinter(file),
         true,
         true,
         {"print dialog -> pick " + file, "print start tja", "print end tja (2 pages)"}},
        {act::pickPrinter(file, true),
         true,
         false,
         {"print dialog -> pick " + file, "print start tja -> failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log.front());
        Subject& s = start({c.action});
        std::unique_ptr<plat::Printer> printer =
            sv().printDialog(nullptr, plat::PrintDialogRequest{});
        ASSERT_EQ(printer != nullptr, c.printer);
        if (printer) {
            EXPECT_GT(printer->pageSize().width, 0);
            EXPECT_GT(printer->pageSize().height, 0);
            EXPECT_GT(printer->defaultFont().height, 0);
            EXPECT_GT(printer->defaultFont().averageWidth, 0);
            const bool started = printer->startDoc("tja");
            EXPECT_EQ(started, c.started);
            if (started) {
                printer->text(100, 100, "Side 1");
                printer->newPage();
                printer->selectPen(plat::PenColor::Red);
                printer->moveTo(100, 100);
                printer->lineTo(200, 200);
                printer->endDoc();
            }
            printer.reset();
        }
        EXPECT_EQ(s.observations().log, c.log);
    }
    std::filesystem::remove(file);
}

TEST_P(PlatformContract, TextResourcesAreCutToTheirMaximumInCharacters) {
    struct Case {
        int id, maxChars;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {res::kFilterTextId, 255, std::string(res::kFilterText)},
        {res::kFilterTextId, 10, "Rokvandata"},
        {TextNorwegian, 3, "Æøå"},
        {TextNorwegian, 0, ""},
        {999, 10, std::nullopt},
    };
    start({});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " max " + std::to_string(c.maxChars));
        EXPECT_EQ(sv().textResource(c.id, c.maxChars), c.text);
    }
}

// ---------------------------------------------------------------------------------------------
// The main window

TEST_P(PlatformContract, KeysAreLookedUpInTableOrderAndTheFirstMatchWins) {
    using res::VKey;
    auto vk = [](VKey k, bool ctrl) { return act::vkey(static_cast<int>(k), ctrl); };
    act::Action oe = act::key('x');
    oe.text = "ø";
    struct Case {
        act::Action key;
        std::vector<int> commands;
    };
    const Case cases[] = {
        {act::key('h'), {KeyLowerH}},  // not the later 'h' entry
        {vk(VKey::F1, true), {KeyCtrlF1}},
        {act::key('H'), {KeyUpperH}},  // case matters
        {vk(VKey::F1, false), {KeyF1}},
        {oe, {KeyOe}},
        {act::key('x'), {}},
        {vk(VKey::F2, true), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.text + "/" + std::to_string(c.key.id));
        start({c.key, act::closeMain()});
        std::vector<int> commands;
        const int code = sv().runMainWindow(
            demoWindow(), {}, [&](plat::MainWindow&, int command) { commands.push_back(command); });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(commands, c.commands);
    }
}

TEST_P(PlatformContract, MainWindowCommandsQueueBehindTheCurrentOne) {
    Subject& s = start({act::menu(CmdForm), act::closeBox(), act::menu(CmdSave), act::closeMain()});
    Lines trace;
    const int code = sv().runMainWindow(
        demoWindow(),
        [&](plat::MainWindow& w) {
            trace.push_back("created");
            w.post(CmdOpen);
        },
        [&](plat::MainWindow& w, int command) {
            trace.push_back(std::to_string(command));
            if (command == CmdForm) {
                w.post(21);
                w.post(22);
                sv().openForm(&w, "Demo_1", closable());
                trace.push_back("form returned");
            }
            if (command == 21) w.post(23);
        });
    EXPECT_EQ(code, 0);
    EXPECT_THAT(trace, ElementsAre("created", "1", "10", "form returned", "21", "22", "23", "3"));
    EXPECT_THAT(s.observations().log, ElementsAre("open Demo_1", "end Demo_1 = 1", "quit 0"));
    EXPECT_EQ(s.actionsLeft(), 0u);
}

TEST_P(PlatformContract, QuitEndsTheLoopWithItsCodeOnceTheCommandReturns) {
    struct Case {
        const char* what;
        act::Script script;
        int code;
        Lines trace;
        std::size_t left;
    };
    const Case cases[] = {
        {"quit from a command", {act::menu(CmdQuit), act::menu(CmdSave)}, 3, {"2", "2 returns"}, 1},
        {"the frame's close box", {act::closeMain()}, 0, {}, 0},
        {"a command before closing",
         {act::menu(CmdSave), act::closeMain()},
         0,
         {"3", "3 returns"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Subject& s = start(c.script);
        Lines trace;
        const int code =
            sv().runMainWindow(demoWindow(), {}, [&](plat::MainWindow& w, int command) {
                trace.push_back(std::to_string(command));
                if (command == CmdQuit) {
                    w.quit(3);
                    w.post(CmdSave);  // dropped: the loop ends first
                }
                trace.push_back(std::to_string(command) + " returns");
            });
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(s.actionsLeft(), c.left);
        EXPECT_EQ(s.observations().log.back(), "quit " + std::to_string(c.code));
    }
}

TEST_P(PlatformContract, AWindowWithACloseCommandIsAskedInsteadOfClosed) {
    // The first close box is refused by the command, the second one accepted.
    Subject& s = start({act::closeMain(), act::menu(CmdOpen), act::closeMain()});
    plat::MainWindowSpec frame = demoWindow();
    frame.closeCommand = CmdSave;
    Lines trace;
    int asked = 0;
    const int code = sv().runMainWindow(frame, {}, [&](plat::MainWindow& w, int command) {
        trace.push_back(std::to_string(command));
        if (command == CmdSave && ++asked == 2) w.quit(4);
    });
    EXPECT_EQ(code, 4);
    EXPECT_THAT(trace, ElementsAre("3", "1", "3"));
    EXPECT_EQ(s.actionsLeft(), 0u);
    EXPECT_EQ(s.observations().log.back(), "quit 4");
}

// ---------------------------------------------------------------------------------------------
// Scripts that run out or do not fit

TEST_P(PlatformContract, AScriptThatRunsOutFailsInsteadOfWaiting) {
    struct Case {
        const char* waiting;
        std::function<void(plat::Services&)> run;
    };
    const Case cases[] = {
        {"Demo_1", [](plat::Services& s) { s.openForm(nullptr, "Demo_1", closable()); }},
        {"message box",
         [](plat::Services& s) {
             s.messageBox(nullptr, "Sikker?", "Spørsmål", plat::Icon::Question,
                          plat::Buttons::YesNo);
         }},
        {"file chooser",
         [](plat::Services& s) { s.chooseOpenFile(nullptr, plat::OpenFileRequest{}); }},
        {"print dialog",
         [](plat::Services& s) { s.printDialog(nullptr, plat::PrintDialogRequest{}); }},
        {"main window", [](plat::Services& s) { s.runMainWindow(demoWindow(), {}, {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiting);
        start({});
        try {
            c.run(sv());
            ADD_FAILURE() << "no exception";
        } catch (const plat::script::ScriptExhausted& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.waiting));
        }
    }
}

TEST_P(PlatformContract, AnActionThatDoesNotFitWhatWaitsFailsTheTest) {
    using plat::Answer;
    auto form = [](const char* name) {
        return [name](plat::Services& s) { s.openForm(nullptr, name, closable()); };
    };
    auto yesNo = [](plat::Services& s) {
        s.messageBox(nullptr, "Sikker?", "Spørsmål", plat::Icon::Question, plat::Buttons::YesNo);
    };
    auto chooser = [](plat::Services& s) { s.chooseOpenFile(nullptr, plat::OpenFileRequest{}); };
    auto printer = [](plat::Services& s) { s.printDialog(nullptr, plat::PrintDialogRequest{}); };
    auto mainWindow = [](plat::Services& s) { s.runMainWindow(demoWindow(), {}, {}); };
    struct Case {
        const char* what;
        act::Action action;
        std::function<void(plat::Services&)> run;
    };
    const Case cases[] = {
        {"an answer to a form", act::answer(Answer::Yes), form("Demo_1")},
        {"a menu command to a form", act::menu(CmdForm), form("Demo_1")},
        {"a file to a form", act::pickFile("x.rdt"), form("Demo_1")},
        {"typing into a read-only field", act::type(ReadOnlyField, "x"), form("Demo_1")},
        {"typing into a disabled field", act::type(DisabledField, "x"), form("Demo_1")},
        {"typing into a list box", act::type(List, "x"), form("Demo_1")},
        {"a combo box item that is not there", act::type(Combo, "Ukjent"), form("Demo_1")},
        {"clicking a field", act::click(Name), form("Demo_1")},
        {"clicking a control that does not exist", act::click(999), form("Demo_1")},
        {"scrolling a field", act::scroll(Name, plat::ScrollCode::LineDown), form("Demo_1")},
        {"a control of another form", act::type(Name, "x"), form("Demo_2")},
        {"the close box of a form without one", act::closeBox(), form("Demo_2")},
        {"resizing a form without a sizing frame", act::resize(100, 100), form("Demo_2")},
        {"a click to a Yes/No box", act::click(Ok), yesNo},
        {"OK to a Yes/No box", act::answer(Answer::Ok), yesNo},
        {"Enter to the file chooser", act::enter(), chooser},
        {"a printer to the file chooser", act::cancelPrinter(), chooser},
        {"a file to the print dialog", act::pickFile("x.rdt"), printer},
        {"a click to the main window", act::click(Ok), mainWindow},
        {"a menu command the menu does not have", act::menu(99), mainWindow},
        {"an answer to the main window", act::answer(Answer::Yes), mainWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start({c.action});
        EXPECT_THROW(c.run(sv()), plat::script::ScriptMismatch);
    }
}

}  // namespace conformance
