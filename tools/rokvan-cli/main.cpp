// rokvan-cli: the batch companion of the two windowed programs.
#include <string>
#include <vector>

#include "tools/rokvan-cli/kommandoer.h"

int main(int argc, char** argv) {
    const std::vector<std::string> argumenter(argv + 1, argv + argc);
    cli::Strommer s;
    return cli::kjor(argumenter, s);
}
