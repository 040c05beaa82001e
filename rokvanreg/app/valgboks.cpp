// The key form "Dialog_3".
#include "rokvanreg/app/rokvanreg_app.h"

namespace rokvanreg {

// TODO(issue 15)
void VALGBOKS(plat::Services&, Tilstand&, plat::Form& form, const plat::Event& e) {
    if (e.kind == plat::EventKind::Close) form.end(0);
}
int sjekkvalgboks(plat::Services&, Tilstand&, plat::Form&) {
    return 0;
}

}  // namespace rokvanreg
