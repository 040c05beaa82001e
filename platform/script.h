// A script of user actions and what the user saw: the language of form tests. The scripted
// platform consumes a script directly; the Qt test driver plays the same script on real widgets,
// so one conformance suite runs on both and compares the same observations.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat::script {

enum class Kind {
    Type,           // id (0 = the focused control): focus it, replace its text; one Change
    Enter,          // Enter in the topmost form: Default, or a press of the focused button
    Click,          // push button id: it takes the focus, then Clicked
    Focus,          // move the focus to control id (as a mouse click into it would)
    CloseBox,       // the topmost form's close box
    Scroll,         // scroll bar id, code `scroll`
    Resize,         // the topmost form's inner area becomes w x h pixels
    Key,            // a key to the main window while no form is open: text = the character,
                    // or id = res::VKey with ctrl
    Menu,           // main window menu command id
    CloseMain,      // the main window's frame close box
    Answer,         // the open Yes/No message box: `answer`
    PickFile,       // the open file chooser: confirm `text` as the chosen name
    CancelFile,     // the open file chooser: cancel
    PickPrinter,    // the open print dialog: print to file `text` (PDF on Qt); failStart makes
                    // starting the document fail
    CancelPrinter,  // the open print dialog: cancel
};

struct Action {
    Kind kind = Kind::Enter;
    int id = 0;
    std::string text = {};  // the initializer keeps -Wextra quiet about {Kind::Enter}
    plat::Answer answer = plat::Answer::Ok;
    plat::ScrollCode scroll = plat::ScrollCode::LineDown;
    int w = 0, h = 0;
    bool ctrl = false;
    bool failStart = false;
};

inline Action type(int id, std::string text) {
    return {Kind::Type, id, std::move(text)};
}
inline Action enter() {
    return {Kind::Enter};
}
inline Action click(int id) {
    return {Kind::Click, id};
}
inline Action focus(int id) {
    return {Kind::Focus, id};
}
inline Action closeBox() {
    return {Kind::CloseBox};
}
inline Action scroll(int id, plat::ScrollCode code) {
    Action a{Kind::Scroll, id};
    a.scroll = code;
    return a;
}
inline Action resize(int w, int h) {
    Action a{Kind::Resize};
    a.w = w;
    a.h = h;
    return a;
}
inline Action key(char c) {
    return {Kind::Key, 0, std::string(1, c)};
}
inline Action vkey(int vk, bool ctrl) {
    Action a{Kind::Key, vk};
    a.ctrl = ctrl;
    return a;
}
inline Action menu(int command) {
    return {Kind::Menu, command};
}
inline Action closeMain() {
    return {Kind::CloseMain};
}
inline Action answer(plat::Answer ans) {
    Action a{Kind::Answer};
    a.answer = ans;
    return a;
}
inline Action pickFile(std::string name) {
    return {Kind::PickFile, 0, std::move(name)};
}
inline Action cancelFile() {
    return {Kind::CancelFile};
}
inline Action pickPrinter(std::string file, bool failStart = false) {
    Action a{Kind::PickPrinter, 0, std::move(file)};
    a.failStart = failStart;
    return a;
}
inline Action cancelPrinter() {
    return {Kind::CancelPrinter};
}

using Script = std::vector<Action>;

// One script after another, as the tests build them from pieces.
inline Script operator+(Script a, const Script& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Rules both platforms follow when playing a script:
// - An action is taken when the program waits for the user: the topmost open form (or the main
//   window when no form is open) has handled every queued command.
// - A message box with OK only is answered OK without an action. A Yes/No box, a file chooser and
//   a print dialog take the next action, which must be of the matching kind.
// - A script that has no action left while the program waits for the user fails the test with a
//   clear message (ScriptExhausted); an action of the wrong kind fails it likewise
//   (ScriptMismatch).

// What both platforms throw when a script fails a test (see the rules above).
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct ScriptExhausted : ScriptError {
    using ScriptError::ScriptError;
};
struct ScriptMismatch : ScriptError {
    using ScriptError::ScriptError;
};

struct MessageRecord {
    std::string text;
    std::optional<std::string> caption;  // nullopt: the platform's default caption
    plat::Icon icon = plat::Icon::None;
    plat::Buttons buttons = plat::Buttons::Ok;
    plat::Answer answer = plat::Answer::Ok;
    int beepsBefore = 0;  // beeps since the previous message box (or the start)
};

// What the user saw, in order. `log` has one line per event a user notices, in the same words on
// both platforms, e.g. "beep", "message Feil!|information|ok: Du må først hente filnavn! -> ok",
// "open Dialog_1", "end Dialog_1 = 1", "file chooser Velg filnavn [x.rdt] -> pick y.rdt",
// "print dialog -> cancel".
struct Observations {
    std::vector<std::string> log;
    std::vector<MessageRecord> messages;
    int beeps = 0;
};

}  // namespace plat::script
