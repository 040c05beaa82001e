// A function of one argument, remembered for the arguments met before. An archive's verticals
// share a few hundred heights and height ratios (depths to the centimetre, points at the same
// fractions of the depth), and each would cost a pow or a log again. The value is the function's
// own, so every figure is the same bit for bit.
#pragma once

#include <cstdint>
#include <cstring>

namespace rokvan {

template <double (*F)(double)>
class Minne {
  public:
    double operator()(double x) {
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        // No NaN is remembered: the empty places are marked with one.
        if (bits == TOM) return F(x);
        Plass& p = plass_[(bits * 0x9E3779B97F4A7C15u) >> (64 - BITS)];
        if (p.bits != bits) p = {bits, F(x)};
        return p.verdi;
    }

  private:
    static constexpr int BITS = 10;
    static constexpr std::uint64_t TOM = 0x7ff8'0000'0000'0b0bu;
    struct Plass {
        std::uint64_t bits = TOM;
        double verdi = 0;
    };
    Plass plass_[1 << BITS];
};

}  // namespace rokvan
