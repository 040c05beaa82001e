// The list of a data file's measurements, for picking one instead of typing its key.
#include "resources/resources.h"

namespace res {

using K = ControlKind;
using namespace maalinger;

// The columns of the heading are those of the lines below it, in one fixed-pitch font.
// clang-format off
const Template kMaalinger{
    kMaalingerForm, "Målinger i datafilen", "Courier", 10, 0, 0, 252, 166,
    Caption | SysMenu | ModalFrame,
    {
        {-1, K::Label, "Søk:", 8, 8, 20, 8, 0},
        {ID_FILTER, K::Edit, "", 30, 6, 120, 12, Border | TabStop | AutoHScroll},
        {-1, K::Label, "Dataserienummer        Dato    Start Slutt    Vst. Vert", 9, 24, 232, 8, 0},
        {ID_LISTE, K::ListBox, "", 8, 34, 236, 104, Border | VScroll | TabStop},
        {ID_VELG, K::PushButton, "Velg", 70, 146, 45, 14, TabStop},
        {ID_AVBRYT, K::PushButton, "Avbryt", 137, 146, 45, 14, TabStop},
    },
    {
        {static_cast<int>(VKey::Up), false, KMD_OPP},
        {static_cast<int>(VKey::Down), false, KMD_NED},
        {static_cast<int>(VKey::PageUp), false, KMD_SIDE_OPP},
        {static_cast<int>(VKey::PageDown), false, KMD_SIDE_NED},
        {static_cast<int>(VKey::Escape), false, ID_AVBRYT},
    }};
// clang-format on

}  // namespace res
