// The findings' texts and the rules' explanations, with figures that never depend on the locale.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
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

// The room a figure may take: the largest double has 309 digits before the point.
constexpr std::size_t TALLPLASS = 400;

// v with a fixed number of decimals and a point, written at p (TALLPLASS free); the end.
char* fast(char* p, double v, int desimaler) {
    if (!std::isfinite(v)) {
        *p = '-';
        return p + 1;
    }
    if (std::fabs(v) < halvEnhet(desimaler)) v = 0;  // no "-0.00"
    return fastTall(p, p + TALLPLASS, v, desimaler).ptr;
}

// A threshold as a person writes it: no trailing zeros ("10", "0.2", "2").
char* kort(char* p, double v) {
    char* slutt = fast(p, v, 4);
    if (std::find(p, slutt, '.') != slutt) {
        while (slutt[-1] == '0') --slutt;
        if (slutt[-1] == '.') --slutt;
    }
    return slutt;
}

// A figure past its threshold, with as many decimals as it takes to show that it is past it:
// 10.04 % over a threshold of 10 % is not shown as "10.0".
char* forbi(char* p, double v, double grense, int desimaler) {
    char* slutt = p;
    for (int d = desimaler; d <= desimaler + 3; ++d) {
        slutt = fast(p, v, d);
        double tilbake = 0;
        std::from_chars(p, slutt, tilbake);
        if (tilbake != grense) break;
    }
    return slutt;
}

std::string fast(double v, int desimaler) {
    char buf[TALLPLASS];
    return std::string(buf, fast(buf, v, desimaler));
}

std::string kort(double v) {
    char buf[TALLPLASS];
    return std::string(buf, kort(buf, v));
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

// A text put together from its pieces on the stack and then appended to ut in one piece: a
// finding has some ten pieces, and an append to a string for each cost more than its figures.
class Tekst {
  public:
    explicit Tekst(std::string& ut) : ut_(ut) {}
    Tekst(const Tekst&) = delete;
    Tekst& operator=(const Tekst&) = delete;

    // The words of a text, whose length the compiler knows.
    template <std::size_t N>
    void legg(const char (&s)[N]) {
        if (N - 1 > sizeof buf_ - n_) ferdig();
        std::memcpy(buf_ + n_, s, N - 1);
        n_ += N - 1;
    }
    void legg(std::string_view s) {
        if (s.size() > sizeof buf_ - n_) {
            ferdig();
            if (s.size() > sizeof buf_) {
                ut_.append(s);
                return;
            }
        }
        std::memcpy(buf_ + n_, s.data(), s.size());
        n_ += s.size();
    }
    // A figure written by skriv(p) at p, with TALLPLASS free there; skriv gives its end.
    template <typename Skriv>
    void tall(Skriv skriv) {
        if (TALLPLASS > sizeof buf_ - n_) ferdig();
        n_ = static_cast<std::size_t>(skriv(buf_ + n_) - buf_);
    }
    void ferdig() {
        ut_.append(buf_, n_);
        n_ = 0;
    }

  private:
    std::string& ut_;
    char buf_[2 * TALLPLASS];
    std::size_t n_ = 0;
};

// The pieces of a text and the figures' forms.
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

template <std::size_t N>
void del(Tekst& t, const char (&s)[N]) {
    t.legg(s);
}
void del(Tekst& t, const std::string& s) {
    t.legg(s);
}
void del(Tekst& t, int k) {
    t.tall([k](char* p) { return std::to_chars(p, p + TALLPLASS, k).ptr; });
}
void del(Tekst& t, Fast f) {
    t.tall([f](char* p) { return fast(p, f.v, f.desimaler); });
}
void del(Tekst& t, Kort k) {
    t.tall([k](char* p) { return kort(p, k.v); });
}
void del(Tekst& t, Forbi f) {
    t.tall([f](char* p) { return forbi(p, f.v, f.grense, f.desimaler); });
}
void del(Tekst& t, Vertikal v) {
    t.legg("vertikal ");
    del(t, v.k);
    t.legg(" ved ");
    del(t, Fast{v.x, 2});
    t.legg(" m");
}

template <typename... Deler>
void tekst(std::string& ut, const Deler&... deler) {
    Tekst t(ut);
    (del(t, deler), ...);
    t.ferdig();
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
