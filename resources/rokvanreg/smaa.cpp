// TODO: transcribe the controls of the template(s) from the form's layout table.
#include "resources/rokvanreg/rokvanreg_resources.h"

namespace res {

using K = ControlKind;
using namespace reg;

// clang-format off
const Template rokvanreg_Dialog_4{"Dialog_4", "Endre antall oppgitte linjer", "", 0, 0, 0, 132, 45, Caption | SysMenu | ModalFrame, {}};
const Template rokvanreg_Dialog_5{"Dialog_5", "Data for ny dybde", "", 0, 0, 0, 142, 44, Caption | SysMenu | ModalFrame, {}};
const Template rokvanreg_Dialog_6{"Dialog_6", "Oversikt over registrert informasjon", "Courier", 10, 0, 0, 146, 178, Caption | SysMenu | ModalFrame, {}};
// clang-format on

}  // namespace res
