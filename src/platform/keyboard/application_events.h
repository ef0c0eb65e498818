#pragma once

// Events that belong to the application as a whole: it becomes the active
// application or stops being it, and a mouse button is pressed anywhere in
// it.

#include "platform/image/geometry.h"

#include <functional>
#include <memory>

class QWidget;

namespace wgmouse {

enum class PressedMouseButton { Left, Right };

class TApplicationEvents {
public:
    using ActivationHandler = std::function<void()>;
    // The widget the press went to and the pointer's place on the screen.
    using MousePressHandler =
        std::function<void(PressedMouseButton button, QWidget* receiver, Point screenPosition)>;

    TApplicationEvents();
    ~TApplicationEvents();
    TApplicationEvents(const TApplicationEvents&) = delete;
    TApplicationEvents& operator=(const TApplicationEvents&) = delete;

    void SetOnActivate(ActivationHandler handler);
    void SetOnDeactivate(ActivationHandler handler);
    // Presses are watched, never consumed.
    void SetOnMousePress(MousePressHandler handler);

    // Runs the handler of a change of the application's state, as the desktop
    // would.
    void Activated();
    void Deactivated();

private:
    class Watcher;
    std::unique_ptr<Watcher> watcher_;
};

} // namespace wgmouse
