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
    Lagret,         // the block was appended
    Erstattet,      // the block with that key was taken out, the new one appended
    Avslaatt,       // the operator declined to replace the block with the same key
    Slettet,        // the block was taken out
    IngenBlokk,     // deleting: the file holds no block with that key
    IngenFil,       // deleting: the data file does not exist
    IkkeDatafil,    // not a data file (the search has told the user); nothing is written into it
    IBruk,          // another user holds the lock, and the caller did not want to wait
    Skrivefeil,     // the file could not be opened, read or written, or the store was refused
                    // (a write-protected file, no lock to be had); it is as it was. The reason
                    // is Endring::grunn()
    EndretAvAnnen,  // an edited block was changed or removed by another user since it was read,
                    // and the operator did not store over it; the file is as it was
};

const char* navn(Utfall u);  // its name, for messages and tests

// A block as the readers take it: its header and its measuring lines (linjer[0] is no line, as in
// the sheet's table).
struct Blokkinnhold {
    hodedata hode{};
    std::vector<vert> linjer{vert{}};

    int antallLinjer() const { return static_cast<int>(linjer.size()) - 1; }
    // Its verticals: the changes of the vertical number from line to line.
    int antallVertikaler() const;
    // The block laid out as a store writes it: equal for two blocks exactly when every field the
    // readers take from them is equal.
    std::string tekst() const;
};

// The store's questions. The last two have answers for a caller that never asks them.
class Sporsmal {
  public:
    virtual ~Sporsmal() = default;
    // Another user holds the data file's lock: true to try again.
    virtual bool provIgjen() = 0;
    // The file already holds a block with the key of a new sheet (or with the new key of an
    // edited one): true to replace it.
    virtual bool erstatte() = 0;
    // The block read for editing has been changed (naa) or removed (nullopt) by someone else
    // since: true to store the sheet over it all the same.
    virtual bool lagreLikevel(const valgh& nokkel, const std::optional<Blokkinnhold>& naa) {
        (void)nokkel;
        (void)naa;
        return false;
    }
    // Deleting: this block is about to go; true to delete it.
    virtual bool slette(const Blokkinnhold& blokk) {
        (void)blokk;
        return true;
    }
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

    // The first block with the key valgt as it stands now (with what this piece of work has done
    // to it); nullopt when there is none, or when it cannot be read (skriv() then fails).
    std::optional<Blokkinnhold> innhold(const valgh& valgt);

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
// replaces), MODUS_SLETT deletes the block valgt_hode (after asking, Sporsmal::slette). An edited
// sheet (valgt_hode set) is first compared with the block as it was read (its fingerprint
// lest_blokk, when it is known): changed or removed since, it asks (lagreLikevel) before storing
// over it. An edited sheet whose key was changed to one another block has asks (erstatte) before
// that block goes too, so that no two blocks have one key. After anything but Lagret or Erstattet a
// new sheet's key is given back (dato emptied), so that the next attempt asks again.
// *grunn, when given, is the reason of IBruk or Skrivefeil.
Utfall endre(plat::Services& sv, plat::Window* vindu, Ark& ark, int modus, Sporsmal& sp,
             Feilgrunn* grunn = nullptr);

}  // namespace common
