#include "resources/rokvanreg/rokvanreg_resources.h"

namespace res {

using namespace reg;

const Menu rokvanreg_MENU_1{
    "MENU_1",
    {{"&Fil", {{"&Velg filnavn", KMD_VELG_FILNAVN}, {"", 0}, {"&Avslutt", KMD_AVSLUTT}}},
     {"&Skjema",
      {{"&Nytt skjema", KMD_NYTT_SKJEMA},
       {"&Rediger skjema", KMD_REDIGER_SKJEMA},
       {"", 0},
       {"S&lett skjema", KMD_SLETT_SKJEMA}}}}};

// TODO(issue 15): the program's own picture.
const Icon rokvanreg_ROKVAN{"ROKVAN", {}};

const Bundle& rokvanregBundle() {
    static const Bundle bundle{
        {&rokvanreg_Dialog_1, &rokvanreg_Dialog_2, &rokvanreg_Dialog_3, &rokvanreg_Dialog_4,
         &rokvanreg_Dialog_5, &rokvanreg_Dialog_6},
        {&rokvanreg_MENU_1},
        {},
        {{kFilterTextId, kFilterText}},
        {&rokvanreg_ROKVAN},
    };
    return bundle;
}

}  // namespace res
