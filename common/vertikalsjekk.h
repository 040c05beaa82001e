// What both readers demand of a block's measuring lines before they take it, so that they refuse
// the same blocks: verticals numbered 1, 2, 3, ... in line order, each number written as the
// registration program writes it ("%2i"), at least the two edge verticals, no more verticals
// or points than a block can hold, and no line damaged as below. Anything else is refused with a
// message; nothing is read then.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "common/datafil.h"
#include "common/felter.h"
#include "platform/platform.h"

namespace common {

enum class Nummerering {
    SammeVertikal,    // one more point of the vertical being read
    NyVertikal,       // the next vertical begins
    MangletVertikal,  // a number that is neither the current nor the next; fewer than two verticals
    UgyldigNummer,    // not a number 1..99 written right-justified in two columns
    ForMangeVertikaler,  // a vertical beyond MAKS_VERTIKALER
    ForMangePunkter,     // a vertical with more than MAKS_MAALEPUNKT lines
    IngenLinjer,         // the block has no measuring lines
    SkadetLinje,         // a header or measuring line is damaged (skadetLinje)
};

struct Vertikalteller {
    int ant_vert = 0;  // verticals begun so far; the current vertical's number
    int punkter = 0;   // lines of the current vertical
    int linjer = 0;

    // The next line, by the text of its vertical-number field (columns 1-2).
    Nummerering neste(std::string_view nummertekst);
    // After the last line: SammeVertikal when the block may be taken, else the reason.
    Nummerering slutt() const;
};

// A line that a damaged or foreign file leaves behind: a NUL among its first `felt` characters,
// where its fields stand (zeroed sectors of a broken stick, the unwritten tail of a half-copied
// file), or a CR with more text after it (a line end of another convention, which joins two
// lines into one: the second would be lost without a word, and lost for good when the sheet is
// stored again). A CR that merely ends the line loses nothing; no field takes it (kolonner).
inline bool skadetLinje(std::string_view behold, std::size_t lengde, int felt) {
    const std::size_t n = std::min(behold.size(), static_cast<std::size_t>(felt));
    if (n > 0 && std::memchr(behold.data(), '\0', n)) return true;
    const auto* cr = static_cast<const char*>(std::memchr(behold.data(), '\r', behold.size()));
    return cr && static_cast<std::size_t>(cr - behold.data()) + 1 < lengde;
}
inline bool skadetLinje(const Linje& linje, int felt) {
    return skadetLinje(linje.vis(), linje.lengde, felt);
}
// The same of a whole line seen in place (Fil::visLinje): only what a Linje keeps is looked at.
inline bool skadetLinje(std::string_view linje, int felt) {
    return skadetLinje(linje.substr(0, Linje::BEHOLD), linje.size(), felt);
}
// The columns the fields lie in: those of the longest header line, and of a measuring line.
inline constexpr int HODEFELT = [] {
    int n = 0;
    for (int nr = 1; nr <= ANTALL_HODELINJER; ++nr) n = linjelengde(nr) > n ? linjelengde(nr) : n;
    return n;
}();
inline constexpr int MAALEFELT = linjelengde(0);

// The eight header lines of the block that opens at starthodepeker, read again: true when one is
// damaged. A read error is left recorded on fil.
bool skadetHode(Fil& fil, Filpos starthodepeker);

// The numbers a reader takes as values, each held to its field's rule as the forms apply it:
// text that is no such number (letters, "nan", "inf", an exponent, a value beyond the field's
// limits or width) is never taken as a value; the block is refused as damaged (SkadetLinje). A
// blank field reads as 0, as it always has. The readers' parsers need not see any of it.
bool ugyldigeTall(const hodedata& h);
// The header's figures as the computation program's reader takes them, each read as
// tallEtterRegel reads it: the meter's constants rokvan1..rokvan6 at 1..6, and the water level.
struct Hodetall {
    double rokvan[7] = {};
    double vst_rep = 0;
};
// true when every one keeps the rule ugyldigeTall holds it to (and so: !ugyldigeTall(h)).
bool hodetall(const hodedata& h, Hodetall& t);
// A measuring line's distance and bottom depth; with punkt also its point (depth, time,
// revolutions), which an edge line does not carry.
bool ugyldigeTall(const vert& v, bool punkt);
// Its point alone.
bool ugyldigPunkt(const vert& v);

// A figure as the computation program's reader takes it, its text walked once: its value into
// verdi (desimalverdi with "," read as "."; a blank field is 0) and whether it keeps the rule as
// ugyldigeTall holds it (a blank field does). verdi is set either way.
bool tallEtterRegel(std::string_view tekst, const Regel& r, double& verdi);
// The same found the plain way, the value and the rule one after the other: tallEtterRegel must
// always agree with it.
bool enkeltTallEtterRegel(std::string_view tekst, const Regel& r, double& verdi);

// A measuring line's figures as the computation program's reader takes them, each from its
// field's columns of felter (the line's fields, kolonner(linje, 1, MAALEFELT)) and held to the
// rule ugyldigeTall(vert, true) holds it to. Every value is set, whatever the rules say.
struct Maaletall {
    double avst = 0, bunn = 0, dybde = 0, tid = 0, omdr = 0;
    bool linje = true;  // the distance and the bottom depth keep their rules
    bool punkt = true;  // so do the point's depth, time and revolutions
};
// In one walk over each field for the figure every stored field holds; any other text of a
// field as tallEtterRegel takes it.
Maaletall maaletall(std::string_view felter);
// The same field by field the plain way (enkeltTallEtterRegel): maaletall must always agree.
Maaletall enkleMaaletall(std::string_view felter);

namespace detalj {
// The number as "%2i" writes it, or 0.
inline int nummer(std::string_view t) {
    const auto siffer = [](char c) { return c >= '0' && c <= '9'; };
    if (t.size() != 2 || !siffer(t[1])) return 0;
    if (t[0] == ' ') return t[1] == '0' ? 0 : t[1] - '0';
    if (t[0] >= '1' && t[0] <= '9') return (t[0] - '0') * 10 + (t[1] - '0');
    return 0;
}
}  // namespace detalj

// Every line of every block passes here.
inline Nummerering Vertikalteller::neste(std::string_view nummertekst) {
    const int v = detalj::nummer(nummertekst);
    if (v == 0) return Nummerering::UgyldigNummer;
    if (ant_vert > 0 && v == ant_vert) {
        if (punkter >= MAKS_MAALEPUNKT) return Nummerering::ForMangePunkter;
        ++punkter;
        ++linjer;
        return Nummerering::SammeVertikal;
    }
    if (v != ant_vert + 1) return Nummerering::MangletVertikal;
    if (v > MAKS_VERTIKALER) return Nummerering::ForMangeVertikaler;
    ant_vert = v;
    punkter = 1;
    ++linjer;
    return Nummerering::NyVertikal;
}

inline bool godtatt(Nummerering n) {
    return n == Nummerering::SammeVertikal || n == Nummerering::NyVertikal;
}

// The message for a refused block (no beep).
void visNummerfeil(plat::Services& sv, plat::Window* vindu, Nummerering n);

}  // namespace common
