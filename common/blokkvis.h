// Going through a whole data file block by block, for work on every block of a file (the batch
// program). The file is divided into blocks by the search's own step (LesBlokk), so the division
// and the headers are the search's; each block's text is then taken from the file by its
// positions, for the programs' own readers to read (a Fil over the text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "common/ark.h"
#include "common/datafil.h"
#include "common/finnblokk.h"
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

// A block larger than this cannot have been written by the registration program (its largest block
// is some 25 kB); it is passed over without being held in memory.
inline constexpr std::size_t MAKS_BLOKKSTORRELSE = std::size_t{16} << 20;

using Buffer = std::vector<char>;

struct Blokk {
    std::string_view
        tekst;  // from its opening separator up to the next block; empty when too large
    std::shared_ptr<const Buffer> buffer;  // holds tekst; keep it to use tekst after neste()
    Filpos start = 0;                      // starthodepeker
    std::size_t data = 0;  // where its measuring lines begin in tekst (startdatapeker - start)
    // Where they end (sluttpeker - start): blank lines that end the block lie after it.
    std::size_t dataslutt = 0;
    std::size_t linjer = 0;  // lines of a block too large to be kept; 0 otherwise (count tekst)
    hodedata hode{};         // the header as the search reads it
};

class Blokkleser {
  public:
    enum class Svar {
        Blokk,        // the next block
        ForStor,      // the next block is larger than MAKS_BLOKKSTORRELSE: start, hode, linjer
        Slutt,        // no more blocks (an empty file has none)
        IkkeDatafil,  // the first line of the file is not a separator line
        Lesefeil,     // reading failed; feilkode() tells why
    };

    // fd open for reading (a file that can be read at any offset); not taken over. stykke: the
    // size of the pieces the file is read in (0: the usual); a block larger than a piece gets a
    // larger one.
    explicit Blokkleser(int fd, std::size_t stykke = 0);
    // From fra on, where a block of the file's own division is known to start: the file's first
    // line is not looked at.
    Blokkleser(int fd, std::size_t stykke, Filpos fra);

    Svar neste(Blokk& blokk);
    // From now on a Blokk comes with an empty hode (a block too large to keep still has its):
    // the caller takes it from the text, blokkhode(tekst), the same header, off the thread that
    // divides the file.
    void utenHode() { hode_ = false; }
    // The first block whose key is valgt, found by the search itself (FinnBlokkIFil, which tells
    // sv nothing but that a file is not a data file): Blokk or ForStor; Slutt when there is none.
    // For a fresh Blokkleser only.
    Svar finn(plat::Services& sv, const valgh& valgt, Blokk& blokk);
    int feilkode() const { return feilkode_; }
    Filpos pos() const { return pos_; }     // where the next block starts
    bool ferdig() const { return slutt_; }  // the last block has been given

  private:
    // The block's text, or its lines.
    Svar ta(const Blokkpekere& p, Filpos slutt, Blokk& b);
    bool nyttStykke(std::size_t storrelse);  // held bytes from pos_ on, and more after them
    bool lesTekst(Filpos fra, char* til, std::size_t n);  // exactly n bytes, or false
    bool tellLinjer(Filpos fra, Filpos til, std::size_t& linjer);
    std::shared_ptr<Buffer> nyBuffer(std::size_t minst);

    int fd_;
    Fil fil_;
    std::shared_ptr<Buffer> buf_;
    std::vector<std::shared_ptr<Buffer>> brukt_;  // every buffer made, taken again once let go
    Filpos bufstart_ = 0;                         // the file offset of (*buf_)[0]
    std::size_t buflengde_ = 0;                   // bytes read into buf_
    std::size_t stykke_;
    Filpos pos_ = 0;         // where the next block starts
    bool filSlutt_ = false;  // the file ends right after the bytes held
    bool hode_ = true;
    bool slutt_ = false;
    bool sjekket_ = false;  // the first line has been looked at
    int feilkode_ = 0;
};

