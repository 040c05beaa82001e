// The services on Qt 6 Widgets and PrintSupport: real windows, forms built from the templates of
// a resource bundle, message boxes, the file chooser, the print dialog and printer jobs.
//
// A program starts it from main():
//
//     int main(int argc, char** argv) {
//         plat::qt::Platform platform(res::rokvanBundle(), argc, argv);
//         return run(platform);   // runMainWindow(...) and the rest through plat::Services
//     }
#pragma once

#include <memory>

#include "platform/platform.h"

class QApplication;

namespace res {
struct Bundle;
}

namespace plat::qt {

struct Options {
    // The desktop's own file and print dialogs where the desktop offers them. Tests turn this
    // off, since only Qt's own dialogs can be driven from a test.
    bool nativeDialogs = true;
};

class PlatformImpl;

class Platform final : public Services {
  public:
    // Makes the application object when none exists yet (and owns it).
    Platform(const res::Bundle& bundle, int& argc, char** argv, Options options = {});
    // Uses the application object that already exists.
    explicit Platform(const res::Bundle& bundle, Options options = {});
    ~Platform() override;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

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

    // The caption of a message box whose caller gives none.
    static const char* defaultCaption();

    PlatformImpl& impl() { return *d_; }

  private:
    std::unique_ptr<QApplication> ownApp_;
    std::unique_ptr<PlatformImpl> d_;
};

}  // namespace plat::qt
