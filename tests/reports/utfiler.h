// Where the report tests on real widgets leave what they print and picture (tests/reports/ut in
// the build tree, kept for a look afterwards), and whether a printed file came out as a PDF.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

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

// The words of a PDF (as pdftotext -bbox places them) that come closer than mm millimetres to
// an edge of their page, each as "page N: word (xMin,yMin)-(xMax,yMax)" in points; a line that
// says so when the file cannot be read at all.
inline std::vector<std::string> tekst_naer_kanten(const std::string& pdf, double mm) {
    const std::string html = pdf + ".bbox.html";
    const std::string kommando = "pdftotext -bbox '" + pdf + "' '" + html + "' 2>&1";
    if (std::system(kommando.c_str()) != 0) return {"pdftotext could not read " + pdf};
    std::ifstream f(html);
    const std::string innhold((std::istreambuf_iterator<char>(f)),
                              std::istreambuf_iterator<char>());
    std::filesystem::remove(html);
    const double marg = mm * 72.0 / 25.4;
    const std::regex side(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    const std::regex ord(
        R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">([^<]*)</word>)re");
    std::vector<std::string> naer;
    int sider = 0;
    std::smatch m;
    for (std::string rest = innhold; std::regex_search(rest, m, side); rest = m.suffix().str()) {
        ++sider;
        const double b = std::stod(m[1]), h = std::stod(m[2]);
        const std::string neste = m.suffix().str();
        const std::string sidetekst = neste.substr(0, neste.find("</page>"));
        for (auto w = std::sregex_iterator(sidetekst.begin(), sidetekst.end(), ord);
             w != std::sregex_iterator(); ++w) {
            const double x0 = std::stod((*w)[1]), y0 = std::stod((*w)[2]);
            const double x1 = std::stod((*w)[3]), y1 = std::stod((*w)[4]);
            if (x0 < marg || y0 < marg || x1 > b - marg || y1 > h - marg)
                naer.push_back("page " + std::to_string(sider) + ": " + (*w)[5].str() + " (" +
                               (*w)[1].str() + "," + (*w)[2].str() + ")-(" + (*w)[3].str() + "," +
                               (*w)[4].str() + ")");
        }
    }
    if (sider == 0) naer.push_back("no page in " + pdf);
    return naer;
}

}  // namespace testdata
