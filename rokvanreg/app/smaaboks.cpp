// The vertical form's three small forms: line count "Dialog_4", new depth "Dialog_5" and the
// overview "Dialog_6".
#include "rokvanreg/app/rokvanreg_app.h"

namespace rokvanreg {

// TODO(issue 17)
void NYTTANTLINJER(plat::Services&, Tilstand&, plat::Form&, const plat::Event&) {}
void NYLINJE(plat::Services&, Tilstand&, plat::Form& form, const plat::Event& e) {
    if (e.kind == plat::EventKind::Close) form.end(0);
}
int sjekkNyLinjeBoks(plat::Services&, Tilstand&, plat::Form&) {
    return 0;
}
void OVERSIKT(plat::Services&, Tilstand&, plat::Form& form, const plat::Event& e) {
    if (e.kind == plat::EventKind::Close) form.end(1);
}

}  // namespace rokvanreg
