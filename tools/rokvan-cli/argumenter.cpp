#include "tools/rokvan-cli/argumenter.h"

#include <charconv>
#include <cstring>
#include <set>

#include "common/felter.h"
#include "rokvan/kvalitet/kvalitet.h"

namespace cli {
namespace {

struct Kommandobeskrivelse {
    Kommando kommando;
    const char* navn;
    int filer;                   // positional arguments
    std::set<std::string> valg;  // options allowed besides --help
    const char* bruk;
    const char* forklaring;
};

const std::vector<Kommandobeskrivelse>& kommandoer() {
    static const std::vector<Kommandobeskrivelse> k = {
        {Kommando::List,
         "list",
         1,
         {"--jobs"},
         "list FIL",
         "Én linje per blokk: dataserienummer, dato, start- og sluttid, antall vertikaler,\n"
         "oppgitt og faktisk antall linjer (målelinjer + vertikaler - 2).\n"},
        {Kommando::Check,
         "check",
         1,
         {"--jobs"},
         "check FIL",
         "Kontrollerer hver blokk mot datafilens format og reglene for en blokk slik\n"
         "registreringsprogrammet skriver den. Hvert problem skrives med linjenummer.\n"},
        {Kommando::Compute,
         "compute",
         1,
         {"--series", "--date", "--start", "--format", "--jobs"},
         "compute FIL [NØKKEL] [--format text|csv|json]",
         "Resultatene for serien med NØKKEL, eller for hver blokk i filen: dataserienummer,\n"
         "dato, tider, vannstand, vannføring, areal, middelhastighet, bredde, wetted perimeter,\n"
         "største hastighet med dyp og avstand, isforhold. text viser tallene som\n"
         "resultatskjemaet; csv og json gir full presisjon, json (én linje per blokk) også\n"
         "hver vertikal med sine punkter. En blokk som ikke kan beregnes, får «error».\n"
         "Etter tallene: vannføringen etter midtseksjons- og middelseksjonsmetoden,\n"
         "usikkerheten etter ISO 748 og IVE og funnene fra feltkontrollen\n"
         "(se «rokvan-cli review --help»).\n"},
        {Kommando::Report,
         "report",
         1,
         {"--series", "--date", "--start", "--pdf", "--force"},
         "report FIL NØKKEL --pdf UT.pdf [--force]",
         "Resultatrapporten, listerapporten og de to plottene for serien med NØKKEL i én PDF,\n"
         "tegnet som ved utskrift. Trenger ingen skjerm. En UT.pdf som finnes og ikke er en\n"
         "PDF-fil (en datafil, for eksempel), skrives bare over med --force.\n"},
        {Kommando::Merge,
         "merge",
         2,
         {"--replace", "--dry-run"},
         "merge KILDE... MÅL [--replace] [--dry-run]",
         "Lagrer hver blokk fra KILDE (én eller flere filer, i rekkefølge) i MÅL, som om\n"
         "blokkene ble lagret én etter én, men i én operasjon: MÅL låses, leses og skrives én\n"
         "gang, og er etterpå enten som før eller ferdig flettet. En blokk med en nøkkel som\n"
         "alt finnes i MÅL, hoppes over, eller erstattes med --replace. En fil flettes ikke inn\n"
         "i seg selv. --dry-run viser på standard ut hva som ville blitt lagt til og erstattet,\n"
         "uten å skrive noe.\n"},
        {Kommando::Delete,
         "delete",
         1,
         {"--series", "--date", "--start"},
         "delete FIL NØKKEL",
         "Sletter blokken med NØKKEL fra FIL.\n"},
        {Kommando::Review,
         "review",
         1,
         {"--series", "--date", "--start", "--jobs"},
         "review FIL [NØKKEL]",
         "Feltkontroll av hver blokk, eller av serien med NØKKEL: hvert funn som\n"
         "«FIL:LINJE: grad: tekst» (LINJE er blokkens første linje), så én linje per blokk med\n"
         "beregnet vannføring Q, vannføringen etter midtseksjons- og middelseksjonsmetoden og\n"
         "usikkerheten U95 (95 %) etter ISO 748 og IVE. Status 1 når en blokk har en advarsel\n"
         "eller ikke kan beregnes, 0 ellers (merknader alene gir 0).\n"},
    };
    return k;
}

const Kommandobeskrivelse* finn(const std::string& navn) {
    for (const auto& k : kommandoer())
        if (navn == k.navn) return &k;
    return nullptr;
}

const Kommandobeskrivelse& beskrivelse(Kommando k) {
    for (const auto& b : kommandoer())
        if (b.kommando == k) return b;
    return kommandoer().front();
}

bool trengerVerdi(const std::string& valg) {
    return valg == "--series" || valg == "--date" || valg == "--start" || valg == "--format" ||
           valg == "--pdf" || valg == "--jobs";
}

const std::set<std::string>& alleValg() {
    static const std::set<std::string> v = {"--series",  "--date",    "--start", "--format",
                                            "--pdf",     "--replace", "--jobs",  "--help",
                                            "--version", "--dry-run", "--force"};
    return v;
}

int tolkJobber(const std::string& t) {
    int n = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (ec != std::errc{} || p != t.data() + t.size() || n < 1 || n > 1024)
        throw Bruksfeil("--jobs: «" + t + "» er ikke et antall fra 1 til 1024");
    return n;
}

// The review's rules with their thresholds, from the constants the checks use.
std::string kontrollforklaring() {
    std::string t =
        "\nKontroller (grad advarsel: bør ikke brukes ukontrollert; merknad: verdt et blikk):\n";
    for (const std::string& r : rokvan::regelforklaringer()) t += "  " + r + "\n";
    t += "\n"
         "Usikkerheten er relativ til vannføringen etter midtseksjonsmetoden. ISO 748 summerer\n"
         "systematisk feil, antall vertikaler, bredde, dybde, metode (antall punkter), måler og\n"
         "måletid; IVE (Cohn, Kiang og Mason 2013) tar spredningen fra avvikene mellom\n"
         "nabovertikalene og trenger minst 6 vertikaler. Ingen usikkerhet når vannføringen er 0.\n";
    return t;
}

}  // namespace

const char* kommandonavn(Kommando k) {
    return k == Kommando::Ingen ? "" : beskrivelse(k).navn;
}

Nokkel tolkNokkel(plat::Services& sv, const std::string& serie, const std::string& dato,
                  const std::string& start) {
    std::vector<std::string> tekst;
    std::size_t fra = 0;
    for (;;) {
        std::size_t punkt = serie.find('.', fra);
        tekst.push_back(
            serie.substr(fra, punkt == std::string::npos ? std::string::npos : punkt - fra));
        if (punkt == std::string::npos) break;
        fra = punkt + 1;
    }
    if (tekst.size() != common::SERIENUMMER_DELER)
        throw Bruksfeil("--series: «" + serie +
                        "» skal ha fem deler skilt med punktum, for eksempel 12.345.6.1001.1");
    // Each part, the date and the time by the rules of the series selection form's fields.
    for (std::size_t i = 0; i < common::SERIENUMMER_DELER; ++i) {
        if (common::sjekk(sv, tekst[i], *common::NOKKELFELTER[i]->regel) != 1)
            throw Bruksfeil("--series: del " + std::to_string(i + 1) + " av «" + serie +
                            "»: Ugyldig tegn eller ulovlig verdi inntastet");
    }
    std::string d = dato, s = start;  // neither is rewritten: they pass as typed or not at all
    if (common::sjekk(sv, d, *common::felt::DATO.regel) != 1)
        throw Bruksfeil("--date: «" + dato + "»: Ugyldig tegn eller ulovlig dato inntastet");
    if (common::sjekk(sv, s, *common::felt::START_KL.regel) != 1)
        throw Bruksfeil("--start: «" + start +
                        "»: Ugyldig tegn eller ulovlig klokkeslett inntastet");

    Nokkel n;
    common::settfelt(n.valgh.vassdragsomraade, tekst[0]);
    common::settfelt(n.valgh.hovednummer, tekst[1]);
    common::settfelt(n.valgh.punktnummer, tekst[2]);
    common::settfelt(n.valgh.parameter, tekst[3]);
    common::settfelt(n.valgh.versjon, tekst[4]);
    common::settfelt(n.valgh.dato, dato);
    common::settfelt(n.valgh.start_kl, start);
    common::settfelt(n.valgt.valgt_vassdragsomraade, tekst[0]);
    common::settfelt(n.valgt.valgt_hovednummer, tekst[1]);
    common::settfelt(n.valgt.valgt_punktnummer, tekst[2]);
    common::settfelt(n.valgt.valgt_parameter, tekst[3]);
    common::settfelt(n.valgt.valgt_versjon, tekst[4]);
    common::settfelt(n.valgt.valgt_dato, dato);
    common::settfelt(n.valgt.valgt_start_kl, start);
    return n;
}

Argumenter tolkArgumenter(plat::Services& sv, const std::vector<std::string>& argv) {
    Argumenter a;
    a.alle = argv;
    const Kommandobeskrivelse* k = nullptr;
    std::vector<std::pair<std::string, std::string>> valg;  // in order, values given
    bool bareFiler = false;

    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        if (!bareFiler && arg == "--") {
            bareFiler = true;
            continue;
        }
        if (!bareFiler && arg.size() > 1 && arg[0] == '-') {
            std::string navn = arg, verdi;
            bool harVerdi = false;
            if (arg.rfind("--", 0) == 0) {
                if (auto lik = arg.find('='); lik != std::string::npos) {
                    navn = arg.substr(0, lik);
                    verdi = arg.substr(lik + 1);
                    harVerdi = true;
                }
            } else if (arg == "-h") {
                navn = "--help";
            }
            if (!alleValg().count(navn)) throw Bruksfeil("ukjent valg «" + arg + "»");
            if (navn == "--help") {
                a.hjelp = true;
                continue;
            }
            if (navn == "--version") {
                a.versjon = true;
                continue;
            }
            if (!k) throw Bruksfeil("valget " + navn + " hører til en kommando; den mangler");
            if (!k->valg.count(navn))
                throw Bruksfeil("valget " + navn + " hører ikke til kommandoen " + k->navn);
            if (trengerVerdi(navn) && !harVerdi) {
                if (i + 1 >= argv.size()) throw Bruksfeil("valget " + navn + " mangler en verdi");
                verdi = argv[++i];
            } else if (!trengerVerdi(navn) && harVerdi) {
                throw Bruksfeil("valget " + navn + " tar ingen verdi");
            }
            for (const auto& [n, v] : valg)
                if (n == navn) throw Bruksfeil("valget " + navn + " er gitt to ganger");
            valg.emplace_back(navn, verdi);
            continue;
        }
        if (!k) {
            k = finn(arg);
            if (!k) {
                if (a.hjelp || a.versjon) continue;
                throw Bruksfeil("ukjent kommando «" + arg + "»");
            }
            a.kommando = k->kommando;
            continue;
        }
        a.filer.push_back(arg);
    }