// Buffers to read pieces of a file into, taken again once every holder has let go of them; for
// any thread.
class Bufferlager {
  public:
    std::shared_ptr<Buffer> ta(std::size_t minst);

  private:
    std::mutex m_;
    std::vector<std::shared_ptr<Buffer>> alle_;
};

// The blocks that start in one piece of a file.
struct Stykke {
    std::vector<Blokk> blokker;  // in file order, each as Blokkleser::neste gives it
    std::vector<bool> forStor;   // per block: Svar::ForStor
    Filpos slutt = 0;            // where the last block ends: the next block's start, or
    bool sist = false;           // the file's end
    int feilkode = 0;            // reading failed after the blocks
    bool moett = false;          // (a piece divided again) it stopped at a start it was given
};

// The file divided into blocks a piece at a time, the pieces on any threads, so that no one
// thread has to go through the whole file. The division is not context-free (a separator line
// among a block's header lines starts no block), but from a true block start the next one follows
// from the bytes alone. So each piece is divided on its own from its first separator line, and
// then, in file order, held to where the block before it ended: where its first start is not
// that one, the blocks before that one are dropped, or the piece is divided again from there
// (until it meets one of its own starts). The blocks are then exactly Blokkleser's.
class Deling {
  public:
    // fd open for reading at any offset, not taken over. stykke: the size of the pieces (0: the
    // usual); tillegg: how far a piece is read beyond its end for the block that crosses it (0:
    // the usual; at least a separator line's length). utenTekst: the blocks come without their
    // texts, with the key fields of their headers (for a search, which reads nothing more of most
    // blocks; its pieces are smaller, so that each one is read into a buffer the cache still
    // holds).
    explicit Deling(int fd, std::size_t stykke = 0, std::size_t tillegg = 0,
                    bool utenTekst = false);

    // The file's first line, as the search tells a data file: Blokk when there is something to
    // divide, else Slutt (an empty file), IkkeDatafil or Lesefeil (feilkode()).
    Blokkleser::Svar start();
    std::size_t antall() const { return antall_; }  // pieces, once start() has said Blokk

    // Piece k divided on its own (from its first separator line; the first piece from the file's
    // start). On any thread, in any order.
    Stykke del(std::size_t k);
    // Piece k of the file's own division, from what del(k) gave. For k = 0, 1, ... in order until
    // ferdig(), one at a time; it may read the file again.
    void rett(std::size_t k, Stykke& s);
    bool ferdig() const { return ferdig_; }     // no more blocks: the end of the file, or
    int feilkode() const { return feilkode_; }  // a read error after the blocks given

  private:
    Filpos fra(std::size_t k) const;
    Filpos til(std::size_t k) const;
    std::size_t lesmengde(Filpos fra, std::size_t k) const;
    Stykke del(Filpos fra, Filpos til, bool kjent, std::size_t mengde,
               std::span<const Filpos> moete);

    int fd_;
    std::size_t stykke_, tillegg_;
    Filpos storrelse_ = 0;
    std::size_t antall_ = 0;
    Bufferlager lager_;
    bool utenTekst_;
    Filpos kjede_ = 0;  // where the last block given so far ends
    bool ferdig_ = false;
    int feilkode_ = 0;
};

// The first block whose key is valgt (RiktigBlokk on the key fields of its header lines, as the
// search reads them), found in the division a piece at a time on traader threads (0: one per
// core, at most 8): the block and the answers Blokkleser::finn gives (Slutt when no block has the
// key), and the reason of a read error before it. stykke and tillegg as Deling's.
Blokkleser::Svar finnIStykker(int fd, const valgh& valgt, Blokk& blokk, int& feilkode,
                              int traader = 0, std::size_t stykke = 0, std::size_t tillegg = 0);

// Reads the block whose text is given into the sheet with the registration program's reader, by
// the block's own key (ark.valgt_hode is set to it). Results as that reader's; nothing is released
// or locked, and no command is queued.
lesing::Svar lesblokk(plat::Services& sv, std::string_view tekst, Ark& ark);

}  // namespace common
