// The checks every typed field goes through. They only beep and answer 1 (valid) or 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace common {

// On 1, tekst is replaced by its normalised form: right-justified with blanks to lengde.
int sjekkdata(plat::Services& sv, std::string& tekst, double max, double min, int lengde,
              int komma);
// The same check without a beep: the normalised text, or nullopt when the text is not a number
// the field allows (empty, letters, "nan", "inf", an exponent, beyond the limits or the width).
std::optional<std::string> normalisert(std::string_view tekst, double max, double min, int lengde,
                                       int komma);
// Whether normalisert gives a text, found without making it: the readers ask this of every
// figure of every block.
bool tallGodtatt(std::string_view tekst, double max, double min, int lengde, int komma);
int sjekkdato(plat::Services& sv, const std::string& tekst);  // ddmmyy
int sjekktid(plat::Services& sv, const std::string& tekst);   // hhmm

// Whether a date that sjekkdato takes (ddmmyy) is a day of the calendar: sjekkdato lets every
// month have 32 days, as stored sheets may hold such dates. The century is not stored: a year
// divisible by 4 has 29 February (00 counts as 2000).
bool iKalenderen(const std::string& dato);
// A date that sjekkdato takes but the calendar does not have (320127, 310227).
bool utenforKalenderen(const std::string& dato);

}  // namespace common
