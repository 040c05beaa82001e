#include "common/feltsjekk.h"

#include <cstddef>
#include <iterator>

#include "common/tall.h"

namespace common {
namespace {

bool erSiffer(char c) {
    return c >= '0' && c <= '9';
}
bool erSkilletegn(char c) {
    return c == ',' || c == '.';
}

int ugyldig(plat::Services& sv) {
    sv.beep();
    return 0;
}

bool bareSiffer(const std::string& t, std::size_t lengde) {
    if (t.size() != lengde) return false;
    for (char c : t)
        if (!erSiffer(c)) return false;
    return true;
}

}  // namespace

std::optional<std::string> normalisert(std::string_view tekst, double max, double min, int lengde,
                                       int komma) {
    std::string t(tekst);
    std::size_t forst = t.find_first_not_of(' ');
    if (forst == std::string::npos) return std::nullopt;
    std::size_t sist = t.find_last_not_of(' ');
    t = t.substr(forst, sist - forst + 1);

    while (t.size() > 1 && t[0] == '0' && !erSkilletegn(t[1])) t.erase(0, 1);

    int skilletegn = 0;
    for (char c : t) {
        if (erSiffer(c)) continue;
        if (komma == 1 && erSkilletegn(c) && ++skilletegn == 1) continue;
        return std::nullopt;
    }
    if (erSkilletegn(t.back())) return std::nullopt;
    if (erSkilletegn(t.front())) {
        if (t.size() >= static_cast<std::size_t>(lengde)) return std::nullopt;
        t.insert(0, 1, '0');
    }
    if (lengde < 0 || t.size() > static_cast<std::size_t>(lengde)) return std::nullopt;

    std::string tall = t;
    kommatilpunktum(tall);
    double verdi = desimalverdi(tall);
    if (!(verdi >= min && verdi <= max)) return std::nullopt;

    return std::string(static_cast<std::size_t>(lengde) - t.size(), ' ') + t;
}

bool tallGodtatt(std::string_view tekst, double max, double min, int lengde, int komma) {
    // normalisert's steps on the text in place, without the strings it builds.
    const std::size_t forst = tekst.find_first_not_of(' ');
    if (forst == std::string_view::npos) return false;
    std::string_view t = tekst.substr(forst, tekst.find_last_not_of(' ') - forst + 1);
    while (t.size() > 1 && t[0] == '0' && !erSkilletegn(t[1])) t.remove_prefix(1);
    int skilletegn = 0;
    std::size_t heltall = t.size();  // digits before the separator
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (erSiffer(t[i])) continue;
        if (komma == 1 && erSkilletegn(t[i]) && ++skilletegn == 1) {
            heltall = i;
            continue;
        }
        return false;
    }
    if (erSkilletegn(t.back())) return false;
    std::size_t storrelse = t.size();
    if (erSkilletegn(t.front())) {
        if (t.size() >= static_cast<std::size_t>(lengde)) return false;
        ++storrelse;  // the 0 put before it changes no value
    }
    if (lengde < 0 || storrelse > static_cast<std::size_t>(lengde)) return false;
    // Unsigned with k whole digits, the value lies in [0, 10^k], rounding included: within the
    // limits without being read when they hold that range (as every field of a block does).
    static constexpr double TIERPOTENS[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    if (min <= 0 && heltall < std::size(TIERPOTENS) && TIERPOTENS[heltall] <= max) return true;
    char tall[32];
    if (t.size() > sizeof tall) return normalisert(tekst, max, min, lengde, komma).has_value();
    for (std::size_t i = 0; i < t.size(); ++i) tall[i] = t[i] == ',' ? '.' : t[i];
    const double verdi = desimalverdi(std::string_view(tall, t.size()));
    return verdi >= min && verdi <= max;
}

int sjekkdata(plat::Services& sv, std::string& tekst, double max, double min, int lengde,
              int komma) {
    // Empty: the caller's message, without a beep.
    if (tekst.find_first_not_of(' ') == std::string::npos) return 0;
    std::optional<std::string> n = normalisert(tekst, max, min, lengde, komma);
    if (!n) return ugyldig(sv);
    tekst = std::move(*n);
    return 1;
}

namespace {
bool datoform(const std::string& tekst) {
    if (!bareSiffer(tekst, 6)) return false;
    int dag = heltallsverdi(tekst.substr(0, 2));
    int maaned = heltallsverdi(tekst.substr(2, 2));
    // No calendar check: every month allows days up to 32, as stored sheets may rely on it.
    return maaned >= 1 && maaned <= 12 && dag >= 1 && dag <= 32;
}
}  // namespace

int sjekkdato(plat::Services& sv, const std::string& tekst) {
    return datoform(tekst) ? 1 : ugyldig(sv);
}

bool utenforKalenderen(const std::string& dato) {
    return datoform(dato) && !iKalenderen(dato);
}

bool iKalenderen(const std::string& dato) {
    if (dato.size() != 6) return false;
    const int dag = heltallsverdi(dato.substr(0, 2));
    const int maaned = heltallsverdi(dato.substr(2, 2));
    const int aar = heltallsverdi(dato.substr(4, 2));
    static constexpr int DAGER[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (maaned < 1 || maaned > 12 || dag < 1) return false;
    const int i_maaneden = DAGER[maaned - 1] + (maaned == 2 && aar % 4 == 0 ? 1 : 0);
    return dag <= i_maaneden;
}

int sjekktid(plat::Services& sv, const std::string& tekst) {
    if (!bareSiffer(tekst, 4)) return ugyldig(sv);
    int timer = heltallsverdi(tekst.substr(0, 2));
    int minutter = heltallsverdi(tekst.substr(2, 2));
    if (timer > 23 || minutter > 59) return ugyldig(sv);
    return 1;
}

}  // namespace common
