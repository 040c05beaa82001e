#include "tools/rokvan-cli/sjekk.h"

#include <charconv>
#include <span>
#include <string>

#include "common/blokkvis.h"
#include "common/datafil.h"
#include "common/felter.h"
#include "common/feltsjekk.h"
#include "common/finnblokk.h"
#include "common/tall.h"
#include "tools/rokvan-cli/kommandoer.h"

namespace cli {

// With the check rather than with meld, which uses it too: the check is linked without the
// commands.
std::string synlig(std::string_view tekst) {
    std::string ut;
    ut.reserve(tekst.size());
    for (const char c : tekst) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b != 0x7F) {
            ut += c;  // also every byte of a UTF-8 letter
            continue;
        }
        switch (b) {
            case '\t':
                ut += "\\t";
                break;
            case '\n':
                ut += "\\n";
                break;
            case '\r':
                ut += "\\r";
                break;
            default: {
                static constexpr char HEX[] = "0123456789abcdef";
                ut += "\\x";
                ut += HEX[b >> 4];
                ut += HEX[b & 15];
            }
        }
    }
    return ut;
}

namespace {

using common::Datafelt;
using common::Regel;
namespace felt = common::felt;
namespace regel = common::regel;

using common::KANTBUNN;

struct Linjedel {
    std::string_view bytes;  // without the line end
    bool lf = false;         // ended by LF
    bool cr = false;         // with a CR before it
};

std::vector<Linjedel> delLinjer(std::string_view t) {
    std::vector<Linjedel> ut;
    std::size_t pos = 0;
    while (pos < t.size()) {
        Linjedel l;
        std::size_t lf = t.find('\n', pos);
        std::size_t slutt = lf == std::string_view::npos ? t.size() : lf;
        l.lf = lf != std::string_view::npos;
        l.bytes = t.substr(pos, slutt - pos);
        if (!l.bytes.empty() && l.bytes.back() == '\r') {
            l.cr = true;
            l.bytes.remove_suffix(1);
        }
        ut.push_back(l);
        pos = l.lf ? lf + 1 : t.size();
    }
    return ut;
}

std::string grense(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// A field text as it stands, its control bytes shown: a damaged file must not reach the terminal.
std::string sitat(std::string_view s) {
    return "«" + synlig(s) + "»";
}

double verdi(std::string_view t) {
    std::string s(t);
    common::kommatilpunktum(s);
    return common::desimalverdi(s);
}

class Kontroll {
  public:
    Kontroll(plat::Services& sv, std::vector<Melding>& ut) : sv_(sv), ut_(ut) {}

    void meld(std::size_t linje, std::string tekst) { ut_.push_back({linje, std::move(tekst)}); }

    // Whether the field text is as its check leaves it, within its limits; tells when not. A
    // field without a rule is the ice condition.
    bool felt(std::size_t linje, std::string_view tekst, const Datafelt& f) {
        return f.regel ? felt(linje, tekst, f, *f.regel) : is(linje, tekst, f);
    }
    bool felt(std::size_t linje, std::string_view tekst, const Datafelt& f, const Regel& r) {
        const std::string t(tekst);
        switch (r.kontroll) {
            case common::Kontroll::Dato:
                if (common::sjekkdato(sv_, t) != 1) {
                    meld(linje, std::string(f.navn) + " " + sitat(t) + ": ikke en dato ddmmåå");
                    return false;
                }
                // Such a date is taken by the forms and can be fetched by its key, but it is
                // most likely a slip.
                if (!common::iKalenderen(t))
                    ut_.push_back(
                        {linje,
                         std::string(f.navn) + " " + sitat(t) + ": ingen slik dag i kalenderen",
                         true});
                return true;
            case common::Kontroll::Tid:
                if (common::sjekktid(sv_, t) == 1) return true;
                meld(linje, std::string(f.navn) + " " + sitat(t) + ": ikke et klokkeslett ttmm");
                return false;
            case common::Kontroll::Tall:
                break;
        }
        std::string normal = t;
        if (common::sjekkdata(sv_, normal, r.max, r.min, r.lengde, r.komma) != 1) {
            meld(linje, std::string(f.navn) + " " + sitat(t) + ": ikke " +
                            (r.komma ? "et tall" : "et heltall") + " fra " + grense(r.min) +
                            " til " + grense(r.max) + " på høyst " + std::to_string(r.lengde) +
                            " tegn");
            return false;
        }
        if (normal != t) {
            meld(linje, std::string(f.navn) + " " + sitat(t) + ": skal stå som " + sitat(normal) +
                            " (høyrestilt, uten innledende nuller)");
            return false;
        }
        return true;
    }
    bool is(std::size_t linje, std::string_view tekst, const Datafelt& f) {
        if (tekst == "1" || tekst == "2" || tekst == "3") return true;
        meld(linje, std::string(f.navn) + " " + sitat(tekst) + ": skal være 1, 2 eller 3");
        return false;
    }

    // Allowed characters, the length, and blanks between the fields.
    void form(std::size_t linje, const Linjedel& l, int lengde, std::span<const Datafelt> felter,
              const char* hva) {
        for (std::size_t i = 0; i < l.bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(l.bytes[i]);
            if ((c >= '0' && c <= '9') || c == ' ' || c == ',' || c == '.') continue;
            std::string vist;
            if (c > 0x20 && c < 0x7F) {
                vist = sitat(std::string(1, static_cast<char>(c)));
            } else {
                static const char* hex = "0123456789ABCDEF";
                vist = std::string("(byte 0x") + hex[c >> 4] + hex[c & 15] + ")";
            }
            meld(linje, "ulovlig tegn " + vist + " i kolonne " + std::to_string(i + 1));
            break;
        }
        if (static_cast<int>(l.bytes.size()) != lengde)
            meld(linje, std::string(hva) + " skal være " + std::to_string(lengde) +
                            " tegn lang, men er " + std::to_string(l.bytes.size()));
        for (int k = 1; k <= std::min<int>(lengde, static_cast<int>(l.bytes.size())); ++k) {
            bool iFelt = false;
            for (const Datafelt& f : felter)
                if (k >= f.fra && k <= f.til) iFelt = true;
            if (!iFelt && l.bytes[static_cast<std::size_t>(k - 1)] != ' ') {
                meld(linje, "kolonne " + std::to_string(k) + " skal være blank");
                break;
            }
        }
    }

  private:
    plat::Services& sv_;
    std::vector<Melding>& ut_;
};

}  // namespace

void sjekkBlokk(plat::Services& sv, std::string_view tekst, std::vector<Melding>& problemer) {
    Kontroll k(sv, problemer);
    const std::vector<Linjedel> linjer = delLinjer(tekst);
    const std::size_t n = linjer.size();

    // Line ends: CR LF everywhere, also after the last line of the file.
    std::size_t utenCr = 0, forsteUtenCr = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (linjer[i].lf && !linjer[i].cr && utenCr++ == 0) forsteUtenCr = i + 1;
        if (!linjer[i].lf) k.meld(i + 1, "siste linje i filen mangler linjeslutt (CR LF)");
    }
    if (utenCr > 0) {
        std::string t = "linjen slutter med LF uten CR";
        if (utenCr > 1) t += " (det gjør " + std::to_string(utenCr) + " linjer i blokken)";
        k.meld(forsteUtenCr, t);
    }

