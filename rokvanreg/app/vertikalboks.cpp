// The vertical form "Dialog_2".
#include "rokvanreg/app/rokvanreg_app.h"

namespace rokvanreg {

// TODO(issue 16)
void VERTIKALBOKS(plat::Services&, Tilstand&, plat::Form& form, const plat::Event& e) {
    if (e.kind == plat::EventKind::Close) form.end(1);
}
int dypsjekk(plat::Services&, Tilstand&, plat::Form&, int, int) {
    return 0;
}
void lagredyp(Tilstand&, plat::Form&, int) {}
void hentedyp(Tilstand&, plat::Form&, int) {}
int ant_tily_innl_dyp(const Tilstand&, int, int) {
    return 0;
}
int ant_forventede_dyp(const Tilstand&) {
    return 0;
}

}  // namespace rokvanreg
