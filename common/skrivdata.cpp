#include "common/skrivdata.h"

#include <string>
#include <string_view>

#include "common/endring.h"

namespace common {
namespace {

constexpr const char* FINNES_IKKE = "Filen eksisterer ikke !";
constexpr const char* ERSTATTE =
    "Det ligger allerede en blokk med tilsvarende hode på filen. Ønsker du at den nye skal "
    "erstatte den gamle ?";
constexpr const char* IKKE_SLETTET = "Ønsket ark finnes ikke på filen, og kan derfor ikke slettes.";
constexpr const char* SLETTET = "Arket er slettet.";

std::string_view trimmet(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The measurement by its key, as the operator typed it: "12.345.6.1001.1, dato 150695, kl. 0930".
std::string maaling(const valgh& k) {
    std::string t;
    for (const char* del : {k.vassdragsomraade, k.hovednummer, k.punktnummer, k.parameter}) {
        t += trimmet(del);
        t += '.';
    }
    t += trimmet(k.versjon);
    t += ", dato ";
    t += trimmet(k.dato);
    t += ", kl. ";
    t += trimmet(k.start_kl);
    return t;
}

void informer(plat::Services& sv, plat::Window* vindu, const char* tekst) {
    sv.beep();
    sv.messageBox(vindu, tekst, std::string("Informasjon"), plat::Icon::Information,
                  plat::Buttons::Ok);
}

// The store's questions as the forms ask them: the operator presses OK to try again (and from
// the second time on may give up, keeping the sheet), and answers Yes or No to replacing.
class Meldingsbokser final : public Sporsmal {
  public:
    Meldingsbokser(plat::Services& sv, plat::Window* vindu, int modus)
        : sv_(sv), vindu_(vindu), modus_(modus) {}
    bool provIgjen() override {
        if (spurt_++ == 0) {
            sv_.messageBox(vindu_, I_BRUK, std::string("Informasjon"), plat::Icon::Information,
                           plat::Buttons::Ok);
            return true;
        }
        return sv_.messageBox(
                   vindu_,
                   fortsattIBruk(modus_ == MODUS_SLETT ? "ingenting slettes"
                                                       : "ingenting lagres, og arket beholdes"),
                   std::string("Informasjon"), plat::Icon::Question,
                   plat::Buttons::YesNo) == plat::Answer::Yes;
    }
    bool erstatte() override {
        sv_.beep();
        return sv_.messageBox(vindu_, ERSTATTE, std::nullopt, plat::Icon::Warning,
                              plat::Buttons::YesNoDefaultNo) == plat::Answer::Yes;
    }
    bool lagreLikevel(const valgh& nokkel, const std::optional<Blokkinnhold>&) override {
        sv_.beep();
        const std::string tekst = "Måling " + maaling(nokkel) +
                                  " er endret eller slettet av en annen bruker etter at du hentet "
                                  "den. Vil du likevel lagre ditt ark?";
        return sv_.messageBox(vindu_, tekst, std::nullopt, plat::Icon::Warning,
                              plat::Buttons::YesNoDefaultNo) == plat::Answer::Yes;
    }
    // A typing slip in the key would delete another measurement: the operator sees which.
    bool slette(const Blokkinnhold& b) override {
        const hodedata& h = b.hode;
        const std::string tekst =
            "Denne målingen blir slettet:\n" + maaling(nokkel(h)) + " til " +
            std::string(trimmet(h.slutt_kl)) + "\nVst. repr. " + std::string(trimmet(h.vst_rep)) +
            " m, " + std::to_string(b.antallVertikaler()) + " vertikaler\n\nVil du slette den ?";
        sv_.beep();
        return sv_.messageBox(vindu_, tekst, std::string("Kontroll"), plat::Icon::Question,
                              plat::Buttons::YesNoDefaultNo) == plat::Answer::Yes;
    }

  private:
    plat::Services& sv_;
    plat::Window* vindu_;
    int modus_;
    int spurt_ = 0;
};

}  // namespace

int skrivdata(plat::Services& sv, plat::Window* vindu, Ark& ark, int modus, Feilgrunn* grunn) {
    Meldingsbokser sporsmal(sv, vindu, modus);
    Feilgrunn g;
    const Utfall u = endre(sv, vindu, ark, modus, sporsmal, &g);
    if (grunn) *grunn = u == Utfall::IBruk || u == Utfall::Skrivefeil ? g : Feilgrunn{};
    switch (u) {
        case Utfall::Lagret:
        case Utfall::Erstattet:
            DataInit(ark);
            return 1;
        case Utfall::Slettet:
            informer(sv, vindu, SLETTET);
            DataInit(ark);
            return 1;
        case Utfall::Avslaatt:
            return 3;
        case Utfall::EndretAvAnnen:
            return 4;
        case Utfall::IngenFil:
            informer(sv, vindu, FINNES_IKKE);
            return 1;
        case Utfall::IngenBlokk:
            informer(sv, vindu, IKKE_SLETTET);
            return 1;
        case Utfall::IkkeDatafil:
            // The search has said so. Nothing is written into such a file; there is nothing in
            // it to delete.
            if (modus != MODUS_SLETT) return 0;
            informer(sv, vindu, IKKE_SLETTET);
            return 1;
        case Utfall::IBruk:  // the operator gave up waiting
        case Utfall::Skrivefeil:
            return 0;
    }
    return 0;
}

}  // namespace common
