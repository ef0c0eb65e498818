/*
 * Maps a widget-local point to screen coordinates through Qt's mapToGlobal.
 */
#include "platform/forms/screen_position.h"

#include <QWidget>

namespace wgmouse {

Point WidgetToScreen(const QWidget* widget, Point local) {
    const QPoint screen = widget->mapToGlobal(QPoint(local.x, local.y));
    return Point{screen.x(), screen.y()};
}

} // namespace wgmouse
