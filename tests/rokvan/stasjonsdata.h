// Data files of a station's measurements for the rating-curve tests: blocks made from the
// example's first sheet, each at its own stage with its revolutions scaled so that the discharge
// rises with the stage as on a power curve, with a little scatter.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/common/hjelp.h"

namespace stasjonsdata {

struct Blokkvalg {
    std::string linje1 = "  12   345   6 1001  1";  // the key's five parts
    std::string dato = "150695";
    double vannstand = 10.0;
    double faktor = 1.0;  // on every revolution count
    std::string isforhold = "1";
};

inline std::string komma(double v, int bredde) {
    char b[32];
    std::snprintf(b, sizeof b, "%*.2f", bredde, v);
    std::string s = b;
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

inline std::vector<std::string> blokk(const Blokkvalg& v) {
    using testhjelp::kantlinje;
    using testhjelp::maalelinje;
    std::vector<std::string> l = testhjelp::hode(v.linje1);
    l[3] = v.dato;
    l[6] = komma(v.vannstand, 8);
    l[8] = v.isforhold;
    auto omdr = [&](int n) { return std::to_string(std::lround(n * v.faktor)); };
    for (const std::string& s :
         {kantlinje(1, "0", "0"), maalelinje(2, "1,5", "0,8", "0,6", "60", omdr(112)),
          maalelinje(2, "1,5", "0,8", "0,2", "60", omdr(134)),
          maalelinje(3, "3,2", "1,1", "0,9", "50", omdr(120)),
          maalelinje(3, "3,2", "1,1", "0,5", "50", omdr(141)),
          maalelinje(3, "3,2", "1,1", "0,1", "60", omdr(180)), kantlinje(4, "4,8", "0")})
        l.push_back(s);
    return l;
}

// Ten open-water measurements of station 12.345.6 from January to October 1995 at stages
// 10.00 to 11.80 m, the fourth (150495) under ice, and one block of another station.
inline std::vector<Blokkvalg> mange() {
    std::vector<Blokkvalg> b;
    for (int i = 0; i < 10; ++i) {
        Blokkvalg v;
        const int mnd = i + 1;
        v.dato = std::string("15") + (mnd < 10 ? "0" : "") + std::to_string(mnd) + "95";
        v.vannstand = 10.0 + 0.2 * i;
        v.faktor = std::pow((v.vannstand - 9.6) / 0.6, 1.6) * (1 + 0.03 * std::sin(i * 1.7));
        if (i == 3) v.isforhold = "2";
        b.push_back(v);
    }
    Blokkvalg annen;
    annen.linje1 = "   2  1187  12 1001  1";
    annen.dato = "010795";
    b.push_back(annen);
    return b;
}

inline std::string skriv(const testhjelp::Mappe& m, const std::string& navn,
                         const std::vector<Blokkvalg>& blokker) {
    std::vector<std::string> alle;
    for (const Blokkvalg& v : blokker) {
        const auto l = blokk(v);
        alle.insert(alle.end(), l.begin(), l.end());
    }
    const std::string fil = m.sti(navn);
    testhjelp::skrivFil(fil, testhjelp::crlf(alle));
    return fil;
}

// The key typed into the selection form for a block.
inline std::vector<std::string> nokkel(const Blokkvalg& v) {
    std::vector<std::string> n;
    std::string del;
    for (char c : v.linje1 + " ") {
        if (c == ' ') {
            if (!del.empty()) n.push_back(del);
            del.clear();
        } else {
            del += c;
        }
    }
    n.push_back(v.dato);
    n.push_back("0930");
    return n;
}

}  // namespace stasjonsdata
