#include "common/blokkvis.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <thread>

#include "common/felter.h"
#include "common/finnblokk.h"
#include "common/les_ark.h"

namespace common {
namespace {

constexpr std::size_t STYKKE = std::size_t{1} << 20;  // the least buffer the texts are read into
// The pieces the division on many threads reads; a block crossing a piece's end is read with it,
// in the bytes after the piece (more than the registration program's largest block, some 25 kB).
constexpr std::size_t DELSTYKKE = std::size_t{1} << 20;
constexpr std::size_t DELTILLEGG = std::size_t{32} << 10;
// What a Blokkleser reads at a time for one block alone: one no piece holds, or the one found.
constexpr std::size_t ENKELTBLOKK = std::size_t{64} << 10;
constexpr std::size_t SOEKESTYKKE = std::size_t{64} << 10;
constexpr std::size_t SOEKETILLEGG = std::size_t{16} << 10;
// A separator line with its line end: a line that runs on past this is none.
constexpr std::size_t MINSTE_TILLEGG = 32;
constexpr Filpos INGEN_GRENSE = std::numeric_limits<Filpos>::max();

// The reason of the last failed read in this thread, for the message.
thread_local int sisteLesefeil = 0;

ssize_t lesVed(int fd, void* buf, std::size_t n, off_t pos) {
    ssize_t r;
    do r = ::pread(fd, buf, n, pos);
    while (r < 0 && errno == EINTR);
    if (r < 0) sisteLesefeil = errno ? errno : EIO;
    return r;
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
    std::size_t n = 0;
    for (const char *p = tekst.data(), *e = p + tekst.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(e - p)))); ++p)
        ++n;
    return tekst.back() == '\n' ? n : n + 1;
}

hodedata blokkhode(std::string_view tekst) {
    hodedata h{};
    std::size_t pos = 0;
    for (int nr = 0; nr <= ANTALL_HODELINJER && pos < tekst.size(); ++nr) {
        std::size_t lf = tekst.find('\n', pos);
        std::size_t slutt = lf == std::string_view::npos ? tekst.size() : lf;
        if (nr > 0) lesHodelinje(nr, linjeAv(tekst.substr(pos, slutt - pos)), h);
        pos = lf == std::string_view::npos ? tekst.size() : lf + 1;
    }
    return h;
}

Blokkleser::Blokkleser(int fd, std::size_t stykke)
    : fd_(fd), fil_(fd, lesVed), stykke_(stykke ? stykke : STYKKE) {
    if (stykke) fil_.settBuffer(stykke);
}

