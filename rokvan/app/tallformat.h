// printf-style number formats for what the forms show, independent of the process locale: the
// decimal sign is always a point, also when the program runs under a Norwegian locale.
#pragma once

#include <string>

namespace rokvan {

// "%<width>.<prec>f": fixed notation, rounded to prec decimals, right-justified with blanks to at
// least width characters (a wider value is shown in full).
std::string fmt_f(double verdi, int bredde, int desimaler);

// "%<width>i".
std::string fmt_i(int verdi, int bredde);

}  // namespace rokvan
