// What both programs need of a windowing system, and nothing more.
//
// Forms are procedures: a form procedure receives the events of one modal form and acts only
// through the Form it is given and through Services. Two implementations exist: platform/qt (real
// widgets) and platform/scripted (the same forms driven by a script of user actions, for tests).
// Both must give exactly the semantics written here; tests/platform holds the conformance suite.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace res {
struct Bundle;
}

namespace plat {

enum class Icon { None, Information, Warning, Error, Question };
// YesNoDefaultNo: Yes and No with No the default (Enter), for a question whose Yes destroys
// something.
enum class Buttons { Ok, YesNo, YesNoDefaultNo };
enum class Answer { Ok, Yes, No };

// Notification that comes with a Command event. Push buttons send Clicked; edit fields and combo
// boxes send one Command for every notification (gaining the focus, a change of text, ...).
enum class Notify { Clicked, SetFocus, KillFocus, Change, SelChange, Other };

// Scroll-bar notifications. The arrows are LineUp/LineDown; page steps and dragging are separate
// codes that a form may ignore.
enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, Thumb, Other };

enum class EventKind {
    Opened,   // the form exists with its controls; nothing shown to the user yet
    Command,  // id = control id, notify = what happened
    Default,  // Enter where no push button has the focus (a focused button is pressed instead);
              // the form's default command; never ends the form by itself
    Close,    // the close box; the form ends only if the procedure calls end()
    Paint,    // surface is valid for the duration of the event
    Size,     // width/height: new inner size in pixels
    Scroll,   // id = scroll-bar id, scroll = code
};

enum class PenColor { Blue, Red };  // solid, width 1, pure colour

struct FontSpec {
    int height = 0;      // device units
    int width = 0;       // average character width, device units; 0 = platform default
    int escapement = 0;  // tenths of a degree
};

struct Size {
    int width = 0;
    int height = 0;
};

// A surface to draw on: a form's inner area while it paints, or a printer page.
// Coordinates are device units from the top-left corner, growing right and down.
class Surface {
  public:
    virtual ~Surface() = default;
    virtual void selectPen(PenColor pen) = 0;
    virtual void selectFont(const FontSpec& font) = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;  // draws with the selected pen, moves there
    virtual void text(int x, int y, const std::string& s) = 0;  // (x, y) is the text's top-left
};

struct FontMetrics {
    int height = 0;  // character height
    int externalLeading = 0;
    int averageWidth = 0;
};

// A printer chosen in the print dialog. Destroying it releases the printer.
class Printer : public Surface {
  public:
    virtual bool startDoc(const std::string& name) = 0;  // false: the job could not be started
    virtual void newPage() = 0;
    virtual void endDoc() = 0;  // outputs the page in progress
    // The printable area, device units; drawing counts from its top-left corner. Its margins
    // keep everything clear of the paper's edges.
    virtual Size pageSize() const = 0;
    virtual FontMetrics defaultFont() const = 0;
};

struct PrintDialogRequest {
    int fromPage = 1, toPage = 1;  // preset page range
    int minPage = 1, maxPage = 32000;
};

struct FileFilter {
    std::string description;  // "Rokvandata(*.rdt)"
    std::string pattern;      // "*.rdt"
};

struct OpenFileRequest {
    std::vector<FileFilter> filters;
    std::string startName;  // the name the chooser starts with (may be empty)
    std::string title;
    bool pathMustExist = true;  // the folder must exist; a new file in it may be named
};

// Something that can own a modal form or a message box.
class Window {
  public:
    virtual ~Window() = default;
    virtual int handle() const = 0;  // unique while the window exists; never 0
    virtual void repaint() = 0;
};

class MainWindow : public Window {
  public:
    // Queued: runs after the current command (and any form it opened) has returned.
    virtual void post(int command) = 0;
    // Ends the message loop once the current command has returned; the code is the exit code.
    virtual void quit(int code) = 0;
    // The title bar's text from now on (it starts as MainWindowSpec::title).
    virtual void setTitle(const std::string& title) = 0;
};

