// Going through a whole data file block by block, for work on every block of a file (the batch
// program). The file is divided into blocks exactly as the search (FinnBlokkIFil) divides it: an
// opening separator, eight header lines and one line read over whatever they hold, then the
// measuring lines up to the next separator line or the end of the file. The division is found
// with a few memory scans per block, so a large file goes by at the speed of reading it; each
// block can then be read by the programs' own readers from its text (aapneBlokk).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/ark.h"
#include "common/datafil.h"
#include "platform/platform.h"

namespace common {

// The line Fil::lesLinje gives for the bytes of one line (without its LF): a CR just before the
// end dropped, the first Linje::BEHOLD characters kept, the full length counted.
Linje linjeAv(std::string_view bytes);

// Number of lines in a text as Fil::lesLinje would count them: every LF ends one, and bytes after
// the last LF make one more.
std::size_t antallLinjer(std::string_view tekst);

// The header of a block as the search reads it: lines 2 to 9 of the block's text by their columns.
hodedata blokkhode(std::string_view blokktekst);

// RiktigBlokk on a block's text: whether its key equals valgt, reading only the header lines the
// key lies on (and line 1 first, which tells most blocks apart).
bool harNokkel(std::string_view blokktekst, const valgh& valgt);

// A block larger than this cannot have been written by the registration program (its largest block
// is some 25 kB); it is passed over without being held in memory.
inline constexpr std::size_t MAKS_BLOKKSTORRELSE = std::size_t{16} << 20;

using Buffer = std::vector<char>;

struct Blokk {
    std::string_view
        tekst;  // from its opening separator up to the next block; empty when too large
    std::shared_ptr<const Buffer> buffer;  // holds tekst; keep it to use tekst after neste()
    Filpos start = 0;                      // starthodepeker
    std::size_t data = 0;    // where its measuring lines begin in tekst (startdatapeker - start)
    std::size_t linjer = 0;  // lines of a block too large to be kept; 0 otherwise (count tekst)
    hodedata hode{};         // the header of a block too large to be kept (blokkhode otherwise)
};

class Blokkleser {
  public:
    enum class Svar {
        Blokk,        // the next block
        ForStor,      // the next block is larger than MAKS_BLOKKSTORRELSE: only start and linjer
        Slutt,        // no more blocks (an empty file has none)
        IkkeDatafil,  // the first line of the file is not a separator line
        Lesefeil,     // reading failed; feilkode() tells why
    };

    // fd open for reading, positioned at the start of the file; not taken over.
    explicit Blokkleser(int fd);

    Svar neste(Blokk& blokk);
    int feilkode() const { return feilkode_; }

  private:
    bool fyll();  // reads more; false at the end of the file or on an error
    std::size_t tilLinjeslutt(
        std::size_t fra);  // past the next LF, or npos when it is not here yet

    std::shared_ptr<Buffer> nyBuffer(std::size_t minst);

    int fd_;
    hodedata forStorHode_{};
    std::shared_ptr<Buffer> buf_;
    std::vector<std::shared_ptr<Buffer>> brukt_;  // every buffer made, taken again once let go
    std::size_t len_ = 0;                         // bytes held in buf_
    std::size_t pos_ = 0;                         // start of the next block in buf_
    Filpos bufstart_ = 0;                         // file offset of buf_[0]
    bool slutt_ = false;
    bool sjekket_ = false;  // the first line has been looked at
    int feilkode_ = 0;
};

// Opens a block's text as a file of its own, positioned at its start, for the readers that read
// from an open Fil. The text must outlive the Fil. false when no stream can be made.
bool aapneBlokk(std::string_view tekst, std::unique_ptr<Fil>& fil);

// Reads the block whose text is given into the sheet with the registration program's reader, by
// the block's own key (ark.valgt_hode is set to it). Results as that reader's; nothing is released
// or locked, and no command is queued.
int lesblokk(plat::Services& sv, std::string_view tekst, Ark& ark);

}  // namespace common
