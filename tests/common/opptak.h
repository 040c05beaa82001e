// Services that record what the user would have seen and answer from queues: messages, beeps,
// the file chooser and text resources. Files are the machine's own (platform/files).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/local_files.h"
#include "platform/platform.h"
#include "resources/resources.h"

namespace testhjelp {

struct Melding {
    std::string tekst;
    std::optional<std::string> tittel;
    plat::Icon ikon = plat::Icon::None;
    plat::Buttons knapper = plat::Buttons::Ok;
    int pip_foer = 0;  // beeps since the previous message box

    bool operator==(const Melding&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Melding& m) {
    return os << "[" << m.tekst << "|" << m.tittel.value_or("(standard)") << "|"
              << static_cast<int>(m.ikon) << "|pip " << m.pip_foer << "]";
}

class Opptak : public plat::Services {
  public:
    std::vector<Melding> meldinger;
    int pip = 0;
    std::deque<plat::Answer> svar;                       // for Yes/No boxes
    std::deque<std::optional<std::string>> filvalg;      // the chooser's answers
    std::vector<plat::OpenFileRequest> filforesporsler;  // what the chooser was asked
    std::map<int, std::string> tekster{{res::kFilterTextId, std::string(res::kFilterText)}};
    std::function<void(const Melding&)> vedMelding;  // runs while a box is open
    plat::FileServices* filer = &plat::localFiles();

    int runMainWindow(const plat::MainWindowSpec&, const plat::CreateProc&,
                      const plat::CommandProc&) override {
        ADD_FAILURE() << "no main window here";
        return 0;
    }
    int openForm(plat::Window*, const std::string& name, const plat::FormProc&) override {
        ADD_FAILURE() << "no form here: " << name;
        return 0;
    }
    plat::Form* form(int) override { return nullptr; }

    plat::Answer messageBox(plat::Window*, const std::string& text,
                            const std::optional<std::string>& caption, plat::Icon icon,
                            plat::Buttons buttons) override {
        meldinger.push_back({text, caption, icon, buttons, pipSiden_});
        pipSiden_ = 0;
        if (vedMelding) vedMelding(meldinger.back());
        if (buttons == plat::Buttons::Ok) return plat::Answer::Ok;
        if (svar.empty()) {
            ADD_FAILURE() << "unanswered question: " << text;
            return plat::Answer::No;
        }
        plat::Answer a = svar.front();
        svar.pop_front();
        return a;
    }
    void beep() override {
        ++pip;
        ++pipSiden_;
    }
    std::optional<std::string> chooseOpenFile(plat::Window*,
                                              const plat::OpenFileRequest& r) override {
        filforesporsler.push_back(r);
        if (filvalg.empty()) {
            ADD_FAILURE() << "unexpected file chooser";
            return std::nullopt;
        }
        auto a = filvalg.front();
        filvalg.pop_front();
        return a;
    }
    std::optional<std::string> textResource(int id, int maxChars) override {
        auto it = tekster.find(id);
        if (it == tekster.end()) return std::nullopt;
        return it->second.substr(0, static_cast<std::size_t>(maxChars));
    }
    std::unique_ptr<plat::Printer> printDialog(plat::Window*,
                                               const plat::PrintDialogRequest&) override {
        return nullptr;
    }
    plat::Size screenSize() const override { return {640, 480}; }
    plat::FileServices& files() override { return *filer; }

  private:
    int pipSiden_ = 0;
};

class Hovedvindu : public plat::MainWindow {
  public:
    std::vector<int> postet;
    int handle() const override { return 1; }
    void repaint() override {}
    void post(int command) override { postet.push_back(command); }
    void quit(int) override {}
};

}  // namespace testhjelp
