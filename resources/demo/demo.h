// A small bundle for the platform tests: forms with every kind of control, a nested form, a menu,
// a key table and the file chooser's filter text. The programs never use it.
#pragma once

#include "resources/resources.h"

namespace res::demo {

// Form "Demo_1": every kind of control. Tab stops in this order: Name, Number, Combo, Ok, Cancel,
// Sub. ReadOnlyField is no tab stop, DisabledField a disabled tab stop (skipped).
inline constexpr int Name = 101;           // edit, bordered
inline constexpr int Number = 102;         // edit, right aligned
inline constexpr int ReadOnlyField = 103;  // edit, read-only, no tab stop
inline constexpr int DisabledField = 104;  // edit, disabled
inline constexpr int Combo = 105;          // drop-down list
inline constexpr int List = 106;           // list box, no tab stop
inline constexpr int Scroll = 107;         // vertical scroll bar, no tab stop
inline constexpr int Ok = 108;             // default push button
inline constexpr int Cancel = 109;         // push button
inline constexpr int Sub = 110;            // push button

// Demo_1's keys, in this order: Ctrl+S presses Ok; Page Down and Page Up are the arrows of
// Scroll; F4 is the form's own command KeyCommand (no control); Ctrl+D would press the disabled
// field.
inline constexpr int KeyCommand = 150;

// Form "Demo_2": a sub-form without close box or sizing frame.
inline constexpr int SubField = 201;
inline constexpr int SubDone = 202;

// Form "Demo_3": a label and a sorted list box without tab stop, so no control takes the focus.
inline constexpr int SortedList = 301;

// Menu "DEMO_MENU" commands.
inline constexpr int CmdOpen = 1;
inline constexpr int CmdQuit = 2;
inline constexpr int CmdSave = 3;
inline constexpr int CmdForm = 10;
inline constexpr int CmdSubForm = 11;
inline constexpr int CmdPrint = 12;

// Key table "Demo", in this order: 'h' -> 1, Ctrl+F1 -> 2, 'H' -> 3, F1 -> 4, 'h' -> 5 (never
// reached: the first match wins), 'ø' -> 6.
inline constexpr int KeyLowerH = 1;
inline constexpr int KeyCtrlF1 = 2;
inline constexpr int KeyUpperH = 3;
inline constexpr int KeyF1 = 4;
inline constexpr int KeyShadowed = 5;
inline constexpr int KeyOe = 6;

inline constexpr int TextNorwegian = 401;  // "Æøå er bokstaver"

const Bundle& bundle();

}  // namespace res::demo
