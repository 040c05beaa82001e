// The computation program's two plot forms: velocity profiles and the cross-section.
#include "resources/rokvan/rokvan_resources.h"

namespace res {

using K = ControlKind;

// clang-format off
const Template rokvan_Dialog_4{
    "Dialog_4", "Plott av hastighetsprofiler", "", 0, 0, 0, 395, 287,
    Caption | SysMenu | MaximizeBox | SizingFrame,
    {
        {401, K::PushButton, "Tilbake", 11, 7, 33, 12, TabStop},
        {402, K::PushButton, "Print", 58, 7, 33, 12, TabStop},
    }};

// The template places this form mostly off the screen; the form moves itself to the top-left
// corner when it opens.
const Template rokvan_Dialog_5{
    "Dialog_5", "Hastighetareal- og dybdeprofil", "", 0, -330, -230, 395, 287,
    Caption | SysMenu | MaximizeBox | SizingFrame,
    {
        {501, K::PushButton, "Tilbake", 10, 8, 36, 14, TabStop},
        {502, K::PushButton, "Print", 57, 8, 36, 14, TabStop},
    }};
// clang-format on

}  // namespace res
