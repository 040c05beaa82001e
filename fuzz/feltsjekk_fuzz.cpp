// The field checks and the number conversions on any text, with every set of limits the forms
// use: a valid answer leaves a field of exactly its width that passes again unchanged and whose
// value lies within the limits; an invalid one leaves the text alone; nothing but a beep is said.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/felter.h"
#include "common/feltsjekk.h"
#include "common/tall.h"
#include "common/vertikalsjekk.h"
#include "fuzz/stille.h"

namespace {

struct Grenser {
    double max, min;
    int lengde, komma;
};

// The kinds of call the forms make.
constexpr Grenser GRENSER[] = {
    {9999, 0, 4, 0}, {99999, 0, 5, 0},     {999, 0, 3, 0}, {99, 0, 2, 0}, {700, 4, 3, 0},
    {999, 4, 3, 0},  {1, 0, 6, 1},         {0.1, 0, 6, 1}, {10, 0, 6, 1}, {2500, 0, 8, 1},
    {1000, 0, 5, 1}, {1000, 0.0001, 5, 1}, {100, 0, 5, 1}, {99, 0, 5, 1}, {999, 0, 3, 1},
    {9999, 0, 4, 1}, {999, 0, 4, 1},
};

bool erTall(char c) {
    return (c >= '0' && c <= '9') || c == ',' || c == '.';
}

void sjekkTall(const std::string& t) {
    const double d = common::desimalverdi(t);
    SJEKK(!std::isnan(d));
    // The one pass over the digits gives what the plain reading gives, sign of a zero included.
    const double e = common::enkelDesimalverdi(t);
    SJEKK(d == e && std::signbit(d) == std::signbit(e));
    (void)common::heltallsverdi(t);
    std::string kopi = t;
    common::kommatilpunktum(kopi);
    SJEKK(kopi.size() == t.size() && kopi.find(',') == std::string::npos);
    for (std::size_t i = 0; i < t.size(); ++i)
        SJEKK(t[i] == ',' ? kopi[i] == '.' : kopi[i] == t[i]);
}

void sjekkFelt(const std::string& inn, const Grenser& g) {
    fuzzhjelp::Stille sv;
    std::string t = inn;
    const int svar = common::sjekkdata(sv, t, g.max, g.min, g.lengde, g.komma);
    SJEKK(sv.meldinger.empty() && sv.pip <= 1);
    if (svar == 0) {
        SJEKK(t == inn);
        // Only an empty field goes without a beep.
        SJEKK((sv.pip == 0) == (inn.find_first_not_of(' ') == std::string::npos));
        return;
    }
    SJEKK(svar == 1 && sv.pip == 0);
    SJEKK(t.size() == static_cast<std::size_t>(g.lengde));
    const std::size_t forst = t.find_first_not_of(' ');
    SJEKK(forst != std::string::npos);
    int skille = 0;
    for (std::size_t i = forst; i < t.size(); ++i) {
        SJEKK(erTall(t[i]));
        skille += t[i] == ',' || t[i] == '.';
    }
    SJEKK(skille <= g.komma);
    // No leading zero, except one before the separator, and the number zero itself.
    SJEKK(t[forst] != '0' || forst + 1 == t.size() || t[forst + 1] == ',' || t[forst + 1] == '.');
    SJEKK(t[forst] != ',' && t[forst] != '.' && t.back() != ',' && t.back() != '.');
    std::string tall = t;
    common::kommatilpunktum(tall);
    const double v = common::desimalverdi(tall);
    SJEKK(v >= g.min && v <= g.max);

    // The normalised text is a fixed point.
    std::string igjen = t;
    SJEKK(common::sjekkdata(sv, igjen, g.max, g.min, g.lengde, g.komma) == 1 && igjen == t);
}

// The reader's one walk over a figure gives the value and the answer of the plain two steps,
// bit for bit.
void sjekkTallEtterRegel(const std::string& t, const Grenser& g) {
    const common::Regel r{common::Kontroll::Tall, g.max, g.min, g.lengde, g.komma};
    double rask = -1, enkel = -2;
    const bool a = common::tallEtterRegel(t, r, rask);
    const bool b = common::enkeltTallEtterRegel(t, r, enkel);
    SJEKK(a == b && std::memcmp(&rask, &enkel, sizeof rask) == 0);
}

// The same for a measuring line's fields, the text taken as the start of a line.
void sjekkMaaletall(const std::string& t) {
    const std::string_view felter = std::string_view(t).substr(0, common::MAALEFELT);
    const common::Maaletall a = common::maaletall(felter);
    const common::Maaletall b = common::enkleMaaletall(felter);
    const double va[] = {a.avst, a.bunn, a.dybde, a.tid, a.omdr};
    const double vb[] = {b.avst, b.bunn, b.dybde, b.tid, b.omdr};
    SJEKK(std::memcmp(va, vb, sizeof va) == 0 && a.linje == b.linje && a.punkt == b.punkt);
}

bool sifre(const std::string& t, std::size_t n) {
    if (t.size() != n) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
    const std::string inn(reinterpret_cast<const char*>(bytes), n);
    sjekkTall(inn);
    sjekkMaaletall(inn);
    for (const Grenser& g : GRENSER) {
        sjekkFelt(inn, g);
        sjekkTallEtterRegel(inn, g);
    }
    // The forms read at most 9 characters of a field.
    if (inn.size() > 9)
        for (const Grenser& g : GRENSER) sjekkFelt(inn.substr(0, 9), g);

    fuzzhjelp::Stille sv;
    const int dato = common::sjekkdato(sv, inn);
    SJEKK(dato == 0 || dato == 1);
    SJEKK(sv.pip == 1 - dato && sv.meldinger.empty());
    if (dato == 1) {
        SJEKK(sifre(inn, 6));
        const int dag = (inn[0] - '0') * 10 + (inn[1] - '0');
        const int maaned = (inn[2] - '0') * 10 + (inn[3] - '0');
        SJEKK(dag >= 1 && dag <= 32 && maaned >= 1 && maaned <= 12);
    }
    fuzzhjelp::Stille sv2;
    const int tid = common::sjekktid(sv2, inn);
    SJEKK(tid == 0 || tid == 1);
    SJEKK(sv2.pip == 1 - tid && sv2.meldinger.empty());
    if (tid == 1) {
        SJEKK(sifre(inn, 4));
        SJEKK((inn[0] - '0') * 10 + (inn[1] - '0') <= 23 &&
              (inn[2] - '0') * 10 + (inn[3] - '0') <= 59);
    }
    return 0;
}
