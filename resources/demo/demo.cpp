#include "resources/demo/demo.h"

namespace res::demo {

namespace {

// One line per control, as in a resource table.
// clang-format off
const Template Demo_1{"Demo_1", "Demo", "", 0, 10, 20, 200, 150,
    Caption | SysMenu | ModalFrame | SizingFrame, {
        {-1, ControlKind::Label, "Navn", 5, 5, 30, 8, 0},
        {Name, ControlKind::Edit, "", 40, 4, 60, 12, Border | TabStop},
        {-1, ControlKind::LabelRight, "m", 5, 20, 30, 8, 0},
        {Number, ControlKind::Edit, "", 40, 19, 30, 12, Border | AlignRight | TabStop | AutoHScroll},
        {-1, ControlKind::LabelCentre, ".", 72, 20, 3, 8, 0},
        {ReadOnlyField, ControlKind::Edit, "", 80, 19, 20, 12, res::ReadOnly},
        {DisabledField, ControlKind::Edit, "", 105, 19, 20, 12, Border | TabStop | res::Disabled},
        {-1, ControlKind::GroupBox, "Gruppe", 3, 34, 120, 60, 0},
        {Combo, ControlKind::ComboDropList, "VALG", 8, 44, 70, 47, TabStop | VScroll},
        {List, ControlKind::ListBox, "", 130, 5, 60, 80, Border | VScroll},
        {Scroll, ControlKind::VScrollBar, "", 82, 44, 8, 45, 0},
        {-1, ControlKind::BlackFrame, "", 128, 3, 64, 84, 0},
        {Ok, ControlKind::DefPushButton, "OK", 10, 130, 40, 14, TabStop},
        {Cancel, ControlKind::PushButton, "Avbryt", 60, 130, 40, 14, TabStop},
        {Sub, ControlKind::PushButton, "Under", 110, 130, 40, 14, TabStop},
    },
    {
        {'S', true, Ok},
        {static_cast<int>(VKey::PageDown), false, Scroll, +1},
        {static_cast<int>(VKey::PageUp), false, Scroll, -1},
        {static_cast<int>(VKey::F4), false, KeyCommand},
        {'D', true, DisabledField},
    }};

const Template Demo_2{"Demo_2", "Underskjema", "Courier", 10, 20, 20, 100, 50,
    Caption | ModalFrame, {
        {-1, ControlKind::Label, "Felt", 5, 6, 20, 8, 0},
        {SubField, ControlKind::Edit, "", 30, 5, 40, 12, Border | TabStop},
        {SubDone, ControlKind::PushButton, "Ferdig", 30, 30, 40, 14, TabStop},
    }};

const Template Demo_3{"Demo_3", "Tegning", "LetterGothic", 10, 0, 0, 120, 80,
    Caption | SysMenu | SizingFrame | MaximizeBox | MinimizeBox, {
        {-1, ControlKind::Label, "Bare tekst", 5, 5, 60, 8, 0},
        {SortedList, ControlKind::ListBox, "", 5, 20, 100, 50, Border | Sorted},
    }};
// clang-format on

const Menu DEMO_MENU{
    "DEMO_MENU",
    {{"&Fil", {{"&Åpne", CmdOpen}, {"&Lagre", CmdSave}, {"", 0}, {"&Avslutt", CmdQuit}}},
     {"&Vis", {{"&Skjema", CmdForm}, {"&Underskjema", CmdSubForm}, {"&Skriv ut", CmdPrint}}}}};

const KeyTable Demo_keys{"Demo",
                         {
                             {KeyKind::Char, 'h', false, KeyLowerH},
                             {KeyKind::VirtualKey, static_cast<int>(VKey::F1), true, KeyCtrlF1},
                             {KeyKind::Char, 'H', false, KeyUpperH},
                             {KeyKind::VirtualKey, static_cast<int>(VKey::F1), false, KeyF1},
                             {KeyKind::Char, 'h', false, KeyShadowed},
                             {KeyKind::Char, 0xF8, false, KeyOe},  // ø
                         }};

const Icon DEMO_ICON{"DEMO_ICON",
                     {"4 4 2 1", ". c #FFFFFF", "# c #0000FF", "#..#", ".##.", ".##.", "#..#"}};

}  // namespace

const Bundle& bundle() {
    static const Bundle b{
        {&Demo_1, &Demo_2, &Demo_3},
        {&DEMO_MENU},
        {&Demo_keys},
        {{kFilterTextId, kFilterText}, {TextNorwegian, "Æøå er bokstaver"}},
        {&DEMO_ICON},
    };
    return b;
}

}  // namespace res::demo