    if (a.hjelp || a.versjon) return a;
    if (!k) throw Bruksfeil("kommando mangler");

    // merge takes any number of sources before its target.
    const bool flere = a.kommando == Kommando::Merge;
    if (static_cast<int>(a.filer.size()) != k->filer &&
        !(flere && static_cast<int>(a.filer.size()) > k->filer)) {
        throw Bruksfeil(std::string("kommandoen ") + k->navn + " skal ha " +
                        (k->filer == 1 ? "én fil"
                         : flere       ? "to filer eller flere"
                                       : "to filer") +
                        ": " + k->bruk);
    }
    for (const auto& f : a.filer)
        if (f.empty()) throw Bruksfeil("et filnavn er tomt");

    auto verdi = [&](const char* navn) -> std::optional<std::string> {
        for (const auto& [n, v] : valg)
            if (n == navn) return v;
        return std::nullopt;
    };

    auto serie = verdi("--series"), dato = verdi("--date"), start = verdi("--start");
    const int gitt = (serie ? 1 : 0) + (dato ? 1 : 0) + (start ? 1 : 0);
    const bool maaHaNokkel = a.kommando == Kommando::Report || a.kommando == Kommando::Delete;
    if (gitt > 0 && gitt < 3) throw Bruksfeil("nøkkelen skal gis hel: --series, --date og --start");
    if (maaHaNokkel && gitt == 0)
        throw Bruksfeil(std::string("kommandoen ") + k->navn +
                        " trenger nøkkelen --series S --date DDMMÅÅ --start TTMM");
    if (gitt == 3) a.nokkel = tolkNokkel(sv, *serie, *dato, *start);

