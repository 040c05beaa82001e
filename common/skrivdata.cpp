#include "common/skrivdata.h"

#include <string>

#include "common/endring.h"

namespace common {
namespace {

constexpr const char* FINNES_IKKE = "Filen eksisterer ikke !";
constexpr const char* ERSTATTE =
    "Det ligger allerede en blokk med tilsvarende hode på filen. Ønsker du at den nye skal "
    "erstatte den gamle ?";
constexpr const char* IKKE_SLETTET = "Ønsket ark finnes ikke på filen, og kan derfor ikke slettes.";
constexpr const char* SLETTET = "Arket er slettet.";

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
                              plat::Buttons::YesNo) == plat::Answer::Yes;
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
