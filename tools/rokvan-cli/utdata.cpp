#include "tools/rokvan-cli/utdata.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>

#include "domain/report/serietekst.h"
#include "domain/report/tegning.h"
#include "platform/utf8.h"
#include "tools/rokvan-cli/kommandoer.h"

namespace cli {
namespace {

// The bytes a text field cannot take as they are: all but printable ASCII, and the format's own.
using Bytesett = std::array<bool, 256>;
constexpr Bytesett utrygge(std::string_view spesielle) {
    Bytesett b{};
    for (std::size_t u = 0; u < b.size(); ++u) b[u] = u < 0x20 || u >= 0x7F;
    for (const char c : spesielle) b[static_cast<unsigned char>(c)] = true;
    return b;
}
constexpr Bytesett CSV_UTRYGGE = utrygge(",\"\r\n");
constexpr Bytesett JSON_UTRYGGE = utrygge("\"\\");

// True when no byte of s is one of utrygge: s stands as it is. (One look-up a byte: a search
// per byte cost more than the rest of the row.)
bool bareTrygg(std::string_view s, const Bytesett& utrygge) {
    for (const char c : s)
        if (utrygge[static_cast<unsigned char>(c)]) return false;
    return true;
}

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
    void null(const char* navn) {
        nokkel(navn);
        ut_ += "null";
    }
    // A member whose value the caller writes next (an object of its own).
    void medlem(const char* navn) { nokkel(navn); }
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

// The uncertainties' components under the names both machine formats give them, in their order.
constexpr const char* ISO748_NAVN[] = {"systematisk", "vertikaler", "bredde", "dybde", "metode",
                                       "maaler",      "maaletid",   "u",      "U95"};
constexpr const char* IVE_NAVN[] = {"s_d",   "s_v",       "systematisk", "bredde",
                                    "dybde", "hastighet", "u",           "U95"};

std::array<double, 9> komponenter(const rokvan::Iso748& r) {
    return {r.systematisk, r.vertikaler, r.bredde, r.dybde, r.metode,
            r.maaler,      r.maaletid,   r.u,      r.U95};
}
std::array<double, 8> komponenter(const rokvan::Ive& r) {
    return {r.s_d, r.s_v, r.systematisk, r.bredde, r.dybde, r.hastighet, r.u, r.U95};
}

// s without its leading and trailing blanks.
std::string_view trimmet(std::string_view s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// The key as a user types it, from the fields as they stand in a header.
Blokknavn navnAvFelt(std::initializer_list<std::string> deler, std::string dato,
                     std::string start_kl, std::string slutt_kl) {
    Blokknavn n;
    bool forste = true;
    for (const std::string& del : deler) {
        if (!forste) n.dataserienr += '.';
        forste = false;
        n.dataserienr += trimmet(del);
    }
    n.dato = std::move(dato);
    n.start_kl = std::move(start_kl);
    n.slutt_kl = std::move(slutt_kl);
    return n;
}

std::string tall(double v, int bredde, int desimaler) {
    return rokvan::tall(v, bredde, desimaler);
}

template <typename U, std::size_t N>
void usikkerhet(Objekt& o, std::string& ut, const char* navn, const std::optional<U>& r,
                const char* const (&navnene)[N]) {
    if (!r) {
        o.null(navn);
        return;
    }
    o.medlem(navn);
    Objekt u(ut);
    const auto v = komponenter(*r);
    for (std::size_t i = 0; i < N; ++i) u.figur(navnene[i], v[i]);
    u.slutt();
}

// The quality members of a computed block; null figures if it could not be judged.
void skrivKvalitet(Objekt& o, std::string& ut, const rokvan::Kvalitet* k) {
    if (!k || !k->vurdert) {
        for (const char* n : {"vannfoering_midtseksjon", "vannfoering_middelseksjon",
                              "usikkerhet_iso748", "usikkerhet_ive"})
            o.null(n);
        o.liste("kontroller");
        ut += ']';
        return;
    }
    o.figur("vannfoering_midtseksjon", k->vannfoering_midtseksjon);
    o.figur("vannfoering_middelseksjon", k->vannfoering_middelseksjon);
    usikkerhet(o, ut, "usikkerhet_iso748", k->iso748, ISO748_NAVN);
    usikkerhet(o, ut, "usikkerhet_ive", k->ive, IVE_NAVN);
    o.liste("kontroller");
    bool forste = true;
    for (const rokvan::Funn& f : k->kontroller) {
        if (!forste) ut += ',';
        forste = false;
        Objekt funn(ut);
        funn.tekst("regel", rokvan::regelnavn(f.regel));
        funn.tekst("grad", rokvan::gradnavn(f.grad));
        if (f.vertikal > 0)
            funn.heltall("vertikal", f.vertikal);
        else
            funn.null("vertikal");
        funn.tekst("tekst", rokvan::funntekst(f));
        funn.slutt();
    }
    ut += ']';
}

}  // namespace

std::string u95Tekst(const std::optional<rokvan::Iso748>& r) {
    return r ? rokvan::tall(r->U95 * 100, 1, 1) + " %" : std::string("ingen");
}
std::string u95Tekst(const std::optional<rokvan::Ive>& r) {
    return r ? rokvan::tall(r->U95 * 100, 1, 1) + " %" : std::string("ingen");
}

void fullPresisjon(std::string& ut, double v) {
    if (!std::isfinite(v)) {
        ut += "null";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    ut.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

void jsonTekst(std::string& ut, std::string_view s) {
    ut += '"';
    // Keys, times and messages are plain ASCII as a rule: taken whole.
    if (bareTrygg(s, JSON_UTRYGGE)) {
        ut.append(s);
        ut += '"';
        return;
    }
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
    if (bareTrygg(s, CSV_UTRYGGE)) {
        ut.append(s);
        return;
    }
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
    return std::string(trimmet(s));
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
    if (!r.kvalitet || !r.kvalitet->vurdert) return;
    const rokvan::Kvalitet& k = *r.kvalitet;
    ut += "Vannføring, midtseksjon:  " + tall(k.vannfoering_midtseksjon, 7, 3) + " m3/s\n";
    ut += "Vannføring, middelseksjon: " + tall(k.vannfoering_middelseksjon, 7, 3) + " m3/s\n";
    ut += "Usikkerhet (95 %): ISO 748 " + u95Tekst(k.iso748) + ", IVE " + u95Tekst(k.ive) + "\n";
    for (const rokvan::Funn& f : k.kontroller)
        ut += std::string(rokvan::gradnavn(f.grad)) + ": " + rokvan::funntekst(f) + "\n";
}

void skrivCsvHode(std::string& ut) {
    ut +=
        "dataserienr,dato,start_kl,slutt_kl,vannstand_rep,isforhold,vannfoering,"
        "tverr_profil_areal,middel_hast,elv_bredde,wetted_per,hast_great,dybde_great,"
        "bredde_great,ant_vert,error,vannfoering_midtseksjon,vannfoering_middelseksjon";
    for (const char* n : ISO748_NAVN) ut += std::string(",usikkerhet_iso748_") + n;
    for (const char* n : IVE_NAVN) ut += std::string(",usikkerhet_ive_") + n;
    ut += '\n';
}

void skrivCsv(std::string& ut, const Resultat& r) {
    bool forste = true;
    for (const auto& felt : navnefelt(r.navn)) {
        if (!forste) ut += ',';
        forste = false;
        csvFelt(ut, felt.second);
    }
    constexpr std::size_t KVALITETSFELT = 2 + std::size(ISO748_NAVN) + std::size(IVE_NAVN);
    if (!r.b) {
        ut += ",,,,,,,,,,,,";
        csvFelt(ut, r.feil);
        ut.append(KVALITETSFELT, ',');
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
    ut += ',' + std::to_string(b.s.ant_vert) + ",";
    const rokvan::Kvalitet* k = r.kvalitet && r.kvalitet->vurdert ? r.kvalitet : nullptr;
    if (!k) {
        ut.append(KVALITETSFELT, ',');
        ut += '\n';
        return;
    }
    tallfelt(k->vannfoering_midtseksjon);
    tallfelt(k->vannfoering_middelseksjon);
    // Empty columns where there is no uncertainty, as for a block that did not compute.
    if (k->iso748)
        for (double v : komponenter(*k->iso748)) tallfelt(v);
    else
        ut.append(std::size(ISO748_NAVN), ',');
    if (k->ive)
        for (double v : komponenter(*k->ive)) tallfelt(v);
    else
        ut.append(std::size(IVE_NAVN), ',');
    ut += '\n';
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
    skrivKvalitet(o, ut, r.kvalitet);
    o.slutt();
    ut += '\n';
}

}  // namespace cli
