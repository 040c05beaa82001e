#include "tools/rokvan-cli/samlebaand.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "tools/rokvan-cli/meldinger.h"

namespace cli {
namespace {

constexpr std::size_t PARTI_BLOKKER = 256;
constexpr std::size_t PARTI_BYTE = std::size_t{256} << 10;
// Text under way at most (besides one piece, however large its blocks): a file of huge blocks
// must not fill the memory either.
constexpr std::size_t MAKS_UNDERVEIS_BYTE = std::size_t{64} << 20;
// A batch's text is kept for another batch once written, unless it grew larger than this: a fresh
// one each time had its pages faulted in by a worker and given back to the kernel by the writer.
constexpr std::size_t MAKS_GJENBRUKT_TEKST = std::size_t{4} << 20;

struct Parti {
    std::size_t nr = 0;
    std::vector<common::Blokk> blokker;
    std::vector<bool> forStor;
    std::size_t byte = 0;
    bool sistIStykket = false;   // the last batch of its piece: the piece is done once written
    std::size_t stykkebyte = 0;  // (then) the text of the whole piece
};

struct Ferdig {
    Del del;
    bool sistIStykket = false;
    std::size_t stykkebyte = 0;
};

}  // namespace

Gjennomgang gjennomgaa(int fd, int jobber, const std::function<std::unique_ptr<Arbeider>()>& lag,
                       const std::function<void(Del&, std::size_t)>& skriv, std::size_t stykke,
                       std::size_t tillegg) {
    if (jobber <= 0) jobber = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const auto antallJobber = static_cast<std::size_t>(jobber);
    // Pieces under way at most, from being divided until their last batch is written: a piece
    // holds some four batches, so half as many as there are workers keep them all busy (15
    // workers measured as fast with 10 as with 19, at 31 MiB instead of 41 at the peak).
    const std::size_t maksStykker = (antallJobber + 1) / 2 + 3;

    std::vector<std::unique_ptr<Arbeider>> arbeidere;
    for (int i = 0; i < jobber; ++i) arbeidere.push_back(lag());

    Gjennomgang g;
    common::Deling deling(fd, stykke, tillegg);
    if (const auto svar = deling.start(); svar != common::Blokkleser::Svar::Blokk) {
        g.slutt = svar;
        g.feilkode = deling.feilkode();
        return g;
    }

    std::mutex m;
    // harPlass: another piece may be divided (for this thread, which only divides).
    std::condition_variable harArbeid, harFerdig, harPlass;
    std::deque<std::unique_ptr<Parti>> ko;
    std::map<std::size_t, Ferdig> ferdige;
    std::map<std::size_t, common::Stykke> delt;  // divided, waiting to be held to the chain
    std::size_t antall = 0;                      // batches made
    std::size_t utdelt = 0, kontrollert = 0;     // pieces handed out, held to the chain
    std::size_t stykkerUnderveis = 0, byteUnderveis = 0;
    bool retter = false;                     // a thread is holding a piece to the chain
    bool lukket = false;                     // every batch has been made
    std::vector<std::string> ledigeTekster;  // written batches' texts, emptied, for the next ones

    const auto kanDele = [&] {
        return !lukket && utdelt < deling.antall() &&
               (stykkerUnderveis == 0 ||
                (stykkerUnderveis < maksStykker && byteUnderveis <= MAKS_UNDERVEIS_BYTE));
    };

    // The pieces divided so far, in file order, made into the file's own division and cut into
    // batches; one thread at a time, the lock let go while it works.
    const auto kontroller = [&](std::unique_lock<std::mutex>& l) {
        while (!retter && !lukket) {
            const auto i = delt.find(kontrollert);
            if (i == delt.end()) return;
            common::Stykke s = std::move(i->second);
            delt.erase(i);
            const std::size_t k = kontrollert++;
            retter = true;
            l.unlock();
            deling.rett(k, s);
            std::vector<std::unique_ptr<Parti>> partier;
            std::size_t byte = 0;
            for (std::size_t j = 0; j < s.blokker.size(); ++j) {
                if (partier.empty() || partier.back()->blokker.size() >= PARTI_BLOKKER ||
                    partier.back()->byte >= PARTI_BYTE)
                    partier.push_back(std::make_unique<Parti>());
                Parti& p = *partier.back();
                p.byte += s.blokker[j].tekst.size();
                byte += s.blokker[j].tekst.size();
                p.forStor.push_back(s.forStor[j]);
                p.blokker.push_back(std::move(s.blokker[j]));
            }
            s = common::Stykke{};
            l.lock();
            retter = false;
            const std::size_t nye = partier.size();
            if (partier.empty()) {
                --stykkerUnderveis;
                harPlass.notify_one();
            } else {
                partier.back()->sistIStykket = true;
                partier.back()->stykkebyte = byte;
                byteUnderveis += byte;
                for (auto& p : partier) {
                    p->nr = antall++;
                    ko.push_back(std::move(p));
                }
            }
            if (deling.ferdig()) {
                lukket = true;
                g.slutt = deling.feilkode() ? common::Blokkleser::Svar::Lesefeil
                                            : common::Blokkleser::Svar::Slutt;
                g.feilkode = deling.feilkode();
                harFerdig.notify_all();
                harPlass.notify_all();
            }
            if (lukket || nye > 1)
                harArbeid.notify_all();
            else
                harArbeid.notify_one();
        }
    };

    const auto delEtt = [&](std::unique_lock<std::mutex>& l) {
        const std::size_t k = utdelt++;
        ++stykkerUnderveis;
        l.unlock();
        common::Stykke s = deling.del(k);
        l.lock();
        delt.emplace(k, std::move(s));
        kontroller(l);
    };

    const auto behandle = [&](Arbeider& arbeider, std::unique_ptr<Parti> p, std::string ut) {
        Del d;
        d.ut = std::move(ut);
        for (std::size_t i = 0; i < p->blokker.size(); ++i) {
            common::Blokk& b = p->blokker[i];
            const bool forStor = p->forStor[i];
            if (!forStor) b.hode = common::blokkhode(b.tekst);
            const std::size_t linje = d.linjer + 1;
            try {
                arbeider.blokk(b, forStor, linje, d);
            } catch (const std::exception& e) {
                // Nothing of one block may stop the others; its lines still count.
                d.meldinger.push_back({linje, melding::internFeil(e.what())});
                ++d.problemer;
            }
            d.linjer += forStor ? b.linjer : common::antallLinjer(b.tekst);
        }
        d.blokker = p->blokker.size();
        Ferdig f{std::move(d), p->sistIStykket, p->stykkebyte};
        const std::size_t nr = p->nr;
        p.reset();  // lets go of the read buffers before waiting for the writer
        {
            std::lock_guard l(m);
            ferdige.emplace(nr, std::move(f));
        }
        harFerdig.notify_all();
    };

    std::vector<std::thread> traader;
    for (auto& a : arbeidere) {
        traader.emplace_back([&, arbeider = a.get()] {
            std::unique_lock l(m);
            for (;;) {
                harArbeid.wait(l, [&] { return !ko.empty() || kanDele() || lukket; });
                // Dividing first while few batches wait, so that the workers never run dry.
                if (kanDele() && ko.size() < antallJobber) {
                    delEtt(l);
                } else if (!ko.empty()) {
                    auto p = std::move(ko.front());
                    ko.pop_front();
                    std::string ut;
                    if (!ledigeTekster.empty()) {
                        ut = std::move(ledigeTekster.back());
                        ledigeTekster.pop_back();
                    }
                    l.unlock();
                    behandle(*arbeider, std::move(p), std::move(ut));
                    l.lock();
                } else if (lukket) {
                    return;
                }
            }
        });
    }

    std::thread skriver([&] {
        std::size_t neste = 0, linjerFoer = 0;
        for (;;) {
            Ferdig f;
            {
                std::unique_lock l(m);
                harFerdig.wait(l,
                               [&] { return ferdige.count(neste) || (lukket && neste == antall); });
                const auto i = ferdige.find(neste);
                if (i == ferdige.end()) return;
                f = std::move(i->second);
                ferdige.erase(i);
            }
            Del& d = f.del;
            g.blokker += d.blokker;
            g.problemer += d.problemer;
            const std::size_t linjer = d.linjer;
            try {
                skriv(d, linjerFoer);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s%s\n", std::string(melding::AVSENDER).c_str(),
                             melding::internFeil(e.what()).c_str());
                ++g.problemer;
            }
            linjerFoer += linjer;
            ++neste;
            d.ut.clear();
            if (d.ut.capacity() <= MAKS_GJENBRUKT_TEKST) {
                std::lock_guard l(m);
                ledigeTekster.push_back(std::move(d.ut));
            }
            if (f.sistIStykket) {
                {
                    std::lock_guard l(m);
                    --stykkerUnderveis;
                    byteUnderveis -= f.stykkebyte;
                }
                harArbeid.notify_one();
                harPlass.notify_one();
            }
        }
    });

    // This thread divides too, so that with one worker the division still goes on beside it.
    {
        std::unique_lock l(m);
        for (;;) {
            harPlass.wait(l, [&] { return kanDele() || lukket; });
            if (lukket) break;
            delEtt(l);
        }
    }
    for (auto& t : traader) t.join();
    skriver.join();
    return g;
}

}  // namespace cli
