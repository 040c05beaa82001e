// The checks every typed field goes through. They only beep and answer 1 (valid) or 0.
#pragma once

#include <string>

#include "platform/platform.h"

namespace common {

// On 1, tekst is replaced by its normalised form: right-justified with blanks to lengde.
int sjekkdata(plat::Services& sv, std::string& tekst, double max, double min, int lengde,
              int komma);
int sjekkdato(plat::Services& sv, const std::string& tekst);  // ddmmyy
int sjekktid(plat::Services& sv, const std::string& tekst);   // hhmm

}  // namespace common
