/*
 * Runs a small form program on plat::Services and hands back what the user's input led to. run()
 * opens the main window, whose menu command opens the main form; that form's handler checks the
 * number, opens the drawing form and prints, and leaves its results in one State shared by
 * reference. The same page drawing serves screen and printer, scaled by the line height and
 * character width it is given. script() lists the input in the order the handlers ask for it, so a
 * dialog added to or taken out of the program needs the same change there.
 */
#include "tests/qt/demo.h"

#include <cmath>
#include <cstdio>

#include "resources/demo/demo.h"

namespace qtdemo {

namespace act = plat::script;
using namespace res::demo;
using plat::Event;
using plat::EventKind;
using plat::Form;

// origin is a Size used as a point: its width is the left margin and its height the top one.
void drawTestPage(plat::Surface& s, plat::Size area, plat::Size origin, int lineHeight,
                  int charWidth, bool paper) {
    const int left = origin.width;
    int line = 0;
    // Each call moves one line down, and line ends as the number of lines printed, so the grid can
    // be placed below them. After the seven lines here, with a line height of 15, it stands 7 * 15
    // + 7 = 112 below origin.
    auto print = [&](const std::string& text) {
        s.text(left, origin.height + line++ * lineHeight, text);
    };
    print(paper ? "PRØVESIDE" : "Prøvetegning");
    print("");
    print("DATASERIENUMMER:1234.12345.123.1234.12");
    print("  Dyp   Tid  Omdr    Hast ");
    print("  (m)   (s)  (ant)  (m/s)");
    print("  1.50   60   250    0.42");
    print("Æøå ÆØÅ æøå");

    // The character grid: a tick every ten cells, so the columns above can be checked by eye.
    const int gridY = origin.height + line * lineHeight + lineHeight / 2;
    s.selectPen(plat::PenColor::Blue);
    s.moveTo(left, gridY);
    s.lineTo(left + 40 * charWidth, gridY);
    for (int c = 0; c <= 40; c += 10) {
        s.moveTo(left + c * charWidth, gridY - lineHeight / 2);
        s.lineTo(left + c * charWidth, gridY + lineHeight / 2);
    }

    // A frame over the lower part and a red curve in it.
    const int top = gridY + 2 * lineHeight;
    // Both sizes are kept to at least one line height, so an area too small for the frame never
    // gives a negative one. Paper keeps two more lines free at the bottom than the screen does.
    const int w = std::max(lineHeight, area.width - 2 * left);
    const int h = std::max(lineHeight, area.height - top - (paper ? 3 * lineHeight : lineHeight));
    s.moveTo(left, top);
    s.lineTo(left + w, top);
    s.lineTo(left + w, top + h);
    s.lineTo(left, top + h);
    s.lineTo(left, top);
    s.selectPen(plat::PenColor::Red);
    s.moveTo(left, top + h);
    // Forty short lines make a square root curve from the frame's lower left corner to its upper
    // right. y grows downwards, hence the subtraction: at i = 10, x is 0.25 and the curve is a
    // quarter across and half way up.
    for (int i = 1; i <= 40; ++i) {
        const double x = i / 40.0;
        s.lineTo(left + static_cast<int>(x * w), top + h - static_cast<int>(std::sqrt(x) * h));
    }

    const plat::FontSpec big = paper ? plat::FontSpec{50, 25, 0} : plat::FontSpec{12, 6, 0};
    const plat::FontSpec small = paper ? plat::FontSpec{30, 14, 0} : plat::FontSpec{10, 4, 0};
    s.selectFont(big);
    s.text(left + big.width, top + big.height / 2, "Hastighetsprofil (m/s)");
    s.selectFont(small);
    s.text(left + small.width, top + h - 2 * small.height, "0.00");
    // The small font again, turned 90 degrees, as the third value is in tenths of a degree. The
    // text therefore climbs from the frame's lower left corner.
    s.selectFont({small.height, small.width, 900});
    s.text(left - 2 * small.height, top + h, "Dybde (m)");
}

namespace {

// Holds only a reference to the services, which must outlive it.
struct State {
    plat::Services& sv;
    Outcome out;
};

// A number of at most five digits, right-aligned in five characters.
bool checkNumber(std::string& text) {
    std::string digits;
    for (char c : text) {
        // Spaces are skipped wherever they stand, so a number that is already right-aligned passes
        // again unchanged.
        if (c == ' ') continue;
        if (c < '0' || c > '9') return false;
        digits += c;
    }
    if (digits.empty() || digits.size() > 5) return false;
    // Written back only once the number is accepted: "42" becomes "   42", while "1x" is left as
    // it was typed.
    text = std::string(5 - digits.size(), ' ') + digits;
    return true;
}

// A missing printer and a document that will not start each end in a beep and a message; only a
// job that came as far as endDoc is counted.
void printTestPage(State& st, Form& f) {
    std::unique_ptr<plat::Printer> p =
        st.sv.printDialog(&f, plat::PrintDialogRequest{1, 1, 1, 32000});
    if (!p) {
        st.sv.beep();
        st.sv.messageBox(&f, "Feil i forbindelse med printing. Sjekk printer", "Feilmelding",
                         plat::Icon::Error, plat::Buttons::Ok);
        return;
    }
    if (!p->startDoc("tja")) {
        st.sv.beep();
        st.sv.messageBox(&f, "Umulig å starte printing!", "Feil", plat::Icon::Error,
                         plat::Buttons::Ok);
        return;
    }
    // Measured on the printer itself, so margins and line steps are in its own units.
    const plat::FontMetrics m = p->defaultFont();
    const int line = m.height + m.externalLeading;
    drawTestPage(*p, p->pageSize(), {10 * m.averageWidth, line}, line, m.averageWidth, true);
    p->newPage();
    p->text(10 * m.averageWidth, m.height,
            "Side 2: " + f.text(Name, 40) + ", nummer " + f.text(Number, 10));
    p->endDoc();
    ++st.out.printed;
}

// Draws below its list box.
void drawingForm(Form& f, const Event& e) {
    if (e.kind == EventKind::Paint) {
        // A point in dialog units, converted in place, so that the drawing follows the form's
        // font.
        int x = 8, y = 74;
        f.dialogUnitsToPixels(x, y);
        drawTestPage(*e.surface, f.innerSize(), {x, y}, 15, 8, false);
    }
    // The frame is sized from the inner area, so a new size needs the whole drawing again.
    if (e.kind == EventKind::Size) f.repaint();
    if (e.kind == EventKind::Close) f.end(1);
}

// The form ends with 1 once the user has agreed to print, and with 0 from Cancel or the close box.
void mainForm(State& st, Form& f, const Event& e) {
    switch (e.kind) {
        case EventKind::Opened:
            for (const char* item : {"Isfritt", "Delvis islagt", "Helt islagt"})
                f.comboAdd(Combo, item);
            for (const char* line : {"Vertikal nr.  1", "Avstand fra bredde:   0.00 m", ""})
                f.listAppend(List, line);
            f.setScrollRange(Scroll, 1, 5);
            f.setText(ReadOnlyField, "ro");
            f.setFocus(Name);
            break;
        // Enter moves on to the next control, but a refused number breaks out first and keeps the
        // focus where it is.
        case EventKind::Default:
            if (f.focus() == Number) {
                std::string text = f.text(Number, 10);
                if (!checkNumber(text)) {
                    st.sv.beep();
                    st.sv.messageBox(&f, "Ugyldig tegn eller ulovlig verdi inntastet", std::nullopt,
                                     plat::Icon::Error, plat::Buttons::Ok);
                    break;
                }
                f.setText(Number, text);
            }
            f.nextControl();
            break;
        case EventKind::Command:
            if (e.id == Sub && e.notify == plat::Notify::Clicked)
                st.sv.openForm(&f, "Demo_3", drawingForm);
            // The question stands last in the condition, so it is asked only after a click on Ok.
            if (e.id == Ok && e.notify == plat::Notify::Clicked &&
                st.sv.messageBox(&f, "Skrive ut en prøveside?", "Spørsmål", plat::Icon::Question,
                                 plat::Buttons::YesNo) == plat::Answer::Yes) {
                printTestPage(st, f);
                st.out.name = f.text(Name, 40);
                st.out.number = f.text(Number, 10);
                f.end(1);
            }
            if (e.id == Cancel && e.notify == plat::Notify::Clicked) f.end(0);
            break;
        case EventKind::Close:
            f.end(0);
            break;
        default:
            break;
    }
}

}  // namespace

// The handlers capture st by reference, so they may run only until runMainWindow returns.
Outcome run(plat::Services& sv) {
    State st{sv, {}};
    const plat::MainWindowSpec def{"Demo", "Demo - prøve", "DEMO_MENU", "Demo", "DEMO_ICON"};
    st.out.exitCode = sv.runMainWindow(def, {}, [&st](plat::MainWindow& w, int command) {
        if (command == CmdForm)
            st.sv.openForm(&w, "Demo_1", [&st](Form& f, const Event& e) { mainForm(st, f, e); });
        if (command == CmdQuit) w.quit(0);
    });
    return st.out;
}

// Typing replaces what a field held: the second number leaves "42", not "1x42". The answer and the
// printer choice follow the click on Ok, since that one click leads to both dialogs.
act::Script script(const std::string& pdfFile) {
    return {
        act::menu(CmdForm),
        act::type(Name, "Målestasjon 7"),
        act::enter(),             // on to the number
        act::type(Number, "1x"),  // refused on Enter: a message the platform answers OK
        act::enter(),
        act::type(Number, "42"),
        act::enter(),  // accepted and right-aligned
        act::type(Combo, "Delvis islagt"),
        act::scroll(Scroll, plat::ScrollCode::LineDown),
        act::click(Sub),  // the drawing form
        act::resize(480, 420),
        act::closeBox(),
        act::click(Ok),
        act::answer(plat::Answer::Yes),
        act::pickPrinter(pdfFile),
        act::menu(CmdQuit),
    };
}

}  // namespace qtdemo