    // The header: line nr of the header is line nr + 1 of the block.
    common::hodedata hode{};
    bool hodeOk = true;
    for (int nr = 1; nr <= common::ANTALL_HODELINJER; ++nr) {
        const std::size_t linje = static_cast<std::size_t>(nr) + 1;
        if (linje > n) {
            k.meld(n, "blokken slutter i hodet, etter " + std::to_string(nr - 1) + " av " +
                          std::to_string(common::ANTALL_HODELINJER) + " hodelinjer");
            return;
        }
        const Linjedel& l = linjer[linje - 1];
        const common::Linje cl = common::linjeAv(l.bytes);
        if (common::erSkillelinje(cl)) {
            k.meld(linje, "en skillelinje der hodelinje " + std::to_string(nr) + " skal stå");
            hodeOk = false;
            continue;
        }
        common::lesHodelinje(nr, cl, hode);
        std::vector<Datafelt> felter;
        for (const Datafelt& f : common::HODEFELTER)
            if (f.linje == nr) felter.push_back(f);
        k.form(linje, l, common::linjelengde(nr), felter,
               ("hodelinje " + std::to_string(nr)).c_str());
        for (const Datafelt& f : felter) {
            if (!k.felt(linje, common::kolonner(cl, f.fra, f.til), f) && f.linje == 2)
                hodeOk = false;
        }
    }
    if (n < 10) {
        k.meld(n, "blokken slutter før skillelinjen etter hodet");
        return;
    }
    if (!common::erSkillelinje(common::linjeAv(linjer[9].bytes)))
        k.meld(10, "skal være skillelinjen etter hodet (30 «#»)");

