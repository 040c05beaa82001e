// merge: every block of one data file stored into another through the store, as the registration
// program stores a sheet.
#include <cerrno>
#include <cstring>

#include "common/skrivdata.h"
#include "tools/rokvan-cli/kommandoer.h"

namespace cli {
namespace {

constexpr const char* SKRIVEFEIL =
    "Det har oppstått en feil ved skriving til fil. La systemansvarlig kontrollere datafilen før "
    "videre arbeid settes i gang!";

}  // namespace

int kjorMerge(const Argumenter& a, Strommer& s) {
    const std::string& kilde = a.filer[0];
    const std::string& maal = a.filer[1];
    Lesefil f(kilde, s.feil);
    if (f.fd() < 0) return FEIL;
    if (sammeFil(kilde, maal)) {
        meld(s.feil, maal, "er samme fil som " + kilde + "; en fil flettes ikke inn i seg selv");
        return FEIL;
    }
    if (maal.size() >= sizeof(common::Ark{}.filnavn)) {
        meld(s.feil, maal, "filnavnet er for langt");
        return FEIL;
    }

    Konsoll sv(nullptr);
    // Asked whether a block with the same key is to be replaced, the answer is the option's.
    sv.settSvar(a.erstatt ? plat::Answer::Yes : plat::Answer::No);
    auto ark = std::make_unique<common::Ark>();
    common::Blokkleser leser(f.fd());
    std::size_t linje = 1, lagret = 0, erstattet = 0, hoppetOver = 0;
    int status = OK;
    for (;;) {
        common::Blokk b;
        const auto svar = leser.neste(b);
        if (svar != common::Blokkleser::Svar::Blokk && svar != common::Blokkleser::Svar::ForStor) {
            if (int st = sluttstatus(kilde, svar, leser.feilkode(), s.feil); st != OK) status = st;
            break;
        }
        const bool forStor = svar == common::Blokkleser::Svar::ForStor;
        const Blokknavn navn = navnAv(b.hode);
        const std::string hvor = kilde + ":" + std::to_string(linje);
        const std::string hvem = navn.dataserienr + " " + navn.dato + " " + navn.start_kl;
        linje += forStor ? b.linjer : common::antallLinjer(b.tekst);

        sv.tom();
        if (forStor || common::lesblokk(sv, b.tekst, *ark) != 1) {
            std::string hvorfor = forStor ? "blokken er større enn 16 MiB" : "";
            for (const auto& m : sv.meldinger())
                hvorfor += (hvorfor.empty() ? "" : " ") + enLinje(m);
            meld(s.feil, hvor, hvem + ": " + hvorfor + "; hoppet over");
            ++hoppetOver;
            status = PROBLEMER;
            continue;
        }
        // Stored as a new sheet: a block with the same key already there is not replaced unasked.
        common::settfelt(ark->filnavn, maal);
        ark->valgt_hode.dato[0] = '\0';
        sv.tom();
        const int r = common::skrivdata(sv, nullptr, *ark, common::MODUS_LAGRE);
        const bool spurt = sv.spurt() > 0;
        if (r == 1) {
            ++lagret;
            if (spurt) {
                ++erstattet;
                meld(s.feil, hvor, hvem + ": erstattet blokken med samme nøkkel i " + maal);
            }
        } else if (r == 3) {
            ++hoppetOver;
            status = PROBLEMER;
            meld(s.feil, hvor,
                 hvem + ": finnes alt i " + maal + "; hoppet over (--replace erstatter)");
        } else {
            for (const auto& m : sv.meldinger()) meld(s.feil, maal, enLinje(m));
            meld(s.feil, maal, SKRIVEFEIL);
            status = FEIL;
            break;
        }
    }
    meld(s.feil, maal,
         std::to_string(lagret) + " blokker lagret (" + std::to_string(erstattet) +
             " erstattet), " + std::to_string(hoppetOver) + " hoppet over");
    return status;
}

}  // namespace cli
