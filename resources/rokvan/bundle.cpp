#include "resources/rokvan/rokvan_resources.h"

namespace res {

const Bundle& rokvanBundle() {
    static const Bundle bundle{
        {&rokvan_Dialog_1, &rokvan_Dialog_2, &rokvan_Dialog_3, &rokvan_Dialog_4, &rokvan_Dialog_5,
         &rokvan_Dialog_6, &rokvan_Dialog_7, &kMaalinger},
        {&rokvan_MENU_1},
        {&rokvan_keys},
        {{kFilterTextId, kFilterText}, {kFileTypeTextId, kFileTypeText}},
        {&rokvan_ICON_1},
    };
    return bundle;
}

}  // namespace res
