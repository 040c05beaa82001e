// merge: every block of one data file stored into another through the store, as the registration
// program stores a sheet.
#include <memory>

#include "common/endring.h"
#include "tools/rokvan-cli/kommandoer.h"

namespace cli {
namespace {

constexpr const char* SKRIVEFEIL =
    "Det har oppstått en feil ved skriving til fil. La systemansvarlig kontrollere datafilen før "
    "videre arbeid settes i gang!";

// The store's questions on a console: the lock has already been waited for (Konsollfiler), and a
// block with the same key is replaced as the option says.
class Svar final : public common::Sporsmal {
  public:
    explicit Svar(bool erstatt) : erstatt_(erstatt) {}
    bool provIgjen() override { return false; }
    bool erstatte() override { return erstatt_; }

  private:
    bool erstatt_;
};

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
    Svar svar(a.erstatt);
    auto ark = std::make_unique<common::Ark>();
    common::Blokkleser leser(f.fd());
    std::size_t linje = 1, lagret = 0, erstattet = 0, hoppetOver = 0;
    int status = OK;
    for (;;) {
        common::Blokk b;
        const auto lest = leser.neste(b);
        if (lest != common::Blokkleser::Svar::Blokk && lest != common::Blokkleser::Svar::ForStor) {
            if (int st = sluttstatus(kilde, lest, leser.feilkode(), s.feil); st != OK) status = st;
            break;
        }
        const bool forStor = lest == common::Blokkleser::Svar::ForStor;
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
        const auto u = common::endre(sv, nullptr, *ark, common::MODUS_LAGRE, svar);
        if (u == common::Utfall::Lagret || u == common::Utfall::Erstattet) {
            ++lagret;
            if (u == common::Utfall::Erstattet) {
                ++erstattet;
                meld(s.feil, hvor, hvem + ": erstattet blokken med samme nøkkel i " + maal);
            }
        } else if (u == common::Utfall::Avslaatt) {
            ++hoppetOver;
            status = PROBLEMER;
            meld(s.feil, hvor,
                 hvem + ": finnes alt i " + maal + "; hoppet over (--replace erstatter)");
        } else if (u == common::Utfall::IBruk) {
            meld(s.feil, "",
                 "datafilen er fortsatt i bruk av en annen bruker; ingenting er endret, prøv igjen "
                 "senere");
            return FEIL;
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
