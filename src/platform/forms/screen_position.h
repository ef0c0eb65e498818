#pragma once

#include "platform/image/geometry.h"

class QWidget;

namespace wgmouse {

// A point in the widget's own pixels as a point on the screen.
Point WidgetToScreen(const QWidget* widget, Point local);

} // namespace wgmouse
