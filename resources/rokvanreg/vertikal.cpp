// TODO: transcribe the controls of the template(s) from the form's layout table.
#include "resources/rokvanreg/rokvanreg_resources.h"

namespace res {

using K = ControlKind;
using namespace reg;

// clang-format off
const Template rokvanreg_Dialog_2{"Dialog_2", "Vertikalinformasjon", "Courier", 10, 0, 0, 239, 201, Caption | SysMenu | ModalFrame, {}};
// clang-format on

}  // namespace res