    // Blank lines that end the block are none of its measuring lines: the readers pass them over.
    std::size_t blanke = 0;
    while (n - blanke > 10 && common::erBlank(common::linjeAv(linjer[n - 1 - blanke].bytes)))
        ++blanke;
    if (blanke > 0)
        k.meld(n - blanke + 1, (blanke == 1 ? std::string("en blank linje")
                                            : std::to_string(blanke) + " blanke linjer") +
                                   " etter blokkens siste målelinje; leserne ser bort fra " +
                                   (blanke == 1 ? "den" : "dem"));

    // The measuring lines, from the starting edge to the far edge.
    const std::size_t maalelinjer = n - 10 - blanke;
    if (maalelinjer == 0) {
        k.meld(10, "blokken har ingen målelinjer");
        return;
    }
    if (maalelinjer > static_cast<std::size_t>(common::MAKS_LINJER))
        k.meld(11, "blokken har " + std::to_string(maalelinjer) +
                       " målelinjer; registreringsprogrammet har plass til " +
                       std::to_string(common::MAKS_LINJER));

    int vertikaler = 0;  // verticals begun, by changes of the vertical number
    int forrige = 0;     // the number of the vertical being read
    std::size_t iVert = 0, vertStart = 0;
    common::vert forsteIVert{};
    double forrigeDybde = 0;
    bool forrigeDybdeOk = false;

    auto avsluttVertikal = [&](bool siste) {
        if (vertikaler == 0) return;
        const bool kant = vertikaler == 1 || siste;
        if (kant && iVert != 1)
            k.meld(vertStart, std::string(vertikaler == 1 ? "første" : "siste") +
                                  " vertikal (en kant) skal ha én linje, men har " +
                                  std::to_string(iVert));
        if (!kant && iVert > static_cast<std::size_t>(common::MAKS_MAALEPUNKT))
            k.meld(vertStart, "vertikal " + std::to_string(forrige) + " har " +
                                  std::to_string(iVert) + " målepunkter; høyst " +
                                  std::to_string(common::MAKS_MAALEPUNKT));
    };

