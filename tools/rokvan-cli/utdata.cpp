#include "tools/rokvan-cli/utdata.h"

#include <charconv>
#include <cmath>

#include "rokvan/app/rokvan_app.h"
#include "rokvan/report/tegning.h"

namespace cli {
namespace {

constexpr std::string_view ERSTATNING = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence at s[i], or 0 when there is none.
std::size_t utf8Lengde(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned char lav = 0x80, hoy = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lav = 0xA0;
        if (c == 0xED) hoy = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lav = 0x90;
        if (c == 0xF4) hoy = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lav || b(i + 1) > hoy) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

void figur(std::string& ut, const char* navn, double v) {
    ut += '"';
    ut += navn;
    ut += "\":";
    fullPresisjon(ut, v);
}

void tekstfelt(std::string& ut, const char* navn, std::string_view v) {
    ut += '"';
    ut += navn;
    ut += "\":";
    jsonTekst(ut, v);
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
        } else if (std::size_t n = utf8Lengde(s, i)) {
            ut.append(s.substr(i, n));
            i += n;
        } else {
            ut += ERSTATNING;
            ++i;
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
        } else if (std::size_t n = utf8Lengde(s, i)) {
            ut.append(s.substr(i, n));
            i += n;
        } else {
            ut += ERSTATNING;
            ++i;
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
    Blokknavn n;
    n.dataserienr =
        utenBlanke(rokvan::felt(h.vassdragsomraade)) + "." +
        utenBlanke(rokvan::felt(h.hovednummer)) + "." + utenBlanke(rokvan::felt(h.punktnummer)) +
        "." + utenBlanke(rokvan::felt(h.parameter)) + "." + utenBlanke(rokvan::felt(h.versjon));
    n.dato = rokvan::felt(h.dato);
    n.start_kl = rokvan::felt(h.start_kl);
    n.slutt_kl = rokvan::felt(h.slutt_kl);
    return n;
}

Blokknavn navnAv(const rokvan::Serie& s) {
    Blokknavn n;
    n.dataserienr = utenBlanke(rokvan::felt(s.lest_vassdragsomraade)) + "." +
                    utenBlanke(rokvan::felt(s.lest_hovednummer)) + "." +
                    utenBlanke(rokvan::felt(s.lest_punktnummer)) + "." +
                    utenBlanke(rokvan::felt(s.lest_parameter)) + "." +
                    utenBlanke(rokvan::felt(s.lest_versjon));
    n.dato = rokvan::felt(s.lest_dato);
    n.start_kl = rokvan::felt(s.lest_start_kl);
    n.slutt_kl = rokvan::felt(s.slutt_kl);
    return n;
}

void skrivTekst(std::string& ut, const Resultat& r) {
    ut += "Dataserienummer: " + r.navn.dataserienr + "\n";
    ut += "Dato: " + r.navn.dato + "  Start kl: " + r.navn.start_kl +
          "  Slutt kl: " + r.navn.slutt_kl + "\n";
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
    csvFelt(ut, r.navn.dataserienr);
    ut += ',';
    csvFelt(ut, r.navn.dato);
    ut += ',';
    csvFelt(ut, r.navn.start_kl);
    ut += ',';
    csvFelt(ut, r.navn.slutt_kl);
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
    tallfelt(b.vannfoering);
    tallfelt(b.tverr_profil_areal);
    tallfelt(b.middel_hast);
    tallfelt(b.elv_bredde);
    tallfelt(b.wetted_per);
    tallfelt(b.hast_great);
    tallfelt(b.dybde_great);
    tallfelt(b.bredde_great);
    ut += ',' + std::to_string(b.s.ant_vert) + ",\n";
}

void skrivJson(std::string& ut, const Resultat& r) {
    ut += '{';
    tekstfelt(ut, "dataserienr", r.navn.dataserienr);
    ut += ',';
    tekstfelt(ut, "dato", r.navn.dato);
    ut += ',';
    tekstfelt(ut, "start_kl", r.navn.start_kl);
    ut += ',';
    tekstfelt(ut, "slutt_kl", r.navn.slutt_kl);
    if (!r.b) {
        ut += ',';
        tekstfelt(ut, "error", r.feil);
        ut += "}\n";
        return;
    }
    const rokvan::Beregning& b = *r.b;
    const rokvan::Serie& s = b.s;
    ut += ',';
    figur(ut, "vannstand_rep", s.vannstand_rep);
    ut += ',';
    tekstfelt(ut, "isforhold", rokvan::felt(s.isforhold));
    ut += ',';
    figur(ut, "vannfoering", b.vannfoering);
    ut += ',';
    figur(ut, "tverr_profil_areal", b.tverr_profil_areal);
    ut += ',';
    figur(ut, "middel_hast", b.middel_hast);
    ut += ',';
    figur(ut, "elv_bredde", b.elv_bredde);
    ut += ',';
    figur(ut, "wetted_per", b.wetted_per);
    ut += ',';
    figur(ut, "hast_great", b.hast_great);
    ut += ',';
    figur(ut, "dybde_great", b.dybde_great);
    ut += ',';
    figur(ut, "bredde_great", b.bredde_great);
    ut += ",\"ant_vert\":" + std::to_string(s.ant_vert) + ",\"verticals\":[";
    // As the vertical list shows them: the series after the computation, one index for all.
    for (int v = 1; v <= s.ant_vert && v <= rokvan::MAKS_VERT; ++v) {
        if (v > 1) ut += ',';
        ut += '{';
        figur(ut, "avst_bredde", s.avst_bredde[v]);
        ut += ',';
        figur(ut, "vert_dybde", s.vert_dybde[v]);
        ut += ',';
        figur(ut, "vert_hast_areal", b.vert_hast_areal[v]);
        ut += ",\"points\":[";
        for (int j = 1; j <= s.ant_maal_vert[v] && j <= rokvan::MAKS_PKT; ++j) {
            if (j > 1) ut += ',';
            ut += '{';
            figur(ut, "dybde", s.dybde[v][j]);
            ut += ',';
            figur(ut, "tid", s.tid[v][j]);
            ut += ',';
            figur(ut, "ant_omdr", s.ant_omdr[v][j]);
            ut += ',';
            figur(ut, "hast_pkt", b.hast_pkt[v][j]);
            ut += '}';
        }
        ut += "]}";
    }
    ut += "]}\n";
}

}  // namespace cli
