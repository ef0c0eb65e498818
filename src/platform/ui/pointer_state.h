#pragma once

#include "platform/image/geometry.h"

#include <optional>

class QWidget;

namespace wgmouse {

// Whether the primary mouse button is held now. The desktop already hands
// out buttons in their logical order, so a left-handed setup reports its
// primary button here too.
bool IsPrimaryButtonDown();

// The pointer on the screen, or nothing when the desktop does not tell.
std::optional<Point> CursorPosition();

// Whether the top-level window that carries widget is the active window.
bool IsForegroundWindow(const QWidget* widget);

// Asks the desktop to make the window that carries widget the active one.
void ActivateWindow(QWidget* widget);

// The direct child of owner under a screen position, counting only visible
// and enabled children (native ones included), or null.
QWidget* ChildControlAt(const QWidget* owner, Point screenPosition);

// The top-level window under a screen position, or null.
QWidget* WindowFromPoint(Point screenPosition);

// The top-level window that carries widget.
QWidget* TopLevelWindowOf(const QWidget* widget);

} // namespace wgmouse
