// Text resources that the programs' shared code reads by id through Services::textResource: every
// program's resources define them. Kept with the services, below both the resources and common/,
// so that the code asking for a text and the table holding it name the same id.
#pragma once

namespace plat {

inline constexpr int kFilterTextId = 400;  // the file chooser's filter
// What the file chooser calls a file its filter takes (its type in the detail view).
inline constexpr int kFileTypeTextId = 401;

}  // namespace plat
