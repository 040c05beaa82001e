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

// A measurement sheet with ruled lines over a river cross-section, and a current meter on its rod.
// clang-format off
const Icon rokvanreg_ROKVAN{
    "ROKVAN",
    {
        "32 32 8 1",
        "  c None",
        "w c #FFFFFF",
        "# c #000000",
        "- c #808080",
        "+ c #8CB4F0",
        ". c #1E5AC8",
        "@ c #6E4614",
        "o c #C81E1E",
        "                                ",
        "     #################          ",
        "     #wwwwwwwwwwwwwww##         ",
        "     #wwwwwwwwwwwwwww#w#        ",
        "     #ww-----------ww#ww#       ",
        "     #wwwwwwwwwwwwwww#www#      ",
        "     #wwwwwwwwwwwwwww######     ",
        "     #wwwwwwwwwwwwwwwwwwww#     ",
        "     #ww----------------ww#     ",
        "     #wwwwwwwwwwwwwwwwwwww#     ",
        "     #ww----------------ww#     ",
        "     #wwwwwwwwwwwwwwwwwwww#     ",
        "     #ww----------------ww#     ",
        "     #wwwwwwwwwwwwwwwwwwww#     ",
        "     #ww----------------ww#     ",
        "     #wwwwwwwwwwwwwwwwwwww#     ",
        "     #wwwwwwwwww#wwwwwwwww#     ",
        "     #++++++++++#+++++++++#     ",
        "     #@.........#........@#     ",
        "     #@@........#.......@@#     ",
        "     #@@........#.......@@#     ",
        "     #@@@.......#......@@@#     ",
        "     #@@@@......o.....@@@@#     ",
        "     #@@@@.....o#o....@@@@#     ",
        "     #@@@@@.....o....@@@@@#     ",
        "     #@@@@@@........@@@@@@#     ",
        "     #@@@@@@@......@@@@@@@#     ",
        "     #@@@@@@@@@@@@@@@@@@@@#     ",
        "     #@@@@@@@@@@@@@@@@@@@@#     ",
        "     #wwwwwwwwwwwwwwwwwwww#     ",
        "     ######################     ",
        "                                ",
    }};
// clang-format on

const Bundle& rokvanregBundle() {
    static const Bundle bundle{
        {&rokvanreg_Dialog_1, &rokvanreg_Dialog_2, &rokvanreg_Dialog_3, &rokvanreg_Dialog_4,
         &rokvanreg_Dialog_5, &rokvanreg_Dialog_6, &kMaalinger},
        {&rokvanreg_MENU_1},
        {},
        {{kFilterTextId, kFilterText}, {kFileTypeTextId, kFileTypeText}},
        {&rokvanreg_ROKVAN},
    };
    return bundle;
}

}  // namespace res
