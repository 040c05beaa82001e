// The computation program's two plot forms: velocity profiles and the cross-section.
#include "resources/rokvan/rokvan_ids.h"
#include "resources/rokvan/rokvan_resources.h"

namespace res {

using K = ControlKind;
using namespace rokvan;

// clang-format off
const Template rokvan_Dialog_4{
    "Dialog_4", "Plott av hastighetsprofiler", "", 0, 0, 0, 395, 287,
    Caption | SysMenu | MaximizeBox | SizingFrame,
    {
        {ID_VERT_TILBAKE, K::PushButton, "Tilbake", 11, 7, 33, 12, TabStop},
        {ID_VERT_PRINT, K::PushButton, "Print", 58, 7, 33, 12, TabStop},
        // Turns the further pages of a plot with more verticals than the form shows at once;
        // the form keeps it at its right edge.
        {ID_VERT_SIDER, K::VScrollBar, "", 385, 0, 10, 287, TabStop},
    }};

// The template places this form mostly off the screen; the form moves itself to the top-left
// corner when it opens.
const Template rokvan_Dialog_5{
    "Dialog_5", "Hastighetareal- og dybdeprofil", "", 0, -330, -230, 395, 287,
    Caption | SysMenu | MaximizeBox | SizingFrame,
    {
        {ID_PROFIL_TILBAKE, K::PushButton, "Tilbake", 10, 8, 36, 14, TabStop},
        {ID_PROFIL_PRINT, K::PushButton, "Print", 57, 8, 36, 14, TabStop},
    }};
// clang-format on

}  // namespace res
