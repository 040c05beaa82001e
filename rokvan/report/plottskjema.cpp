// The two plot forms: "Dialog_4" (velocity profiles) and "Dialog_5" (cross-section). Each draws
// its plot from memory at every paint and prints it with "Print".
#include "platform/form_skeleton.h"
#include "resources/rokvan/rokvan_ids.h"
#include "rokvan/report/plott.h"
#include "rokvan/report/printjobb.h"
#include "rokvan/report/rapport.h"

namespace rokvan {

namespace {

using namespace res::rokvan;

using Plotter = void (*)(Tegning&, const Plottdata&, i16, i16, int);

void skriv_ut(plat::Services& sv, plat::Form& form, const Plottdata& d, Plotter plott) {
    Utskrift u = startUtskrift(sv, form);
    if (!u.skriver) return;
    const plat::Size side = u.skriver->pageSize();
    Tegning t;
    plott(t, d, til16(side.width), til16(side.height), 1);
    spill(t, *u.skriver);
    avsluttUtskrift(u);
}

plat::FormProc plottProc(plat::Services& sv, const Beregning& b, const char* dataserienr,
                         int tilbake, int print, Plotter plott) {
    return [&sv, &b, dataserienr, tilbake, print, plott](plat::Form& form, const plat::Event& e) {
        const Plottdata d{b, dataserienr};
        if (plat::formSkeleton(
                form, e, 1,
                {{tilbake, [&] { form.end(1); }}, {print, [&] { skriv_ut(sv, form, d, plott); }}}))
            return;
        switch (e.kind) {
            case plat::EventKind::Opened:
                // Both plots are laid out on the whole screen: they open filling it, at its
                // top-left corner also when made smaller.
                form.moveTo(0, 0);
                form.maximize();
                break;
            case plat::EventKind::Paint:
                if (e.surface) {
                    // The layout follows the whole screen, not the form: what does not fit in
                    // the form is cut off.
                    const plat::Size skjerm = sv.screenSize();
                    Tegning t;
                    plott(t, d, til16(skjerm.width), til16(skjerm.height), 0);
                    spill(t, *e.surface);
                }
                break;
            default:
                break;
        }
    };
}

}  // namespace

plat::FormProc plottVertProc(plat::Services& sv, const Beregning& b, const char* dataserienr) {
    return plottProc(sv, b, dataserienr, ID_VERT_TILBAKE, ID_VERT_PRINT, &PlottVert);
}

plat::FormProc plottProfilProc(plat::Services& sv, const Beregning& b, const char* dataserienr) {
    return plottProc(sv, b, dataserienr, ID_PROFIL_TILBAKE, ID_PROFIL_PRINT, &PlottProfil);
}

}  // namespace rokvan
