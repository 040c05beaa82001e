// review: the field review of every block, or of one: its findings, then one line of its figures.
#include <unistd.h>

#include <algorithm>
#include <any>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/meldinger.h"
#include "domain/report/tegning.h"
#include "tools/rokvan-cli/kommandoer.h"
#include "tools/rokvan-cli/meldinger.h"
#include "tools/rokvan-cli/samlebaand.h"

namespace cli {
namespace {

using rokvan::tall;

// Review's lines, each to have "FIL:LINJE: " in front: their texts one after the other (in a
// batch's Del::ut), and for each the line of the file it is about (its block's first, counted
// within the batch) and where its text ends. A batch's findings are many, and the line numbers
// are known only in file order: the workers make the texts, the writer puts the numbers in.
struct Linjeslutt {
    std::size_t linje = 0;
    std::size_t slutt = 0;
};
using Linjer = std::vector<Linjeslutt>;

// The lines of one block, appended to tekster. true when the block has a warning or could not be
// judged at all.
bool vurderingslinjer(const Resultat& r, std::size_t linje, std::string& tekster, Linjer& linjer) {
    const auto ferdig = [&] { linjer.push_back({linje, tekster.size()}); };
    const Blokknavn n = synlig(r.navn);
    const auto hvem = [&] {
        tekster.append(n.dataserienr).append(1, ' ').append(n.dato).append(1, ' ');
        tekster.append(n.start_kl).append(": ");
    };
    if (!r.b || !r.kvalitet || !r.kvalitet->vurdert) {
        hvem();
        tekster.append(r.feil.empty() ? std::string_view(KONTROLLER) : std::string_view(r.feil));
        ferdig();
        return true;
    }
    const rokvan::Kvalitet& k = *r.kvalitet;
    bool advarsel = false;
    for (const rokvan::Funn& f : k.kontroller) {
        tekster.append(rokvan::gradnavn(f.grad)).append(": ");
        rokvan::funntekst(tekster, f);
        ferdig();
        advarsel |= f.grad == rokvan::Grad::advarsel;
    }
    hvem();
    tekster.append("Q ").append(tall(r.b->vannfoering, 1, 3)).append(" m3/s, midtseksjon ");
    tekster.append(tall(k.vannfoering_midtseksjon, 1, 3)).append(" m3/s, middelseksjon ");
    tekster.append(tall(k.vannfoering_middelseksjon, 1, 3)).append(" m3/s, U95 ISO 748 ");
    tekster.append(u95Tekst(k.iso748)).append(", IVE ").append(u95Tekst(k.ive));
    ferdig();
    return advarsel;
}

class Vurderer final : public Arbeider {
  public:
    void blokk(const common::Blokk& b, bool forStor, std::size_t linje, Del& d) override {
        Linjer* linjer = std::any_cast<Linjer>(&d.eget);
        if (!linjer) linjer = &d.eget.emplace<Linjer>();
        // A block whose review fails half way leaves nothing of it: the walk reports it instead.
        const std::size_t tekstFoer = d.ut.size(), linjerFoer = linjer->size();
        try {
            lesOgBeregn(sv_, b, forStor, beregnet_);
            if (vurderingslinjer(beregnet_.resultat, linje, d.ut, *linjer)) ++d.problemer;
        } catch (...) {
            d.ut.resize(tekstFoer);
            linjer->resize(linjerFoer);
            throw;
        }
    }

