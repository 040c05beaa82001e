// The computation program's main-window resources and its three own forms: the series selection,
// the result form and the vertical list.
#include "resources/rokvan/rokvan_ids.h"
#include "resources/rokvan/rokvan_resources.h"

namespace res {

using K = ControlKind;
using namespace rokvan;

namespace {
// The result form's fields only show figures: nothing is typed, pasted or dropped into them.
Template visningsfelt(Template t) {
    for (Control& c : t.controls)
        if (c.kind == ControlKind::Edit) c.style |= ReadOnly;
    return t;
}
}  // namespace

// The tables keep one control to a line, as the forms were laid out.
// clang-format off

const Template rokvan_Dialog_1{
    "Dialog_1", "Velg dataserie", "LetterGothic", 10, 147, 60, 152, 107,
    Caption | SysMenu | ModalFrame,
    {
        {-1, K::LabelCentre, "Dataserienummer", 40, 9, 67, 8, 0},
        {-1, K::LabelCentre, ".", 41, 24, 3, 9, 0},
        {-1, K::LabelCentre, ".", 66, 24, 3, 9, 0},
        {-1, K::LabelCentre, ".", 84, 24, 3, 9, 0},
        {-1, K::LabelCentre, ".", 105, 24, 3, 9, 0},
        {ID_VASSDRAGSOMRAADE, K::Edit, "", 23, 23, 19, 12, TabStop},
        {ID_HOVEDNUMMER, K::Edit, "", 44, 23, 23, 12, TabStop},
        {ID_PUNKTNUMMER, K::Edit, "", 68, 23, 16, 12, TabStop},
        {ID_PARAMETER, K::Edit, "", 87, 23, 18, 12, TabStop},
        {ID_VERSJON, K::Edit, "", 107, 23, 13, 12, TabStop},
        {-1, K::BlackFrame, "", 21, 21, 101, 16, 0},
        {ID_DATO, K::Edit, "", 24, 57, 31, 12, Border | TabStop},
        {ID_START_KL, K::Edit, "", 93, 57, 20, 12, Border | TabStop},
        {-1, K::LabelCentre, "Dato", 29, 48, 21, 8, 0},
        {-1, K::LabelCentre, "Start kl.", 84, 48, 43, 8, 0},
        {ID_FERDIG, K::PushButton, "Ferdig", 22, 82, 35, 11, TabStop},
        {ID_AVBRYT, K::PushButton, "Avbryt", 88, 82, 35, 11, TabStop},
        // The measurements of the file to pick from, instead of typing the key.
        {ID_VALG_LISTE, K::PushButton, "Liste", 118, 57, 28, 12, TabStop},
    },
    {
        {static_cast<int>(VKey::F4), false, ID_VALG_LISTE},
    }};

const Template rokvan_Dialog_2 = visningsfelt(Template{
    "Dialog_2", "Resultat av rokvanmålinger", "", 0, 0, 0, 300, 250,
    Caption | SysMenu | MaximizeBox | SizingFrame,
    {
        {-1, K::Label, "Dataserienummer:", 8, 11, 60, 8, 0},
        {-1, K::Label, "Dato:", 8, 26, 19, 8, 0},
        {-1, K::Label, "Start kl:", 85, 27, 27, 8, 0},
        {-1, K::Label, "Slutt kl:", 171, 28, 26, 8, 0},
        {-1, K::Label, "Representativ vannstand:", 8, 41, 86, 8, 0},
        {-1, K::Label, "meter.", 121, 41, 21, 8, 0},
        {-1, K::Label, "Beregnet vannføring:", 8, 55, 69, 8, 0},
        {-1, K::Label, "m3/s", 121, 56, 27, 8, 0},
        {-1, K::Label, "Middelhastighet:", 169, 56, 56, 8, 0},
        {-1, K::Label, "m/s", 257, 56, 16, 8, 0},
        {-1, K::Label, "Tverrprofilets areal:", 8, 69, 68, 8, 0},
        {-1, K::Label, "m2", 121, 69, 16, 8, 0},
        {-1, K::Label, "Tverrprofilets bredde:", 8, 84, 72, 8, 0},
        {-1, K::Label, "meter", 121, 84, 20, 8, 0},
        {-1, K::Label, "Isforhold:", 169, 84, 33, 8, 0},
        {-1, K::Label, "Antall målinger (inkl. bunn):", 8, 99, 90, 8, 0},
        {-1, K::Label, "Kalibreringsformel for rokvan:", 8, 114, 95, 8, 0},
        {-1, K::Label, "v =", 108, 114, 16, 8, 0},
        {-1, K::Label, "*s/t + ", 153, 114, 22, 8, 0},
        {-1, K::Label, "for v >", 202, 114, 24, 8, 0},
        {-1, K::Label, "v = ", 108, 128, 16, 8, 0},
        {-1, K::Label, "*s/t + ", 154, 128, 21, 8, 0},
        {-1, K::Label, "for v <", 202, 128, 24, 8, 0},
        {-1, K::Label, "Maks. hastighet:", 8, 144, 57, 8, 0},
        {-1, K::Label, "m/s", 98, 144, 16, 8, 0},
        {-1, K::Label, "målt i dyp ", 117, 144, 36, 8, 0},
        {-1, K::Label, "meter , ", 185, 144, 31, 8, 0},
        {-1, K::Label, "meter fra bredden.", 98, 162, 66, 8, 0},
        {-1, K::Label, "Wetted perimeter:", 8, 182, 62, 8, 0},
        {ID_DATASERIENR, K::Edit, "", 71, 11, 72, 12, 0},
        {ID_RES_DATO, K::Edit, "", 26, 26, 29, 12, 0},
        {ID_RES_START_KL, K::Edit, "", 110, 27, 26, 12, 0},
        {ID_RES_SLUTT_KL, K::Edit, "", 196, 28, 25, 12, 0},
        {ID_RES_VANNSTAND, K::Edit, "", 92, 41, 28, 12, AlignRight},
        {ID_RES_VANNFOERING, K::Edit, "", 89, 56, 28, 12, AlignRight},
        {ID_RES_MIDDELHASTIGHET, K::Edit, "", 227, 56, 24, 12, AlignRight},
        {ID_RES_AREAL, K::Edit, "", 90, 69, 28, 12, AlignRight},
        {ID_RES_BREDDE, K::Edit, "", 95, 84, 23, 12, AlignRight},
        {ID_RES_ISFORHOLD, K::Edit, "", 204, 84, 43, 12, 0},
        {ID_RES_ANT_LINJER, K::Edit, "", 102, 99, 16, 12, 0},
        {ID_RES_ROKVAN5, K::Edit, "", 120, 114, 30, 12, AlignRight},
        {ID_RES_ROKVAN6, K::Edit, "", 174, 114, 25, 12, 0},
        {ID_RES_ROKVAN4, K::Edit, "", 226, 114, 24, 12, 0},
        {ID_RES_ROKVAN2, K::Edit, "", 120, 128, 30, 12, AlignRight},
        {ID_RES_ROKVAN3, K::Edit, "", 174, 128, 26, 12, 0},
        {ID_RES_ROKVAN1, K::Edit, "", 226, 128, 25, 12, 0},
        {ID_RES_MAKS_HASTIGHET, K::Edit, "", 63, 144, 30, 12, AlignRight},
        {ID_RES_MAKS_DYBDE, K::Edit, "", 153, 144, 30, 12, 0},
        {ID_RES_MAKS_AVSTAND, K::Edit, "", 69, 162, 26, 12, AlignRight},
        {ID_RES_WETTED_PERIMETER, K::Edit, "", 68, 182, 32, 12, 0},
        {ID_TILBAKE, K::PushButton, "Tilbake", 10, 206, 40, 14, TabStop},
        {ID_PRINT, K::PushButton, "Print", 68, 206, 28, 14, TabStop},
        {ID_VERTIKALINFO, K::PushButton, "Vertikalinfo", 114, 206, 50, 14, TabStop},
        {ID_PLOTT_VERTIKAL, K::PushButton, "Plott-Vertikal", 184, 206, 48, 14, TabStop},
        {ID_PLOTT_PROFIL, K::PushButton, "Plott-Profil", 249, 206, 40, 14, TabStop},
    }});

const Template rokvan_Dialog_3{
    "Dialog_3", "Vertikalinformasjon", "LetterGothic", 10, 1, 47, 223, 170,
    Caption | SysMenu | SizingFrame,
    {
        {ID_LISTE, K::ListBox, "", 13, 10, 196, 128, Border | VScroll | TabStop},
        {ID_LISTE_PRINT, K::PushButton, "Print", 48, 149, 37, 14, TabStop},
        {ID_LISTE_TILBAKE, K::PushButton, "Tilbake", 134, 149, 37, 14, TabStop},
    }};

const Menu rokvan_MENU_1{
    "MENU_1",
    {
        {"&Fil", {{"&Hente fil", KMD_HENTE_FIL}, {"", 0}, {"&Avslutte", KMD_AVSLUTTE}}},
        {"&Skjema", {{"&Hente dataserie", KMD_HENTE_DATASERIE}}},
        {"&Resultat",
         {{"&Beregninger", KMD_BEREGNINGER},
          {"&Kvalitet", KMD_KVALITET},
          {"&Vannføringskurve", KMD_VANNFOERINGSKURVE}}},
    }};

const KeyTable rokvan_keys{
    "Rokvan",
    {
        {KeyKind::Char, 'h', false, KMD_HENTE_FIL},
        {KeyKind::VirtualKey, static_cast<int>(VKey::F1), true, KMD_AVSLUTTE},
        {KeyKind::Char, 'b', false, KMD_BEREGNINGER},
        {KeyKind::Char, 'k', false, KMD_KVALITET},
        {KeyKind::Char, 'v', false, KMD_VANNFOERINGSKURVE},
    }};

// A river cross-section in blue under a white sky, with a current meter on its rod.
const Icon rokvan_ICON_1{
    "ICON_1",
    {
        "32 32 6 1",
        "  c #FFFFFF",
        ". c #1E5AC8",
        "+ c #8CB4F0",
        "@ c #6E4614",
        "# c #000000",
        "o c #C81E1E",
        "                                ",
        "                                ",
        "                #               ",
        "                #               ",
        "                #               ",
        "                #               ",
        "                #               ",
        "                #               ",
        "@@              #             @@",
        "@@@             #            @@@",
        "@@@+++++++++++++#++++++++++++@@@",
        "@@@@++++++++++++#+++++++++++@@@@",
        "@@@@............#...........@@@@",
        "@@@@@...........#..........@@@@@",
        "@@@@@...........#..........@@@@@",
        "@@@@@@..........#.........@@@@@@",
        "@@@@@@..........#.........@@@@@@",
        "@@@@@@@.......oo#oo......@@@@@@@",
        "@@@@@@@......o.o#o.o.....@@@@@@@",
        "@@@@@@@@.....oo###oo....@@@@@@@@",
        "@@@@@@@@.......o#o......@@@@@@@@",
        "@@@@@@@@@.......#......@@@@@@@@@",
        "@@@@@@@@@@......#.....@@@@@@@@@@",
        "@@@@@@@@@@@.....#....@@@@@@@@@@@",
        "@@@@@@@@@@@@....#...@@@@@@@@@@@@",
        "@@@@@@@@@@@@@...#..@@@@@@@@@@@@@",
        "@@@@@@@@@@@@@@@.#.@@@@@@@@@@@@@@",
        "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@",
        "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@",
        "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@",
        "                                ",
        "                                ",
    }};

// clang-format on

}  // namespace res
