// delete: one block taken out of a data file through the store.
#include <algorithm>

#include "common/skrivdata.h"
#include "tools/rokvan-cli/kommandoer.h"

namespace cli {
namespace {

// What the store says after it has deleted, or found nothing to delete.
constexpr const char* SLETTET = "Arket er slettet.";
constexpr const char* FILEN_FINNES_IKKE = "Filen eksisterer ikke !";
constexpr const char* FILFEIL = "Det har oppstått en filfeil, kontakt systemansvarlig!";

}  // namespace

int kjorDelete(const Argumenter& a, Strommer& s) {
    const std::string& fil = a.filer[0];
    auto ark = std::make_unique<common::Ark>();
    if (fil.size() >= sizeof ark->filnavn) {
        meld(s.feil, fil, "filnavnet er for langt");
        return FEIL;
    }
    common::settfelt(ark->filnavn, fil);
    ark->valgt_hode = a.nokkel->valgh;

    Konsoll sv(s.feil);
    sv.settSammenheng(fil);
    const int r = common::skrivdata(sv, nullptr, *ark, common::MODUS_SLETT);
    if (r != 1) {
        meld(s.feil, fil, FILFEIL);
        return FEIL;
    }
    if (sv.harMelding(SLETTET)) return OK;
    if (sv.harMelding(FILEN_FINNES_IKKE) || sv.harMelding(IKKE_DATAFIL)) return FEIL;
    return PROBLEMER;  // no block with that key
}

}  // namespace cli
