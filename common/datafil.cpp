#include "common/datafil.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace common {
namespace {

// Where each field lives: its line (header only), columns and place in the record. One table serves
// reading and writing, so the two can never disagree.
struct Felt {
    int linje;
    int fra, til;
    std::size_t offset, storrelse;
};

#define HODEFELT(linje, fra, til, navn) \
    Felt{linje, fra, til, offsetof(hodedata, navn), sizeof(hodedata::navn)}
constexpr Felt HODEFELTER[] = {
    HODEFELT(1, 1, 4, vassdragsomraade),
    HODEFELT(1, 6, 10, hovednummer),
    HODEFELT(1, 12, 14, punktnummer),
    HODEFELT(1, 16, 19, parameter),
    HODEFELT(1, 21, 22, versjon),
    HODEFELT(2, 1, 3, ant_linjer),
    HODEFELT(3, 1, 6, dato),
    HODEFELT(4, 1, 6, rokvan1),
    HODEFELT(4, 8, 13, rokvan2),
    HODEFELT(4, 15, 20, rokvan3),
    HODEFELT(5, 1, 6, rokvan4),
    HODEFELT(5, 8, 13, rokvan5),
    HODEFELT(5, 15, 20, rokvan6),
    HODEFELT(6, 1, 8, vst_rep),
    HODEFELT(7, 1, 4, start_kl),
    HODEFELT(7, 6, 9, slutt_kl),
    HODEFELT(8, 1, 1, isforhold),
};
#undef HODEFELT

#define LINJEFELT(fra, til, navn) Felt{0, fra, til, offsetof(vert, navn), sizeof(vert::navn)}
constexpr Felt LINJEFELTER[] = {
    LINJEFELT(1, 2, vertikal),           LINJEFELT(4, 8, avst_0_m), LINJEFELT(10, 14, dybde_bunn),
    LINJEFELT(16, 20, dybde_maalepunkt), LINJEFELT(22, 24, tid),    LINJEFELT(26, 29, antall_omdr),
};
#undef LINJEFELT

// A header line ends right after its last field; so do the edge lines, after column 15.
constexpr int HODELINJE_LENGDE[9] = {0, 22, 3, 6, 20, 20, 8, 9, 1};
constexpr int MAALELINJE_LENGDE = 29;
constexpr int KANTLINJE_LENGDE = 15;

void ta(const Felt& f, const Linje& linje, void* post) {
    char* felt = static_cast<char*>(post) + f.offset;
    std::string_view t = kolonner(linje, f.fra, f.til);
    std::size_t n = 0;
    while (n < t.size() && n + 1 < f.storrelse && t[n] != '\0') {
        felt[n] = t[n];
        ++n;
    }
    felt[n] = '\0';
}

// Right-justified in its columns, so that a field shorter than its width still leaves the line in
// the file's form (no trailing blanks, numbers aligned).
void plasser(const Felt& f, const void* post, std::string& linje) {
    const char* felt = static_cast<const char*>(post) + f.offset;
    std::size_t n = strnlen(felt, f.storrelse);
    std::size_t bredde = static_cast<std::size_t>(f.til - f.fra + 1);
    if (n > bredde) n = bredde;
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

bool erSkillelinje(const Linje& linje) {
    return linje.lengde == SKILLELINJE.size() && linje.vis() == SKILLELINJE;
}

std::string_view kolonner(const Linje& linje, int fra, int til) {
    std::string_view l = linje.vis();
    auto start = static_cast<std::size_t>(fra - 1);
    if (start >= l.size()) return {};
    return l.substr(start, static_cast<std::size_t>(til - fra + 1));
}

void lesHodelinje(int nr, const Linje& linje, hodedata& h) {
    for (const Felt& f : HODEFELTER)
        if (f.linje == nr) ta(f, linje, &h);
}

void lesMaalelinje(const Linje& linje, vert& v) {
    for (const Felt& f : LINJEFELTER) ta(f, linje, &v);
}

std::string blokktekst(const hodedata& hode, std::span<const vert> vertikal, int antall_dyp) {
    if (antall_dyp < 1 || static_cast<std::size_t>(antall_dyp) >= vertikal.size()) return {};
    std::string ut;
    ut.reserve(static_cast<std::size_t>(antall_dyp) * 31 + 140);
    ut.append(SKILLELINJE).append("\r\n");
    for (int nr = 1; nr <= 8; ++nr) {
        std::string linje(39, ' ');
        for (const Felt& f : HODEFELTER)
            if (f.linje == nr) plasser(f, &hode, linje);
        linje.resize(static_cast<std::size_t>(HODELINJE_LENGDE[nr]));
        ut.append(linje).append("\r\n");
    }
    ut.append(SKILLELINJE).append("\r\n");
    for (int y = 1; y <= antall_dyp; ++y) {
        std::string linje(39, ' ');
        bool kant = y == 1 || y == antall_dyp;
        for (const Felt& f : LINJEFELTER)
            if (!kant || f.til < KANTLINJE_LENGDE)
                plasser(f, &vertikal[static_cast<std::size_t>(y)], linje);
        linje.resize(kant ? KANTLINJE_LENGDE : MAALELINJE_LENGDE);
        ut.append(linje).append("\r\n");
    }
    return ut;
}

Fil::Fil(std::FILE* fp) : fp_(fp) {}

Fil::~Fil() {
    lukk();
}

bool Fil::aapne(const std::string& navn, const char* modus) {
    lukk();
    std::string m = modus;
    if (m.find('b') == std::string::npos) m += 'b';
    fp_ = std::fopen(navn.c_str(), m.c_str());
    pos_ = 0;
    feil_ = false;
    sist_ = Retning::Ingen;
    if (fp_ && m[0] == 'a') {
        // Appending writes at the end whatever the position says; keep the position honest.
        if (fseeko(fp_, 0, SEEK_END) != 0) feil_ = true;
        pos_ = ftello(fp_);
    }
    return fp_ != nullptr;
}

bool Fil::lukk() {
    if (!fp_) return true;
    bool ok = std::fclose(fp_) == 0;
    fp_ = nullptr;
    sist_ = Retning::Ingen;
    return ok;
}

bool Fil::snu(Retning ny) {
    if (sist_ != Retning::Ingen && sist_ != ny) {
        // Between reading and writing a stream must be repositioned (and flushed).
        if (fseeko(fp_, static_cast<off_t>(pos_), SEEK_SET) != 0) {
            feil_ = true;
            return false;
        }
    }
    sist_ = ny;
    return true;
}

bool Fil::lesLinje(Linje& linje) {
    linje.lengde = 0;
    if (!fp_) {
        feil_ = true;
        return false;
    }
    if (!snu(Retning::Les)) return false;
    bool noe = false;
    bool cr = false;  // a CR seen last, kept back until we know whether LF follows
    for (;;) {
        int c = getc_unlocked(fp_);
        if (c == EOF) {
            if (std::ferror(fp_)) {
                feil_ = true;
                return false;
            }
            // A CR just before the end is a line end as well.
            return noe;
        }
        noe = true;
        ++pos_;
        if (c == '\n') return true;
        if (cr) {
            if (linje.lengde < Linje::BEHOLD) linje.tekst[linje.lengde] = '\r';
            ++linje.lengde;
            cr = false;
        }
        if (c == '\r') {
            cr = true;
            continue;
        }
        if (linje.lengde < Linje::BEHOLD) linje.tekst[linje.lengde] = static_cast<char>(c);
        ++linje.lengde;
    }
}

bool Fil::skriv(std::string_view tekst) {
    if (!fp_) {
        feil_ = true;
        return false;
    }
    if (!snu(Retning::Skriv)) return false;
    std::size_t n = std::fwrite(tekst.data(), 1, tekst.size(), fp_);
    pos_ += static_cast<Filpos>(n);
    if (n != tekst.size() || std::ferror(fp_)) {
        feil_ = true;
        return false;
    }
    return true;
}

bool Fil::settPos(Filpos pos) {
    if (!fp_ || fseeko(fp_, static_cast<off_t>(pos), SEEK_SET) != 0) {
        feil_ = true;
        return false;
    }
    pos_ = pos;
    sist_ = Retning::Ingen;
    return true;
}

bool Fil::tilSlutt() {
    if (!fp_ || fseeko(fp_, 0, SEEK_END) != 0) {
        feil_ = true;
        return false;
    }
    off_t p = ftello(fp_);
    if (p < 0) {
        feil_ = true;
        return false;
    }
    pos_ = static_cast<Filpos>(p);
    sist_ = Retning::Ingen;
    return true;
}

void Fil::ryddFeil() {
    feil_ = false;
    if (fp_) std::clearerr(fp_);
}

bool Fil::flush() {
    if (!fp_ || std::fflush(fp_) != 0) {
        feil_ = true;
        return false;
    }
    return true;
}

bool Fil::synk() {
    if (!flush()) return false;
    if (fsync(fileno(fp_)) != 0) {
        feil_ = true;
        return false;
    }
    return true;
}

bool Fil::kutt(Filpos lengde) {
    if (!flush()) return false;
    if (ftruncate(fileno(fp_), static_cast<off_t>(lengde)) != 0) {
        feil_ = true;
        return false;
    }
    if (pos_ > lengde) return settPos(lengde);
    return true;
}

bool skrivblokk(Fil& fil, const hodedata& hode, std::span<const vert> vertikal, int antall_dyp) {
    std::string tekst = blokktekst(hode, vertikal, antall_dyp);
    if (tekst.empty()) return false;
    return fil.skriv(tekst);
}

}  // namespace common
