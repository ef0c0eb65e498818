/*
 * Answers pointer and window questions from Qt's application state: button state, cursor position,
 * the active window and which window or child lies under a screen point.
 */
#include "platform/ui/pointer_state.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace wgmouse {

bool IsPrimaryButtonDown() {
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

std::optional<Point> CursorPosition() {
    const QPoint position = QCursor::pos();
    return Point{position.x(), position.y()};
}

bool IsForegroundWindow(const QWidget* widget) {
    // Compares top-level windows, so any widget inside the active window counts.
    return widget != nullptr && QApplication::activeWindow() != nullptr &&
           QApplication::activeWindow() == widget->window();
}

void ActivateWindow(QWidget* widget) {
    if (widget != nullptr) {
        widget->window()->activateWindow();
    }
}

QWidget* ChildControlAt(const QWidget* owner, Point screenPosition) {
    if (owner == nullptr) {
        return nullptr;
    }
    // Child geometry is in the owner's coordinates, so the point is mapped into them before the
    // test.
    const QPoint local = owner->mapFromGlobal(QPoint(screenPosition.x, screenPosition.y));
    const QObjectList& children = owner->children();
    // Children are kept in stacking order, the topmost last.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* widget = qobject_cast<QWidget*>(*child);
        // Top-level children such as dialogs parented to owner are skipped; among overlapping
        // siblings the topmost wins.
        if (widget != nullptr && !widget->isWindow() && widget->isVisible() &&
            widget->isEnabled() && widget->geometry().contains(local)) {
            return widget;
        }
    }
    return nullptr;
}

QWidget* WindowFromPoint(Point screenPosition) {
    // Qt finds only this program's own top-level windows here.
    return QApplication::topLevelAt(QPoint(screenPosition.x, screenPosition.y));
}

QWidget* TopLevelWindowOf(const QWidget* widget) {
    return widget != nullptr ? widget->window() : nullptr;
}

} // namespace wgmouse
