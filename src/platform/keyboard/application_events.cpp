#include "platform/keyboard/application_events.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cstdint>

namespace wgmouse {

class TApplicationEvents::Watcher final : public QObject {
public:
    explicit Watcher(TApplicationEvents& events) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [&events](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive) {
                        events.Activated();
                    } else {
                        events.Deactivated();
                    }
                });
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !onMousePress ||
            !watched->isWidgetType()) {
            return false;
        }
        const auto& press = *static_cast<QMouseEvent*>(event);
        // A press that no widget takes travels on to the parents, as a new
        // event each time with the same time, place and button; only its
        // first receiver counts.
        const QPoint global = press.globalPosition().toPoint();
        if (press.timestamp() == lastTimestamp && global == lastPosition &&
            press.button() == lastButton) {
            return false;
        }
        lastTimestamp = press.timestamp();
        lastPosition = global;
        lastButton = press.button();
        if (press.button() == Qt::LeftButton || press.button() == Qt::RightButton) {
            onMousePress(press.button() == Qt::LeftButton ? PressedMouseButton::Left
                                                          : PressedMouseButton::Right,
                         static_cast<QWidget*>(watched), Point{global.x(), global.y()});
        }
        return false;
    }

    ActivationHandler onActivate;
    ActivationHandler onDeactivate;
    MousePressHandler onMousePress;
    std::uint64_t lastTimestamp = 0;
    QPoint lastPosition;
    Qt::MouseButton lastButton = Qt::NoButton;
};

TApplicationEvents::TApplicationEvents() : watcher(std::make_unique<Watcher>(*this)) {}

TApplicationEvents::~TApplicationEvents() = default;

void TApplicationEvents::SetOnActivate(ActivationHandler handler) {
    watcher->onActivate = std::move(handler);
}

void TApplicationEvents::SetOnDeactivate(ActivationHandler handler) {
    watcher->onDeactivate = std::move(handler);
}

void TApplicationEvents::SetOnMousePress(MousePressHandler handler) {
    watcher->onMousePress = std::move(handler);
}

void TApplicationEvents::Activated() {
    if (watcher->onActivate) {
        watcher->onActivate();
    }
}

void TApplicationEvents::Deactivated() {
    if (watcher->onDeactivate) {
        watcher->onDeactivate();
    }
}

} // namespace wgmouse
