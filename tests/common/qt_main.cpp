// The tests on real widgets need one application object, made before any widget. Without a
// display they run offscreen; under a real or virtual display they use it.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "tests/common/fontsett.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Named in every run's output, so that a failure says under which fonts it happened.
    const char* fonts = testhjelp::velgFontsett();
    if (!GTEST_FLAG_GET(list_tests)) std::printf("Font set: %s\n", fonts);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