    for (std::size_t y = 1; y <= maalelinjer; ++y) {
        const std::size_t linje = 10 + y;
        const Linjedel& l = linjer[linje - 1];
        const common::Linje cl = common::linjeAv(l.bytes);
        common::vert v{};
        common::lesMaalelinje(cl, v);
        const bool kant = y == 1 || y == maalelinjer;

        if (l.bytes.empty()) {
            k.meld(linje, "tom linje");
            continue;
        }

        // An edge line keeps the fields that end before its last column.
        static constexpr std::span<const Datafelt> KANTFELTER{common::LINJEFELTER, 3};
        static_assert(common::LINJEFELTER[2].til < common::KANTLINJE_LENGDE &&
                      common::LINJEFELTER[3].til > common::KANTLINJE_LENGDE);
        if (kant)
            k.form(linje, l, common::KANTLINJE_LENGDE, KANTFELTER, "en kantlinje");
        else
            k.form(linje, l, common::linjelengde(0), common::LINJEFELTER, "en målelinje");

        const bool nrOk = k.felt(linje, v.vertikal, felt::VERTIKAL);
        const int nr = common::heltallsverdi(v.vertikal);
        bool ny;
        if (y == 1) {
            if (nrOk && nr != 1) k.meld(linje, "første målelinje skal høre til vertikal 1");
            ny = true;
        } else if (nr == forrige) {
            ny = false;
        } else {
            if (nr != forrige + 1)
                k.meld(linje, "vertikal " + std::to_string(nr) + " etter vertikal " +
                                  std::to_string(forrige) +
                                  ": vertikalene skal nummereres 1, 2, 3, ... uten hull");
            ny = true;
        }
        if (ny) {
            avsluttVertikal(false);
            ++vertikaler;
            forrige = nr;
            iVert = 0;
            vertStart = linje;
            forsteIVert = v;
            forrigeDybdeOk = false;
        }
        ++iVert;

        const bool avstOk = k.felt(linje, v.avst_0_m, felt::AVST_0_M,
                                   vertikaler == 1 ? regel::AVST_FORSTE : *felt::AVST_0_M.regel);
        bool bunnOk;
        if (kant) {
            bunnOk = std::string_view(v.dybde_bunn) == KANTBUNN;
            if (!bunnOk)
                k.meld(linje, std::string("dybde_bunn ") + sitat(v.dybde_bunn) +
                                  ": en kant skal ha " + sitat(KANTBUNN));
        } else if (std::string_view(v.dybde_bunn) == KANTBUNN) {
            k.meld(linje,
                   "dybde_bunn «    0» markerer den siste vertikalen, men blokken fortsetter");
            bunnOk = false;
        } else {
            bunnOk = k.felt(linje, v.dybde_bunn, felt::DYBDE_BUNN);
        }
        if (!ny) {
            if (avstOk && std::string_view(v.avst_0_m) != forsteIVert.avst_0_m)
                k.meld(linje, "avst_0_m " + sitat(v.avst_0_m) + " skal gjenta vertikalens " +
                                  sitat(forsteIVert.avst_0_m));
            if (bunnOk && std::string_view(v.dybde_bunn) != forsteIVert.dybde_bunn)
                k.meld(linje, "dybde_bunn " + sitat(v.dybde_bunn) + " skal gjenta vertikalens " +
                                  sitat(forsteIVert.dybde_bunn));
        }
        if (kant) continue;

        const bool dybdeOk = k.felt(linje, v.dybde_maalepunkt, felt::DYBDE_MAALEPUNKT);
        k.felt(linje, v.tid, felt::TID);
        k.felt(linje, v.antall_omdr, felt::ANTALL_OMDR);
        if (dybdeOk) {
            const double d = verdi(v.dybde_maalepunkt);
            if (forrigeDybdeOk && !(forrigeDybde > d))
                k.meld(linje, "Målepunktet ligger dypere enn forrige dyp");
            if (bunnOk && !(verdi(v.dybde_bunn) > d))
                k.meld(linje, "Målepunktet ligger dypere eller i nivå med bunn-nivået!");
            forrigeDybde = d;
        }
        forrigeDybdeOk = dybdeOk;
    }
    avsluttVertikal(true);

    if (vertikaler < 2) k.meld(11, "blokken skal ha minst to vertikaler, en for hver kant");
    if (vertikaler > common::MAKS_VERTIKALER)
        k.meld(11, "blokken har " + std::to_string(vertikaler) + " vertikaler; høyst " +
                       std::to_string(common::MAKS_VERTIKALER));
    if (hodeOk) {
        const long oppgitt = common::heltallsverdi(hode.ant_linjer);
        const long faktisk = static_cast<long>(maalelinjer) + vertikaler - 2;
        if (oppgitt != faktisk)
            k.meld(3, "ant_linjer er " + std::to_string(oppgitt) + ", men blokken har " +
                          std::to_string(maalelinjer) + " målelinjer og " +
                          std::to_string(vertikaler) +
                          " vertikaler: " + std::to_string(maalelinjer) + " + " +
                          std::to_string(vertikaler) + " - 2 = " + std::to_string(faktisk));
    }
}

}  // namespace cli
