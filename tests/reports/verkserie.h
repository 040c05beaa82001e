// The worked series as a computation leaves it: four verticals at 0.5, 2.0, 4.0 and 6.0 m, the
// middle two with counted points (the single point of the third completed by the single-point
// rule), and the section totals that go with it.
#pragma once

#include <cstring>

#include "rokvan/serie.h"

namespace testdata {

inline constexpr const char* DATASERIENR = "  12.  345.  6.1001. 0";

inline void sett(char* felt, const char* tekst) {
    std::strcpy(felt, tekst);
}

inline void punkt(rokvan::Beregning& b, int v, int j, double dyp, double tid, double omdr,
                  double hast) {
    b.s.dybde[v][j] = dyp;
    b.s.tid[v][j] = tid;
    b.s.ant_omdr[v][j] = omdr;
    b.hast_pkt[v][j] = hast;
}

inline void vertikal(rokvan::Beregning& b, int v, double avst, double dyp, int ant,
                     double hast_areal) {
    b.s.avst_bredde[v] = avst;
    b.s.vert_dybde[v] = dyp;
    b.s.ant_maal_vert[v] = ant;
    b.vert_hast_areal[v] = hast_areal;
    punkt(b, v, 1, dyp, 0, 0, 0);
}

inline void verkserie(rokvan::Beregning& b) {
    rokvan::Serie& s = b.s;
    sett(s.lest_vassdragsomraade, "  12");
    sett(s.lest_hovednummer, "  345");
    sett(s.lest_punktnummer, "  6");
    sett(s.lest_parameter, "1001");
    sett(s.lest_versjon, " 0");
    sett(s.lest_dato, "120694");
    sett(s.lest_start_kl, "1015");
    sett(s.slutt_kl, "1130");
    sett(s.ant_linjer, "  8");
    sett(s.isforhold, "1");
    const double k[7] = {0, 0.6, 0.26, 0.015, 0.6, 0.25, 0.02};
    for (int i = 0; i < 7; ++i) s.rokvan_konst[i] = k[i];
    s.vannstand_rep = 1.25;

    s.ant_vert = 4;
    vertikal(b, 1, 0.5, 0.0, 1, 0.0);
    vertikal(b, 2, 2.0, 2.0, 4, 0.903558);
    punkt(b, 2, 2, 1.6, 60, 66, 0.3);
    punkt(b, 2, 3, 1.0, 60, 112, 0.5);
    punkt(b, 2, 4, 0.4, 60, 139, 0.6);
    vertikal(b, 3, 4.0, 1.0, 3, 0.4);
    punkt(b, 3, 2, 0.75, 0, 10, 0.2);
    punkt(b, 3, 3, 0.5, 60, 89, 0.4);
    vertikal(b, 4, 6.0, 0.0, 1, 0.0);

    b.hast_great = 0.6;
    b.dybde_great = 0.4;
    b.bredde_great = 2.0;
    b.vannfoering = 2.577505;
    b.tverr_profil_areal = 5.958333;
    b.middel_hast = 0.432588;
    b.elv_bredde = 5.5;
    b.wetted_per = 6.972136;
}

}  // namespace testdata