  private:
    Konsoll sv_{nullptr};
    Beregnet beregnet_;
};

// The lines as "FIL:LINJE: tekst" and a line end, in the order of their lines, with the
// messages of blocks the walk could not review (each about a line of its own). foer: the lines
// of the file before the batch. The "FIL:LINJE: " of a block is made once for its lines; the
// whole is copied into one piece of memory and written at once, as the writer is one thread for
// all the workers.
class Linjeskriver {
  public:
    void skriv(std::FILE* ut, const std::string& fil, std::size_t foer, std::string_view tekster,
               const Linjer& linjer, const std::vector<Melding>& meldinger) {
        // The room it takes at most: every line's "FIL:LINJE: " and line end, and the texts.
        std::size_t plass = tekster.size() + (linjer.size() + meldinger.size()) * (fil.size() + 24);
        for (const Melding& m : meldinger) plass += m.tekst.size();
        if (plass > minne_.size()) minne_.resize(plass);
        char* p = minne_.data();
        std::size_t hodeLinje = 0;
        const auto linje = [&](std::size_t nr, std::string_view tekst) {
            if (hode_.empty() || nr != hodeLinje) {
                char tall[24];
                const auto r = std::to_chars(tall, tall + sizeof tall, foer + nr);
                hode_.assign(fil).append(1, ':').append(tall, r.ptr).append(": ");
                hodeLinje = nr;
            }
            std::memcpy(p, hode_.data(), hode_.size());
            p += hode_.size();
            std::memcpy(p, tekst.data(), tekst.size());
            p += tekst.size();
            *p++ = '\n';
        };
        std::size_t start = 0;
        auto melding = meldinger.begin();
        for (const Linjeslutt& l : linjer) {
            for (; melding != meldinger.end() && melding->linje < l.linje; ++melding)
                linje(melding->linje, melding->tekst);
            linje(l.linje, tekster.substr(start, l.slutt - start));
            start = l.slutt;
        }
        for (; melding != meldinger.end(); ++melding) linje(melding->linje, melding->tekst);
        hode_.clear();
        std::fwrite(minne_.data(), 1, static_cast<std::size_t>(p - minne_.data()), ut);
    }

  private:
    std::vector<char> minne_;  // kept from batch to batch
    std::string hode_;
};

// The number of the line that starts at byte `start` of the file: one more than the line ends
// before it. 0 when the file cannot be read up to there.
std::size_t linjeVed(int fd, common::Filpos start) {
    std::size_t linjer = 1;
    char buf[1 << 16];
    for (common::Filpos pos = 0; pos < start;) {
        const auto onsket = static_cast<std::size_t>(
            std::min<common::Filpos>(static_cast<common::Filpos>(sizeof buf), start - pos));
        const ssize_t n = ::pread(fd, buf, onsket, static_cast<off_t>(pos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;  // shorter than where the search found the block
            return 0;
        }
        linjer += static_cast<std::size_t>(std::count(buf, buf + n, '\n'));
        pos += static_cast<common::Filpos>(n);
    }
    return linjer;
}

int enSerie(const Argumenter& a, Strommer& s, int fd) {
    const std::string& fil = a.filer[0];
    common::Blokk b;
    bool forStor = false;
    if (int st = finnSerie(fd, a, s.feil, b, forStor); st != OK) return st;
    Konsoll sv(nullptr);
    Beregnet be;
    lesOgBeregn(sv, b, forStor, be);
    std::string tekster;
    Linjer linjer;
    const bool problem = vurderingslinjer(be.resultat, 1, tekster, linjer);
    const std::size_t forste = linjeVed(fd, b.start);  // the block's first line, its separator
    if (forste == 0) {
        meld(s.feil, fil, common::melding::feilUnderLesing(std::strerror(errno)));
        return FEIL;
    }
    Linjeskriver().skriv(s.ut, fil, forste - 1, tekster, linjer, {});
    if (!be.resultat.b && be.lest == 2) return FEIL;
    return problem ? PROBLEMER : OK;
}

}  // namespace

int kjorReview(const Argumenter& a, Strommer& s) {
    const std::string& fil = a.filer[0];
    Lesefil f(fil, s.feil);
    if (f.fd() < 0) return FEIL;
    if (a.nokkel) return enSerie(a, s, f.fd());

    const Gjennomgang g = gjennomgaa(
        f.fd(), a.jobber, [] { return std::make_unique<Vurderer>(); },
        [&, skriver = Linjeskriver()](Del& d, std::size_t foer) mutable {
            static const Linjer ingen;  // a batch the workers made no line of
            const Linjer* linjer = std::any_cast<Linjer>(&d.eget);
            skriver.skriv(s.ut, fil, foer, d.ut, linjer ? *linjer : ingen, d.meldinger);
        });
    if (int st = sluttstatus(fil, g.slutt, g.feilkode, s.feil); st != OK) return st;
    return g.problemer ? PROBLEMER : OK;
}

}  // namespace cli
