// The main window: start-up, the command line and the sheet commands.
#include <cstring>

#include "rokvanreg/app/rokvanreg_app.h"

namespace rokvanreg {

std::string filnavn_fra_kommandolinje(const std::string& kommandolinje) {
    std::size_t pos = kommandolinje.find("rdt");
    if (pos == std::string::npos) pos = kommandolinje.find("RDT");
    if (pos == std::string::npos) return {};
    std::string navn = kommandolinje.substr(0, pos + 3);
    // A name cut to fit would be another file; take none instead.
    if (navn.size() >= sizeof(common::Ark::filnavn)) return {};
    return navn;
}

void RegOpprettet(Tilstand& t, const std::string& kommandolinje) {
    t.ark.filnavn[0] = '\0';
    common::DataInit(t.ark);
    const std::string navn = filnavn_fra_kommandolinje(kommandolinje);
    std::memcpy(t.ark.filnavn, navn.c_str(), navn.size() + 1);
}

void filnavnloekke(plat::Services& sv, Tilstand& t, plat::Window* eier) {
    while (t.ark.filnavn[0] == '\0') common::hentfilnavn(sv, eier, t.filvalg, t.ark.filnavn);
}

void RegKommando(plat::Services& sv, Tilstand& t, plat::MainWindow& vindu, int kommando) {
    (void)sv;
    (void)t;
    if (kommando == KMD_AVSLUTT) vindu.quit(0);
    // TODO(issue 15): commands 1, 3, 4 and 5.
}

int kjor_rokvanreg(plat::Services& sv, Tilstand& t, const std::string& kommandolinje) {
    const plat::MainWindowSpec spek{KLASSENAVN, HOVEDVINDU_TITTEL, "MENU_1", "", "ROKVAN"};
    return sv.runMainWindow(
        spek, [&](plat::MainWindow&) { RegOpprettet(t, kommandolinje); },
        [&](plat::MainWindow& vindu, int kommando) { RegKommando(sv, t, vindu, kommando); });
}

}  // namespace rokvanreg
