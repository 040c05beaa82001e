// The vertical form: one line of the sheet at a time, with the buttons that walk it.
#include "resources/rokvanreg/rokvanreg_resources.h"

namespace res {

using K = ControlKind;
using namespace reg;

// The controls that take the focus stand in their tab order; the vertical number and the scroll
// bar over the depths are shown only.
// clang-format off
const Template rokvanreg_Dialog_2{
    "Dialog_2", "Vertikalinformasjon", "Courier", 10, 0, 0, 239, 201,
    Caption | SysMenu | ModalFrame,
    {
        {ID_VERTIKAL, K::Edit, "", 5, 25, 12, 12, Border | ReadOnly},
        {ID_AVST_0_M, K::Edit, "", 41, 25, 25, 12, Border | TabStop},
        {ID_DYBDE_BUNN, K::Edit, "", 98, 25, 24, 12, Border | TabStop},
        {ID_DYBDE_MAALEPUNKT, K::Edit, "", 16, 75, 24, 12, Border | TabStop},
        {ID_TID, K::Edit, "", 51, 75, 16, 12, Border | TabStop},
        {ID_ANTALL_OMDR, K::Edit, "", 76, 75, 20, 12, Border | TabStop},
        {ID_PLUSS_VERTIKAL, K::PushButton, "+ VERTIKAL", 75, 118, 49, 14, TabStop},
        {ID_MINUS_VERTIKAL, K::PushButton, "- VERTIKAL", 9, 118, 49, 14, TabStop},
        {ID_TILBAKE, K::PushButton, "TILBAKE", 172, 176, 45, 14, TabStop},
        {ID_LAGRE, K::PushButton, "LAGRE", 44, 176, 45, 14, TabStop},
        {ID_FJERN_DYP, K::PushButton, "FJERN DYP", 162, 13, 67, 14, TabStop},
        {ID_LEGG_TIL_DYP, K::PushButton, "LEGG TIL DYP", 162, 48, 67, 14, TabStop},
        {ID_ENDRE_LINJER, K::PushButton, "ENDRE # LINJER", 162, 83, 67, 14, TabStop},
        {ID_OVERSIKTSBILDE, K::PushButton, "OVERSIKTSBILDE", 162, 118, 67, 14, TabStop},
        {-1, K::Label, "Vertikal", 5, 9, 31, 8, 0},
        {-1, K::Label, "Avstand", 42, 8, 53, 8, 0},
        {-1, K::Label, "Dybde", 98, 7, 22, 8, 0},
        {-1, K::Label, "Dybde", 16, 56, 21, 8, 0},
        {-1, K::Label, "målepkt", 16, 65, 27, 8, 0},
        {-1, K::Label, "Tid", 52, 56, 16, 8, 0},
        {-1, K::Label, "sek", 52, 65, 16, 8, 0},
        {-1, K::Label, "Antall", 76, 56, 24, 8, 0},
        {-1, K::Label, "omdr", 76, 65, 19, 8, 0},
        {-1, K::Label, "fra 0 m", 42, 16, 34, 8, 0},
        {-1, K::Label, "til bunn", 98, 16, 35, 8, 0},
        {-1, K::BlackFrame, "", 3, 51, 127, 49, 0},
        {ID_DYBDER, K::VScrollBar, "", 114, 53, 8, 45, 0},
    },
    // Every action at the keyboard, in whichever field the typist is.
    {
        {static_cast<int>(VKey::PageUp), false, ID_DYBDER, -1},
        {static_cast<int>(VKey::PageDown), false, ID_DYBDER, +1},
        {static_cast<int>(VKey::PageDown), true, ID_PLUSS_VERTIKAL},
        {static_cast<int>(VKey::PageUp), true, ID_MINUS_VERTIKAL},
        {'S', true, ID_LAGRE},
        {static_cast<int>(VKey::Delete), true, ID_FJERN_DYP},
        {static_cast<int>(VKey::Insert), true, ID_LEGG_TIL_DYP},
        {'L', true, ID_ENDRE_LINJER},
        {'O', true, ID_OVERSIKTSBILDE},
    }};
// clang-format on

}  // namespace res
