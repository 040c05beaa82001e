// Placeholder until the computation program's forms are transcribed.
#include "resources/rokvan/rokvan_resources.h"

namespace res {
const Template rokvan_Dialog_1{"Dialog_1", "Velg dataserie", "LetterGothic", 10, 147, 60, 152, 107,
                               Caption | SysMenu | ModalFrame, {}};
const Template rokvan_Dialog_2{"Dialog_2", "Resultat av rokvanmålinger", "", 0, 0, 0, 300, 250,
                               Caption | SysMenu | MaximizeBox | SizingFrame, {}};
const Template rokvan_Dialog_3{"Dialog_3", "Vertikalinformasjon", "LetterGothic", 10, 1, 47, 223, 170,
                               Caption | SysMenu | SizingFrame, {}};
const Menu rokvan_MENU_1{"MENU_1", {}};
const KeyTable rokvan_keys{"Rokvan", {}};
const Icon rokvan_ICON_1{"ICON_1", {}};
}  // namespace res
