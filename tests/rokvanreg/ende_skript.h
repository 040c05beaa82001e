// The scripts of the whole loop, shared by its scripted and its real-widget runs: a field crew's
// sheet typed into the registration program, edited, and deleted, keyboard first.
#pragma once

#include <string>
#include <vector>

#include "platform/script.h"
#include "resources/rokvanreg/rokvanreg_ids.h"
#include "tests/rokvanreg/ende_hjelp.h"

namespace endetest {

namespace sc = plat::script;
using namespace res::reg;

// Types the text into the field and presses Enter, as the crew types.
inline sc::Script inn(int id, const std::string& tekst) {
    return {sc::type(id, tekst), sc::enter()};
}

// The header of the example sheet, field by field with Enter, and "VERTIKALER". Another parameter
// in the series number makes it another measurement's key.
inline sc::Script eksempelhode(const std::string& parameter = "1001") {
    const std::vector<std::pair<int, std::string>> felter = {
        {ID_VASSDRAGSOMRAADE, "12"}, {ID_HOVEDNUMMER, "345"}, {ID_PUNKTNUMMER, "6"},
        {ID_PARAMETER, parameter},   {ID_VERSJON, "1"},       {ID_ANT_LINJER, "9"},
        {ID_DATO, "150695"},         {ID_ROKVAN1, "0,52"},    {ID_ROKVAN2, "0,2541"},
        {ID_ROKVAN3, "0,012"},       {ID_ROKVAN4, "0,52"},    {ID_ROKVAN5, "0,2603"},
        {ID_ROKVAN6, "0,009"},       {ID_VST_REP, "123,45"},  {ID_START_KL, "0930"},
        {ID_SLUTT_KL, "1045"},
    };
    sc::Script s;
    for (const auto& [id, tekst] : felter) s = s + inn(id, tekst);
    return s + inn(ID_ISFORHOLD, "Isfritt") + sc::Script{sc::click(ID_VERTIKALER)};
}

// The example sheet's lines from the near bank to the far one: the edge, vertical 2 with two
// points, vertical 3 with three, the far edge at depth 0.
inline sc::Script eksempellinjer() {
    return inn(ID_AVST_0_M, "0") +                                // vertical 1
           inn(ID_AVST_0_M, "1,5") + inn(ID_DYBDE_BUNN, "0,8") +  // vertical 2
           inn(ID_DYBDE_MAALEPUNKT, "0,6") + inn(ID_TID, "60") + inn(ID_ANTALL_OMDR, "112") +
           inn(ID_DYBDE_MAALEPUNKT, "0,2") + inn(ID_TID, "60") + inn(ID_ANTALL_OMDR, "134") +
           sc::Script{sc::click(ID_PLUSS_VERTIKAL)} +             // the empty line
           inn(ID_AVST_0_M, "3,2") + inn(ID_DYBDE_BUNN, "1,1") +  // vertical 3
           inn(ID_DYBDE_MAALEPUNKT, "0,9") + inn(ID_TID, "50") + inn(ID_ANTALL_OMDR, "120") +
           inn(ID_DYBDE_MAALEPUNKT, "0,5") + inn(ID_TID, "50") + inn(ID_ANTALL_OMDR, "141") +
           inn(ID_DYBDE_MAALEPUNKT, "0,1") + inn(ID_TID, "60") + inn(ID_ANTALL_OMDR, "180") +
           sc::Script{sc::click(ID_PLUSS_VERTIKAL)} +          //
           inn(ID_AVST_0_M, "4,8") + inn(ID_DYBDE_BUNN, "0");  // the far edge
}

// "Nytt skjema" on the file named on the command line: the header, the lines, the overview
// looked at, "LAGRE".
inline sc::Script ny_maaling(const std::string& parameter = "1001") {
    return sc::Script{sc::menu(KMD_NYTT_SKJEMA)} + eksempelhode(parameter) + eksempellinjer() +
           sc::Script{sc::click(ID_OVERSIKTSBILDE), sc::click(ID_OVERSIKT_TILBAKE),
                      sc::click(ID_LAGRE)};
}

// The key form filled with a key, and "Ferdig".
inline sc::Script velg(const Nokkel& k) {
    sc::Script s;
    for (int i = 0; i < 5; ++i) s = s + inn(ID_VALG_VASSDRAGSOMRAADE + i, k.del[i]);
    return s + inn(ID_VALG_DATO, k.dato) + inn(ID_VALG_START_KL, k.start) +
           sc::Script{sc::click(ID_VALG_FERDIG)};
}

// "Rediger skjema" on the stored example: the upper point of vertical 2 moved from 0,2 to 0,3 m,
// a point at 0,3 m inserted into vertical 3, the declared count raised to 10, "LAGRE".
inline sc::Script rediger_maaling() {
    return sc::Script{sc::menu(KMD_REDIGER_SKJEMA)} + velg(EKSEMPEL) +
           // The header form opens on the stored header by itself.
           sc::Script{sc::click(ID_VERTIKALER),
                      sc::click(ID_PLUSS_VERTIKAL),  // vertical 2, its deepest point
                      sc::scroll(ID_DYBDER, plat::ScrollCode::LineDown)} +
           sc::Script{sc::type(ID_DYBDE_MAALEPUNKT, "0,3"),
                      sc::click(ID_PLUSS_VERTIKAL),  // stores it, on to vertical 3
                      sc::click(ID_LEGG_TIL_DYP), sc::answer(plat::Answer::Yes)} +
           inn(0, "0,3") + inn(0, "50") + inn(0, "130") + sc::Script{sc::click(ID_ENDRE_LINJER)} +
           inn(ID_NYTT_ANTALL, "10") + sc::Script{sc::click(ID_LAGRE)};
}

// "Slett skjema", Yes, the key, and Yes to the measurement shown.
inline sc::Script slett_maaling() {
    return sc::Script{sc::menu(KMD_SLETT_SKJEMA), sc::answer(plat::Answer::Yes)} + velg(EKSEMPEL) +
           sc::Script{sc::answer(plat::Answer::Yes)};
}

// "Rediger skjema" on a stored block: another water level in its header, stored again unchanged
// otherwise.
inline sc::Script ny_vannstand(const Nokkel& k, const std::string& vst) {
    return sc::Script{sc::menu(KMD_REDIGER_SKJEMA)} + velg(k) + inn(ID_VST_REP, vst) +
           sc::Script{sc::click(ID_VERTIKALER), sc::click(ID_LAGRE)};
}

}  // namespace endetest
