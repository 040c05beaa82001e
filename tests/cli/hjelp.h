// Helpers of the rokvan-cli tests: fixtures, scratch folders, and running the program.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace clitest {

// A fixture under tests/cli/data, or the bundled example file.
std::string fixtur(const std::string& navn);
std::string eksempel();

std::string lesFil(const std::string& sti);
void skrivFil(const std::string& sti, std::string_view innhold);

// The lines joined with CR LF, each line ended.
std::string crlf(const std::vector<std::string>& linjer);

// A folder of its own for one test, removed afterwards.
class Mappe {
  public:
    Mappe();
    ~Mappe();
    Mappe(const Mappe&) = delete;
    Mappe& operator=(const Mappe&) = delete;
    std::string sti(const std::string& navn) const { return (rot_ / navn).string(); }
    // A copy of a file in this folder under navn.
    std::string kopi(const std::string& fra, const std::string& navn) const;

  private:
    std::filesystem::path rot_;
};

// One run of the program: its exit status and what it wrote.
struct Kjoring {
    int status = -1;
    std::string ut;
    std::string feil;
};

// Runs rokvan-cli with these arguments, with no display and a plain C locale unless env adds
// NAME=VALUE entries. Its output goes to utTil when given (and is then not read back).
Kjoring kjor(const std::vector<std::string>& argumenter, const std::vector<std::string>& env = {},
             const std::string& utTil = "");

// The lines of a text (without their line ends).
std::vector<std::string> linjer(const std::string& tekst);

}  // namespace clitest
