// The list of a data file's measurements that both programs' key forms open: the lines that hold
// every word of its filter field.
#pragma once

#include <string_view>

namespace res {

inline constexpr std::string_view kMaalingerForm = "Maalinger";

namespace maalinger {
inline constexpr int ID_FILTER = 901;
inline constexpr int ID_LISTE = 902;
inline constexpr int ID_VELG = 903;
inline constexpr int ID_AVBRYT = 904;
// Commands of the form's keys, which move the selection whichever control has the focus.
inline constexpr int KMD_OPP = 905;
inline constexpr int KMD_NED = 906;
inline constexpr int KMD_SIDE_OPP = 907;
inline constexpr int KMD_SIDE_NED = 908;
}  // namespace maalinger

}  // namespace res
