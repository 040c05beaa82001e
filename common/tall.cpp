#include "common/tall.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace common {
namespace {

bool erMellomrom(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool erSiffer(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void kommatilpunktum(char* tekst) {
    for (; *tekst; ++tekst)
        if (*tekst == ',') *tekst = '.';
}

void kommatilpunktum(std::string& tekst) {
    for (char& c : tekst)
        if (c == ',') c = '.';
}

double enkelDesimalverdi(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && erMellomrom(t[i])) ++i;
    bool negativ = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativ = t[i++] == '-';
    const std::size_t start = i;
    while (i < t.size() && erSiffer(t[i])) ++i;
    const std::size_t heltall = i - start;
    std::size_t slutt = i;
    if (i < t.size() && t[i] == '.') {
        std::size_t j = i + 1;
        while (j < t.size() && erSiffer(t[j])) ++j;
        if (heltall > 0 || j > i + 1) slutt = j;
    }
    if (slutt == start) return 0.0;
    double v = 0.0;
    // from_chars is locale independent and correctly rounded; the text it sees is plain
    // digits[.digits], so it cannot take an exponent or a special value.
    auto [p, ec] = std::from_chars(t.data() + start, t.data() + slutt, v, std::chars_format::fixed);
    (void)p;
    if (ec == std::errc::result_out_of_range) {
        // Only a huge integer part overflows; anything else is a vanishing fraction.
        v = heltall > 300 ? HUGE_VAL : 0.0;
    } else if (ec != std::errc{}) {
        v = 0.0;
    }
    return negativ ? -v : v;
}

double desimalverdi(std::string_view t) {
    // Every field of a data file has few digits: in one pass they make one integer, and it and a
    // power of ten are both exact, so one division rounds correctly, as from_chars does (and a
    // whole number needs none). Anything longer takes the general way.
    static constexpr double TIERPOTENS[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                            1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    const char* c = t.data();
    const char* const e = c + t.size();
    while (c < e && erMellomrom(*c)) ++c;
    bool negativ = false;
    if (c < e && (*c == '+' || *c == '-')) negativ = *c++ == '-';
    std::uint64_t m = 0;
    const char* const start = c;
    for (; c < e && erSiffer(*c); ++c) m = m * 10 + static_cast<std::uint64_t>(*c - '0');
    std::ptrdiff_t sifre = c - start, desimaler = 0;
    if (c < e && *c == '.') {
        const char* const brok = ++c;
        for (; c < e && erSiffer(*c); ++c) m = m * 10 + static_cast<std::uint64_t>(*c - '0');
        desimaler = c - brok;
        sifre += desimaler;
    }
    if (sifre == 0) return 0.0;
    if (sifre > 16 || m >= (std::uint64_t{1} << 53)) return enkelDesimalverdi(t);
    double v = static_cast<double>(m);
    if (desimaler > 0) v /= TIERPOTENS[desimaler];
    return negativ ? -v : v;
}

int heltallsverdi(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && erMellomrom(t[i])) ++i;
    bool negativ = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativ = t[i++] == '-';
    long long v = 0;
    for (; i < t.size() && erSiffer(t[i]); ++i) {
        v = v * 10 + (t[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negativ) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace common