Blokkleser::Blokkleser(int fd, std::size_t stykke, Filpos fra) : Blokkleser(fd, stykke) {
    pos_ = fra;
    sjekket_ = true;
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

bool Blokkleser::lesTekst(Filpos fra, char* til, std::size_t n) {
    while (n > 0) {
        sisteLesefeil = 0;
        const ssize_t r = lesVed(fd_, til, n, static_cast<off_t>(fra));
        if (r <= 0) {
            // A file made shorter since it was divided cannot be read as divided.
            feilkode_ = r < 0 ? sisteLesefeil : EIO;
            return false;
        }
        til += r;
        n -= static_cast<std::size_t>(r);
        fra += r;
    }
    return true;
}

bool Blokkleser::tellLinjer(Filpos fra, Filpos til, std::size_t& linjer) {
    std::vector<char> stykke(STYKKE);
    linjer = 0;
    char siste = '\n';
    while (fra < til) {
        const std::size_t n = static_cast<std::size_t>(std::min<Filpos>(til - fra, STYKKE));
        if (!lesTekst(fra, stykke.data(), n)) return false;
        linjer += static_cast<std::size_t>(std::count(stykke.data(), stykke.data() + n, '\n'));
        siste = stykke[n - 1];
        fra += static_cast<Filpos>(n);
    }
    if (siste != '\n') ++linjer;
    return true;
}

bool Blokkleser::nyttStykke(std::size_t storrelse) {
    // The held bytes may still be in use by the blocks given out: the rest goes into a new buffer.
    auto ny = nyBuffer(storrelse);
    std::size_t beholdt = 0;
    if (buf_ && pos_ >= bufstart_ && pos_ < bufstart_ + static_cast<Filpos>(buflengde_)) {
        beholdt = buflengde_ - static_cast<std::size_t>(pos_ - bufstart_);
        std::memcpy(ny->data(), buf_->data() + (pos_ - bufstart_), beholdt);
    }
    buf_ = std::move(ny);
    bufstart_ = pos_;
    buflengde_ = beholdt;
    filSlutt_ = false;
    while (buflengde_ < buf_->size()) {
        sisteLesefeil = 0;
        const ssize_t r = lesVed(fd_, buf_->data() + buflengde_, buf_->size() - buflengde_,
                                 static_cast<off_t>(bufstart_ + static_cast<Filpos>(buflengde_)));
        if (r < 0) {
            feilkode_ = sisteLesefeil ? sisteLesefeil : EIO;
            buf_.reset();
            return false;
        }
        if (r == 0) {
            filSlutt_ = true;
            break;
        }
        buflengde_ += static_cast<std::size_t>(r);
    }
    return true;
}

Blokkleser::Svar Blokkleser::neste(Blokk& b) {
    b = Blokk{};
    if (feilkode_) return Svar::Lesefeil;
    sisteLesefeil = 0;

    if (!sjekket_) {
        // As the search tells a data file.
        Linje linje;
        if (!fil_.lesLinje(linje)) {
            if (fil_.feil()) {
                feilkode_ = sisteLesefeil ? sisteLesefeil : EIO;
                return Svar::Lesefeil;
            }
            sjekket_ = slutt_ = true;
            return Svar::Slutt;  // an empty file is a data file without blocks
        }
        if (!erSkillelinje(linje)) return Svar::IkkeDatafil;
        sjekket_ = true;
    }
    if (slutt_) return Svar::Slutt;

    // The search's own step on the bytes held, read once for both the division and the texts.
    // Only whole lines are shown to it, so every line it reads is the file's line; a block it
    // does not see the end of is divided again with more of the file held.
    for (;;) {
        const Filpos held = bufstart_ + static_cast<Filpos>(buflengde_);
        if (!buf_ || pos_ < bufstart_ || pos_ >= held) {
            if (!nyttStykke(stykke_)) return Svar::Lesefeil;
            if (buflengde_ == 0) {
                slutt_ = true;  // made empty since its first line was looked at
                return Svar::Slutt;
            }
            continue;
        }
        const char* fra = buf_->data() + (pos_ - bufstart_);
        const std::size_t har = static_cast<std::size_t>(held - pos_);
        std::size_t hele = har;
        if (!filSlutt_) {
            const char* lf = static_cast<const char*>(memrchr(fra, '\n', har));
            hele = lf ? static_cast<std::size_t>(lf - fra) + 1 : 0;
        }
        Fil stykke(std::string_view(fra, hele));
        Blokkpekere p;
        hodedata hode{};
        const bool sist = hode_ ? LesBlokk(stykke, hode, p) : LesBlokk(stykke, p);
        if (!sist || filSlutt_) {
            const std::size_t lengde =
                sist ? hele : static_cast<std::size_t>(p.startnestehodepeker);
            slutt_ = sist;
            if (lengde > MAKS_BLOKKSTORRELSE) break;
            b.start = pos_;
            b.tekst = std::string_view(fra, lengde);
            b.buffer = buf_;
            b.data = static_cast<std::size_t>(p.startdatapeker);
            b.dataslutt = static_cast<std::size_t>(p.sluttpeker);
            b.hode = hode;
            pos_ += static_cast<Filpos>(lengde);
            return Svar::Blokk;
        }
        if (har > MAKS_BLOKKSTORRELSE) break;
        if (!nyttStykke(std::max(stykke_, 2 * har + 1))) return Svar::Lesefeil;
    }

    // A block too large to be held: the search's step on the file finds its end.
    fil_.ryddFeil();
    if (!fil_.settPos(pos_)) {
        feilkode_ = EIO;
        return Svar::Lesefeil;
    }
    Blokkpekere p;
    slutt_ = LesBlokk(fil_, b.hode, p);
    if (fil_.feil()) {
        feilkode_ = sisteLesefeil ? sisteLesefeil : EIO;
        return Svar::Lesefeil;
    }
    pos_ = fil_.pos();
    buf_.reset();
    filSlutt_ = false;  // the text is read afresh, as far as it goes
    return ta(p, pos_, b);
}

Blokkleser::Svar Blokkleser::finn(plat::Services& sv, const valgh& valgt, Blokk& b) {
    b = Blokk{};
    sisteLesefeil = 0;
    Blokkpekere p;
    const funn::Svar svar = FinnBlokkIFil(sv, nullptr, fil_, valgt, b.hode, p, 0);
    slutt_ = sjekket_ = true;
    if (svar == funn::Lesefeil) {
        feilkode_ = sisteLesefeil ? sisteLesefeil : EIO;
        return Svar::Lesefeil;
    }
    if (svar == funn::IkkeFunnet) {
        // Only a file that is not a data file gets a message when nothing is found.
        const bool datafil = erDatafil(fil_);
        if (fil_.feil()) {
            feilkode_ = sisteLesefeil ? sisteLesefeil : EIO;
            return Svar::Lesefeil;
        }
        return datafil ? Svar::Slutt : Svar::IkkeDatafil;
    }
    // The last block ends where the file does, and the search leaves the file standing there.
    return ta(p, p.startnestehodepeker ? p.startnestehodepeker : fil_.pos(), b);
}

Blokkleser::Svar Blokkleser::ta(const Blokkpekere& p, Filpos slutt, Blokk& b) {
    const Filpos start = p.starthodepeker;
    b.start = start;
    const std::size_t lengde = static_cast<std::size_t>(slutt - start);
    if (lengde > MAKS_BLOKKSTORRELSE) {
        if (!tellLinjer(start, slutt, b.linjer)) return Svar::Lesefeil;
        return Svar::ForStor;
    }
    // The blocks follow one another, so the texts are read a large piece at a time, ahead of
    // the division; a block that the piece does not hold starts the next piece.
    if (!buf_ || start < bufstart_ || slutt > bufstart_ + static_cast<Filpos>(buflengde_)) {
        buf_ = nyBuffer(std::max(STYKKE, lengde));
        bufstart_ = start;
        buflengde_ = 0;
        while (buflengde_ < buf_->size()) {
            sisteLesefeil = 0;
            const Filpos fra = bufstart_ + static_cast<Filpos>(buflengde_);
            const ssize_t r = lesVed(fd_, buf_->data() + buflengde_, buf_->size() - buflengde_,
                                     static_cast<off_t>(fra));
            if (r < 0) {
                feilkode_ = sisteLesefeil;
                buf_.reset();
                return Svar::Lesefeil;
            }
            if (r == 0) break;
            buflengde_ += static_cast<std::size_t>(r);
        }
        if (buflengde_ < lengde) {
            // A file made shorter since it was divided cannot be read as divided.
            feilkode_ = EIO;
            buf_.reset();
            return Svar::Lesefeil;
        }
    }
    b.tekst = std::string_view(buf_->data() + (start - bufstart_), lengde);
    b.buffer = buf_;
    b.data = static_cast<std::size_t>(p.startdatapeker - start);
    b.dataslutt = static_cast<std::size_t>(p.sluttpeker - start);
    return Svar::Blokk;
}

std::shared_ptr<Buffer> Bufferlager::ta(std::size_t minst) {
    std::lock_guard l(m_);
    for (auto& b : alle_) {
        if (b.use_count() == 1 && b->size() >= minst) {
            // The holders' last reads happened before they let go.
            std::atomic_thread_fence(std::memory_order_acquire);
            return b;
        }
    }
    alle_.push_back(std::make_shared<Buffer>(minst));
    return alle_.back();
}

Deling::Deling(int fd, std::size_t stykke, std::size_t tillegg, bool utenTekst)
    : fd_(fd),
      stykke_(stykke      ? stykke
              : utenTekst ? SOEKESTYKKE
                          : DELSTYKKE),
      tillegg_(std::max(tillegg     ? tillegg
                        : utenTekst ? SOEKETILLEGG
                                    : DELTILLEGG,
                        MINSTE_TILLEGG)),
      utenTekst_(utenTekst) {}

Blokkleser::Svar Deling::start() {
    // As Blokkleser tells a data file.
    sisteLesefeil = 0;
    Fil fil(fd_, lesVed);
    Linje linje;
    if (!fil.lesLinje(linje)) {
        if (fil.feil()) {
            feilkode_ = sisteLesefeil ? sisteLesefeil : EIO;
            return Blokkleser::Svar::Lesefeil;
        }
        return Blokkleser::Svar::Slutt;
    }
    if (!erSkillelinje(linje)) return Blokkleser::Svar::IkkeDatafil;
    // The pieces cover the file as large as it is now; the last one goes on to wherever its end
    // is then.
    struct stat st {};
    storrelse_ = fstat(fd_, &st) == 0 && st.st_size > 0 ? st.st_size : 0;
    const auto s = static_cast<Filpos>(stykke_);
    antall_ = static_cast<std::size_t>(std::max<Filpos>(1, (storrelse_ + s - 1) / s));
    return Blokkleser::Svar::Blokk;
}

Filpos Deling::fra(std::size_t k) const {
    return static_cast<Filpos>(k) * static_cast<Filpos>(stykke_);
}

Filpos Deling::til(std::size_t k) const {
    return k + 1 >= antall_ ? INGEN_GRENSE : fra(k + 1);
}

std::size_t Deling::lesmengde(Filpos fra, std::size_t k) const {
    const Filpos ende = std::min(til(k), storrelse_);
    return static_cast<std::size_t>(std::max<Filpos>(0, ende - fra)) + tillegg_;
}

Stykke Deling::del(std::size_t k) {
    const Filpos f = fra(k);
    return del(f, til(k), k == 0, lesmengde(f, k), {});
}

Stykke Deling::del(Filpos fra, Filpos til, bool kjent, std::size_t mengde,
                   std::span<const Filpos> moete) {
    Stykke ut;
    std::shared_ptr<Buffer> buf;
    Filpos bufstart = 0;
    std::size_t lengde = 0;
    bool filslutt = false;
    const auto les = [&](Filpos fra, std::size_t n) {
        buf = lager_.ta(n);
        bufstart = fra;
        lengde = 0;
        filslutt = false;
        while (lengde < n) {
            sisteLesefeil = 0;
            const ssize_t r = lesVed(fd_, buf->data() + lengde, n - lengde,
                                     static_cast<off_t>(fra + static_cast<Filpos>(lengde)));
            if (r < 0) {
                ut.feilkode = sisteLesefeil ? sisteLesefeil : EIO;
                ut.sist = true;
                return false;
            }
            if (r == 0) {
                filslutt = true;
                break;
            }
            lengde += static_cast<std::size_t>(r);
        }
        return true;
    };
    // Whole lines only, unless the file ends there: a line cut by the buffer's end is not yet
    // known.
    const auto heleLinjer = [&](const char* fra, std::size_t har) -> std::size_t {
        if (filslutt) return har;
        const char* lf = static_cast<const char*>(memrchr(fra, '\n', har));
        return lf ? static_cast<std::size_t>(lf - fra) + 1 : 0;
    };

    // The byte before the piece tells whether it begins with a line.
    const Filpos foer = !kjent && fra > 0 ? fra - 1 : fra;
    if (!les(foer, mengde + static_cast<std::size_t>(fra - foer))) return ut;
    Filpos s = fra;
    if (!kjent) {
        const char* b = buf->data();
        const char* e = b + lengde;
        const char* p = std::min(b + (fra - foer), e);
        if (p > b && p[-1] != '\n') {
            const char* lf =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(e - p)));
            p = lf ? lf + 1 : e;
        }
        // The first separator line that starts in the piece. The buffer holds tillegg bytes past
        // the piece's end, so a line cut by the buffer's end that starts in the piece runs on
        // past any separator line's length: it is none.
        Fil f(std::string_view(p, heleLinjer(p, static_cast<std::size_t>(e - p))));
        s = -1;
        Linje linje;
        for (;;) {
            f.hoppTilLinje('#');
            const Filpos q = foer + (p - b) + f.pos();
            if (q >= til || !f.lesLinje(linje)) break;
            if (erSkillelinje(linje)) {
                s = q;
                break;
            }
        }
        if (s < 0) return ut;  // no block starts here
    }

    for (;;) {
        if (s < bufstart || s >= bufstart + static_cast<Filpos>(lengde)) {
            if (!les(s, mengde)) return ut;
            if (lengde == 0) {
                ut.slutt = s;  // made shorter since it was divided up to here
                ut.sist = true;
                return ut;
            }
        }
        const char* v = buf->data() + (s - bufstart);
        const std::size_t hele =
            heleLinjer(v, static_cast<std::size_t>(bufstart + static_cast<Filpos>(lengde) - s));
        Fil f(std::string_view(v, hele));
        for (;;) {
            const Filpos rel = f.pos();
            Blokkpekere p;
            hodedata hode{};
            const bool siste = utenTekst_ ? LesBlokkNokkel(f, hode, p) : LesBlokk(f, p);
            const Filpos neste = siste ? static_cast<Filpos>(hele) : p.startnestehodepeker;
            if ((siste && !filslutt) || neste - rel > static_cast<Filpos>(MAKS_BLOKKSTORRELSE) ||
                neste <= rel) {
                // A block the buffer does not hold, or one too large to be held: read as the
                // division one block at a time reads it.
                Blokkleser leser(fd_, ENKELTBLOKK, s + rel);
                if (!utenTekst_) leser.utenHode();
                Blokk b;
                const auto svar = leser.neste(b);
                if (svar == Blokkleser::Svar::Lesefeil) {
                    ut.feilkode = leser.feilkode();
                    ut.sist = true;
                    return ut;
                }
                if (svar == Blokkleser::Svar::Slutt) {
                    ut.slutt = s + rel;
                    ut.sist = true;
                    return ut;
                }
                if (utenTekst_) {
                    b.tekst = {};
                    b.buffer.reset();
                }
                ut.blokker.push_back(std::move(b));
                ut.forStor.push_back(svar == Blokkleser::Svar::ForStor);
                s = leser.pos();
                ut.slutt = s;
                if (leser.ferdig()) {
                    ut.sist = true;
                    return ut;
                }
                break;
            }
            Blokk b;
            b.start = s + rel;
            if (utenTekst_) {
                b.hode = hode;
            } else {
                b.tekst = std::string_view(v + rel, static_cast<std::size_t>(neste - rel));
                b.buffer = buf;
            }
            b.data = static_cast<std::size_t>(p.startdatapeker - rel);
            b.dataslutt = static_cast<std::size_t>(p.sluttpeker - rel);
            ut.blokker.push_back(std::move(b));
            ut.forStor.push_back(false);
            ut.slutt = s + neste;
            if (siste) {
                ut.sist = true;
                return ut;
            }
            if (ut.slutt >= til) return ut;
            if (std::binary_search(moete.begin(), moete.end(), ut.slutt)) {
                ut.moett = true;
                return ut;
            }
        }
        if (s >= til) return ut;
        if (std::binary_search(moete.begin(), moete.end(), s)) {
            ut.moett = true;
            return ut;
        }
    }
}

