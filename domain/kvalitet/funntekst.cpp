// The findings' texts and the rules' explanations, with figures that never depend on the locale.
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "domain/kvalitet/desimaltekst.h"
#include "domain/kvalitet/kvalitet.h"

namespace rokvan {

namespace {

// Half a unit of the last decimal shown, 0.5 · 10^-d: for the decimals the texts use, worked out
// once by the very same expression, as every finding of an archive asks for them.
double halvEnhet(int desimaler) {
    constexpr int MAKS = 8;
    static const auto tabell = [] {
        std::array<double, MAKS + 1> h{};
        for (int d = 0; d <= MAKS; ++d) h[static_cast<std::size_t>(d)] = 0.5 * std::pow(10.0, -d);
        return h;
    }();
    if (desimaler >= 0 && desimaler <= MAKS) return tabell[static_cast<std::size_t>(desimaler)];
    return 0.5 * std::pow(10.0, -desimaler);
}

// v with a fixed number of decimals and a point, appended to ut.
void fast(std::string& ut, double v, int desimaler) {
    if (!std::isfinite(v)) {
        ut += '-';
        return;
    }
    if (std::fabs(v) < halvEnhet(desimaler)) v = 0;  // no "-0.00"
    char buf[400];
    const auto r = fastTall(buf, buf + sizeof buf, v, desimaler);
    ut.append(buf, r.ptr);
}

std::string fast(double v, int desimaler) {
    std::string s;
    fast(s, v, desimaler);
    return s;
}

// A threshold as a person writes it: no trailing zeros ("10", "0.2", "2").
void kort(std::string& ut, double v) {
    const std::size_t start = ut.size();
    fast(ut, v, 4);
    if (ut.find('.', start) != std::string::npos) {
        while (ut.back() == '0') ut.pop_back();
        if (ut.back() == '.') ut.pop_back();
    }
}

std::string kort(double v) {
    std::string s;
    kort(s, v);
    return s;
}

// A figure past its threshold, with as many decimals as it takes to show that it is past it:
// 10.04 % over a threshold of 10 % is not shown as "10.0".
void forbi(std::string& ut, double v, double grense, int desimaler) {
    const std::size_t start = ut.size();
    for (int d = desimaler; d <= desimaler + 3; ++d) {
        ut.resize(start);
        fast(ut, v, d);
        double tilbake = 0;
        std::from_chars(ut.data() + start, ut.data() + ut.size(), tilbake);
        if (tilbake != grense) break;
    }
}

std::string prosent(double andel) {
    return kort(andel * 100) + " %";
}

// The thresholds as the texts show them: the same in every finding, so made once.
struct Grensetekster {
    std::string andel = prosent(ANDEL_GRENSE);
    std::string min_vertikaler = std::to_string(MIN_VERTIKALER);
    std::string dybdesprang_andel = prosent(DYBDESPRANG_ANDEL);
    std::string dybdesprang_meter = fast(DYBDESPRANG_METER, 2);
    std::string avstandssprang = kort(AVSTANDSSPRANG_FAKTOR);
    std::string maaletid = kort(MIN_MAALETID);
    std::string metodeavvik = prosent(METODEAVVIK_GRENSE);
    std::string punkthastighet = kort(MAKS_PUNKTHASTIGHET);
};

const Grensetekster& grenser() {
    static const Grensetekster g;
    return g;
}

// The pieces of a text, each appended to it as it comes: words, figures, and the figures' forms.
struct Fast {
    double v;
    int desimaler;
};
struct Kort {
    double v;
};
struct Forbi {
    double v, grense;
    int desimaler;
};
// The opening of most texts.
struct Vertikal {
    int k;
    double x;
};

void del(std::string& ut, std::string_view s) {
    ut.append(s);
}
void del(std::string& ut, int k) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, k);
    ut.append(buf, r.ptr);
}
void del(std::string& ut, Fast f) {
    fast(ut, f.v, f.desimaler);
}
void del(std::string& ut, Kort k) {
    kort(ut, k.v);
}
void del(std::string& ut, Forbi f) {
    forbi(ut, f.v, f.grense, f.desimaler);
}
void del(std::string& ut, Vertikal v) {
    ut += "vertikal ";
    del(ut, v.k);
    ut += " ved ";
    fast(ut, v.x, 2);
    ut += " m";
}

