// Number text of the data file and the forms: "," and "." read alike, and nothing depends on the
// process locale (a program started with a decimal comma locale reads exactly as in C).
#pragma once

#include <string>
#include <string_view>

namespace common {

// Replaces, in place, every "," by "."; nothing else changes.
void kommatilpunktum(char* tekst);
void kommatilpunktum(std::string& tekst);

// Decimal value: leading white space skipped, an optional sign, digits with an optional "."
// fraction, up to the first other character. A text without digits gives 0. No exponent, no
// "inf" or "nan": such text stops where the number does.
double desimalverdi(std::string_view tekst);
// The same value found the plain way (the extent of the number, then from_chars): desimalverdi
// must always agree with it.
double enkelDesimalverdi(std::string_view tekst);

// Integer value: leading white space skipped, an optional sign, digits up to the first other
// character; 0 without digits. Values beyond int are held at its limits.
int heltallsverdi(std::string_view tekst);

}  // namespace common
