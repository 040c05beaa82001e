// The tests on real widgets draw with one of the project's own font sets (tests/fonts/), never
// with whatever fonts the machine has: unless the run names one in FONTCONFIG_FILE, the set of
// fonts-dejavu-core alone. Call before the application object is made.
#pragma once

#include <cstdio>
#include <cstdlib>

#ifndef ROKVAN_SOURCE_DIR
#error "ROKVAN_SOURCE_DIR must name the source tree"
#endif

namespace testhjelp {

inline const char* velgFontsett() {
    setenv("FONTCONFIG_FILE", ROKVAN_SOURCE_DIR "/tests/fonts/dejavu.conf", 0);
    return std::getenv("FONTCONFIG_FILE");
}

}  // namespace testhjelp