void Deling::rett(std::size_t k, Stykke& s) {
    if (ferdig_ || kjede_ >= til(k)) {
        // No block starts here (the piece lies inside a block, or after the file's end).
        s = Stykke{};
    } else {
        std::vector<Filpos> starter;
        starter.reserve(s.blokker.size());
        for (const Blokk& b : s.blokker) starter.push_back(b.start);
        const auto i = std::lower_bound(starter.begin(), starter.end(), kjede_);
        if (i != starter.end() && *i == kjede_) {
            const auto n = i - starter.begin();
            s.blokker.erase(s.blokker.begin(), s.blokker.begin() + n);
            s.forStor.erase(s.forStor.begin(), s.forStor.begin() + n);
        } else {
            // Its first start lay inside the block before (a separator line among its header
            // lines): divided again from the true start until the two meet.
            Stykke r = del(kjede_, til(k), true, lesmengde(kjede_, k), starter);
            if (r.moett) {
                const auto m =
                    std::lower_bound(starter.begin(), starter.end(), r.slutt) - starter.begin();
                for (auto j = static_cast<std::size_t>(m); j < s.blokker.size(); ++j) {
                    r.blokker.push_back(std::move(s.blokker[j]));
                    r.forStor.push_back(s.forStor[j]);
                }
                r.slutt = s.slutt;
                r.sist = s.sist;
                r.feilkode = s.feilkode;
            }
            s = std::move(r);
        }
        if (!s.blokker.empty()) kjede_ = s.slutt;
    }
    if (s.feilkode) feilkode_ = s.feilkode;
    if (s.sist || s.feilkode || k + 1 >= antall_) ferdig_ = true;
}

