#include "resources/resources.h"

namespace res {

namespace {
template <class T>
const T* byName(const std::vector<const T*>& items, std::string_view name) {
    for (const T* item : items)
        if (item->name == name) return item;
    return nullptr;
}
}  // namespace

const Template* Bundle::findTemplate(std::string_view name) const {
    return byName(templates, name);
}
const Menu* Bundle::findMenu(std::string_view name) const {
    return byName(menus, name);
}
const KeyTable* Bundle::findKeyTable(std::string_view name) const {
    return byName(keyTables, name);
}
const Icon* Bundle::findIcon(std::string_view name) const {
    return byName(icons, name);
}
const TextResource* Bundle::findText(int id) const {
    for (const TextResource& t : texts)
        if (t.id == id) return &t;
    return nullptr;
}

}  // namespace res
