// A second, deliberately plain reading of a data file held in memory: its lines with their
// offsets, and the block a search for a key must find. The fuzz targets compare the real search
// and readers with it, so a fault in how lines, line ends or positions are counted shows up as a
// difference and not only as a crash.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/datafil.h"
#include "common/felter.h"
#include "common/finnblokk.h"

namespace fuzzhjelp {

struct Orakellinje {
    common::Filpos start = 0;  // offset of its first byte
    std::string tekst;         // without its line end
};

// LF ends a line, a CR right before it belongs to the line end, and so does a CR that is the
// file's last byte. An empty file has no lines; a file ending in LF has no empty line after it.
inline std::vector<Orakellinje> orakellinjer(std::string_view data) {
    std::vector<Orakellinje> ut;
    std::size_t i = 0;
    while (i < data.size()) {
        std::size_t lf = data.find('\n', i);
        std::size_t slutt = lf == std::string_view::npos ? data.size() : lf;
        std::string t(data.substr(i, slutt - i));
        if (!t.empty() && t.back() == '\r') t.pop_back();
        ut.push_back({static_cast<common::Filpos>(i), std::move(t)});
        i = lf == std::string_view::npos ? data.size() : lf + 1;
    }
    return ut;
}

inline bool orakelSkille(const Orakellinje& l) {
    return l.tekst == common::SKILLELINJE;
}

// A line as the reader's line record holds it: its first characters and its full length.
inline common::Linje somLinje(const Orakellinje& l) {
    common::Linje linje;
    linje.lengde = l.tekst.size();
    for (std::size_t k = 0; k < l.tekst.size() && k < common::Linje::BEHOLD; ++k)
        linje.tekst[k] = l.tekst[k];
    return linje;
}

// Nothing but blanks and tabs, and no longer than a line record keeps.
inline bool orakelBlank(const Orakellinje& l) {
    return l.tekst.size() <= common::Linje::BEHOLD &&
           l.tekst.find_first_not_of(" \t") == std::string::npos;
}

// The end (a line index) of the measuring lines from d up to e: blank lines that end them left out.
inline std::size_t orakelDataslutt(const std::vector<Orakellinje>& l, std::size_t d,
                                   std::size_t e) {
    while (e > d && e <= l.size() && orakelBlank(l[e - 1])) --e;
    return e;
}

struct Orakelsvar {
    int svar = 0;               // 1 found, 0 not
    bool ikke_datafil = false;  // a first line that is not a separator
    common::Blokkpekere pekere;
    common::hodedata lest_hode{};                        // the header of the block examined last
    std::size_t forste_datalinje = 0, neste_skille = 0;  // line indexes of the block found
    std::size_t dataslutt = 0;  // where its measuring lines end: blank lines that end them left out
    common::Filpos slutt_pos = 0;  // where the file stands afterwards
};

// The number of lines of each vertical of the block found, the verticals told apart by changes of
// their number text (columns 1-2), as the registration program groups them.
inline std::vector<int> orakelgrupper(const std::vector<Orakellinje>& l, const Orakelsvar& o) {
    std::vector<int> ut;
    std::string forrige;
    for (std::size_t k = o.forste_datalinje; k < o.dataslutt && k < l.size(); ++k) {
        std::string nr = l[k].tekst.substr(0, 2);
        if (const auto nul = nr.find('\0'); nul != std::string::npos) nr.resize(nul);
        if (ut.empty() || nr != forrige) ut.push_back(0);
        ++ut.back();
        forrige = nr;
    }
    return ut;
}

// A key that a search compares with every block, and finds in none but one that holds it.
inline common::valgh ukjent() {
    common::valgh k{};
    common::settfelt(k.vassdragsomraade, "x");
    return k;
}

inline Orakelsvar orakelsok(std::string_view data, const std::vector<Orakellinje>& l,
                            const common::valgh& valgt) {
    Orakelsvar o;
    const common::Filpos storrelse = static_cast<common::Filpos>(data.size());
    auto start = [&](std::size_t k) { return k < l.size() ? l[k].start : storrelse; };
    o.slutt_pos = storrelse;
    if (l.empty()) return o;
    if (!orakelSkille(l[0])) {
        o.ikke_datafil = true;
        // Only the first line has been read.
        o.slutt_pos = start(1);
        return o;
    }
    std::size_t b = 0;
    for (;;) {
        o.pekere.starthodepeker = start(b);
        o.lest_hode = common::hodedata{};
        for (std::size_t nr = 1; nr <= common::ANTALL_HODELINJER && b + nr < l.size(); ++nr)
            common::lesHodelinje(static_cast<int>(nr), somLinje(l[b + nr]), o.lest_hode);
        const std::size_t d = b + 10;
        o.pekere.startdatapeker = start(d);
        std::size_t e = d;
        while (e < l.size() && !orakelSkille(l[e])) ++e;
        const bool slutt = e >= l.size();
        o.pekere.startnestehodepeker = slutt ? 0 : l[e].start;
        o.forste_datalinje = d;
        o.neste_skille = e;
        o.dataslutt = d < l.size() ? orakelDataslutt(l, d, e) : d;
        o.pekere.sluttpeker = start(o.dataslutt);
        if (common::RiktigBlokk(o.lest_hode, valgt)) {
            o.svar = 1;
            o.slutt_pos = slutt ? storrelse : l[e].start;
            return o;
        }
        if (slutt) return o;
        b = e;
    }
}

// Every block of a data file in order, as the search divides it: where it starts, where its
// measuring lines start, where it ends, and its header.
struct Orakelblokk {
    common::Filpos start = 0, data = 0, slutt = 0;
    common::Filpos dataslutt = 0;  // where its measuring lines end
    common::hodedata hode{};
};

inline std::vector<Orakelblokk> orakelblokker(std::string_view data,
                                              const std::vector<Orakellinje>& l) {
    std::vector<Orakelblokk> ut;
    const auto storrelse = static_cast<common::Filpos>(data.size());
    auto start = [&](std::size_t k) { return k < l.size() ? l[k].start : storrelse; };
    if (l.empty() || !orakelSkille(l[0])) return ut;
    for (std::size_t b = 0; b < l.size();) {
        Orakelblokk o;
        o.start = start(b);
        for (std::size_t nr = 1; nr <= common::ANTALL_HODELINJER && b + nr < l.size(); ++nr)
            common::lesHodelinje(static_cast<int>(nr), somLinje(l[b + nr]), o.hode);
        o.data = start(b + 10);
        std::size_t e = b + 10;
        while (e < l.size() && !orakelSkille(l[e])) ++e;
        o.slutt = start(e);
        o.dataslutt = start(b + 10 < l.size() ? orakelDataslutt(l, b + 10, e) : b + 10);
        ut.push_back(o);
        b = e;
    }
    return ut;
}

}  // namespace fuzzhjelp
