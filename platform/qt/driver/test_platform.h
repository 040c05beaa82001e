// The Qt services played by a script of user actions (platform/script.h), for tests: the same
// script and the same observations as the scripted platform, on real widgets.
//
// The user is a chain of short timers: whenever the program waits for the user (the topmost form
// has an empty queue and has been painted, a message box, the file chooser or the print dialog
// is open, or the main window is idle) the next action is taken on the real widgets, through
// the mouse, the keyboard and the dialogs' own controls. An OK-only message box is answered OK.
// When the script does not fit or runs out, everything open is closed and the outermost service
// call throws ScriptMismatch or ScriptExhausted; nothing is thrown through the event loop.
//
// An application object must exist (QT_QPA_PLATFORM=offscreen runs without a display).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "platform/script.h"
#include "platform/script_log.h"

class QWidget;

namespace plat::qt {

struct ControlSnapshot {
    std::string text;          // an edit field, label or button; a combo box: its selected item
    std::string selectedText;  // the selected part of an edit field's text
    std::vector<std::string> lines;  // list box lines or combo box items
    int selection = -1;              // combo box or list box, 0-based
    int scrollMin = 0, scrollMax = 0, scrollPos = 0;
};

class TestPlatform final : public Services {
  public:
    TestPlatform(const res::Bundle& bundle, script::Script script);
    ~TestPlatform() override;
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    int runMainWindow(const MainWindowSpec& def, const CreateProc& created,
                      const CommandProc& command) override;
    int openForm(Window* owner, const std::string& templateName, const FormProc& proc) override;
    Form* form(int handle) override;
    Answer messageBox(Window* owner, const std::string& text,
                      const std::optional<std::string>& caption, Icon icon,
                      Buttons buttons) override;
    void beep() override;
    std::optional<std::string> chooseOpenFile(Window* owner,
                                              const OpenFileRequest& request) override;
    std::optional<std::string> textResource(int id, int maxChars) override;
    std::unique_ptr<Printer> printDialog(Window* owner, const PrintDialogRequest& request) override;
    Size screenSize() const override;
    FileServices& files() override;

    const script::Observations& observations() const;
    std::size_t actionsLeft() const;
    std::vector<std::string> unplayed() const;  // the actions not taken, described
    // A control of the latest form of that template: as it is, or as it was when it closed.
    std::optional<ControlSnapshot> control(const std::string& form, int id) const;
    const std::vector<OpenFileRequest>& fileRequests() const;

    // Called whenever the program waits for the user, before the next action is taken, with
    // what waits and its window (a place for screenshots).
    void onWaiting(std::function<void(const std::string& what, QWidget* window)> hook);

    Platform& platform() { return platform_; }

    struct Driver;

  private:
    template <class F>
    auto outermost(F&& call);

    Platform platform_;
    std::unique_ptr<Driver> d_;
    int depth_ = 0;
};

std::unique_ptr<TestPlatform> makeTestPlatform(const res::Bundle& bundle, script::Script script);

// An action as error messages show it ("type 101 \"7\"").
using script::describe;

}  // namespace plat::qt
