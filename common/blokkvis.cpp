#include "common/blokkvis.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/finnblokk.h"
#include "common/les_ark.h"

namespace common {
namespace {

constexpr std::size_t STYKKE = std::size_t{1} << 20;  // what one read asks for, at least
constexpr std::size_t SKILLE = 30;

// Whether a separator line starts at p: 30 "#", then the end of the file, LF, or CR followed by
// LF or the end. n is what is held from p on; less than 32 only at the end of the file.
bool skillelinjeVed(const char* p, std::size_t n) {
    if (n < SKILLE) return false;
    for (std::size_t i = 0; i < SKILLE; ++i)
        if (p[i] != '#') return false;
    if (n == SKILLE || p[SKILLE] == '\n') return true;
    return p[SKILLE] == '\r' && (n == SKILLE + 1 || p[SKILLE + 1] == '\n');
}

}  // namespace

Linje linjeAv(std::string_view bytes) {
    Linje l;
    std::size_t n = bytes.size();
    if (n > 0 && bytes[n - 1] == '\r') --n;
    l.lengde = n;
    std::memcpy(l.tekst, bytes.data(), std::min(n, Linje::BEHOLD));
    return l;
}

std::size_t antallLinjer(std::string_view tekst) {
    if (tekst.empty()) return 0;
    std::size_t n = static_cast<std::size_t>(std::count(tekst.begin(), tekst.end(), '\n'));
    return tekst.back() == '\n' ? n : n + 1;
}

hodedata blokkhode(std::string_view tekst) {
    hodedata h{};
    std::size_t pos = 0;
    for (int nr = 0; nr <= 8 && pos < tekst.size(); ++nr) {
        std::size_t lf = tekst.find('\n', pos);
        std::size_t slutt = lf == std::string_view::npos ? tekst.size() : lf;
        if (nr > 0) lesHodelinje(nr, linjeAv(tekst.substr(pos, slutt - pos)), h);
        pos = lf == std::string_view::npos ? tekst.size() : lf + 1;
    }
    return h;
}

namespace {

// Whether header line 1 (at p) certainly differs from the key in a series number part: when its
// first 22 bytes are plain characters, each part is exactly the bytes in its columns, and a part of
// the key as wide as its columns can be compared with them directly. Anything else: not certain.
bool forskjelligDel(std::string_view tekst, std::size_t p, const valgh& valgt) {
    if (p + 22 > tekst.size()) return false;
    for (std::size_t i = p; i < p + 22; ++i)
        if (tekst[i] == '\n' || tekst[i] == '\r' || tekst[i] == '\0') return false;
    struct Del {
        const char* nokkel;
        std::size_t fra, bredde;
    };
    const Del deler[] = {{valgt.vassdragsomraade, 0, 4},
                         {valgt.hovednummer, 5, 5},
                         {valgt.punktnummer, 11, 3},
                         {valgt.parameter, 15, 4},
                         {valgt.versjon, 20, 2}};
    for (const Del& d : deler) {
        if (std::strlen(d.nokkel) != d.bredde) continue;
        if (std::memcmp(tekst.data() + p + d.fra, d.nokkel, d.bredde) != 0) return true;
    }
    return false;
}

}  // namespace

bool harNokkel(std::string_view tekst, const valgh& valgt) {
    // Most blocks differ in the series number; tell them so at a glance.
    const std::size_t lf = tekst.find('\n');
    if (lf != std::string_view::npos && forskjelligDel(tekst, lf + 1, valgt)) return false;

    // Line nr of the block's text (1: its opening separator), as the search reads it.
    std::size_t pos = 0;
    int nr = 1;
    auto linje = [&](int til) -> std::optional<Linje> {
        for (; nr < til && pos < tekst.size(); ++nr) {
            std::size_t lf = tekst.find('\n', pos);
            pos = lf == std::string_view::npos ? tekst.size() : lf + 1;
        }
        if (pos >= tekst.size()) return std::nullopt;
        std::size_t lf = tekst.find('\n', pos);
        return linjeAv(tekst.substr(pos, (lf == std::string_view::npos ? tekst.size() : lf) - pos));
    };
    hodedata h{};
    if (auto l = linje(2)) lesHodelinje(1, *l, h);
    if (std::strcmp(h.vassdragsomraade, valgt.vassdragsomraade) != 0 ||
        std::strcmp(h.hovednummer, valgt.hovednummer) != 0 ||
        std::strcmp(h.punktnummer, valgt.punktnummer) != 0 ||
        std::strcmp(h.parameter, valgt.parameter) != 0 ||
        std::strcmp(h.versjon, valgt.versjon) != 0)
        return false;
    if (auto l = linje(4)) lesHodelinje(3, *l, h);
    if (auto l = linje(8)) lesHodelinje(7, *l, h);
    return RiktigBlokk(h, valgt) == 1;
}

Blokkleser::Blokkleser(int fd) : fd_(fd) {
    buf_ = nyBuffer(STYKKE);
}

std::shared_ptr<Buffer> Blokkleser::nyBuffer(std::size_t minst) {
    // A fresh buffer costs a page fault per page; one that every holder has let go is as good.
    for (auto& b : brukt_) {
        if (b.use_count() == 1 && b != buf_ && b->size() >= minst) {
            // The holders' last reads happened before they let go.
            std::atomic_thread_fence(std::memory_order_acquire);
            return b;
        }
    }
    brukt_.push_back(std::make_shared<Buffer>(minst));
    return brukt_.back();
}

bool Blokkleser::fyll() {
    const std::size_t held = len_ - pos_;
    if (buf_.use_count() > 2) {
        // Someone keeps blocks of this buffer: the block under way moves to a buffer of its own.
        auto ny = nyBuffer(std::max(STYKKE, 2 * held));
        std::memcpy(ny->data(), buf_->data() + pos_, held);
        buf_ = std::move(ny);
    } else if (pos_ > 0) {
        std::memmove(buf_->data(), buf_->data() + pos_, held);
    }
    bufstart_ += static_cast<Filpos>(pos_);
    len_ = held;
    pos_ = 0;
    if (len_ == buf_->size()) buf_->resize(buf_->size() * 2);
    for (;;) {
        ssize_t r = ::read(fd_, buf_->data() + len_, buf_->size() - len_);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            feilkode_ = errno ? errno : EIO;
            return false;
        }
        if (r == 0) {
            slutt_ = true;
            return false;
        }
        len_ += static_cast<std::size_t>(r);
        return true;
    }
}

