// The checks of every typed field of both programs' forms, written once. A form's own table pairs
// its control ids with these rules; the data file's columns and widths sit beside them.
#pragma once

#include <string>

#include "platform/platform.h"

namespace common {

enum class Kontroll {
    Tall,  // sjekkdata with max, min, lengde and komma
    Dato,  // sjekkdato: ddmmyy
    Tid,   // sjekktid: hhmm
};

struct Regel {
    Kontroll kontroll;
    double max = 0, min = 0;
    int lengde = 0;  // the width the text is normalised to
    int komma = 0;   // 1: a decimal comma or point is allowed
};

// Runs the rule's check; on 1 the text is normalised (numbers right-justified to lengde).
int sjekk(plat::Services& sv, std::string& tekst, const Regel& r);

namespace regel {

// The series key: the header form, both key forms and the batch program's key option.
inline constexpr Regel VASSDRAGSOMRAADE{Kontroll::Tall, 9999, 0, 4, 0};
inline constexpr Regel HOVEDNUMMER{Kontroll::Tall, 99999, 0, 5, 0};
inline constexpr Regel PUNKTNUMMER{Kontroll::Tall, 999, 0, 3, 0};
inline constexpr Regel PARAMETER{Kontroll::Tall, 9999, 0, 4, 0};
inline constexpr Regel VERSJON{Kontroll::Tall, 99, 0, 2, 0};
inline constexpr Regel DATO{Kontroll::Dato};
inline constexpr Regel KLOKKESLETT{Kontroll::Tid};  // start and end time

// The rest of the header form.
inline constexpr Regel ANT_LINJER{Kontroll::Tall, 700, 4, 3, 0};
inline constexpr Regel ROKVAN_GRENSE1{Kontroll::Tall, 1, 0, 6, 1};     // rokvan1
inline constexpr Regel ROKVAN_FAKTOR{Kontroll::Tall, 1, 0, 6, 1};      // rokvan2, rokvan5
inline constexpr Regel ROKVAN_KONSTANT{Kontroll::Tall, 0.1, 0, 6, 1};  // rokvan3, rokvan6
inline constexpr Regel ROKVAN_GRENSE2{Kontroll::Tall, 10, 0, 6, 1};    // rokvan4
inline constexpr Regel VST_REP{Kontroll::Tall, 2500, 0, 8, 1};

// The line-count form accepts more lines than the header form.
inline constexpr Regel NYTT_ANT_LINJER{Kontroll::Tall, 999, 4, 3, 0};

// The vertical form. Vertical 1 (and line 1) may lie at distance 0; every other vertical lies
// beyond the zero point. An edge vertical has depth 0 to the bottom, every other one more.
inline constexpr Regel AVST_FORSTE{Kontroll::Tall, 1000, 0, 5, 1};
inline constexpr Regel AVST{Kontroll::Tall, 1000, 0.0001, 5, 1};
inline constexpr Regel DYBDE_BUNN{Kontroll::Tall, 100, 0, 5, 1};  // as typed, on Enter
inline constexpr Regel DYBDE_BUNN_KANT{Kontroll::Tall, 0, 0, 5, 1};
inline constexpr Regel DYBDE_BUNN_VERTIKAL{Kontroll::Tall, 100, 0.0001, 5, 1};
inline constexpr Regel DYBDE_MAALEPUNKT{Kontroll::Tall, 99, 0, 5, 1};
inline constexpr Regel TID{Kontroll::Tall, 999, 0, 3, 1};
inline constexpr Regel ANTALL_OMDR{Kontroll::Tall, 9999, 0, 4, 1};

// The new-depth form takes fewer revolutions than the vertical form.
inline constexpr Regel NY_DYBDE_MAALEPUNKT{Kontroll::Tall, 99, 0, 5, 1};
inline constexpr Regel NY_TID{Kontroll::Tall, 999, 0, 3, 1};
inline constexpr Regel NY_ANTALL_OMDR{Kontroll::Tall, 999, 0, 4, 1};

}  // namespace regel

}  // namespace common
