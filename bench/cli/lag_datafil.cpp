// Writes a large data file of valid, computable blocks, as the registration program would have
// written them: every field as the field checks leave it, verticals numbered from 1 without gaps,
// measuring points in decreasing depth above the bottom, the line count as the header form sets it.
//
//   lag_datafil ANTALL_BLOKKER UTFIL [STARTVERDI [VERTIKALER PUNKTER]]
//
// Without VERTIKALER and PUNKTER every block has 2 to 18 verticals between its edges, of 1 to 5
// points each; with them, every block has that many verticals of that many points (the archive
// of a station measured the same way year after year). The same arguments give the same file
// byte for byte. Keys are unique: the block number
// runs through the second and the fifth part of the series number.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "common/datafil.h"

namespace {

using common::hodedata;
using common::settfelt;
using common::vert;

// A decimal with the given decimals, trailing zeros dropped (as typed), "," or "." as chosen.
std::string desimal(double v, int desimaler, char skilletegn) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, desimaler);
    std::string s(buf, r.ptr);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    for (char& c : s)
        if (c == '.') c = skilletegn;
    return s;
}

std::string heltall(long v) {
    return std::to_string(v);
}

std::string tosiffer(int v) {
    char b[3] = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10), 0};
    return b;
}

struct Generator {
    std::mt19937_64 rng;
    int vertikaler = 0, punkter = 0;  // between the edges; 0: drawn for each block
    explicit Generator(unsigned long long startverdi) : rng(startverdi) {}

    double lik(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    int heltall_mellom(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }

    // One block: its header and its measuring lines from index 1.
    std::string blokk(long nr) {
        const char sk = heltall_mellom(0, 3) == 0 ? '.' : ',';
        hodedata h{};
        settfelt(h.vassdragsomraade, heltall(1 + nr % 9999));
        settfelt(h.hovednummer, heltall(nr % 99999));
        settfelt(h.punktnummer, heltall(heltall_mellom(0, 999)));
        settfelt(h.parameter, "1001");
        settfelt(h.versjon, heltall(nr / 99999 % 100));
        const int dag = heltall_mellom(1, 28), mnd = heltall_mellom(1, 12),
                  aar = heltall_mellom(0, 99);
        settfelt(h.dato, tosiffer(dag) + tosiffer(mnd) + tosiffer(aar));
        // A common meter: the lower range below 0,52 m/s.
        settfelt(h.rokvan1, desimal(0.52, 2, sk));
        settfelt(h.rokvan2, desimal(lik(0.24, 0.27), 4, sk));
        settfelt(h.rokvan3, desimal(lik(0.005, 0.02), 3, sk));
        settfelt(h.rokvan4, desimal(0.52, 2, sk));
        settfelt(h.rokvan5, desimal(lik(0.25, 0.28), 4, sk));
        settfelt(h.rokvan6, desimal(lik(0.005, 0.02), 3, sk));
        settfelt(h.vst_rep, desimal(lik(1, 2400), 2, sk));
        const int start = heltall_mellom(0, 21 * 60), slutt = start + heltall_mellom(10, 120);
        settfelt(h.start_kl, tosiffer(start / 60) + tosiffer(start % 60));
        settfelt(h.slutt_kl, tosiffer(slutt / 60) + tosiffer(slutt % 60));
        settfelt(h.isforhold, heltall(heltall_mellom(0, 9) == 0 ? 2 : 1));

        // Edges and 2 to 18 verticals between them, 1 to 5 points each.
        const int ant_vert = vertikaler > 0 ? vertikaler + 2 : heltall_mellom(4, 20);
        std::vector<vert> linjer(1);  // index 0 unused
        double avst = std::round(lik(0, 5) * 10) / 10;
        for (int v = 1; v <= ant_vert; ++v) {
            const bool kant = v == 1 || v == ant_vert;
            const double bunn = kant ? 0 : std::round(lik(0.3, 3.0) * 100) / 100;
            const int punkter = kant ? 1 : this->punkter > 0 ? this->punkter : heltall_mellom(1, 5);
            for (int p = 1; p <= punkter; ++p) {
                vert l{};
                settfelt(l.vertikal, heltall(v));
                settfelt(l.avst_0_m, desimal(avst, 1, sk));
                settfelt(l.dybde_bunn, desimal(bunn, 2, sk));
                if (!kant) {
                    // Evenly between the bottom and the surface, deepest first.
                    const double dybde =
                        std::round(bunn * (punkter + 1 - p) / (punkter + 1) * 100) / 100;
                    settfelt(l.dybde_maalepunkt, desimal(dybde, 2, sk));
                    settfelt(l.tid, heltall(heltall_mellom(30, 60)));
                    settfelt(l.antall_omdr, heltall(heltall_mellom(20, 400)));
                }
                linjer.push_back(l);
            }
            avst += std::round(lik(0.5, 3.0) * 10) / 10;
            if (avst > 999) avst = 999;
        }
        const int antall_dyp = static_cast<int>(linjer.size()) - 1;
        settfelt(h.ant_linjer, heltall(antall_dyp + ant_vert - 2));
        linjer.emplace_back();  // room past the last line, as the sheet has
        return common::blokktekst(h, linjer, antall_dyp);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 6 || argc == 5) {
        std::fprintf(stderr, "bruk: %s ANTALL_BLOKKER UTFIL [STARTVERDI [VERTIKALER PUNKTER]]\n",
                     argv[0]);
        return 2;
    }
    char* slutt = nullptr;
    const long antall = std::strtol(argv[1], &slutt, 10);
    if (*slutt != '\0' || antall < 0 || antall > 9'999'999) {
        std::fprintf(stderr, "ugyldig antall blokker: %s\n", argv[1]);
        return 2;
    }
    const unsigned long long startverdi = argc >= 4 ? std::strtoull(argv[3], nullptr, 10) : 1;
    int vertikaler = 0, punkter = 0;
    if (argc == 6) {
        vertikaler = static_cast<int>(std::strtol(argv[4], &slutt, 10));
        const bool vOk = *slutt == '\0';
        punkter = static_cast<int>(std::strtol(argv[5], &slutt, 10));
        // 48 between the edges and 14 points: the most a block may have.
        if (!vOk || *slutt != '\0' || vertikaler < 1 || vertikaler > 48 || punkter < 1 ||
            punkter > 14) {
            std::fprintf(stderr, "ugyldig form: %s vertikaler, %s punkter\n", argv[4], argv[5]);
            return 2;
        }
    }
    std::FILE* ut = std::fopen(argv[2], "wb");
    if (!ut) {
        std::perror(argv[2]);
        return 2;
    }
    Generator g(startverdi);
    g.vertikaler = vertikaler;
    g.punkter = punkter;
    for (long nr = 1; nr <= antall; ++nr) {
        const std::string b = g.blokk(nr);
        if (std::fwrite(b.data(), 1, b.size(), ut) != b.size()) {
            std::perror(argv[2]);
            std::fclose(ut);
            return 2;
        }
    }
    if (std::fclose(ut) != 0) {
        std::perror(argv[2]);
        return 2;
    }
    return 0;
}
