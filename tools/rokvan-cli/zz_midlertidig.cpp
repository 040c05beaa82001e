// Until the store is in place, merge and delete answer that they cannot run.
#include "tools/rokvan-cli/kommandoer.h"

namespace cli {
int kjorMerge(const Argumenter&, Strommer& s) {
    meld(s.feil, "", "merge er ikke tilgjengelig ennå");
    return FEIL;
}
int kjorDelete(const Argumenter&, Strommer& s) {
    meld(s.feil, "", "delete er ikke tilgjengelig ennå");
    return FEIL;
}
}  // namespace cli
