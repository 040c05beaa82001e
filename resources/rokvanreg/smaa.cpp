// The vertical form's three small forms: the line count, a new depth and the overview.
#include "resources/rokvanreg/rokvanreg_resources.h"

namespace res {

using K = ControlKind;
using namespace reg;

// The tables keep one control to a line, as the forms were laid out.
// clang-format off

const Template rokvanreg_Dialog_4{
    "Dialog_4", "Endre antall oppgitte linjer", "", 0, 0, 0, 132, 45,
    Caption | SysMenu | ModalFrame,
    {
        {-1, K::Label, "Nytt antall linjer", 41, 5, 53, 8, 0},
        {ID_NYTT_ANTALL, K::Edit, "", 58, 20, 16, 12, Border | TabStop},
    }};

const Template rokvanreg_Dialog_5{
    "Dialog_5", "Data for ny dybde", "", 0, 0, 0, 142, 44,
    Caption | SysMenu | ModalFrame,
    {
        {ID_NY_DYBDE, K::Edit, "", 28, 25, 24, 12, Border | TabStop},
        {ID_NY_TID, K::Edit, "", 63, 25, 16, 12, Border | TabStop},
        {ID_NY_OMDR, K::Edit, "", 88, 25, 20, 12, Border | TabStop},
        {-1, K::Label, "Dybde", 28, 6, 21, 8, 0},
        {-1, K::Label, "målepkt", 28, 15, 27, 8, 0},
        {-1, K::Label, "Tid", 64, 6, 16, 8, 0},
        {-1, K::Label, "sek", 64, 15, 16, 8, 0},
        {-1, K::Label, "Antall", 88, 6, 24, 8, 0},
        {-1, K::Label, "omdr", 88, 15, 19, 8, 0},
    }};

const Template rokvanreg_Dialog_6{
    "Dialog_6", "Oversikt over registrert informasjon", "Courier", 10, 0, 0, 146, 178,
    Caption | SysMenu | ModalFrame,
    {
        {ID_OVERSIKT_LISTE, K::ListBox, "", 10, 8, 124, 146, Border | VScroll},
        {ID_OVERSIKT_TILBAKE, K::PushButton, "TILBAKE", 50, 155, 43, 14, TabStop},
    },
    {
        {static_cast<int>(VKey::Escape), false, ID_OVERSIKT_TILBAKE},
    }};

// clang-format on

}  // namespace res
