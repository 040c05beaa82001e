// Finding a block by its key, for the commands that work on one block.
#include "tools/rokvan-cli/kommandoer.h"

namespace cli {

common::Blokkleser::Svar finnBlokk(int fd, const common::valgh& valgt, common::Blokk& b,
                                   int& feilkode) {
    // The search's answers (Blokkleser::finn), on every core; what the search would tell is told
    // by the caller, from the answer.
    return common::finnIStykker(fd, valgt, b, feilkode);
}

}  // namespace cli
