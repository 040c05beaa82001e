// What the store's tests share: blocks written out by hand (not by the writer under test), the
// sheet that stores such a block, files and folders of the test, and a small file system of its
// own where the machine allows mounting one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/ark.h"
#include "platform/platform.h"
#include "tests/common/opptak.h"

namespace storetest {

// A block of the data file: its series key, its end time (which tells two versions of one block
// apart), the number of verticals (the two edges included; 3 to 50) and of measuring points on
// each vertical between the edges (1 to 14).
struct Blokk {
    int vassdragsomraade = 12, hovednummer = 345, punktnummer = 6, parameter = 1001, versjon = 1;
    std::string dato = "150695", start_kl = "0930", slutt_kl = "1045";
    int vertikaler = 4;
    int punkter = 2;
};

// The block as the file holds it, with CR LF line ends.
std::string tekst(const Blokk& b);

// The key a block of the distinct series number n (0 to 99999 for each of a few groups) carries.
Blokk nummer(int gruppe, int n, std::string slutt_kl = "1045");

// The sheet as the forms leave it before storing the block with this text: hode, the line table,
// antall_dyp and maxy. valgt_hode is left alone.
void tilArk(std::string_view blokktekst, common::Ark& ark);
common::valgh nokkel(std::string_view blokktekst);
std::unique_ptr<common::Ark> nyttArk(const std::string& filnavn);

std::optional<std::string> lesFil(const std::string& navn);
void skrivFil(const std::string& navn, std::string_view innhold);
bool finnes(const std::string& navn);  // anything at that name, a dangling link too

// The services of a program without a screen: messages go to stderr and are answered OK (Yes
// when asked); a file in use by another is tried again after a short pause.
std::unique_ptr<testhjelp::Opptak> konsoll();

// A fresh folder under TMPDIR, removed with all it holds.
class TempMappe {
  public:
    TempMappe();
    ~TempMappe();
    TempMappe(const TempMappe&) = delete;
    TempMappe& operator=(const TempMappe&) = delete;
    const std::string& sti() const { return sti_; }
    std::string fil(std::string_view navn) const { return sti_ + "/" + std::string(navn); }

  private:
    std::string sti_;
};

// A tmpfs of the given size mounted on a fresh folder for the object's lifetime. Mounting needs
// root (or CAP_SYS_ADMIN); where it is refused, ok() is false and grunn() says why.
class Tmpfs {
  public:
    explicit Tmpfs(std::size_t bytes);
    ~Tmpfs();
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;
    bool ok() const { return montert_; }
    const std::string& grunn() const { return grunn_; }
    const std::string& sti() const { return mappe_.sti(); }
    std::string fil(std::string_view navn) const { return mappe_.fil(navn); }
    bool skrivebeskytt();  // remounts it read-only
    // Fills the file system with a file of that name until it is full.
    void fyll(const std::string& navn);

  private:
    TempMappe mappe_;
    bool montert_ = false;
    std::string grunn_;
};

}  // namespace storetest
