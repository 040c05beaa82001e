// The registration program's resource names and control ids: the templates and the form
// procedures both use these names, so an id is written once.
#pragma once

namespace res::reg {

// Main-window commands (menu MENU_1).
inline constexpr int KMD_VELG_FILNAVN = 1;
inline constexpr int KMD_NYTT_SKJEMA = 3;
inline constexpr int KMD_REDIGER_SKJEMA = 4;
inline constexpr int KMD_SLETT_SKJEMA = 5;
inline constexpr int KMD_AVSLUTT = 6;
// Not in the menu: posted at start, tells what stands in the way of storing in the command line's
// data file.
inline constexpr int KMD_SJEKK_FIL = 7;

// Header form "Dialog_1".
inline constexpr int ID_VASSDRAGSOMRAADE = 101;
inline constexpr int ID_HOVEDNUMMER = 102;
inline constexpr int ID_PUNKTNUMMER = 103;
inline constexpr int ID_PARAMETER = 104;
inline constexpr int ID_VERSJON = 105;
inline constexpr int ID_ANT_LINJER = 106;
inline constexpr int ID_DATO = 107;
inline constexpr int ID_ROKVAN1 = 108;
inline constexpr int ID_ROKVAN2 = 109;
inline constexpr int ID_ROKVAN3 = 110;
inline constexpr int ID_ROKVAN4 = 111;
inline constexpr int ID_ROKVAN5 = 112;
inline constexpr int ID_ROKVAN6 = 113;
inline constexpr int ID_VST_REP = 114;
inline constexpr int ID_START_KL = 115;
inline constexpr int ID_SLUTT_KL = 116;
inline constexpr int ID_ISFORHOLD = 117;
inline constexpr int ID_VERTIKALER = 118;
inline constexpr int ID_AVBRYT = 119;

// Vertical form "Dialog_2".
inline constexpr int ID_VERTIKAL = 130;
inline constexpr int ID_AVST_0_M = 131;
inline constexpr int ID_DYBDE_BUNN = 132;
inline constexpr int ID_DYBDE_MAALEPUNKT = 133;
inline constexpr int ID_TID = 134;
inline constexpr int ID_ANTALL_OMDR = 135;
inline constexpr int ID_PLUSS_VERTIKAL = 136;
inline constexpr int ID_LAGRE = 137;
inline constexpr int ID_MINUS_VERTIKAL = 138;
inline constexpr int ID_TILBAKE = 139;
inline constexpr int ID_DYBDER = 140;  // the scroll bar over the current vertical's depths
inline constexpr int ID_FJERN_DYP = 141;
inline constexpr int ID_LEGG_TIL_DYP = 142;
inline constexpr int ID_ENDRE_LINJER = 144;
inline constexpr int ID_OVERSIKTSBILDE = 146;

// Key form "Dialog_3".
inline constexpr int ID_VALG_VASSDRAGSOMRAADE = 150;
inline constexpr int ID_VALG_HOVEDNUMMER = 151;
inline constexpr int ID_VALG_PUNKTNUMMER = 152;
inline constexpr int ID_VALG_PARAMETER = 153;
inline constexpr int ID_VALG_VERSJON = 154;
inline constexpr int ID_VALG_DATO = 155;
inline constexpr int ID_VALG_START_KL = 156;
inline constexpr int ID_VALG_FERDIG = 157;
inline constexpr int ID_VALG_AVBRYT = 158;
inline constexpr int ID_VALG_LISTE = 159;  // the file's measurements to pick from (F4)

// Line-count form "Dialog_4".
inline constexpr int ID_NYTT_ANTALL = 170;

// New-depth form "Dialog_5".
inline constexpr int ID_NY_DYBDE = 180;
inline constexpr int ID_NY_TID = 181;
inline constexpr int ID_NY_OMDR = 182;

// Overview form "Dialog_6".
inline constexpr int ID_OVERSIKT_LISTE = 800;
inline constexpr int ID_OVERSIKT_TILBAKE = 801;

}  // namespace res::reg
