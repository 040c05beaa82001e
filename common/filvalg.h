// Choosing the data file with the platform's file chooser. Shared by both programs.
#pragma once

#include <string>

#include "platform/platform.h"

namespace common {

// The chooser's state, kept for the program's lifetime.
struct FilValg {
    char forrigefil[256] = {};  // the name chosen last
    char szFile[256] = {};      // the chooser's name field; starts empty
    char szFileTitle[256] = {};
};

// A main window's title with the data file it works on: "tittel – name" (the file's own name,
// without its folder), or the title alone while none is chosen.
std::string vindustittel(const std::string& tittel, const std::string& filnavn);

// 1 when a file was chosen (filnavn and forrigefil then hold it), 0 otherwise after telling the
// user why; filnavn then stays as it was.
int hentfilnavn(plat::Services& sv, plat::Window* vindu, FilValg& valg, char (&filnavn)[256]);

}  // namespace common
