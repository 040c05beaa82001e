// The data file: the fixed-width text records that mirror its fields, reading it line by line, and
// a block's text byte for byte (the store writes it; see common/lagring.h).
//
// A file holds blocks one after the other: a separator line of 30 "#", eight header lines, a
// separator line, then one measuring line per point up to the next separator or the end. Lines end
// with CR LF; a lone LF reads the same.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace common {

inline constexpr std::string_view SKILLELINJE = "##############################";

// What the registration program can write, and so what every reader must be able to hold.
inline constexpr int MAKS_VERTIKALER = 50;
inline constexpr int MAKS_MAALEPUNKT = 14;  // measuring lines of one vertical
inline constexpr int MAKS_LINJER = 724;     // measuring lines of one block (the line table's room)

// Every field is a terminated text; the size includes the terminator, so a field holds at most one
// character less. The layouts are those of the registration program's sheet (sizes 97, 30, 35, 15).
struct hodedata {
    char vassdragsomraade[5];
    char hovednummer[6];
    char punktnummer[4];
    char parameter[5];
    char versjon[3];
    char ant_linjer[4];
    char dato[7];
    char rokvan1[7];
    char rokvan2[7];
    char rokvan3[7];
    char rokvan4[7];
    char rokvan5[7];
    char rokvan6[7];
    char vst_rep[9];
    char start_kl[5];
    char slutt_kl[5];
    char isforhold[2];
};

// One measuring line. For the two edge lines the last three fields are empty.
struct vert {
    char vertikal[3];
    char avst_0_m[6];
    char dybde_bunn[6];
    char dybde_maalepunkt[6];
    char tid[4];
    char antall_omdr[5];
};

// A series key chosen by the operator. An empty dato means that no key has been chosen.
struct valgh {
    char vassdragsomraade[5];
    char hovednummer[6];
    char punktnummer[4];
    char parameter[5];
    char versjon[3];
    char dato[7];
    char start_kl[5];
};

// One measuring point typed into the new-depth dialog.
struct nylinjedatatype {
    char dybde_maalepunkt[6];
    char tid[4];
    char antall_omdr[5];
};

static_assert(sizeof(hodedata) == 97 && sizeof(vert) == 30 && sizeof(valgh) == 35 &&
              sizeof(nylinjedatatype) == 15);

// Copies at most N - 1 characters of tekst (up to a NUL in it) and terminates the field.
template <std::size_t N>
void settfelt(char (&felt)[N], std::string_view tekst) {
    std::size_t n = 0;
    while (n < tekst.size() && n + 1 < N && tekst[n] != '\0') {
        felt[n] = tekst[n];
        ++n;
    }
    felt[n] = '\0';
}

// The series key of a header, as the key form and storing take it.
valgh nokkel(const hodedata& h);

// One line of the file without its line end. Only the first BEHOLD characters are kept (no field
// lies beyond column 29); lengde is the line's full length, so an overlong line is still told
// apart from a separator.
struct Linje {
    static constexpr std::size_t BEHOLD = 64;
    char tekst[BEHOLD];
    std::size_t lengde = 0;

    std::string_view vis() const { return {tekst, lengde < BEHOLD ? lengde : BEHOLD}; }
};

// Exactly 30 "#" and nothing else.
bool erSkillelinje(const Linje& linje);

// Columns fra..til (from 1, inclusive) of a line whose first characters are behold and whose
// full length is lengde; shortened or empty where the line is shorter. A CR that ends the line is
// not part of it here.
inline std::string_view kolonner(std::string_view behold, std::size_t lengde, int fra, int til) {
    // What is left of a CR CR LF line end, or of a file that ends in a lone CR, is no character
    // of the line: a sheet that took it into a field would store it in the middle of a line.
    if (lengde <= Linje::BEHOLD && !behold.empty() && behold.back() == '\r')
        behold.remove_suffix(1);
    const auto start = static_cast<std::size_t>(fra - 1);
    if (start >= behold.size()) return {};
    return behold.substr(start, static_cast<std::size_t>(til - fra + 1));
}
inline std::string_view kolonner(const Linje& linje, int fra, int til) {
    return kolonner(linje.vis(), linje.lengde, fra, til);
}
// The same of a whole line seen in place (Fil::visLinje): only what a Linje keeps counts.
inline std::string_view kolonner(std::string_view linje, int fra, int til) {
    return kolonner(linje.substr(0, Linje::BEHOLD), linje.size(), fra, til);
}

// Header line nr (1 to 8) into its fields of h, taken by their columns, blanks included.
void lesHodelinje(int nr, const Linje& linje, hodedata& h);
// A measuring line into v, all six fields by their columns.
void lesMaalelinje(const Linje& linje, vert& v);

// The block as the file holds it, byte for byte with CR LF: the separator, the eight header lines,
// the separator, then vertikal[1] .. vertikal[antall_dyp], the first and the last of them as edge
// lines of 15 characters. Fields are placed right-justified in their columns. Empty when antall_dyp
// is not between 1 and vertikal.size() - 1.
std::string blokktekst(const hodedata& hode, std::span<const vert> vertikal, int antall_dyp);

