#pragma once

#include "platform/image/geometry.h"

#include <vector>

class QWidget;

namespace wgmouse {

// Moves widget (a window, or a control inside its parent) by delta, keeping
// its size.
void MoveWindowBy(QWidget* widget, Point delta);

// On desktops where programs may not place their own windows (Wayland) the
// compositor moves the window itself for as long as the button is held.
// Returns true when it took the move over; the caller then must not move the
// window step by step.
bool StartSystemWindowMove(QWidget* widget);

// Cuts widget (normally a top-level window) down to the union of
// rectangles (right and bottom exclusive) in screen pixels of the window at
// scale (window coordinates times scale). Null removes any shape; an empty
// list leaves nothing of the window visible. On X11 a shape at a scale
// other than 1 is given to the X server pixel for pixel (and again whenever
// the window gets a new native window), so its edges are as fine as the
// screen's pixels; elsewhere it is rounded out to whole window pixels. On
// Wayland the window turns see-through where the shape cuts it. Returns
// whether the shape was applied.
bool SetWindowRgn(QWidget* widget, const std::vector<Rect>* rectangles, double scale = 1.0);

// The screen pixels per window pixel of widget's screen; 1 for none.
double DeviceScaleOf(const QWidget* widget);

} // namespace wgmouse
