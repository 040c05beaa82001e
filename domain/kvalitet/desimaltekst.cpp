#include "domain/kvalitet/desimaltekst.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace rokvan {

namespace {

using u128 = unsigned __int128;

constexpr int MAKS_DESIMALER = 9;
constexpr std::uint64_t TIERPOTENS[MAKS_DESIMALER + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

constexpr char TO_SIFFER[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

std::to_chars_result fastTall(char* forst, char* sist, double v, int desimaler) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const int eksponent = static_cast<int>((bits >> 52) & 0x7FF);
    // Not finite, 2^53 and above, or more decimals than the texts use: the general way.
    if (!std::isfinite(v) || eksponent > 1075 || desimaler < 0 || desimaler > MAKS_DESIMALER)
        return std::to_chars(forst, sist, v, std::chars_format::fixed, desimaler);

    // v = ±m · 2^-s exactly. Its whole part and its fraction, then the fraction times 10^d
    // rounded to a whole number as printf rounds the exact value: to nearest, ties to even.
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int s = 1074;
    if (eksponent > 0) {
        m |= std::uint64_t{1} << 52;
        s = 1075 - eksponent;
    }
    const std::uint64_t tier = TIERPOTENS[desimaler];
    std::uint64_t hel = 0, brok = 0;
    if (s < 64) {
        hel = m >> s;
        m &= (std::uint64_t{1} << s) - 1;
    }
    // m < 2^53 and 10^d < 2^30: the product fits; beyond 2^-120 it rounds to 0.
    if (s > 0 && s <= 120 && m != 0) {
        const u128 f = static_cast<u128>(m) * tier;
        const u128 q = f >> s;
        const u128 rest = f - (q << s);
        const u128 halv = u128{1} << (s - 1);
        brok = static_cast<std::uint64_t>(q);
        const bool odde = (desimaler > 0 ? brok : hel) & 1;
        if (rest > halv || (rest == halv && odde)) ++brok;
        if (brok == tier) {
            brok = 0;
            ++hel;
        }
    }

    // Straight into place: digits made elsewhere and copied cost a wait for their stores.
    char* p = forst;
    if (bits >> 63) {
        if (p == sist) return {sist, std::errc::value_too_large};
        *p++ = '-';
    }
    const auto h = std::to_chars(p, sist, hel);
    if (h.ec != std::errc{}) return {sist, std::errc::value_too_large};
    p = h.ptr;
    if (desimaler > 0) {
        if (sist - p < 1 + desimaler) return {sist, std::errc::value_too_large};
        *p++ = '.';
        // brok < 10^9: two digits at a time from the last.
        auto siffer = static_cast<std::uint32_t>(brok);
        char* q = p + desimaler;
        for (int k = desimaler; k >= 2; k -= 2) {
            q -= 2;
            std::memcpy(q, TO_SIFFER + 2 * (siffer % 100), 2);
            siffer /= 100;
        }
        if (q > p) *--q = static_cast<char>('0' + siffer);
        p += desimaler;
    }
    return {p, std::errc{}};
}

}  // namespace rokvan
