// The header form "Dialog_1".
#include "rokvanreg/app/rokvanreg_app.h"

namespace rokvanreg {

// TODO(issue 15)
void BOKS(plat::Services&, Tilstand&, plat::Form& form, const plat::Event& e) {
    if (e.kind == plat::EventKind::Close) form.end(1);
}
int sjekkhode(plat::Services&, Tilstand&, plat::Form&) {
    return 0;
}
void OppdaterHodeSide(Tilstand&, plat::Form&) {}

}  // namespace rokvanreg
