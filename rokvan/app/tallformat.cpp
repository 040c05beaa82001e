#include "rokvan/app/tallformat.h"

#include <charconv>
#include <system_error>

namespace rokvan {

namespace {
std::string venstrefyll(std::string s, int bredde) {
    if (static_cast<int>(s.size()) < bredde)
        s.insert(0, static_cast<std::size_t>(bredde) - s.size(), ' ');
    return s;
}
}  // namespace

std::string fmt_f(double verdi, int bredde, int desimaler) {
    // The largest double in fixed notation has 309 digits before the point.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, verdi, std::chars_format::fixed, desimaler);
    if (r.ec != std::errc{}) return venstrefyll("?", bredde);
    return venstrefyll(std::string(buf, r.ptr), bredde);
}

std::string fmt_i(int verdi, int bredde) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, verdi);
    return venstrefyll(std::string(buf, r.ptr), bredde);
}

}  // namespace rokvan
