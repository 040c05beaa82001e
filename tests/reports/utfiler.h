// Where the report tests on real widgets leave what they print and picture (tests/reports/ut in
// the build tree, kept for a look afterwards), and whether a printed file came out as a PDF.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace testdata {

inline std::string ut(const std::string& navn) {
    const std::filesystem::path p =
        std::filesystem::path(ROKVAN_BINARY_DIR) / "tests" / "reports" / "ut";
    std::filesystem::create_directories(p);
    return (p / navn).string();
}

inline bool er_pdf(const std::string& fil) {
    std::ifstream f(fil, std::ios::binary);
    char start[5] = {};
    f.read(start, 4);
    return f && std::string(start) == "%PDF";
}

}  // namespace testdata
