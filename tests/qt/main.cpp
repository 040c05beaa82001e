// The Qt tests need one application object for the whole run, made before any widget. Without a
// display they run offscreen; a test run under a real or virtual display may say otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "tests/common/fontsett.h"

namespace {
QtMessageHandler previous = nullptr;

// The offscreen windows cannot do what a window manager would; they say so at every window.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    if (msg.startsWith(QLatin1String("This plugin does not support"))) return;
    if (previous)
        previous(type, context, msg);
    else
        fprintf(stderr, "%s\n", qPrintable(msg));
}
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Named in every run's output, so that a failure says under which fonts it happened.
    const char* fonts = testhjelp::velgFontsett();
    if (!GTEST_FLAG_GET(list_tests)) std::printf("Font set: %s\n", fonts);
    previous = qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
