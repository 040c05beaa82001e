#include "tools/rokvan-cli/utdata.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "platform/utf8.h"
#include "rokvan/report/serietekst.h"
#include "rokvan/report/tegning.h"
#include "tools/rokvan-cli/kommandoer.h"

namespace cli {
namespace {

// One JSON object, written as its members come: a comma before each but the first.
class Objekt {
  public:
    explicit Objekt(std::string& ut) : ut_(ut) { ut_ += '{'; }
    void figur(const char* navn, double v) {
        nokkel(navn);
        fullPresisjon(ut_, v);
    }
    void tekst(const char* navn, std::string_view v) {
        nokkel(navn);
        jsonTekst(ut_, v);
    }
    void heltall(const char* navn, int v) {
        nokkel(navn);
        ut_ += std::to_string(v);
    }
    // The opening of an array member; its elements are the caller's, and so is its close.
    void liste(const char* navn) {
        nokkel(navn);
        ut_ += '[';
    }
    void slutt() { ut_ += '}'; }

  private:
    void nokkel(const char* navn) {
        if (!forste_) ut_ += ',';
        forste_ = false;
        ut_ += '"';
        ut_ += navn;
        ut_ += "\":";
    }
    std::string& ut_;
    bool forste_ = true;
};

// A block's name fields under the names both machine formats give them, in their order.
std::array<std::pair<const char*, std::string_view>, 4> navnefelt(const Blokknavn& n) {
    return {{{"dataserienr", n.dataserienr},
             {"dato", n.dato},
             {"start_kl", n.start_kl},
             {"slutt_kl", n.slutt_kl}}};
}

// The section's figures, after the water level and the ice condition, in the same way.
std::array<std::pair<const char*, double>, 8> figurer(const rokvan::Beregning& b) {
    return {{{"vannfoering", b.vannfoering},
             {"tverr_profil_areal", b.tverr_profil_areal},
             {"middel_hast", b.middel_hast},
             {"elv_bredde", b.elv_bredde},
             {"wetted_per", b.wetted_per},
             {"hast_great", b.hast_great},
             {"dybde_great", b.dybde_great},
             {"bredde_great", b.bredde_great}}};
}

// The key as a user types it, from the fields as they stand in a header.
Blokknavn navnAvFelt(std::initializer_list<std::string> deler, std::string dato,
                     std::string start_kl, std::string slutt_kl) {
    Blokknavn n;
    bool forste = true;
    for (const std::string& del : deler) {
        if (!forste) n.dataserienr += '.';
        forste = false;
        n.dataserienr += utenBlanke(del);
    }
    n.dato = std::move(dato);
    n.start_kl = std::move(start_kl);
    n.slutt_kl = std::move(slutt_kl);
    return n;
}

std::string tall(double v, int bredde, int desimaler) {
    return rokvan::tall(v, bredde, desimaler);
}

}  // namespace

void fullPresisjon(std::string& ut, double v) {
    if (!std::isfinite(v)) {
        ut += "null";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    ut.append(buf, r.ptr);
}

void jsonTekst(std::string& ut, std::string_view s) {
    ut += '"';
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            ut += '\\';
            ut += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            static const char* hex = "0123456789abcdef";
            ut += "\\u00";
            ut += hex[c >> 4];
            ut += hex[c & 15];
            ++i;
        } else {
            i = plat::utf8::append(ut, s, i, plat::utf8::Invalid::Replace);
        }
    }
    ut += '"';
}

void csvFelt(std::string& ut, std::string_view s) {
    const bool sitat = s.find_first_of(",\"\r\n") != std::string_view::npos;
    if (sitat) ut += '"';
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '"') {
            ut += "\"\"";
            ++i;
        } else {
            i = plat::utf8::append(ut, s, i, plat::utf8::Invalid::Replace);
        }
    }
    if (sitat) ut += '"';
}