    if (auto f = verdi("--format")) {
        if (*f == "text")
            a.format = Format::Tekst;
        else if (*f == "csv")
            a.format = Format::Csv;
        else if (*f == "json")
            a.format = Format::Json;
        else
            throw Bruksfeil("--format: «" + *f + "» er ikke text, csv eller json");
    }
    if (auto p = verdi("--pdf")) {
        if (p->empty()) throw Bruksfeil("--pdf: filnavnet er tomt");
        a.pdf = *p;
    } else if (a.kommando == Kommando::Report) {
        throw Bruksfeil("kommandoen report trenger --pdf UT.pdf");
    }
    a.erstatt = verdi("--replace").has_value();
    a.proeve = verdi("--dry-run").has_value();
    a.tving = verdi("--force").has_value();
    if (auto j = verdi("--jobs")) a.jobber = tolkJobber(*j);
    return a;
}

std::string hjelpetekst(Kommando k) {
    if (k != Kommando::Ingen) {
        const auto& b = beskrivelse(k);
        std::string t = std::string("Bruk: rokvan-cli ") + b.bruk + "\n\n" + b.forklaring;
        if (b.valg.count("--series"))
            t += "\nNØKKEL: --series S --date DDMMÅÅ --start TTMM, for eksempel\n"
                 "        --series 12.345.6.1001.1 --date 150695 --start 0930\n";
        if (b.valg.count("--jobs"))
            t += "\n  --jobs N    antall tråder (standard: én per kjerne)\n";
        if (k == Kommando::Review) t += kontrollforklaring();
        return t;
    }
    std::string t =
        "Bruk: rokvan-cli KOMMANDO [ARGUMENTER]\n"
        "\n"
        "Kontroll, beregning og eksport av rokvanmålinger i datafiler (.rdt), uten skjerm.\n"
        "\n"
        "Kommandoer:\n";
    for (const auto& b : kommandoer()) {
        std::string linje = std::string("  ") + b.bruk;
        t += linje + "\n";
    }
    t += "\n"
         "NØKKEL: --series S --date DDMMÅÅ --start TTMM, for eksempel\n"
         "        --series 12.345.6.1001.1 --date 150695 --start 0930\n"
         "\n"
         "Valg:\n"
         "  --jobs N     antall tråder for list, check, compute og review (standard: én per\n"
         "               kjerne)\n"
         "  --help, -h   denne teksten; «rokvan-cli KOMMANDO --help» forklarer én kommando\n"
         "  --version    programmets versjon\n"
         "\n"
         "Meldinger skrives på standard feil. Avslutningsstatus: 0 i orden, 1 problemer funnet\n"
         "i dataene, 2 feil bruk eller en fil som ikke kan brukes.\n";
    return t;
}

}  // namespace cli
