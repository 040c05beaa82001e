// check: every block against the format and the rules of a block.
#include "tools/rokvan-cli/kommandoer.h"
#include "tools/rokvan-cli/samlebaand.h"
#include "tools/rokvan-cli/sjekk.h"

namespace cli {
namespace {

// Each worker gets an object of its own from gjennomgaa, so the members are reused from block to
// block without a lock.
class Kontrollor final : public Arbeider {
  public:
    // Fills d for one block; the messages carry batch lines here and become file lines in
    // kjorCheck.
    void blokk(const common::Blokk& b, bool forStor, std::size_t linje, Del& d) override {
        if (forStor) {
            d.meldinger.push_back({linje,
                                   "blokken er større enn 16 MiB; så store blokker skriver "
                                   "registreringsprogrammet ikke"});
            ++d.problemer;
            return;
        }
        // sjekkBlokk only appends, so the messages of the block before must go first.
        problemer_.clear();
        sjekkBlokk(sv_, b.tekst, problemer_);
        for (Melding& m : problemer_)
            d.meldinger.push_back({linje - 1 + m.linje, std::move(m.tekst)});
        // One per block, however many messages it has. Moving the texts out left the vector's size
        // as it was.
        if (!problemer_.empty()) ++d.problemer;
    }

  private:
    Konsoll sv_{nullptr};
    std::vector<Melding> problemer_;
};

}  // namespace

int kjorCheck(const Argumenter& a, Strommer& s) {
    const std::string& fil = a.filer[0];
    Lesefil f(fil, s.feil);
    if (f.fd() < 0) return FEIL;
    std::size_t antall = 0;
    const Gjennomgang g = gjennomgaa(
        f.fd(), a.jobber, [] { return std::make_unique<Kontrollor>(); },
        [&](Del& d, std::size_t foer) {
            for (const Melding& m : d.meldinger) {
                const std::string linje =
                    fil + ":" + std::to_string(foer + m.linje) + ": " + m.tekst + "\n";
                std::fputs(linje.c_str(), s.ut);
                ++antall;
            }
        });
    if (g.slutt == common::Blokkleser::Svar::IkkeDatafil) {
        // Not a data file is the first thing a check finds.
        std::fputs((fil + ":1: " + IKKE_DATAFIL + "\n").c_str(), s.ut);
        return PROBLEMER;
    }
    // Messages for the blocks read so far are already written by now; only the summary is left out
    // when reading did not end well.
    if (int st = sluttstatus(fil, g.slutt, g.feilkode, s.feil); st != OK) return st;
    std::string sum =
        fil + ": " + std::to_string(g.blokker) + (g.blokker == 1 ? " blokk" : " blokker");
    if (antall == 0)
        sum += ", ingen problemer\n";
    else
        sum += ", " + std::to_string(antall) + (antall == 1 ? " problem" : " problemer") + " i " +
               std::to_string(g.problemer) + (g.problemer == 1 ? " blokk\n" : " blokker\n");
    std::fputs(sum.c_str(), s.ut);
    // antall counts messages while g.problemer counts blocks, so the summary can say 5 problems in
    // 2 blocks.
    return antall ? PROBLEMER : OK;
}

}  // namespace cli
