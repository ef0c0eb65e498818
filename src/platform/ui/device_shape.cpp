/*
 * Sets a window's X11 bounding shape in device pixels through the XCB shape extension and keeps
 * it: a child object filters the window's events and reapplies the shape when a native window
 * appears or is shown. Found again by object name, each widget gets at most one keeper, and
 * deleting it stops the reapplying.
 */
#include "platform/ui/device_shape.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace wgmouse {
namespace {

// The object name by which KeeperOf finds the keeper among the widget's direct children.
constexpr const char* KeeperName = "wgmouse-device-shape";

void ApplyShape(QWidget* widget, const QRegion& devicePixels) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without an X connection or a created native window there is nothing to shape yet; the Show
    // and WinIdChange events bring the call back later.
    if (x11 == nullptr || x11->connection() == nullptr || !widget->isWindow() ||
        !widget->testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(std::size_t(devicePixels.rectCount()));
    for (const QRect& rectangle : devicePixels) {
        rectangles.push_back(
            xcb_rectangle_t{std::int16_t(rectangle.x()), std::int16_t(rectangle.y()),
                            std::uint16_t(rectangle.width()), std::uint16_t(rectangle.height())});
    }
    xcb_connection_t* connection = x11->connection();
    // SO_SET replaces the whole bounding shape with these rectangles at offset 0,0; the flush
    // sends the request at once.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                         XCB_CLIP_ORDERING_UNSORTED, xcb_window_t(widget->winId()), 0, 0,
                         std::uint32_t(rectangles.size()), rectangles.data());
    xcb_flush(connection);
}

// Watches its window for new native windows and shapes each again once Qt
// has given it its own shape.
class ShapeKeeper final : public QObject {
public:
    // Parented to the widget, so it is deleted with it; the QPointer then reads null.
    ShapeKeeper(QWidget* widget, QRegion devicePixels)
        : QObject(widget), widget_(widget), devicePixels_(std::move(devicePixels)) {
        setObjectName(QString::fromLatin1(KeeperName));
        widget->installEventFilter(this);
    }
    ~ShapeKeeper() override {
        if (widget_ != nullptr) {
            widget_->removeEventFilter(this);
        }
    }
    void SetShape(QRegion devicePixels) {
        devicePixels_ = std::move(devicePixels);
        ApplyShape(widget_, devicePixels_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ &&
            (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)) {
            // Queued so it runs after Qt has finished the event and set its own shape, which this
            // one then replaces.
            QMetaObject::invokeMethod(
                this, [this] { ApplyShape(widget_, devicePixels_); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> widget_;
    QRegion devicePixels_;
};

ShapeKeeper* KeeperOf(QWidget* widget) {
    return widget->findChild<ShapeKeeper*>(QString::fromLatin1(KeeperName),
                                           Qt::FindDirectChildrenOnly);
}

} // namespace

void KeepDeviceShape(QWidget* widget, const QRegion& devicePixels) {
    if (widget == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    if (ShapeKeeper* keeper = KeeperOf(widget)) {
        keeper->SetShape(devicePixels);
        return;
    }
    (new ShapeKeeper(widget, devicePixels))->SetShape(devicePixels);
}

void ForgetDeviceShape(QWidget* widget) {
    if (widget != nullptr) {
        // When the widget has no keeper this deletes null and does nothing.
        delete KeeperOf(widget);
    }
}

} // namespace wgmouse
