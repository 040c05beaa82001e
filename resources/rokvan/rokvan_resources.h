// The computation program's resources, each defined in a file beside this one.
#pragma once

#include "resources/resources.h"

namespace res {
extern const Template rokvan_Dialog_1, rokvan_Dialog_2, rokvan_Dialog_3;  // forms.cpp
extern const Template rokvan_Dialog_4, rokvan_Dialog_5;                   // plots.cpp
extern const Template rokvan_Dialog_6, rokvan_Dialog_7;                   // kvalitet.cpp
extern const Menu rokvan_MENU_1;                                          // forms.cpp
extern const KeyTable rokvan_keys;                                        // forms.cpp
extern const Icon rokvan_ICON_1;                                          // forms.cpp
}  // namespace res
