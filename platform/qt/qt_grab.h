// Pictures of what is on the screen, for tests and for looking at the forms.
#pragma once

#include <string>

#include "platform/platform.h"

class QWidget;

namespace plat::qt {

// The form's dialog or the main window's frame; nullptr for windows of another platform.
QWidget* widgetOf(Window& window);

// The widget as it paints itself (works offscreen too).
bool saveWidgetPng(QWidget* widget, const std::string& path);
// The whole screen as the display shows it (a real or virtual X display).
bool saveScreenPng(const std::string& path);

}  // namespace plat::qt
