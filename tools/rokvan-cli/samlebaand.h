// Work on every block of a data file on all cores: the workers divide the file a piece at a time,
// the pieces are held to the file's own division in file order and handed out in batches, and
// what the workers make of them is written in file order.
// At most a fixed number of batches is under way at a time, so memory does not grow with the
// file.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/blokkvis.h"

namespace cli {

// A line for stderr. linje: the line it is about, counted from 1 within its batch; 0 for none.
struct Melding {
    std::size_t linje = 0;
    std::string tekst;
    // A problem of a block the forms store all the same (a date not in the calendar, after
    // asking): merge lets such a block through.
    bool lagres = false;
};

// What the workers make of one batch.
struct Del {
    std::string ut;  // for stdout
    std::vector<Melding> meldinger;
    std::size_t linjer = 0;  // lines of the batch's blocks
    std::size_t blokker = 0;
    std::size_t problemer = 0;  // blocks with a problem
    // check: each block's key, for the keys that more than one block has.
    struct Nokkel {
        std::size_t linje = 0;  // the block's first line in the batch
        std::string tekst;
        bool problem = false;  // the block has a problem of its own
    };
    std::vector<Nokkel> nokler;
    // A command's own result of the batch besides its text, made on the worker's core and taken
    // in file order by its writer (rating: the measurements).
    std::any eget;
};

// One worker's own state (a computation, its own console services).
class Arbeider {
  public:
    virtual ~Arbeider() = default;
    // One block, with its header: forStor when it was too large to be held (only its start, header
    // and lines are known); linje is its first line within the batch. Adds to d; the block's lines
    // are counted by the walk.
    virtual void blokk(const common::Blokk& b, bool forStor, std::size_t linje, Del& d) = 0;
};

struct Gjennomgang {
    common::Blokkleser::Svar slutt = common::Blokkleser::Svar::Slutt;  // or IkkeDatafil, Lesefeil
    int feilkode = 0;
    std::size_t blokker = 0;
    std::size_t problemer = 0;
};

// Goes through the data file open at fd. lag makes one Arbeider per worker (jobber workers; 0:
// one per core). skriv gets each batch in file order with the number of lines before it. The file
// is divided into blocks on the workers too, a piece at a time (common::Deling; stykke and
// tillegg as there, 0: the usual).
Gjennomgang gjennomgaa(int fd, int jobber, const std::function<std::unique_ptr<Arbeider>()>& lag,
                       const std::function<void(Del&, std::size_t linjerFoer)>& skriv,
                       std::size_t stykke = 0, std::size_t tillegg = 0);

}  // namespace cli
