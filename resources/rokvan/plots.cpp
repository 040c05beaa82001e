// Placeholder until the plot forms are transcribed.
#include "resources/rokvan/rokvan_resources.h"

namespace res {
const Template rokvan_Dialog_4{"Dialog_4", "Plott av hastighetsprofiler", "", 0, 0, 0, 395, 287,
                               Caption | SysMenu | MaximizeBox | SizingFrame, {}};
const Template rokvan_Dialog_5{"Dialog_5", "Hastighetareal- og dybdeprofil", "", 0, -330, -230, 395,
                               287, Caption | SysMenu | MaximizeBox | SizingFrame, {}};
}  // namespace res
