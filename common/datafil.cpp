/*
 * Turns the fixed-column text of data file blocks into structs and back, and reads such text line
 * by line. The field tables give each field's columns and its place in the struct: ta() copies a
 * field out of a line, plasser() puts one into a line. Fil reads from a stdio stream, a descriptor
 * or a text in memory through one buffer: the line methods loop on fyll(), which makes the bytes
 * at pos_ available, and move pos_ on. The bytes held start at file offset bufpos_, so a move of
 * pos_ within them needs no new reading. An end or error met behind bytes already read is held
 * back until those bytes are used up.
 */
#include "common/datafil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "common/felter.h"

namespace common {
namespace {

// One table (common/felter.h) serves reading and writing, so the two can never disagree.
using Felt = Datafelt;

// HODEFELTER[FORSTE_HODEFELT[nr]] up to HODEFELTER[FORSTE_HODEFELT[nr + 1]] are line nr's fields:
// every block's header is read on every search, so a line looks only at its own.
constexpr auto FORSTE_HODEFELT = [] {
    // Index 0 is not used, and the extra entry at the end closes the range of the last header
    // line.
    std::array<std::size_t, ANTALL_HODELINJER + 2> forste{};
    std::size_t i = 0;
    // i only moves forward, so a line without fields gets the same start as the line after it: an
    // empty range.
    for (int nr = 1; nr <= ANTALL_HODELINJER + 1; ++nr) {
        while (i < std::size(HODEFELTER) && HODEFELTER[i].linje < nr) ++i;
        forste[static_cast<std::size_t>(nr)] = i;
    }
    return forste;
}();
// Holds only when the scan got through the whole table; a field with a line number above
// ANTALL_HODELINJER would stop it short and lie outside every range.
static_assert(FORSTE_HODEFELT[ANTALL_HODELINJER + 1] == std::size(HODEFELTER),
              "header fields in line order");

constexpr auto HODELINJE_LENGDE = [] {
    std::array<int, ANTALL_HODELINJER + 1> lengde{};
    for (int nr = 1; nr <= ANTALL_HODELINJER; ++nr)
        lengde[static_cast<std::size_t>(nr)] = linjelengde(nr);
    return lengde;
}();
constexpr int MAALELINJE_LENGDE = linjelengde(0);

// The line as its fields see it: see kolonner().
std::string_view feltlinje(const Linje& linje) {
    return kolonner(linje, 1, static_cast<int>(Linje::BEHOLD));
}

// Columns count from 1 and include both ends: fra 5, til 8 takes up to four bytes from index 4,
// and a line of six characters gives two of them. A line that ends before the field gives an empty
// string, so no old value is left behind.
void ta(const Felt& f, std::string_view l, void* post) {
    char* felt = static_cast<char*>(post) + f.offset;
    const auto start = static_cast<std::size_t>(f.fra - 1);
    std::size_t n = 0;
    if (start < l.size()) {
        // The smallest of what the line has left, the field's columns, and its room in the struct
        // less the closing NUL.
        const std::size_t bredde = std::min(
            {l.size() - start, static_cast<std::size_t>(f.til - f.fra + 1), f.storrelse - 1});
        const char* t = l.data() + start;
        while (n < bredde && t[n] != '\0') {
            felt[n] = t[n];
            ++n;
        }
    }
    felt[n] = '\0';
}

// Right-justified in its columns, so that a field shorter than its width still leaves the line in
// the file's form (no trailing blanks, numbers aligned).
void plasser(const Felt& f, const void* post, std::string& linje) {
    const char* felt = static_cast<const char*>(post) + f.offset;
    std::size_t n = strnlen(felt, f.storrelse);
    std::size_t bredde = static_cast<std::size_t>(f.til - f.fra + 1);
    // A value wider than its columns keeps its first characters.
    if (n > bredde) n = bredde;
    // The last character lands in column til: til 8 and three characters fill indexes 5 to 7. The
    // line must already be at least til long.
    std::memcpy(&linje[static_cast<std::size_t>(f.til) - n], felt, n);
}

}  // namespace

valgh nokkel(const hodedata& h) {
    valgh k{};
    settfelt(k.vassdragsomraade, h.vassdragsomraade);
    settfelt(k.hovednummer, h.hovednummer);
    settfelt(k.punktnummer, h.punktnummer);
    settfelt(k.parameter, h.parameter);
    settfelt(k.versjon, h.versjon);
    settfelt(k.dato, h.dato);
    settfelt(k.start_kl, h.start_kl);
    return k;
}

// lengde counts the whole line even where the text kept was cut, so a longer line that merely
// begins like a separator is refused.
bool erSkillelinje(const Linje& linje) {
    return linje.lengde == SKILLELINJE.size() && linje.vis() == SKILLELINJE;
}

// nr counts from the line after the separator. Only that line's fields in h are written, so a
// whole header takes one call per line; other numbers leave h as it was.
void lesHodelinje(int nr, const Linje& linje, hodedata& h) {
    if (nr < 1 || nr > 8) return;
    const auto n = static_cast<std::size_t>(nr);
    const std::string_view l = feltlinje(linje);
    for (std::size_t i = FORSTE_HODEFELT[n]; i < FORSTE_HODEFELT[n + 1]; ++i)
        ta(HODEFELTER[i], l, &h);
}

void lesMaalelinje(const Linje& linje, vert& v) {
    const std::string_view l = feltlinje(linje);
    for (const Felt& f : LINJEFELTER) ta(f, l, &v);
}

// Depths are numbered from 1 and element 0 of vertikal is not used, so three depths need at least
// four elements. Too few elements, or no depths, give an empty string.
std::string blokktekst(const hodedata& hode, std::span<const vert> vertikal, int antall_dyp) {
    if (antall_dyp < 1 || static_cast<std::size_t>(antall_dyp) >= vertikal.size()) return {};
    std::string ut;
    ut.reserve(static_cast<std::size_t>(antall_dyp) * 31 + 140);
    ut.append(SKILLELINJE).append("\r\n");
    for (int nr = 1; nr <= ANTALL_HODELINJER; ++nr) {
        // plasser() writes in place and never lengthens the line, so it starts as blanks wide
        // enough for the fields and is cut to its proper length afterwards.
        std::string linje(39, ' ');
        for (const Felt& f : HODEFELTER)
            if (f.linje == nr) plasser(f, &hode, linje);
        linje.resize(static_cast<std::size_t>(HODELINJE_LENGDE[static_cast<std::size_t>(nr)]));
        ut.append(linje).append("\r\n");
    }
    ut.append(SKILLELINJE).append("\r\n");
    for (int y = 1; y <= antall_dyp; ++y) {
        std::string linje(39, ' ');
        // The first and last depths get the shorter line, without the fields that reach its length
        // or go beyond it; a single depth is both first and last.
        bool kant = y == 1 || y == antall_dyp;
        for (const Felt& f : LINJEFELTER)
            if (!kant || f.til < KANTLINJE_LENGDE)
                plasser(f, &vertikal[static_cast<std::size_t>(y)], linje);
        linje.resize(static_cast<std::size_t>(kant ? KANTLINJE_LENGDE : MAALELINJE_LENGDE));
        ut.append(linje).append("\r\n");
    }
    return ut;
}

Fil::Fil(std::FILE* fp) : fp_(fp) {}

Fil::Fil(int fd, plat::FileServices& filer) : fd_(fd), filer_(&filer) {}

// Without a read function the descriptor is dropped too, so that fyll() never calls a null les_.
Fil::Fil(int fd, Lesekall les) : fd_(les ? fd : -1), les_(les) {}

// The text is not copied and must outlive its use here. An empty view may have a null pointer; ""
// stands in for it, since a non-null minne_ is what marks a text in memory.
Fil::Fil(std::string_view tekst) : minne_(tekst.data() ? tekst.data() : "") {
    buflengde_ = tekst.size();
    slutt_ = true;
}

Fil::~Fil() {
    lukk();
}

bool Fil::aapne(const std::string& navn, const char* modus) {
    lukk();
    std::string m = modus;
    // Binary mode keeps the CRs and makes the bytes read agree with file offsets: "r" becomes
    // "rb".
    if (m.find('b') == std::string::npos) m += 'b';
    fp_ = std::fopen(navn.c_str(), m.c_str());
    pos_ = 0;
    strompos_ = 0;
    feil_ = false;
    return fp_ != nullptr;
}

bool Fil::aapne(plat::FileServices& filer, const std::string& navn) {
    lukk();
    pos_ = 0;
    feil_ = false;
    const int fd = filer.open(navn.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    fd_ = fd;
    filer_ = &filer;
    egenFd_ = true;
    return true;
}

bool Fil::lukk() {
    glemBufferen();
    bool lukket = true;
    // Only a descriptor opened by aapne() is closed here, and through the same services, so this
    // must come before filer_ is cleared.
    if (egenFd_ && fd_ >= 0) lukket = filer_->close(fd_) == 0;
    fd_ = -1;
    filer_ = nullptr;
    les_ = nullptr;
    egenFd_ = false;
    minne_ = nullptr;
    if (!fp_) return lukket;
    bool ok = std::fclose(fp_) == 0;
    fp_ = nullptr;
    return ok;
}

// Drops the bytes held but not the memory or pos_, so the next fyll() reads again from the same
// place.
void Fil::glemBufferen() {
    bufpos_ = 0;
    buflengde_ = 0;
    slutt_ = false;
    feilEtter_ = false;
}

// May be called between reads: pos_ stays, and fyll() allocates the new size when it is first
// needed.
void Fil::settBuffer(std::size_t storrelse) {
    if (minne_) return;  // the text is the buffer
    storrelse = std::max<std::size_t>(storrelse, 1);
    if (storrelse != bufstorrelse_) buf_.reset();
    bufstorrelse_ = storrelse;
    glemBufferen();
}

// Returns how many bytes are held from pos_ on, 0 at the end, or -1 with feil_ set. pos_ itself is
// not moved; that is the caller's part.
std::ptrdiff_t Fil::fyll() {
    if (iBufferen(pos_))
        return static_cast<std::ptrdiff_t>(bufpos_ - pos_) +
               static_cast<std::ptrdiff_t>(buflengde_);
    if (minne_) return 0;  // at or past the end of the text
    if (pos_ == bufpos_ + static_cast<Filpos>(buflengde_) && (slutt_ || feilEtter_)) {
        // What the last piece read found after its bytes, met now.
        if (slutt_) return 0;
        feilEtter_ = false;
        feil_ = true;
        return -1;
    }
    if (!buf_) buf_ = std::make_unique_for_overwrite<char[]>(bufstorrelse_);
    // Reading straight on, the last bytes held are kept in front of the new ones: a search steps
    // back to the start of the line it has just read, which may lie in the piece before.
    std::size_t behold = 0;
    // At most half the buffer is kept, so there is always room for new bytes: a full buffer of 100
    // keeps 50, one of 65536 keeps 4096. After a jump elsewhere nothing is kept, as the bytes
    // would not adjoin.
    if (pos_ == bufpos_ + static_cast<Filpos>(buflengde_))
        behold = std::min({buflengde_, bufstorrelse_ / 2, std::size_t{4096}});
    if (behold > 0) std::memmove(buf_.get(), buf_.get() + (buflengde_ - behold), behold);
    glemBufferen();
    bufpos_ = pos_ - static_cast<Filpos>(behold);
    buflengde_ = behold;
    char* inn = buf_.get() + behold;
    const std::size_t plass = bufstorrelse_ - behold;
    std::size_t n = 0;
    if (fp_) {
        if (strompos_ != pos_) {
            if (fseeko(fp_, static_cast<off_t>(pos_), SEEK_SET) != 0) {
                // No valid position equals -1, so the next read must seek first.
                strompos_ = -1;
                feil_ = true;
                return -1;
            }
        }
        n = std::fread(inn, 1, plass, fp_);
        strompos_ = pos_ + static_cast<Filpos>(n);
        // fread comes up short only at the end or on an error. Which one is noted, and the bytes
        // it did get are handed out first.
        if (n < plass) (std::ferror(fp_) ? feilEtter_ : slutt_) = true;
    } else if (fd_ >= 0) {
        ssize_t r;
        do
            r = filer_ ? filer_->pread(fd_, inn, plass, static_cast<off_t>(pos_))
                       : les_(fd_, inn, plass, static_cast<off_t>(pos_));
        while (r < 0 && errno == EINTR);
        if (r < 0) {
            feil_ = true;
            return -1;
        }
        n = static_cast<std::size_t>(r);
        // A short pread does not mean the end; only a read of 0 bytes does.
        slutt_ = n == 0;
    } else {
        feil_ = true;
        return -1;
    }
    buflengde_ += n;
    if (n == 0 && feilEtter_) {
        feilEtter_ = false;
        feil_ = true;
        return -1;
    }
    return static_cast<std::ptrdiff_t>(n);
}

// Puts a line together from as many pieces as it spans. False means the end with nothing read, or
// an error, even midway in a line; an empty line gives true with lengde 0.
bool Fil::linjeFraFilen(Linje& linje) {
    linje.lengde = 0;
    if (!aapen()) {
        feil_ = true;
        return false;
    }
    bool noe = false;
    char siste = '\0';
    for (;;) {
        const std::ptrdiff_t har = fyll();
        if (har < 0) return false;
        if (har == 0) break;
        const char* start = data() + (pos_ - bufpos_);
        const auto* lf =
            static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(har)));
        const std::size_t n =
            lf ? static_cast<std::size_t>(lf - start) : static_cast<std::size_t>(har);
        if (linje.lengde < Linje::BEHOLD)
            std::memcpy(linje.tekst + linje.lengde, start,
                        std::min(n, Linje::BEHOLD - linje.lengde));
        linje.lengde += n;
        // Remembered across pieces, since a CR may be the last byte of one piece and its LF the
        // first of the next, where n is 0.
        if (n > 0) siste = start[n - 1];
        pos_ += static_cast<Filpos>(n);
        noe = true;
        if (lf) {
            ++pos_;
            break;
        }
    }
    // A CR just before the LF, or just before the end of the file, is part of the line end.
    if (siste == '\r') --linje.lengde;
    return noe;
}

