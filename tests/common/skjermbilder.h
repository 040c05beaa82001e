// Pictures of the windows of a run on real widgets, for looking at what the user saw: with
// ROKVAN_SKJERMBILDER set to a folder, every window is saved there each time the program waits
// for the user, named after the run, the order and what it waits in.
#pragma once

#include <QGuiApplication>
#include <QWidget>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/qt/driver/test_platform.h"
#include "platform/qt/qt_grab.h"

namespace testhjelp {

inline void skjermbilder(plat::qt::TestPlatform& p, const std::string& navn) {
    namespace fs = std::filesystem;
    const char* mappe = std::getenv("ROKVAN_SKJERMBILDER");
    if (mappe == nullptr || *mappe == '\0') return;
    fs::create_directories(mappe);
    auto teller = std::make_shared<int>(0);
    const std::string rot = (fs::path(mappe) / navn).string();
    p.onWaiting([teller, rot](const std::string& hva, QWidget* vindu) {
        std::string kort;
        for (char c : hva.substr(0, hva.find(" waits")))
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
                kort += c;
            else if (c == ' ')
                kort += '_';
        const int n = ++*teller;
        const std::string fil = rot + "_" + (n < 10 ? "0" : "") + std::to_string(n) + "_" + kort;
        plat::qt::saveWidgetPng(vindu, fil + ".png");
        if (QGuiApplication::platformName() != "offscreen")
            plat::qt::saveScreenPng(fil + "_skjerm.png");
    });
}

}  // namespace testhjelp