Blokkleser::Svar finnIStykker(int fd, const valgh& valgt, Blokk& blokk, int& feilkode, int traader,
                              std::size_t stykke, std::size_t tillegg) {
    blokk = Blokk{};
    feilkode = 0;
    Deling deling(fd, stykke, tillegg, true);
    if (const auto svar = deling.start(); svar != Blokkleser::Svar::Blokk) {
        feilkode = deling.feilkode();
        return svar;
    }
    // Reading the file is bound by the memory, not by the cores: more threads than some eight
    // only cost more (measured: 15 threads as slow as 4, and half as much CPU again as 8).
    if (traader <= 0)
        traader = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const auto antallTraader =
        std::min<std::size_t>(static_cast<std::size_t>(traader), deling.antall());
    const std::size_t maksUnderveis = 2 * antallTraader + 2;

    struct Delt {
        Stykke stykke;
        std::vector<Filpos> starter;  // of its own blocks, and of those with the key
        std::vector<Filpos> treff;
    };
    std::mutex m;
    std::condition_variable cv;
    std::map<std::size_t, Delt> delt;
    std::size_t utdelt = 0, kontrollert = 0;
    bool retter = false, ferdig = false;
    auto svar = Blokkleser::Svar::Slutt;

    // Piece k in the file's own division, and the first block in it with the key: -1 for none.
    const auto forsteTreff = [&](std::size_t k, Delt& d) -> std::ptrdiff_t {
        deling.rett(k, d.stykke);
        const auto& blokker = d.stykke.blokker;
        for (std::size_t j = 0; j < blokker.size(); ++j) {
            // From a start the piece found itself on, its own blocks follow, whose keys it knows.
            if (std::binary_search(d.starter.begin(), d.starter.end(), blokker[j].start)) {
                const auto t = std::lower_bound(d.treff.begin(), d.treff.end(), blokker[j].start);
                if (t == d.treff.end()) return -1;
                return std::lower_bound(blokker.begin() + static_cast<std::ptrdiff_t>(j),
                                        blokker.end(), *t,
                                        [](const Blokk& b, Filpos p) { return b.start < p; }) -
                       blokker.begin();
            }
            if (RiktigBlokk(blokker[j].hode, valgt) == 1) return static_cast<std::ptrdiff_t>(j);
        }
        return -1;
    };

    const auto arbeid = [&] {
        std::unique_lock l(m);
        for (;;) {
            cv.wait(l, [&] {
                return ferdig || (utdelt < deling.antall() && utdelt - kontrollert < maksUnderveis);
            });
            if (ferdig) return;
            const std::size_t k = utdelt++;
            l.unlock();
            Delt d;
            d.stykke = deling.del(k);
            for (std::size_t j = 0; j < d.stykke.blokker.size(); ++j) {
                const Blokk& b = d.stykke.blokker[j];
                d.starter.push_back(b.start);
                if (RiktigBlokk(b.hode, valgt) == 1) d.treff.push_back(b.start);
            }
            l.lock();
            delt.emplace(k, std::move(d));
            // In file order, one thread at a time.
            while (!retter && !ferdig) {
                const auto i = delt.find(kontrollert);
                if (i == delt.end()) break;
                Delt neste = std::move(i->second);
                delt.erase(i);
                retter = true;
                l.unlock();
                const std::ptrdiff_t j = forsteTreff(kontrollert, neste);
                l.lock();
                retter = false;
                ++kontrollert;
                if (j >= 0) {
                    const auto n = static_cast<std::size_t>(j);
                    blokk = std::move(neste.stykke.blokker[n]);
                    svar = neste.stykke.forStor[n] ? Blokkleser::Svar::ForStor
                                                   : Blokkleser::Svar::Blokk;
                    ferdig = true;
                } else if (deling.ferdig()) {
                    feilkode = deling.feilkode();
                    svar = feilkode ? Blokkleser::Svar::Lesefeil : Blokkleser::Svar::Slutt;
                    ferdig = true;
                }
                cv.notify_all();
            }
        }
    };
    std::vector<std::thread> andre;
    for (std::size_t i = 1; i < antallTraader; ++i) andre.emplace_back(arbeid);
    arbeid();
    for (auto& t : andre) t.join();
    if (svar == Blokkleser::Svar::Blokk) {
        // Its text, as the division one block at a time reads it from its start.
        Blokkleser leser(fd, ENKELTBLOKK, blokk.start);
        svar = leser.neste(blokk);
        feilkode = leser.feilkode();
    }
    return svar;
}

lesing::Svar lesblokk(plat::Services& sv, std::string_view tekst, Ark& ark) {
    if (tekst.empty()) return lesing::Filfeil;
    Fil fil(tekst);
    ark.filnavn[0] = '\0';  // a text in memory has nothing to release
    ark.valgt_hode = nokkel(blokkhode(tekst));
    return lesdata(sv, nullptr, fil, ark);
}

}  // namespace common
