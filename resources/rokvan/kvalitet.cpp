// The computation program's forms beside the Parts' own: the measurement's quality and the
// station's rating curve.
#include "resources/rokvan/rokvan_ids.h"
#include "resources/rokvan/rokvan_resources.h"

namespace res {

using K = ControlKind;
using namespace rokvan;

// Fixed pitch, as the vertical list: the findings are broken into lines of the list's width in
// characters, and the figures stand in columns. Rows are 9 units apart; a field is laid out for
// (w - 1) / 4 characters. The figures are fields, to be copied; what the form says of them
// (a series that did not compute, why a method gives none) are labels.
// clang-format off
const Template rokvan_Dialog_6{
    "Dialog_6", "Målingens kvalitet", "LetterGothic", 10, 4, 4, 416, 298,
    Caption | SysMenu | ModalFrame,
    {
        {-1, K::Label, "Dataserienummer:", 8, 6, 68, 8, 0},
        {-1, K::Label, "Dato:", 180, 6, 24, 8, 0},
        {-1, K::Label, "Start kl:", 244, 6, 40, 8, 0},
        {-1, K::Label, "Vannføring", 8, 24, 44, 8, 0},
        {-1, K::LabelRight, "m3/s", 116, 24, 49, 8, 0},
        {-1, K::LabelRight, "avvik", 172, 24, 41, 8, 0},
        {-1, K::Label, "Beregnet vannføring:", 8, 33, 108, 8, 0},
        {-1, K::Label, "Midtseksjon:", 8, 42, 108, 8, 0},
        {-1, K::Label, "Middelseksjon:", 8, 51, 108, 8, 0},
        {-1, K::Label, "Relativ standardusikkerhet u i prosent; U95 = 2 u (95 %)", 8, 69, 232, 8, 0},
        {-1, K::Label, "ISO 748", 8, 78, 100, 8, 0},
        {-1, K::Label, "IVE", 180, 78, 100, 8, 0},
        {-1, K::Label, "Systematisk:", 8, 87, 100, 8, 0},
        {-1, K::Label, "Antall vertikaler:", 8, 96, 100, 8, 0},
        {-1, K::Label, "Bredde:", 8, 105, 100, 8, 0},
        {-1, K::Label, "Dybde:", 8, 114, 100, 8, 0},
        {-1, K::Label, "Metode (antall punkter):", 8, 123, 100, 8, 0},
        {-1, K::Label, "Måler:", 8, 132, 100, 8, 0},
        {-1, K::Label, "Måletid:", 8, 141, 100, 8, 0},
        {-1, K::Label, "Samlet u(Q):", 8, 150, 100, 8, 0},
        {-1, K::Label, "U95 (95 %):", 8, 159, 100, 8, 0},
        {-1, K::Label, "Systematisk:", 180, 87, 100, 8, 0},
        {-1, K::Label, "Bredde:", 180, 105, 100, 8, 0},
        {-1, K::Label, "Dybde:", 180, 114, 100, 8, 0},
        {-1, K::Label, "Hastighet:", 180, 123, 100, 8, 0},
        {-1, K::Label, "s_d, dybde:", 180, 132, 100, 8, 0},
        {-1, K::Label, "s_v, hastighet:", 180, 141, 100, 8, 0},
        {-1, K::Label, "Samlet u(Q):", 180, 150, 100, 8, 0},
        {-1, K::Label, "U95 (95 %):", 180, 159, 100, 8, 0},
        {-1, K::Label, "Kontroller, advarsler først:", 8, 195, 120, 8, 0},
        {-1, K::Label, "Grad      Vert.  Funn", 9, 204, 88, 8, 0},
        {ID_KV_DATASERIENR, K::Edit, "", 76, 6, 93, 9, 0},
        {ID_KV_DATO, K::Edit, "", 204, 6, 29, 9, 0},
        {ID_KV_START_KL, K::Edit, "", 284, 6, 21, 9, 0},
        {ID_KV_STATUS, K::Label, "", 8, 15, 400, 8, 0},
        {ID_KV_VANNFOERING, K::Edit, "", 116, 33, 49, 9, AlignRight},
        {ID_KV_MIDTSEKSJON, K::Edit, "", 116, 42, 49, 9, AlignRight},
        {ID_KV_MIDTSEKSJON_AVVIK, K::Edit, "", 172, 42, 41, 9, AlignRight},
        {ID_KV_MIDDELSEKSJON, K::Edit, "", 116, 51, 49, 9, AlignRight},
        {ID_KV_MIDDELSEKSJON_AVVIK, K::Edit, "", 172, 51, 41, 9, AlignRight},
        {ID_KV_ISO + KV_RAD_SYSTEMATISK, K::Edit, "", 108, 87, 45, 9, AlignRight},
        {ID_KV_ISO + KV_RAD_VERTIKALER, K::Edit, "", 108, 96, 45, 9, AlignRight},
        {ID_KV_ISO + KV_RAD_BREDDE, K::Edit, "", 108, 105, 45, 9, AlignRight},
        {ID_KV_ISO + KV_RAD_DYBDE, K::Edit, "", 108, 114, 45, 9, AlignRight},
        {ID_KV_ISO + KV_RAD_METODE, K::Edit, "", 108, 123, 45, 9, AlignRight},
        {ID_KV_ISO + KV_RAD_MAALER, K::Edit, "", 108, 132, 45, 9, AlignRight},
        {ID_KV_ISO + KV_RAD_MAALETID, K::Edit, "", 108, 141, 45, 9, AlignRight},
        {ID_KV_ISO + KV_RAD_U, K::Edit, "", 108, 150, 45, 9, AlignRight},
        {ID_KV_ISO + KV_RAD_U95, K::Edit, "", 108, 159, 45, 9, AlignRight},
        {ID_KV_IVE + KV_RAD_SYSTEMATISK, K::Edit, "", 280, 87, 45, 9, AlignRight},
        {ID_KV_IVE + KV_RAD_BREDDE, K::Edit, "", 280, 105, 45, 9, AlignRight},
        {ID_KV_IVE + KV_RAD_DYBDE, K::Edit, "", 280, 114, 45, 9, AlignRight},
        {ID_KV_IVE + KV_RAD_HASTIGHET, K::Edit, "", 280, 123, 45, 9, AlignRight},
        {ID_KV_IVE + KV_RAD_S_D, K::Edit, "", 280, 132, 45, 9, AlignRight},
        {ID_KV_IVE + KV_RAD_S_V, K::Edit, "", 280, 141, 45, 9, AlignRight},
        {ID_KV_IVE + KV_RAD_U, K::Edit, "", 280, 150, 45, 9, AlignRight},
        {ID_KV_IVE + KV_RAD_U95, K::Edit, "", 280, 159, 45, 9, AlignRight},
        {ID_KV_ISO_INGEN, K::Label, "", 8, 168, 400, 8, 0},
        {ID_KV_IVE_INGEN, K::Label, "", 8, 177, 400, 8, 0},
        {ID_KV_FUNN, K::ListBox, "", 8, 213, KV_FUNN_BREDDE, 56, Border | VScroll | TabStop},
        {ID_KV_SKRIV_UT, K::PushButton, "Skriv ut", 148, 276, 48, 14, TabStop},
        {ID_KV_TILBAKE, K::PushButton, "Tilbake", 220, 276, 48, 14, TabStop},
    }};

// Maximised and drawn at every paint as the plots; the list of measurements is laid out by the
// form beside the curve, in a fixed-pitch font so that its columns line up.
const Template rokvan_Dialog_7{
    "Dialog_7", "Vannføringskurve", "LetterGothic", 10, 0, 0, 395, 287,
    Caption | SysMenu | MaximizeBox | SizingFrame,
    {
        {ID_KK_TILBAKE, K::PushButton, "Tilbake", 8, 4, 40, 14, TabStop},
        {ID_KK_PRINT, K::PushButton, "Print", 56, 4, 40, 14, TabStop},
        {ID_KK_LISTE, K::ListBox, "", 120, 22, 272, 260, Border | VScroll | TabStop},
    }};
// clang-format on

}  // namespace res
