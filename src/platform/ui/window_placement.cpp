#include "platform/ui/window_placement.h"

#include "platform/ui/device_shape.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace wgmouse {
namespace {

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The window pixels that hold any screen pixel of rectangle at scale.
QRect WindowPixelsOf(const Rect& rectangle, double scale) {
    const int left = int(std::floor(rectangle.left / scale));
    const int top = int(std::floor(rectangle.top / scale));
    const int right = int(std::ceil(rectangle.right / scale));
    const int bottom = int(std::ceil(rectangle.bottom / scale));
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

void MoveWindowBy(QWidget* widget, Point delta) {
    if (widget == nullptr) {
        return;
    }
    widget->move(widget->pos() + QPoint(delta.x, delta.y));
}

bool StartSystemWindowMove(QWidget* widget) {
    if (widget == nullptr || !widget->isWindow() || !OnWayland()) {
        return false;
    }
    QWindow* handle = widget->windowHandle();
    return handle != nullptr && handle->startSystemMove();
}

bool SetWindowRgn(QWidget* widget, const std::vector<Rect>* rectangles, double scale) {
    if (widget == nullptr || !(scale > 0)) {
        return false;
    }
    // A Wayland window has no shape: the mask only stops the pointer. The
    // window is made see-through instead, and its skin leaves out what lies
    // outside the mask (the attribute counts from the next native window on).
    if (OnWayland()) {
        widget->setAttribute(Qt::WA_TranslucentBackground, rectangles != nullptr);
    }
    if (rectangles == nullptr) {
        ForgetDeviceShape(widget);
        widget->clearMask();
        return true;
    }
    QRegion region;
    QRegion devicePixels;
    for (const Rect& rectangle : *rectangles) {
        if (!rectangle.isEmpty()) {
            region += WindowPixelsOf(rectangle, scale);
            devicePixels +=
                QRect(rectangle.left, rectangle.top, rectangle.width(), rectangle.height());
        }
    }
    if (region.isEmpty()) {
        // An empty region means "no mask" to Qt; a pixel outside the window
        // hides all of it, which is what an all-transparent mask asks for.
        region = QRegion(-1, -1, 1, 1);
    }
    // Qt keeps the shape in window pixels and gives it to every new native
    // window; the finer one follows it.
    widget->setMask(region);
    if (scale != 1.0 && !devicePixels.isEmpty()) {
        KeepDeviceShape(widget, devicePixels);
    } else {
        ForgetDeviceShape(widget);
    }
    return true;
}

double DeviceScaleOf(const QWidget* widget) {
    return widget != nullptr ? widget->devicePixelRatioF() : 1.0;
}

} // namespace wgmouse