template <typename... Deler>
void tekst(std::string& ut, const Deler&... deler) {
    (del(ut, deler), ...);
}

}  // namespace

void funntekst(std::string& ut, const Funn& f) {
    const Grensetekster& g = grenser();
    switch (f.regel) {
        case Regel::andel:
            return tekst(ut, Vertikal{f.vertikal, f.b}, " fører ",
                         Forbi{f.a * 100, ANDEL_GRENSE * 100, 1}, " % av vannføringen (over ",
                         g.andel, ")");
        case Regel::antall_vertikaler:
            return tekst(ut, Fast{f.a, 0}, " målte vertikaler (færre enn ", g.min_vertikaler, ")");
        case Regel::dybdesprang:
            return tekst(ut, Vertikal{f.vertikal, f.c}, ": dybden ", Fast{f.a, 2},
                         " m avviker fra ", Fast{f.b, 2}, " m mellom naboene (mer enn ",
                         g.dybdesprang_andel, " og ", g.dybdesprang_meter, " m)");
        case Regel::avstandssprang:
            return tekst(ut, Vertikal{f.vertikal, f.c}, ": avstandene til naboene er ",
                         Fast{f.a, 2}, " m og ", Fast{f.b, 2}, " m (den ene mer enn ",
                         g.avstandssprang, " ganger den andre)");
        case Regel::maaletid:
            return tekst(ut, Vertikal{f.vertikal, f.b}, ": et punkt er målt i bare ", Kort{f.a},
                         " s (under ", g.maaletid, " s)");
        case Regel::metodeavvik:
            tekst(ut, "midtseksjon gir ", Fast{f.a, 3}, " m3/s");
            if (f.b > 0)
                tekst(ut, ", ",
                      Forbi{std::fabs(f.a - f.b) / f.b * 100, METODEAVVIK_GRENSE * 100, 1},
                      " % fra beregnet vannføring ", Fast{f.b, 3}, " m3/s");
            else
                tekst(ut, ", beregnet vannføring er ", Fast{f.b, 3}, " m3/s");
            return tekst(ut, " (mer enn ", g.metodeavvik, ")");
        case Regel::punkthastighet:
            return tekst(ut, Vertikal{f.vertikal, f.b}, ": en punkthastighet er ", Fast{f.a, 2},
                         " m/s (over ", g.punkthastighet,
                         " m/s; uten måletid leses omdreiningene som hastighet)");
    }
    ut += regelnavn(f.regel);
}

std::string funntekst(const Funn& f) {
    std::string t;
    funntekst(t, f);
    return t;
}

std::vector<std::string> regelforklaringer() {
    return {
        "andel (advarsel): en vertikal fører mer enn " + prosent(ANDEL_GRENSE) +
            " av vannføringen etter midtseksjonsmetoden",
        "antall_vertikaler (merknad): færre enn " + std::to_string(MIN_VERTIKALER) +
            " målte vertikaler (dybde over 0)",
        "dybdesprang (merknad): en vertikals dybde avviker fra dybden interpolert mellom to målte\n"
        "    naboer med mer enn " +
            prosent(DYBDESPRANG_ANDEL) + " av den og mer enn " + fast(DYBDESPRANG_METER, 2) + " m",
        "avstandssprang (merknad): av en vertikals to avstander til naboene er den ene\n"
        "    mer enn " +
            kort(AVSTANDSSPRANG_FAKTOR) +
            " ganger den andre (avstandene til kantene sammenlignes ikke)",
        "maaletid (merknad): et punkt i vertikalen er målt i kortere tid enn " +
            kort(MIN_MAALETID) + " s",
        "metodeavvik (merknad): midtseksjonsmetoden avviker mer enn " +
            prosent(METODEAVVIK_GRENSE) + " fra beregnet vannføring",
        "punkthastighet (advarsel): en punkthastighet i vertikalen er over " +
            kort(MAKS_PUNKTHASTIGHET) +
            " m/s, utenfor enhver rokvans måleområde:\n"
            "    oftest en glemt måletid, så omdreiningene er lest som hastighet",
    };
}

}  // namespace rokvan