class Form : public Window {
  public:
    // At most bufsize - 1 characters, as a buffer of that size would hold.
    virtual std::string text(int id, int bufsize) = 0;
    virtual void setText(int id, const std::string& s) = 0;
    virtual void setFocus(int id) = 0;
    virtual int focus() const = 0;  // id of the control with the focus, 0 if none
    // Queued: moves the focus to the next tab stop after the focused control and selects the text
    // of the edit field it reaches.
    virtual void nextControl() = 0;
    // Queued: a Command event to this form; dropped if the form has ended meanwhile.
    virtual void post(int id, Notify notify = Notify::Clicked) = 0;
    // The form ends once the current event has returned; openForm() then returns result.
    virtual void end(int result) = 0;
    virtual bool ended() const = 0;

    virtual void listAppend(int id, const std::string& line) = 0;
    virtual void listClear(int id) = 0;  // no lines, no selection
    // The selected line of a list box, 0-based; a position outside the list clears the selection.
    // Selecting shows the line; it sends no notification.
    virtual void listSelect(int id, int index) = 0;
    virtual int listSelection(int id) = 0;  // -1 if none
    virtual void comboAdd(int id, const std::string& item) = 0;
    virtual void comboSelect(int id, int index) = 0;  // 0-based
    virtual int comboSelection(int id) = 0;           // 0-based, -1 if none
    virtual void setScrollRange(int id, int min, int max) = 0;
    virtual void setScrollPos(int id, int pos) = 0;
    virtual int scrollPos(int id) = 0;

    // Geometry in pixels, for forms that follow their own size or place themselves.
    virtual Size innerSize() const = 0;
    // Outer top-left on the screen. Called while opening, it is where the form opens, instead
    // of its template's place.
    virtual void moveTo(int x, int y) = 0;
    // Fills the screen (its work area, beside the desktop's panels) as the maximise box does; the
    // new size comes as a Size event. Called while opening, the form opens so.
    virtual void maximize() = 0;
    // The smallest inner size the user can give a form with a sizing frame.
    virtual void setMinimumSize(int width, int height) = 0;
    virtual void setControlGeometry(int id, int x, int y, int w, int h) = 0;  // inner coordinates
    virtual void dialogUnitsToPixels(int& x, int& y) const = 0;               // a point or a size
};

using FormProc = std::function<void(Form& form, const struct Event& event)>;

struct Event {
    EventKind kind = EventKind::Opened;
    int id = 0;
    Notify notify = Notify::Clicked;
    ScrollCode scroll = ScrollCode::Other;
    int width = 0, height = 0;
    Surface* surface = nullptr;
};

struct MainWindowSpec {
    std::string className;
    std::string title;
    std::string menu;      // resource name
    std::string keyTable;  // resource name; keys matched in table order while no form is open
    std::string icon;      // resource name
    // When not 0, the frame's close box posts this command instead of quitting, so that the
    // program may ask first; the command then quits or not.
    int closeCommand = 0;
};

using CommandProc = std::function<void(MainWindow& window, int command)>;
using CreateProc = std::function<void(MainWindow& window)>;

// Every service the programs use. One instance per run (one per test with the scripted
// implementation). Every call is made from the one thread that runs the program.
class Services {
  public:
    virtual ~Services() = default;

    // Runs the main window until quit() (or its frame is closed, which quits with 0 unless the
    // window names a close command). created runs while the window is being created, before it
    // is shown (maximised).
    virtual int runMainWindow(const MainWindowSpec& window, const CreateProc& created,
                              const CommandProc& command) = 0;

    // Modal; returns the value the form was ended with. Forms nest.
    virtual int openForm(Window* owner, const std::string& templateName, const FormProc& proc) = 0;
    // Another open form by its handle; nullptr if it is not open.
    virtual Form* form(int handle) = 0;

    // caption: nullopt for the platform's default caption. The text may hold "\n".
    virtual Answer messageBox(Window* owner, const std::string& text,
                              const std::optional<std::string>& caption, Icon icon,
                              Buttons buttons) = 0;
    virtual void beep() = 0;

    // The full name chosen, or nullopt when the user cancelled or the chooser failed.
    virtual std::optional<std::string> chooseOpenFile(Window* owner,
                                                      const OpenFileRequest& request) = 0;
    // Text resource by number, cut to at most maxChars; nullopt when there is none.
    virtual std::optional<std::string> textResource(int id, int maxChars) = 0;

    // nullptr when the user cancelled or the dialog failed.
    virtual std::unique_ptr<Printer> printDialog(Window* owner,
                                                 const PrintDialogRequest& request) = 0;
    virtual Size screenSize() const = 0;  // pixels

    virtual FileServices& files() = 0;
};

}  // namespace plat
