// The store's core: storing, replacing and deleting blocks of a data file, reported as an outcome.
// It shows nothing of its own (only the search tells that a file is not a data file) and asks its
// two questions through Sporsmal; skrivdata adds the forms' message boxes, and the batch program
// uses it directly, for one block or for many at the cost of one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ark.h"
#include "common/datafil.h"
#include "common/feilgrunn.h"
#include "platform/platform.h"

namespace common {

enum class Utfall {
    Lagret,       // the block was appended
    Erstattet,    // the block with that key was taken out, the new one appended
    Avslaatt,     // the operator declined to replace the block with the same key
    Slettet,      // the block was taken out
    IngenBlokk,   // deleting: the file holds no block with that key
    IngenFil,     // deleting: the data file does not exist
    IkkeDatafil,  // not a data file (the search has told the user); nothing is written into it
    IBruk,        // another user holds the lock, and the caller did not want to wait
    Skrivefeil,   // the file could not be opened, read or written, or the store was refused
                  // (a write-protected file, no lock to be had); it is as it was. The reason
                  // is Endring::grunn()
};

const char* navn(Utfall u);  // its name, for messages and tests

// The store's two questions.
class Sporsmal {
  public:
    virtual ~Sporsmal() = default;
    // Another user holds the data file's lock: true to try again.
    virtual bool provIgjen() = 0;
    // The file already holds a block with the key of a new sheet: true to replace it.
    virtual bool erstatte() = 0;
};

// One piece of work on one data file: its lock taken once, the file read once, any number of
// blocks stored and deleted in memory as one store after another would, and all of it written at
// once: appended (by the store's writer process), or rebuilt through a temporary file that then
// takes the file's place in one rename. Until skriv() has succeeded the file is as it was.
class Endring {
  public:
    // filnavn as the user named it: a data file reached through a link is worked on (and locked)
    // where it lies.
    Endring(plat::Services& sv, plat::Window* vindu, const std::string& filnavn, Sporsmal& sp);
    ~Endring();
    Endring(const Endring&) = delete;
    Endring& operator=(const Endring&) = delete;

    // Takes the lock (asking again while another user holds it), opens the file (creating it
    // when it is missing, unless bare_eksisterende), undoes an append that a kill tore, removes
    // what dead stores left beside it, and divides it into blocks with the search's own step.
    // nullopt when it is ready; otherwise IBruk, IngenFil (only with bare_eksisterende),
    // IkkeDatafil or Skrivefeil, and the piece of work is over. Nothing is written into a file
    // that is not a regular file, that nobody may write (the mode has no write permission), or
    // without the lock.
    std::optional<Utfall> aapne(bool bare_eksisterende);

    // The first block with the key valgt is taken out (after asking when spor is set), and blokk
    // goes to the end: Lagret, Erstattet or Avslaatt.
    Utfall lagre(const valgh& valgt, bool spor, std::string_view blokk);
    // The first block with the key valgt is taken out: Slettet or IngenBlokk.
    Utfall slett(const valgh& valgt);

    // Writes what has changed, forced to disk, and lets go of the file. false on a write error:
    // the file is then as it was.
    bool skriv();

    // The data file worked on: where a link named by the user leads.
    const std::string& filnavn() const { return navn_; }

    // Why the last IBruk or Skrivefeil happened.
    const Feilgrunn& grunn() const { return grunn_; }

  private:
    // The lock taken and the file opened for writing: nullopt, or what ended the try (IBruk:
    // another user, or a writer still at work, is in the way).
    std::optional<Utfall> taFilen(bool bare_eksisterende);
    Utfall feil(Feilgrunn g);

    plat::Services& sv_;
    plat::Window* vindu_;
    Sporsmal& sp_;
    std::string navn_;
    Feilgrunn grunn_;
    struct Tilstand;
    std::unique_ptr<Tilstand> t_;
};

inline constexpr int MODUS_SLETT = 0;
inline constexpr int MODUS_LAGRE = 1;

// One store or delete of the sheet, as skrivdata makes it, without its messages and without
// resetting the sheet: modus MODUS_LAGRE stores hode and vertikal[1] .. vertikal[antall_dyp]
// (a new sheet, whose valgt_hode has an empty dato, takes the key of hode and asks before it
// replaces), MODUS_SLETT deletes the block valgt_hode. After anything but Lagret or Erstattet a
// new sheet's key is given back (dato emptied), so that the next attempt asks again.
// *grunn, when given, is the reason of IBruk or Skrivefeil.
Utfall endre(plat::Services& sv, plat::Window* vindu, Ark& ark, int modus, Sporsmal& sp,
             Feilgrunn* grunn = nullptr);

}  // namespace common
