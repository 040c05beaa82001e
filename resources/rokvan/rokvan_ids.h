// The computation program's commands and control ids: the templates and the form procedures both
// use these names, so an id is written once.
#pragma once

namespace res::rokvan {

// Main-window commands (menu MENU_1 and key table "Rokvan").
inline constexpr int KMD_HENTE_FIL = 1;
inline constexpr int KMD_AVSLUTTE = 2;
inline constexpr int KMD_HENTE_DATASERIE = 10;
inline constexpr int KMD_BEREGNINGER = 20;
inline constexpr int KMD_KVALITET = 21;
inline constexpr int KMD_VANNFOERINGSKURVE = 22;

// Series selection form "Dialog_1".
inline constexpr int ID_VASSDRAGSOMRAADE = 101;
inline constexpr int ID_HOVEDNUMMER = 102;
inline constexpr int ID_PUNKTNUMMER = 103;
inline constexpr int ID_PARAMETER = 104;
inline constexpr int ID_VERSJON = 105;
inline constexpr int ID_DATO = 106;
inline constexpr int ID_START_KL = 107;
inline constexpr int ID_FERDIG = 108;
inline constexpr int ID_AVBRYT = 109;
inline constexpr int ID_VALG_LISTE = 140;  // the file's measurements to pick from (F4)

// Result form "Dialog_2": the value fields, then the buttons. The calibration formulas show the
// constants in the order they are read, upper range first: K5 * s/t + K6 for v > K4, then
// K2 * s/t + K3 for v < K1.
inline constexpr int ID_DATASERIENR = 110;
inline constexpr int ID_RES_DATO = 111;
inline constexpr int ID_RES_START_KL = 112;
inline constexpr int ID_RES_SLUTT_KL = 113;
inline constexpr int ID_RES_VANNSTAND = 114;
inline constexpr int ID_RES_VANNFOERING = 115;
inline constexpr int ID_RES_MIDDELHASTIGHET = 116;
inline constexpr int ID_RES_AREAL = 117;
inline constexpr int ID_RES_BREDDE = 118;
inline constexpr int ID_RES_ISFORHOLD = 119;
inline constexpr int ID_RES_ANT_LINJER = 120;
inline constexpr int ID_RES_ROKVAN5 = 121;
inline constexpr int ID_RES_ROKVAN6 = 122;
inline constexpr int ID_RES_ROKVAN4 = 123;
inline constexpr int ID_RES_ROKVAN2 = 124;
inline constexpr int ID_RES_ROKVAN3 = 125;
inline constexpr int ID_RES_ROKVAN1 = 126;
inline constexpr int ID_RES_MAKS_HASTIGHET = 127;
inline constexpr int ID_RES_MAKS_DYBDE = 128;
inline constexpr int ID_RES_MAKS_AVSTAND = 129;
inline constexpr int ID_RES_WETTED_PERIMETER = 130;
inline constexpr int ID_TILBAKE = 131;
inline constexpr int ID_VERTIKALINFO = 132;
inline constexpr int ID_PRINT = 133;
inline constexpr int ID_PLOTT_VERTIKAL = 134;
inline constexpr int ID_PLOTT_PROFIL = 135;

// Vertical list "Dialog_3".
inline constexpr int ID_LISTE = 300;
inline constexpr int ID_LISTE_TILBAKE = 301;
inline constexpr int ID_LISTE_PRINT = 302;

// Velocity profile plot "Dialog_4".
inline constexpr int ID_VERT_TILBAKE = 401;
inline constexpr int ID_VERT_PRINT = 402;
inline constexpr int ID_VERT_SIDER = 403;  // turns the pages of a plot larger than the form

// Cross-section plot "Dialog_5".
inline constexpr int ID_PROFIL_TILBAKE = 501;
inline constexpr int ID_PROFIL_PRINT = 502;

// The measurement's quality "Dialog_6": the key, the section figures with their deviations from
// the program's own, each method's components of the uncertainty (a field per row and method,
// empty where the method has no such component), why a method gives none, the findings.
inline constexpr int ID_KV_DATASERIENR = 601;
inline constexpr int ID_KV_DATO = 602;
inline constexpr int ID_KV_START_KL = 603;
inline constexpr int ID_KV_STATUS = 604;  // a series that did not compute says so here
inline constexpr int ID_KV_VANNFOERING = 605;
inline constexpr int ID_KV_MIDTSEKSJON = 606;
inline constexpr int ID_KV_MIDDELSEKSJON = 607;
inline constexpr int ID_KV_MIDTSEKSJON_AVVIK = 608;
inline constexpr int ID_KV_MIDDELSEKSJON_AVVIK = 609;
// ISO 748 and IVE, row by row from these bases: ID_KV_ISO + rad, ID_KV_IVE + rad.
inline constexpr int ID_KV_ISO = 610;
inline constexpr int ID_KV_IVE = 630;
inline constexpr int KV_RAD_SYSTEMATISK = 0;
inline constexpr int KV_RAD_VERTIKALER = 1;
inline constexpr int KV_RAD_BREDDE = 2;
inline constexpr int KV_RAD_DYBDE = 3;
inline constexpr int KV_RAD_METODE = 4;
inline constexpr int KV_RAD_MAALER = 5;
inline constexpr int KV_RAD_MAALETID = 6;
inline constexpr int KV_RAD_HASTIGHET = 7;
inline constexpr int KV_RAD_S_D = 8;
inline constexpr int KV_RAD_S_V = 9;
inline constexpr int KV_RAD_U = 10;
inline constexpr int KV_RAD_U95 = 11;
inline constexpr int KV_RADER = 12;
inline constexpr int ID_KV_ISO_INGEN = 650;
inline constexpr int ID_KV_IVE_INGEN = 651;
inline constexpr int ID_KV_FUNN = 660;
inline constexpr int KV_FUNN_BREDDE = 400;  // the findings' list, wide enough for most in one line
inline constexpr int ID_KV_SKRIV_UT = 661;
inline constexpr int ID_KV_TILBAKE = 662;

// The station's rating curve "Dialog_7": the curve is drawn on the form, the measurements listed.
inline constexpr int ID_KK_TILBAKE = 701;
inline constexpr int ID_KK_PRINT = 702;
inline constexpr int ID_KK_LISTE = 703;

}  // namespace res::rokvan