// Byte offset from the start of the file. Block positions from the search are of this kind, so a
// rebuild can copy the bytes before one block and after it.
using Filpos = std::int64_t;

// A data file opened for reading in binary mode; closes itself. Tracks its own position and records
// every read error until ryddFeil(). Nothing is written through it: blocks are stored by the store,
// which writes whole files and blocks by itself.
//
// Reading goes through a buffer of its own, filled a piece at a time: repositioning inside
// what it holds (a search going back to a line it has just read) costs nothing, and so the file
// is read once however often a search steps back. Changes that other programs make are seen once
// the buffer is filled again (every time the position leaves it).
class Fil {
  public:
    // How the batch program's whole-file reader reads a descriptor: as pread(2), keeping its own
    // account of the reads' errors.
    using Lesekall = ssize_t (*)(int fd, void* buf, std::size_t n, off_t pos);
    // Larger pieces measured slower on a file in the page cache, not faster.
    static constexpr std::size_t STANDARD_BUFFER = std::size_t{1} << 16;

    Fil() = default;
    explicit Fil(std::FILE* fp);  // takes over an open stream (positioned at its start)
    // Reads the open descriptor fd through filer, for a caller that does its own system calls;
    // fd is not taken over, lukk() only lets go.
    Fil(int fd, plat::FileServices& filer);
    // The same through les (common::Blokkleser's).
    Fil(int fd, Lesekall les);
    // Reads the text as a file of its own, in place: nothing is copied, and the text must outlive
    // the Fil.
    explicit Fil(std::string_view tekst);
    ~Fil();
    Fil(const Fil&) = delete;
    Fil& operator=(const Fil&) = delete;

    // modus as for fopen, one that reads ("rb"; "b" is added when missing).
    bool aapne(const std::string& navn, const char* modus);
    // Opens navn for reading through filer, and reads and closes it through them (errno set
    // when it cannot be opened).
    bool aapne(plat::FileServices& filer, const std::string& navn);
    bool aapen() const { return fp_ != nullptr || fd_ >= 0 || minne_ != nullptr; }
    // false when closing showed an error.
    bool lukk();

    // false at the end of the file or on a read error (feil() then tells which).
    bool lesLinje(Linje& linje) { return minne_ ? linjeIMinnet(linje) : linjeFraFilen(linje); }
    // A text read in place: the line lesLinje() would give, whole and seen where it lies rather
    // than copied (its size is Linje::lengde). Only when iMinnet(); the view lives as the text.
    bool iMinnet() const { return minne_ != nullptr; }
    bool visLinje(std::string_view& linje) {
        if (pos_ < 0 || pos_ >= static_cast<Filpos>(buflengde_)) return false;
        const char* start = minne_ + pos_;
        const auto har = buflengde_ - static_cast<std::size_t>(pos_);
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', har));
        const std::size_t n = lf ? static_cast<std::size_t>(lf - start) : har;
        linje = {start, n > 0 && start[n - 1] == '\r' ? n - 1 : n};
        pos_ += static_cast<Filpos>(lf ? n + 1 : n);
        return true;
    }
    // Reads over whole lines, as lesLinje() would, up to the next line that begins with forste
    // (the current one included), or to the end of the file; pos() is then that line's start.
    // To be called at the start of a line. false on a read error.
    bool hoppTilLinje(char forste);
    // Reads over one line as lesLinje() would, keeping nothing of it; the same result.
    bool hoppOverLinje();

    Filpos pos() const { return pos_; }
    bool settPos(Filpos pos);  // clears the end-of-file state, not a recorded error
    bool tilSlutt();
    bool feil() const { return feil_; }
    void ryddFeil();

    // The size of the pieces read (at least 1 byte); what the buffer holds is let go.
    void settBuffer(std::size_t storrelse);

  private:
    std::ptrdiff_t fyll();
    bool linjeIMinnet(Linje& linje);   // lesLinje() on a text read in place
    bool linjeFraFilen(Linje& linje);  // and on a file or stream read a piece at a time
    bool iBufferen(Filpos p) const {
        return p >= bufpos_ && p < bufpos_ + static_cast<Filpos>(buflengde_);
    }
    void glemBufferen();
    const char* data() const { return minne_ ? minne_ : buf_.get(); }

    std::FILE* fp_ = nullptr;
    int fd_ = -1;
    plat::FileServices* filer_ = nullptr;  // what fd_ is read through, or
    Lesekall les_ = nullptr;
    bool egenFd_ = false;  // fd_ was opened here: closed by lukk()
    Filpos pos_ = 0;
    bool feil_ = false;
    Filpos strompos_ = 0;  // where the stream stands; -1 when it must be set first

    const char* minne_ = nullptr;  // a text read in place: all of it is the buffer
    std::unique_ptr<char[]> buf_;
    std::size_t bufstorrelse_ = STANDARD_BUFFER;
    Filpos bufpos_ = 0;          // the file offset of buf_[0]
    std::size_t buflengde_ = 0;  // bytes held
    bool slutt_ = false;         // the file was found to end right after them
    bool feilEtter_ = false;     // reading on after them failed
};

}  // namespace common