std::string utenBlanke(std::string_view s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

Blokknavn navnAv(const common::hodedata& h) {
    using rokvan::felt;
    return navnAvFelt({felt(h.vassdragsomraade), felt(h.hovednummer), felt(h.punktnummer),
                       felt(h.parameter), felt(h.versjon)},
                      felt(h.dato), felt(h.start_kl), felt(h.slutt_kl));
}

Blokknavn navnAv(const rokvan::Serie& s) {
    using rokvan::felt;
    return navnAvFelt({felt(s.lest_vassdragsomraade), felt(s.lest_hovednummer),
                       felt(s.lest_punktnummer), felt(s.lest_parameter), felt(s.lest_versjon)},
                      felt(s.lest_dato), felt(s.lest_start_kl), felt(s.slutt_kl));
}

Blokknavn synlig(const Blokknavn& n) {
    return {synlig(n.dataserienr), synlig(n.dato), synlig(n.start_kl), synlig(n.slutt_kl)};
}

void skrivTekst(std::string& ut, const Resultat& r) {
    const Blokknavn n = synlig(r.navn);
    ut += "Dataserienummer: " + n.dataserienr + "\n";
    ut += "Dato: " + n.dato + "  Start kl: " + n.start_kl + "  Slutt kl: " + n.slutt_kl + "\n";
    if (!r.b) {
        ut += "Feil: " + r.feil + "\n";
        return;
    }
    // The result form's labels and formats.
    const rokvan::Beregning& b = *r.b;
    ut += "Representativ vannstand: " + tall(b.s.vannstand_rep, 6, 2) + " meter.\n";
    ut += "Beregnet vannføring: " + tall(b.vannfoering, 7, 3) + " m3/s\n";
    ut += "Middelhastighet: " + tall(b.middel_hast, 6, 3) + " m/s\n";
    ut += "Tverrprofilets areal: " + tall(b.tverr_profil_areal, 6, 2) + " m2\n";
    ut += "Tverrprofilets bredde: " + tall(b.elv_bredde, 7, 2) + " meter\n";
    ut += "Wetted perimeter: " + tall(b.wetted_per, 7, 2) + "\n";
    ut += "Maks. hastighet: " + tall(b.hast_great, 6, 3) + " m/s målt i dyp " +
          tall(b.dybde_great, 7, 2) + " meter , " + tall(b.bredde_great, 7, 2) +
          " meter fra bredden.\n";
    ut += std::string("Isforhold: ") + rokvan::isforhold_tekst(rokvan::felt(b.s.isforhold)) + "\n";
}

void skrivCsvHode(std::string& ut) {
    ut +=
        "dataserienr,dato,start_kl,slutt_kl,vannstand_rep,isforhold,vannfoering,"
        "tverr_profil_areal,middel_hast,elv_bredde,wetted_per,hast_great,dybde_great,"
        "bredde_great,ant_vert,error\n";
}

void skrivCsv(std::string& ut, const Resultat& r) {
    bool forste = true;
    for (const auto& felt : navnefelt(r.navn)) {
        if (!forste) ut += ',';
        forste = false;
        csvFelt(ut, felt.second);
    }
    if (!r.b) {
        ut += ",,,,,,,,,,,,";
        csvFelt(ut, r.feil);
        ut += '\n';
        return;
    }
    const rokvan::Beregning& b = *r.b;
    const auto tallfelt = [&](double v) {
        ut += ',';
        if (std::isfinite(v)) fullPresisjon(ut, v);
    };
    tallfelt(b.s.vannstand_rep);
    ut += ',';
    csvFelt(ut, rokvan::felt(b.s.isforhold));
    for (const auto& figur : figurer(b)) tallfelt(figur.second);
    ut += ',' + std::to_string(b.s.ant_vert) + ",\n";
}

void skrivJson(std::string& ut, const Resultat& r) {
    Objekt o(ut);
    for (const auto& [navn, v] : navnefelt(r.navn)) o.tekst(navn, v);
    if (!r.b) {
        o.tekst("error", r.feil);
        o.slutt();
        ut += '\n';
        return;
    }
    const rokvan::Beregning& b = *r.b;
    const rokvan::Serie& s = b.s;
    o.figur("vannstand_rep", s.vannstand_rep);
    o.tekst("isforhold", rokvan::felt(s.isforhold));
    for (const auto& [navn, v] : figurer(b)) o.figur(navn, v);
    o.heltall("ant_vert", s.ant_vert);
    o.liste("verticals");
    // As the vertical list shows them: the series after the computation, one index for all.
    for (int v = 1; v <= s.ant_vert && v <= rokvan::MAKS_VERT; ++v) {
        if (v > 1) ut += ',';
        Objekt vertikal(ut);
        vertikal.figur("avst_bredde", s.avst_bredde[v]);
        vertikal.figur("vert_dybde", s.vert_dybde[v]);
        vertikal.figur("vert_hast_areal", b.vert_hast_areal[v]);
        vertikal.liste("points");
        for (int j = 1; j <= s.ant_maal_vert[v] && j <= rokvan::MAKS_PKT; ++j) {
            if (j > 1) ut += ',';
            Objekt punkt(ut);
            punkt.figur("dybde", s.dybde[v][j]);
            punkt.figur("tid", s.tid[v][j]);
            punkt.figur("ant_omdr", s.ant_omdr[v][j]);
            punkt.figur("hast_pkt", b.hast_pkt[v][j]);
            punkt.slutt();
        }
        ut += ']';
        vertikal.slutt();
    }
    ut += ']';
    o.slutt();
    ut += '\n';
}

}  // namespace cli
