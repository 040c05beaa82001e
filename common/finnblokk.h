// Finding a block by its series key. Shared by both readers and by storing and deleting.
#pragma once

#include "common/datafil.h"
#include "platform/platform.h"

namespace common {

// Where the block lies in the open file, as byte offsets from its start.
struct Blokkpekere {
    Filpos starthodepeker = 0;       // its opening separator line
    Filpos startdatapeker = 0;       // its first measuring line
    Filpos startnestehodepeker = 0;  // the next block's opening separator; 0 for the last block
    // Where its measuring lines end: at the next block's separator or the end of the file, or
    // before the blank lines that end the block there (a file edited by hand often ends so).
    Filpos sluttpeker = 0;
};

// A line with nothing but blanks (and tabs) in it, or nothing at all. Blank lines that end a
// block belong to none of its measuring lines. A line longer than a Linje keeps is never blank.
bool erBlank(const Linje& linje);

// Where the blank lines that end the lines from fra to slutt begin (both at the start of a line):
// slutt when the last of them is not blank. The file's position is left anywhere; slutt on a read
// error (fil.feil() tells).
Filpos blankeLinjerFra(Fil& fil, Filpos fra, Filpos slutt);

// The block's next measuring line, from p.startdatapeker on: false after its last one (at
// p.sluttpeker) or on a read error (fil.feil() tells).
bool LesMaalelinje(Fil& fil, const Blokkpekere& p, Linje& linje);

// 1 when the key read equals the wanted key in all seven fields, compared as text.
int RiktigBlokk(const hodedata& lest_hode, const valgh& valgt);

// What the search's first step found (Filstart).
namespace filstart {
enum Svar : int {
    Tom = 0,          // an empty file: a data file without blocks
    Blokker = 1,      // a data file with blocks: a separator line first
    Lesefeil = 2,     // a read error; nothing is shown
    IkkeDatafil = 3,  // not a data file; the user has been told
};
}  // namespace filstart

// What a search for a block found (FinnBlokkIFil).
namespace funn {
enum Svar : int {
    IkkeFunnet = 0,  // no such block, or not a data file (the user may have been told)
    Funnet = 1,
    Lesefeil = 2,  // nothing is shown, and the file has been closed
};
}  // namespace funn

// What a reader of either program did with the wanted block (both programs' lesdata).
namespace lesing {
enum Svar : int {
    IkkeLest = 0,  // no block read: missing file, not a data file, no such block, a block
                   // refused (the user has been told why)
    Lest = 1,
    Filfeil = 2,  // the file could not be opened or read; the caller asks whether to retry
};
// The reader's answer when the search did not find the block: what the search said.
inline Svar av(funn::Svar f) {
    return f == funn::Lesefeil ? Filfeil : f == funn::Funnet ? Lest : IkkeLest;
}
}  // namespace lesing

// Whether the search takes fil for a data file: empty, or with a separator line first. Reads it
// from its start; false on a read error too (fil.feil() then tells).
bool erDatafil(Fil& fil);

// The search's first step: the first line of fil (read from its start). Only IkkeDatafil is
// told to the user. The file's position is then undefined.
filstart::Svar Filstart(plat::Services& sv, plat::Window* vindu, Fil& fil);

// One block of the division the search makes, read at fil's position (its opening separator line):
// that line, eight header lines into lest_hode and one line read over whatever they hold, then the
// measuring lines up to the next separator line or the end of the file, blank lines that end them
// left out (p.sluttpeker). The file then stands at p.startnestehodepeker, the next block's
// separator, or the end of the file for the last block.
// true when the block is the file's last (or reading failed: fil.feil() tells).
bool LesBlokk(Fil& fil, hodedata& lest_hode, Blokkpekere& p);
// The same step without taking the header: the same lines are read, the same positions found.
bool LesBlokk(Fil& fil, Blokkpekere& p);
// The same step taking only the fields of the series key into nokkel, as the search compares them.
bool LesBlokkNokkel(Fil& fil, hodedata& nokkel, Blokkpekere& p);

// Searches fil (open for reading, or for reading and writing) from its start, block by block, for
// the first block whose key equals valgt. lest_hode holds the header of every block examined, so
// after 1 it holds the found block's header.
//  Funnet: the file stands at startnestehodepeker (at its end for the last block).
//  IkkeFunnet: a file whose first line is not a separator gets a message; no matching block,
//    also in an empty file, gets one only when soeketype is not 0. The file stands at its end
//    after a fruitless search of a data file.
//  Lesefeil: nothing is shown and the file has been closed.
funn::Svar FinnBlokkIFil(plat::Services& sv, plat::Window* vindu, Fil& fil, const valgh& valgt,
                         hodedata& lest_hode, Blokkpekere& pekere, int soeketype);

}  // namespace common
