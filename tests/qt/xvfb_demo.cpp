// The demo program on a real X display (a virtual one under xvfb-run): the same script as
// offscreen, with a picture of the whole screen each time the program waits for the user.
// Usage: qt_xvfb_demo <folder for the pictures and the PDF>. Exit code 0 when all went as expected.
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/qt/driver/test_platform.h"
#include "platform/qt/qt_grab.h"
#include "resources/demo/demo.h"
#include "tests/common/fontsett.h"
#include "tests/qt/demo.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    testhjelp::velgFontsett();
    QApplication app(argc, argv);
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const std::filesystem::path pdf = dir / "xvfb-demo.pdf";

    plat::qt::TestPlatform sv(res::demo::bundle(), qtdemo::script(pdf.string()));
    int shot = 0;
    sv.onWaiting([&](const std::string& what, QWidget*) {
        QTest::qWait(150);  // let the display show the window as it is now
        const std::string file = (dir / ("xvfb-" + std::to_string(++shot) + ".png")).string();
        std::printf("%s: %s\n", file.c_str(), what.c_str());
        plat::qt::saveScreenPng(file);
    });
    qtdemo::Outcome out;
    try {
        out = qtdemo::run(sv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the script failed: %s\n", e.what());
        return 1;
    }
    for (const std::string& line : sv.observations().log) std::printf("  %s\n", line.c_str());
    const bool ok = out.exitCode == 0 && out.number == "   42" && out.printed == 1 &&
                    sv.actionsLeft() == 0 && std::filesystem::exists(pdf);
    std::printf("%s\n", ok ? "demo ran as expected" : "demo did NOT run as expected");
    return ok ? 0 : 1;
}