bool Fil::linjeIMinnet(Linje& linje) {
    // All of the text is held: the line is found in one look, and nothing is read.
    std::string_view l;
    if (!visLinje(l)) {
        linje.lengde = 0;
        return false;
    }
    std::memcpy(linje.tekst, l.data(), std::min(l.size(), Linje::BEHOLD));
    linje.lengde = l.size();
    return true;
}

// Moves as linjeFraFilen() does but copies nothing; bytes without a LF at the end of the file also
// count as a line.
bool Fil::hoppOverLinje() {
    if (!aapen()) {
        feil_ = true;
        return false;
    }
    bool noe = false;
    for (;;) {
        const std::ptrdiff_t har = fyll();
        if (har < 0) return false;
        if (har == 0) return noe;
        const char* start = data() + (pos_ - bufpos_);
        const auto* lf =
            static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(har)));
        noe = true;
        if (lf) {
            pos_ += lf - start + 1;
            return true;
        }
        pos_ += har;
    }
}

// Leaves pos_ on the first byte of the next line that begins with forste, or at the end of the
// file; both give true. pos_ must be at a line start when called, as the first byte is tested as
// one.
bool Fil::hoppTilLinje(char forste) {
    if (!aapen()) {
        feil_ = true;
        return false;
    }
    bool linjestart = true;
    for (;;) {
        const std::ptrdiff_t har = fyll();
        if (har < 0) return false;
        if (har == 0) return true;
        const char* b = data() + (pos_ - bufpos_);
        const char* e = b + har;
        const char* p = b;
        // The last piece ended inside a line, so its remainder is passed before any byte can count
        // as a line start.
        if (!linjestart) {
            const auto* lf =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(e - p)));
            if (!lf) {
                pos_ += har;
                continue;
            }
            p = lf + 1;
        }
        if (p < e && *p == forste) {
            pos_ += p - b;
            return true;
        }
        // The next forste just after a LF; the character itself is rare in lines of figures.
        for (const char* q = p + 1; q < e;) {
            const auto* h =
                static_cast<const char*>(std::memchr(q, forste, static_cast<std::size_t>(e - q)));
            if (!h) break;
            // h[-1] is always within the piece, since the search starts one past p.
            if (h[-1] == '\n') {
                pos_ += h - b;
                return true;
            }
            q = h + 1;
        }
        // None here: on past what is held, inside a line unless it ends with a LF.
        linjestart = e[-1] == '\n';
        pos_ += har;
    }
}

