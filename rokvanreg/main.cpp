// The registration program: the Qt services with the program's resources, and the command line.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/qt/qt_platform.h"
#include "resources/resources.h"
#include "rokvanreg/app/rokvanreg_app.h"

int main(int argc, char** argv) {
    // Answered before the windowing toolkit starts, so that it works without a display.
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::puts("rokvanreg " ROKVAN_VERSJON);
        return 0;
    }
    plat::qt::Platform platform(res::rokvanregBundle(), argc, argv);
    // The command line as a whole, less what the windowing toolkit took for itself.
    std::string kommandolinje;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) kommandolinje += ' ';
        kommandolinje += argv[i];
    }
    const auto tilstand = std::make_unique<rokvanreg::Tilstand>();
    return rokvanreg::kjor_rokvanreg(platform, *tilstand, kommandolinje);
}
