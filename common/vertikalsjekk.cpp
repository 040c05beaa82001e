#include "common/vertikalsjekk.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/feltsjekk.h"
#include "common/meldinger.h"
#include "common/tall.h"

namespace common {
namespace {

bool erSiffer(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool skadetHode(Fil& fil, Filpos starthodepeker) {
    if (fil.iMinnet()) {
        std::string_view linje;
        if (!fil.settPos(starthodepeker) || !fil.visLinje(linje)) return false;
        for (int nr = 1; nr <= ANTALL_HODELINJER && fil.visLinje(linje); ++nr)
            if (skadetLinje(linje, HODEFELT)) return true;
        return false;
    }
    Linje linje;
    if (!fil.settPos(starthodepeker) || !fil.lesLinje(linje)) return false;
    for (int nr = 1; nr <= ANTALL_HODELINJER && fil.lesLinje(linje); ++nr)
        if (skadetLinje(linje, HODEFELT)) return true;
    return false;
}

namespace {

bool utenforRegel(std::string_view tekst, const Regel& r) {
    if (tekst.find_first_not_of(' ') == std::string_view::npos) return false;
    return !tallGodtatt(tekst, r.max, r.min, r.lengde, r.komma);
}

}  // namespace

bool enkeltTallEtterRegel(std::string_view tekst, const Regel& r, double& verdi) {
    std::string tall(tekst);
    kommatilpunktum(tall);
    verdi = desimalverdi(tall);
    return !utenforRegel(tekst, r);
}

bool tallEtterRegel(std::string_view tekst, const Regel& r, double& verdi) {
    // The figure every field of a stored block holds: blanks, digits with at most one separator
    // after one of them and before another, blanks. In one pass its digits make the value (exact
    // integer over an exact power of ten, as desimalverdi reads it) and its width as the forms
    // count it. Any other text, rare and mostly refused, takes the plain way.
    static constexpr double TIERPOTENS[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                            1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    const char* c = tekst.data();
    const char* const e = c + tekst.size();
    while (c < e && *c == ' ') ++c;
    if (c == e) {
        verdi = 0;
        return true;
    }
    const char* const start = c;
    std::uint64_t m = 0;
    for (; c < e && erSiffer(*c); ++c) m = m * 10 + static_cast<std::uint64_t>(*c - '0');
    const std::ptrdiff_t heltall = c - start;
    std::ptrdiff_t desimaler = 0;
    bool skilletegn = false;
    if (c < e && (*c == ',' || *c == '.')) {
        skilletegn = true;
        const char* const brok = ++c;
        for (; c < e && erSiffer(*c); ++c) m = m * 10 + static_cast<std::uint64_t>(*c - '0');
        desimaler = c - brok;
    }
    while (c < e && *c == ' ') ++c;
    if (c != e || heltall == 0 || (skilletegn && (desimaler == 0 || r.komma != 1)) ||
        heltall + desimaler > 16 || m >= (std::uint64_t{1} << 53))
        return enkeltTallEtterRegel(tekst, r, verdi);
    verdi = static_cast<double>(m);
    if (desimaler > 0) verdi /= TIERPOTENS[desimaler];
    // Leading zeros of the whole part do not count, one before the separator or alone does.
    std::ptrdiff_t nuller = 0;
    while (nuller < heltall - 1 && start[nuller] == '0') ++nuller;
    const std::ptrdiff_t bredde = heltall - nuller + (skilletegn ? 1 + desimaler : 0);
    if (r.lengde < 0 || bredde > r.lengde) return false;
    return verdi >= r.min && verdi <= r.max;
}

namespace {

// The field's columns of a line's fields; empty where the line does not reach them.
std::string_view feltAv(std::string_view felter, const Datafelt& f) {
    const auto fra = static_cast<std::size_t>(f.fra - 1);
    return fra < felter.size() ? felter.substr(fra, static_cast<std::size_t>(f.bredde()))
                               : std::string_view();
}

// tallEtterRegel's walk over a field of Bredde columns, with t readable 8 bytes on, for a rule
// that allows figures Bredde wide: false when the text is not the figure a stored field holds
// (blanks, digits, at most one separator between digits, blanks), which is then left to
// tallEtterRegel.
template <int Bredde>
[[gnu::always_inline]] inline bool figurIKolonner(const char* t, const Regel& r, double& verdi,
                                                  bool& godtatt) {
    static_assert(Bredde >= 1 && Bredde < 8, "room for the end mark; an exact integer");
    static constexpr double TIERPOTENS[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    // The field alone, a NUL after it: the walk needs no other test for its end, and a NUL
    // inside the field ends it early, which no figure does.
    char felt[8];
    std::memcpy(felt, t, sizeof felt);
    felt[Bredde] = '\0';
    const char* c = felt;
    while (*c == ' ') ++c;
    const char* const start = c;
    std::uint32_t m = 0;
    unsigned siffer;
    while ((siffer = static_cast<unsigned char>(*c) - unsigned{'0'}) < 10) {
        m = m * 10 + siffer;
        ++c;
    }
    const auto heltall = static_cast<int>(c - start);
    int desimaler = 0;
    if ((*c == ',' || *c == '.') && heltall > 0) {
        if (r.komma != 1) return false;
        const char* const brok = ++c;
        while ((siffer = static_cast<unsigned char>(*c) - unsigned{'0'}) < 10) {
            m = m * 10 + siffer;
            ++c;
        }
        desimaler = static_cast<int>(c - brok);
        if (desimaler == 0) return false;
    }
    while (*c == ' ') ++c;
    if (c != felt + Bredde) return false;
    if (heltall == 0) {  // blanks alone
        verdi = 0;
        godtatt = true;
        return true;
    }
    verdi = static_cast<double>(m);
    if (desimaler > 0) verdi /= TIERPOTENS[desimaler];
    // Its width needs no test: the rule allows the field's full width.
    godtatt = verdi >= r.min && verdi <= r.max;
    return true;
}

// The rule a constant, so that its limits are too.
template <const Datafelt& F, const Regel& R>
bool figur(const char* linje, std::string_view felter, double& verdi) {
    static_assert(R.lengde >= F.bredde(), "a figure in the field's columns is never too wide");
    bool godtatt = false;
    if (figurIKolonner<F.bredde()>(linje + (F.fra - 1), R, verdi, godtatt)) return godtatt;
    return tallEtterRegel(feltAv(felter, F), R, verdi);
}

}  // namespace

Maaletall maaletall(std::string_view felter) {
    // The fields a short line does not reach read as blanks, as their shorter texts do.
    char linje[MAALEFELT + 8];  // each field is read 8 bytes at a time
    std::memset(linje, ' ', sizeof linje);
    if (felter.size() == MAALEFELT)
        std::memcpy(linje, felter.data(), MAALEFELT);  // most lines: a copy of known size
    else if (!felter.empty())
        std::memcpy(linje, felter.data(), std::min<std::size_t>(felter.size(), MAALEFELT));
    Maaletall t;
    const bool avst = figur<felt::AVST_0_M, regel::AVST_FORSTE>(linje, felter, t.avst);
    const bool bunn = figur<felt::DYBDE_BUNN, regel::DYBDE_BUNN>(linje, felter, t.bunn);
    const bool dybde =
        figur<felt::DYBDE_MAALEPUNKT, regel::DYBDE_MAALEPUNKT>(linje, felter, t.dybde);
    const bool tid = figur<felt::TID, regel::TID>(linje, felter, t.tid);
    const bool omdr = figur<felt::ANTALL_OMDR, regel::ANTALL_OMDR>(linje, felter, t.omdr);
    t.linje = avst && bunn;
    t.punkt = dybde && tid && omdr;
    return t;
}

Maaletall enkleMaaletall(std::string_view felter) {
    Maaletall t;
    const auto les = [felter](const Datafelt& f, const Regel& r, double& verdi) {
        return enkeltTallEtterRegel(feltAv(felter, f), r, verdi);
    };
    const bool avst = les(felt::AVST_0_M, regel::AVST_FORSTE, t.avst);
    const bool bunn = les(felt::DYBDE_BUNN, regel::DYBDE_BUNN, t.bunn);
    const bool dybde = les(felt::DYBDE_MAALEPUNKT, regel::DYBDE_MAALEPUNKT, t.dybde);
    const bool tid = les(felt::TID, regel::TID, t.tid);
    const bool omdr = les(felt::ANTALL_OMDR, regel::ANTALL_OMDR, t.omdr);
    t.linje = avst && bunn;
    t.punkt = dybde && tid && omdr;
    return t;
}

namespace {

// The header's figures with the limits the header form puts on them; the vertical form's widest
// for the lines below, so that what the forms let through is always read.
struct Hodefigur {
    std::string_view tekst;
    const Regel& regel;
};
std::array<Hodefigur, 7> hodefigurer(const hodedata& h) {
    return {{{h.rokvan1, regel::ROKVAN_GRENSE1},
             {h.rokvan2, regel::ROKVAN_FAKTOR},
             {h.rokvan3, regel::ROKVAN_KONSTANT},
             {h.rokvan4, regel::ROKVAN_GRENSE2},
             {h.rokvan5, regel::ROKVAN_FAKTOR},
             {h.rokvan6, regel::ROKVAN_KONSTANT},
             {h.vst_rep, regel::VST_REP}}};
}

}  // namespace

bool ugyldigeTall(const hodedata& h) {
    for (const Hodefigur& f : hodefigurer(h))
        if (utenforRegel(f.tekst, f.regel)) return true;
    return false;
}

bool hodetall(const hodedata& h, Hodetall& t) {
    const auto figurer = hodefigurer(h);
    double* const verdi[] = {&t.rokvan[1], &t.rokvan[2], &t.rokvan[3], &t.rokvan[4],
                             &t.rokvan[5], &t.rokvan[6], &t.vst_rep};
    static_assert(std::size(verdi) == std::tuple_size_v<decltype(figurer)>);
    bool godtatt = true;
    for (std::size_t i = 0; i < figurer.size(); ++i)
        godtatt = tallEtterRegel(figurer[i].tekst, figurer[i].regel, *verdi[i]) && godtatt;
    return godtatt;
}

bool ugyldigeTall(const vert& v, bool punkt) {
    if (utenforRegel(v.avst_0_m, regel::AVST_FORSTE) ||
        utenforRegel(v.dybde_bunn, regel::DYBDE_BUNN))
        return true;
    return punkt && ugyldigPunkt(v);
}

bool ugyldigPunkt(const vert& v) {
    return utenforRegel(v.dybde_maalepunkt, regel::DYBDE_MAALEPUNKT) ||
           utenforRegel(v.tid, regel::TID) || utenforRegel(v.antall_omdr, regel::ANTALL_OMDR);
}

Nummerering Vertikalteller::slutt() const {
    if (linjer == 0) return Nummerering::IngenLinjer;
    if (ant_vert < 2) return Nummerering::MangletVertikal;
    return Nummerering::SammeVertikal;
}

void visNummerfeil(plat::Services& sv, plat::Window* vindu, Nummerering n) {
    std::string_view tekst;
    switch (n) {
        case Nummerering::SammeVertikal:
        case Nummerering::NyVertikal:
            return;
        case Nummerering::MangletVertikal:
            tekst = melding::MANGLET_VERTIKAL;
            break;
        case Nummerering::UgyldigNummer:
            tekst = melding::UGYLDIG_VERTIKALNUMMER;
            break;
        case Nummerering::ForMangeVertikaler:
            tekst = melding::FOR_MANGE_VERTIKALER;
            break;
        case Nummerering::ForMangePunkter:
            tekst = melding::FOR_MANGE_PUNKTER;
            break;
        case Nummerering::IngenLinjer:
            tekst = melding::INGEN_MAALELINJER;
            break;
        case Nummerering::SkadetLinje:
            tekst = melding::SKADET_LINJE;
            break;
    }
    sv.messageBox(vindu, std::string(tekst), std::string(melding::LESEFEIL),
                  plat::Icon::Information, plat::Buttons::Ok);
}

}  // namespace common
