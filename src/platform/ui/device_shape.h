#pragma once

class QRegion;
class QWidget;

namespace wgmouse {

// The shape of a window in the screen's own pixels, for a window on a scaled
// X11 screen: Qt keeps a window's shape in window pixels, so at 200 % every
// edge of a cut corner would be a step of two screen pixels. This gives the
// X server the finer shape now and after each new native window of widget
// (Qt puts its own coarse shape back on every new one). Elsewhere, and on
// other platforms, nothing is done.
void KeepDeviceShape(QWidget* widget, const QRegion& devicePixels);

// Stops giving widget a shape of its own (Qt's shape stays).
void ForgetDeviceShape(QWidget* widget);

} // namespace wgmouse
