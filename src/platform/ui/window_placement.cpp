#include "platform/ui/window_placement.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace wgmouse {

void MoveWindowBy(QWidget* widget, Point delta) {
    if (widget == nullptr) {
        return;
    }
    widget->move(widget->pos() + QPoint(delta.x, delta.y));
}

bool StartSystemWindowMove(QWidget* widget) {
    if (widget == nullptr || !widget->isWindow() ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return false;
    }
    QWindow* handle = widget->windowHandle();
    return handle != nullptr && handle->startSystemMove();
}

bool SetWindowRgn(QWidget* widget, const std::vector<Rect>* rectangles) {
    if (widget == nullptr) {
        return false;
    }
    // A Wayland window has no shape: the mask only stops the pointer. The
    // window is made see-through instead, and its skin leaves out what lies
    // outside the mask (the attribute counts from the next native window on).
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        widget->setAttribute(Qt::WA_TranslucentBackground, rectangles != nullptr);
    }
    if (rectangles == nullptr) {
        widget->clearMask();
        return true;
    }
    QRegion region;
    for (const Rect& rectangle : *rectangles) {
        if (!rectangle.isEmpty()) {
            region += QRect(rectangle.left, rectangle.top, rectangle.width(), rectangle.height());
        }
    }
    if (region.isEmpty()) {
        // An empty region means "no mask" to Qt; a pixel outside the window
        // hides all of it, which is what an all-transparent mask asks for.
        region = QRegion(-1, -1, 1, 1);
    }
    widget->setMask(region);
    return true;
}

} // namespace wgmouse
