// The header form "Dialog_1" and the key form "Dialog_3".
#include "resources/rokvanreg/rokvanreg_resources.h"

namespace res {

using K = ControlKind;
using namespace reg;

// The tables keep one control to a line, as the forms were laid out; the controls that take part
// in the tab order stand in that order.
// clang-format off

const Template rokvanreg_Dialog_1{
    "Dialog_1", "Hodeinformasjon", "Courier", 10, 0, 0, 277, 201,
    Caption | SysMenu | ModalFrame,
    {
        {ID_VASSDRAGSOMRAADE, K::Edit, "", 6, 26, 18, 12, AlignRight | TabStop},
        {ID_HOVEDNUMMER, K::Edit, "", 28, 26, 21, 12, AlignRight | TabStop},
        {ID_PUNKTNUMMER, K::Edit, "", 54, 26, 14, 12, AlignRight | TabStop},
        {ID_PARAMETER, K::Edit, "", 73, 26, 18, 12, AlignRight | TabStop},
        {ID_VERSJON, K::Edit, "", 95, 26, 9, 12, AlignRight | TabStop},
        {ID_ANT_LINJER, K::Edit, "", 188, 24, 16, 12, Border | TabStop},
        {ID_DATO, K::Edit, "", 234, 24, 29, 12, Border | TabStop},
        {ID_ROKVAN1, K::Edit, "", 49, 45, 28, 12, Border | TabStop},
        {ID_ROKVAN2, K::Edit, "", 111, 45, 28, 12, Border | TabStop},
        {ID_ROKVAN3, K::Edit, "", 188, 45, 28, 12, Border | TabStop},
        {ID_ROKVAN4, K::Edit, "", 49, 63, 28, 12, Border | TabStop},
        {ID_ROKVAN5, K::Edit, "", 111, 63, 28, 12, Border | TabStop},
        {ID_ROKVAN6, K::Edit, "", 188, 63, 28, 12, Border | TabStop},
        {ID_ISFORHOLD, K::ComboDropList, "ISFORHOLD", 12, 118, 70, 47, TabStop},
        {ID_VST_REP, K::Edit, "", 188, 98, 37, 11, Border | TabStop},
        {ID_START_KL, K::Edit, "", 169, 137, 22, 12, Border | TabStop},
        {ID_SLUTT_KL, K::Edit, "", 236, 136, 23, 12, Border | TabStop},
        {ID_VERTIKALER, K::PushButton, "VERTIKALER", 146, 170, 54, 15, TabStop},
        {ID_AVBRYT, K::PushButton, "AVBRYT", 219, 170, 38, 15, TabStop},
        {-1, K::Label, "Isforhold ved best.prof.", 12, 105, 97, 8, 0},
        {-1, K::Label, "Start kl.", 128, 139, 37, 8, 0},
        {-1, K::Label, "m", 229, 99, 7, 8, 0},
        {-1, K::Label, "Dataserienummer", 5, 15, 62, 8, 0},
        {-1, K::Label, "Dato", 234, 16, 16, 8, 0},
        {-1, K::Label, "Ant.linjer", 188, 16, 41, 8, 0},
        {-1, K::Label, "V(V <", 24, 47, 22, 8, 0},
        {-1, K::Label, "m/s =)", 80, 47, 26, 8, 0},
        {-1, K::Label, ". omdr./t +", 142, 47, 45, 7, 0},
        {-1, K::Label, ". omdr./t +", 141, 65, 45, 7, 0},
        {-1, K::Label, "m/s =)", 80, 65, 25, 8, 0},
        {-1, K::Label, "V(V >", 24, 65, 22, 8, 0},
        {-1, K::Label, "Vst. repr.", 142, 99, 41, 8, 0},
        {-1, K::Label, "Slutt kl.", 196, 138, 38, 8, 0},
        {-1, K::Label, ".", 24, 26, 2, 8, 0},
        {-1, K::Label, ".", 50, 26, 2, 8, 0},
        {-1, K::Label, ".", 69, 26, 2, 8, 0},
        {-1, K::Label, ".", 91, 26, 2, 8, 0},
        {-1, K::BlackFrame, "", 4, 23, 106, 16, 0},
        {-1, K::BlackFrame, "", 8, 101, 105, 58, 0},
    }};

const Template rokvanreg_Dialog_3{
    "Dialog_3", "Velg måling", "", 0, 0, 0, 125, 89,
    Caption | SysMenu | ModalFrame,
    {
        {ID_VALG_VASSDRAGSOMRAADE, K::Edit, "", 11, 20, 18, 12, AlignRight | TabStop},
        {ID_VALG_HOVEDNUMMER, K::Edit, "", 33, 20, 21, 12, AlignRight | TabStop},
        {ID_VALG_PUNKTNUMMER, K::Edit, "", 59, 20, 14, 12, AlignRight | TabStop},
        {ID_VALG_PARAMETER, K::Edit, "", 78, 20, 18, 12, AlignRight | TabStop},
        {ID_VALG_VERSJON, K::Edit, "", 100, 20, 9, 12, AlignRight | TabStop},
        {-1, K::Label, "Dataserienummer", 7, 9, 62, 8, 0},
        {-1, K::Label, ".", 29, 20, 2, 8, 0},
        {-1, K::Label, ".", 55, 20, 2, 8, 0},
        {-1, K::Label, ".", 74, 20, 2, 8, 0},
        {-1, K::Label, ".", 96, 20, 2, 8, 0},
        {-1, K::BlackFrame, "", 7, 17, 108, 16, 0},
        {ID_VALG_DATO, K::Edit, "", 8, 49, 29, 12, Border | TabStop},
        {-1, K::Label, "Dato", 8, 41, 16, 8, 0},
        {ID_VALG_START_KL, K::Edit, "", 55, 49, 20, 12, Border | TabStop},
        {-1, K::Label, "Start kl.", 55, 41, 37, 8, 0},
        {ID_VALG_FERDIG, K::PushButton, "Ferdig", 14, 69, 42, 14, TabStop},
        {ID_VALG_AVBRYT, K::PushButton, "Avbryt", 73, 69, 42, 14, TabStop},
        // The measurements of the file to pick from, instead of typing the key.
        {ID_VALG_LISTE, K::PushButton, "Liste", 82, 48, 33, 14, TabStop},
    },
    {
        {static_cast<int>(VKey::F4), false, ID_VALG_LISTE},
    }};

// clang-format on

}  // namespace res
