// PrintBoks: the result report and the list report on a printer the user chooses.
#include "rokvan/report/printjobb.h"
#include "rokvan/report/rapport.h"
#include "rokvan/report/tekstrapport.h"

namespace rokvan {

int PrintBoks(plat::Services& sv, plat::Form& form, int print_id, const Beregning& b,
              const char* dataserienr) {
    if (print_id != PRINT_RESULTAT && print_id != PRINT_LISTE) return 0;
    Utskrift u = startUtskrift(sv, form);
    if (!u.skriver) return u.resultat;

    const auto oppsett = rapportOppsett(u.skriver->pageSize(), u.skriver->defaultFont());
    if (!oppsett) {
        // A printer whose default font has no size gives no grid to place lines on.
        avsluttUtskrift(u);
        sv.beep();
        sv.messageBox(&form, "Feil i forbindelse med printing. Sjekk printer", "Feilmelding",
                      plat::Icon::Error, plat::Buttons::Ok);
        return 0;
    }
    const auto linjer = print_id == PRINT_RESULTAT ? resultatRapport(b, dataserienr)
                                                   : listeRapport(b, dataserienr, *oppsett);
    spill(rapportTegning(linjer, *oppsett), *u.skriver);
    avsluttUtskrift(u);
    return 0;
}

}  // namespace rokvan
