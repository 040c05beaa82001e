// Finding a block by its key, for the commands that work on one block.
#include "tools/rokvan-cli/kommandoer.h"

namespace cli {

common::Blokkleser::Svar finnBlokk(int fd, const common::valgh& valgt, common::Blokk& b,
                                   int& feilkode) {
    common::Blokkleser leser(fd);
    Konsoll sv(nullptr);  // what the search would tell is told by the caller, from the answer
    const auto svar = leser.finn(sv, valgt, b);
    feilkode = leser.feilkode();
    return svar;
}

}  // namespace cli
