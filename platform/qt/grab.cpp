#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "platform/qt/qt_grab.h"
#include "platform/qt/qt_internal.h"

namespace plat::qt {

QWidget* widgetOf(Window& window) {
    if (auto* f = dynamic_cast<FormImpl*>(&window)) return f->dialog();
    if (auto* m = dynamic_cast<MainWindowImpl*>(&window)) return m->frame();
    return nullptr;
}

bool saveWidgetPng(QWidget* widget, const std::string& path) {
    return widget && widget->grab().save(qs(path), "PNG");
}

bool saveScreenPng(const std::string& path) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(qs(path), "PNG");
}

}  // namespace plat::qt
