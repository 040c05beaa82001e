// The registration program's resources, each defined in a file beside this one.
#pragma once

#include "resources/resources.h"
#include "resources/rokvanreg/rokvanreg_ids.h"

namespace res {
extern const Template rokvanreg_Dialog_1, rokvanreg_Dialog_3;  // hode.cpp: header and key form
extern const Template rokvanreg_Dialog_2;                      // vertikal.cpp: vertical form
extern const Template rokvanreg_Dialog_4, rokvanreg_Dialog_5, rokvanreg_Dialog_6;  // smaa.cpp
extern const Menu rokvanreg_MENU_1;                                                // bundle.cpp
extern const Icon rokvanreg_ROKVAN;                                                // bundle.cpp
}  // namespace res
