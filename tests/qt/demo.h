// A small program on the demo bundle, written only against plat::Services the way the real
// programs are: a main window whose menu opens a form; the form checks a number on Enter, opens a
// drawing sub-form, asks before printing and prints a test page. The Qt tests run it offscreen
// and under a virtual display, answering it with a script.
#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/script.h"

namespace qtdemo {

// What the program kept when it ended.
struct Outcome {
    int exitCode = -1;
    std::string name, number;  // fields 101 and 102 when the form closed
    int printed = 0;           // documents ended
};

Outcome run(plat::Services& sv);

// The user's part: types a name and a number (first a bad one), presses Enter, opens the drawing
// form and resizes it, asks for a print, answers Yes and prints to pdfFile, and leaves.
plat::script::Script script(const std::string& pdfFile);

// One drawing for the screen and for paper: from origin (its top-left), a grid of text lines and
// character cells measured from the line height and character width, a blue frame and red curve,
// and texts in fonts asked for by height and width.
void drawTestPage(plat::Surface& s, plat::Size area, plat::Size origin, int lineHeight,
                  int charWidth, bool paper);

}  // namespace qtdemo