bool Fil::settPos(Filpos pos) {
    if (!aapen()) {
        feil_ = true;
        return false;
    }
    // Within the bytes held no seek or read is made. The end and error marks are cleared, so that
    // the source is asked again when the bytes run out.
    if (iBufferen(pos)) {
        pos_ = pos;
        slutt_ = false;
        feilEtter_ = false;
        // The stream's own end-of-file state goes with the seek made before it is read again.
        if (fp_ && std::feof(fp_)) strompos_ = -1;
        return true;
    }
    if (fp_) {
        if (fseeko(fp_, static_cast<off_t>(pos), SEEK_SET) != 0) {
            strompos_ = -1;
            feil_ = true;
            return false;
        }
        strompos_ = pos;
    } else if (pos < 0) {
        feil_ = true;
        return false;
    }
    pos_ = pos;
    slutt_ = false;
    feilEtter_ = false;
    return true;
}

// The end is asked of the source itself, not taken from the buffer. The bytes held stay, so
// stepping back into them needs no reading.
bool Fil::tilSlutt() {
    Filpos ende = -1;
    if (fp_) {
        if (fseeko(fp_, 0, SEEK_END) == 0) ende = ftello(fp_);
        strompos_ = ende;
    } else if (fd_ >= 0) {
        struct stat st {};
        if (fstat(fd_, &st) == 0) ende = st.st_size;
    } else if (minne_) {
        ende = static_cast<Filpos>(buflengde_);
    }
    if (ende < 0) {
        feil_ = true;
        return false;
    }
    pos_ = ende;
    slutt_ = false;
    feilEtter_ = false;
    return true;
}

// pos_ and the bytes held are kept, so reading can be tried again from the same place. The
// stream's error flag lasts until cleared, and fyll() would otherwise take a later end of file for
// an error.
void Fil::ryddFeil() {
    feil_ = false;
    slutt_ = false;
    feilEtter_ = false;
    if (fp_) std::clearerr(fp_);
}

}  // namespace common