Blokkleser::Svar Blokkleser::neste(Blokk& b) {
    // (Field by field: the header is filled only for a block too large to be kept.)
    b.tekst = {};
    b.buffer.reset();
    b.start = 0;
    b.data = 0;
    b.linjer = 0;
    if (feilkode_) return Svar::Lesefeil;

    if (!sjekket_) {
        // The first 32 bytes tell whether the first line is a separator line.
        while (len_ < SKILLE + 2 && !slutt_)
            if (!fyll() && feilkode_) return Svar::Lesefeil;
        if (len_ == 0) {
            sjekket_ = true;
            return Svar::Slutt;  // an empty file is a data file without blocks
        }
        if (!skillelinjeVed(buf_->data(), len_)) return Svar::IkkeDatafil;
        sjekket_ = true;
    }

    while (pos_ == len_ && !slutt_)
        if (!fyll() && feilkode_) return Svar::Lesefeil;
    if (pos_ == len_) return Svar::Slutt;

    // Offsets from here on are from the block's start, which fyll() may move within the buffer.
    const Filpos start = bufstart_ + static_cast<Filpos>(pos_);
    bool forStor = false;
    std::size_t forkastet = 0;  // lines of a too large block no longer held

    // More bytes for the block under way. A block that would outgrow the limit is forgotten up to
    // its scan position q (keeping the byte before q, which tells whether q starts a line).
    auto mer = [&](std::size_t& q) {
        if (len_ - pos_ >= MAKS_BLOKKSTORRELSE && q > 1) {
            if (!forStor) forStorHode_ = blokkhode({buf_->data() + pos_, len_ - pos_});
            forStor = true;
            const std::size_t kast = q - 1;
            const char* s = buf_->data() + pos_;
            forkastet += static_cast<std::size_t>(std::count(s, s + kast, '\n'));
            pos_ += kast;
            q -= kast;
        }
        return fyll() || !feilkode_;
    };

    // The opening separator, the eight header lines and the line after them, whatever they hold.
    std::size_t q = 0;
    for (int n = 0; n < 10 && pos_ + q < len_; ++n) {
        for (;;) {
            const char* s = buf_->data() + pos_;
            if (const void* lf = std::memchr(s + q, '\n', len_ - pos_ - q)) {
                q = static_cast<std::size_t>(static_cast<const char*>(lf) - s) + 1;
                break;
            }
            q = len_ - pos_;
            if (slutt_) break;
            if (!mer(q)) return Svar::Lesefeil;
        }
        if (pos_ + q == len_ && !slutt_ && !mer(q)) return Svar::Lesefeil;
    }
    const std::size_t data = q;

    // The measuring lines, up to the next line that is a separator. Only such a line starts with
    // "#" at the start of a line, so the scan jumps from "#" to "#".
    std::size_t slutt;
    for (;;) {
        const char* s = buf_->data() + pos_;
        const std::size_t n = len_ - pos_;
        if (q >= n) {
            if (slutt_) {
                slutt = n;
                break;
            }
            if (!mer(q)) return Svar::Lesefeil;
            continue;
        }
        const void* funn = std::memchr(s + q, '#', n - q);
        if (!funn) {
            q = n;
            continue;
        }
        const std::size_t c = static_cast<std::size_t>(static_cast<const char*>(funn) - s);
        if (c == 0 || s[c - 1] != '\n') {
            q = c + 1;
            continue;
        }
        if (n - c < SKILLE + 2 && !slutt_) {
            q = c;
            if (!mer(q)) return Svar::Lesefeil;
            continue;
        }
        if (skillelinjeVed(s + c, n - c)) {
            slutt = c;
            break;
        }
        q = c + 1;
    }

    std::string_view tekst(buf_->data() + pos_, slutt);
    pos_ += slutt;
    b.start = start;
    if (forStor) {
        b.linjer = forkastet + antallLinjer(tekst);
        b.hode = forStorHode_;
        return Svar::ForStor;
    }
    b.tekst = tekst;
    b.buffer = buf_;
    b.data = data;
    return Svar::Blokk;
}

bool aapneBlokk(std::string_view tekst, std::unique_ptr<Fil>& fil) {
    fil.reset();
    if (tekst.empty()) return false;
    // Read only: the stream never writes into the text.
    std::FILE* fp = fmemopen(const_cast<char*>(tekst.data()), tekst.size(), "rb");
    if (!fp) return false;
    fil = std::make_unique<Fil>(fp);
    return true;
}

int lesblokk(plat::Services& sv, std::string_view tekst, Ark& ark) {
    std::unique_ptr<Fil> fil;
    if (!aapneBlokk(tekst, fil)) return 2;
    ark.filnavn[0] = '\0';  // a text in memory has nothing to release
    ark.valgt_hode = nokkel(blokkhode(tekst));
    return lesdata(sv, nullptr, *fil, ark);
}

}  // namespace common
