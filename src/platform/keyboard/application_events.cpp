/*
 * Turns application-wide Qt signals and events into calls of the handlers stored in
 * TApplicationEvents. Its Watcher is built with the object and routes state changes to Activated
 * or Deactivated. It also filters every event of the application to report each left or right
 * press once, and it passes every event on. The handlers live in the Watcher and may be set at any
 * time; an empty handler means the event is ignored.
 */
#include "platform/keyboard/application_events.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cstdint>

namespace wgmouse {

class TApplicationEvents::Watcher final : public QObject {
public:
    // The lambda captures the owner by reference; the connection ends with the Watcher, which the
    // owner destroys along with itself.
    explicit Watcher(TApplicationEvents& events) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [&events](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive) {
                        events.Activated();
                    } else {
                        events.Deactivated();
                    }
                });
        // An application-wide filter sees each event before its receiver, so presses that widgets
        // swallow are still reported.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !onMousePress_ ||
            !watched->isWidgetType()) {
            return false;
        }
        const auto& press = *static_cast<QMouseEvent*>(event);
        // A press that no widget takes travels on to the parents, as a new
        // event each time with the same time, place and button; only its
        // first receiver counts.
        const QPoint global = press.globalPosition().toPoint();
        // A press matching the last one in time, place and button is taken for a pass to a parent
        // and is not reported again.
        if (press.timestamp() == lastTimestamp_ && global == lastPosition_ &&
            press.button() == lastButton_) {
            return false;
        }
        lastTimestamp_ = press.timestamp();
        lastPosition_ = global;
        lastButton_ = press.button();
        // Other buttons still update the last press but reach no handler.
        if (press.button() == Qt::LeftButton || press.button() == Qt::RightButton) {
            onMousePress_(press.button() == Qt::LeftButton ? PressedMouseButton::Left
                                                           : PressedMouseButton::Right,
                          static_cast<QWidget*>(watched), Point{global.x(), global.y()});
        }
        return false;
    }

    ActivationHandler onActivate_;
    ActivationHandler onDeactivate_;
    MousePressHandler onMousePress_;
    std::uint64_t lastTimestamp_ = 0;
    QPoint lastPosition_;
    Qt::MouseButton lastButton_ = Qt::NoButton;
};

TApplicationEvents::TApplicationEvents() : watcher_(std::make_unique<Watcher>(*this)) {}

TApplicationEvents::~TApplicationEvents() = default;

void TApplicationEvents::SetOnActivate(ActivationHandler handler) {
    watcher_->onActivate_ = std::move(handler);
}

void TApplicationEvents::SetOnDeactivate(ActivationHandler handler) {
    watcher_->onDeactivate_ = std::move(handler);
}

void TApplicationEvents::SetOnMousePress(MousePressHandler handler) {
    watcher_->onMousePress_ = std::move(handler);
}

void TApplicationEvents::Activated() {
    if (watcher_->onActivate_) {
        watcher_->onActivate_();
    }
}

void TApplicationEvents::Deactivated() {
    if (watcher_->onDeactivate_) {
        watcher_->onDeactivate_();
    }
}

} // namespace wgmouse
