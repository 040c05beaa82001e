// The words of the observation log and of the script's error messages, and the playing of a
// script that both platforms share. They live here once so that the scripted platform and the Qt
// test driver write the same lines to the byte, as the conformance suite compares them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/script.h"

namespace plat::script {

// The text with each line break written \n (and \r as \r), so that a log entry stays one line.
std::string oneLine(std::string_view s);
// oneLine(s) in double quotes: how error messages quote a text.
std::string inQuotes(std::string_view s);

// An action as error messages and unplayed() show it ("type 101 \"7\"").
std::string describe(const Action& a);

// The script being played: the next action, and the failures that name it.
class Cursor {
  public:
    explicit Cursor(Script script) : script_(std::move(script)) {}

    // The next action if it is one of `kinds`; otherwise ScriptExhausted or ScriptMismatch, with
    // `waiting` as the description of what the program waits for. The action stays next until
    // accept().
    const Action& expect(std::initializer_list<Kind> kinds, const std::string& waiting) const;
    [[noreturn]] void mismatch(const Action& a, const std::string& why) const;
    void accept() { ++next_; }

    std::size_t actionsLeft() const { return script_.size() - next_; }
    std::vector<std::string> unplayed() const;  // described

  private:
    Script script_;
    std::size_t next_ = 0;
};

// The observations, each log line written in its one form (docs/architecture.md lists them).
class ObservationLog {
  public:
    void beep();
    // The beeps since the previous message box; the count starts again from here.
    int takeBeeps();
    void message(MessageRecord r);  // as answered
    void formOpened(std::string_view name);
    void formEnded(std::string_view name, int result);
    void fileChooser(const OpenFileRequest& r, const std::optional<std::string>& chosen);
    void printDialog(const std::optional<std::string>& file);  // nullopt: cancelled
    void printStarted(std::string_view document, bool ok);
    void printEnded(std::string_view document, int pages);
    void quit(int code);

    const Observations& observations() const { return obs_; }

  private:
    void add(std::string line) { obs_.log.push_back(std::move(line)); }

    Observations obs_;
    int beepsSinceMessage_ = 0;
};

}  // namespace plat::script
