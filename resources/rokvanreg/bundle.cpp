#include "resources/resources.h"

namespace res {

namespace {
const Menu MENU_1{
    "MENU_1",
    {{"&Fil", {{"&Velg filnavn", 1}, {"", 0}, {"&Avslutt", 6}}},
     {"&Skjema", {{"&Nytt skjema", 3}, {"&Rediger skjema", 4}, {"", 0}, {"S&lett skjema", 5}}}}};
const Icon ROKVAN{"ROKVAN", {}};
}  // namespace

const Bundle& rokvanregBundle() {
    static const Bundle bundle{{}, {&MENU_1}, {}, {{kFilterTextId, kFilterText}}, {&ROKVAN}};
    return bundle;
}

}  // namespace res
