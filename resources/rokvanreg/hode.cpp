// TODO: transcribe the controls of the template(s) from the form's layout table.
#include "resources/rokvanreg/rokvanreg_resources.h"

namespace res {

using K = ControlKind;
using namespace reg;

// clang-format off
const Template rokvanreg_Dialog_1{"Dialog_1", "Hodeinformasjon", "Courier", 10, 0, 0, 277, 201, Caption | SysMenu | ModalFrame, {}};
const Template rokvanreg_Dialog_3{"Dialog_3", "Velg måling", "", 0, 0, 0, 125, 89, Caption | SysMenu | ModalFrame, {}};
// clang-format on

}  // namespace res
