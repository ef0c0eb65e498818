#pragma once

#include "platform/image/bitmap24.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace wgmouse {

class SurfaceControls;
class SurfaceWidget;

enum class MouseAction { Press, Move, Release };

// The control that shows a skin's composed picture on its window and
// reports the mouse: a child widget of the owner that takes the size of its
// picture in skin pixels (never centred or stretched), paints it opaquely,
// its stored pixels one to one on the screen's when the picture's scale is
// the screen's, and calls one handler for presses, moves and releases with
// its own position in skin pixels. (Moves arrive with and without a button
// held.) With controls attached it also takes the keyboard focus by Tab,
// hands keys to them and describes them to assistive technology.
class SkinSurface {
public:
    using MouseHandler = std::function<void(int x, int y, MouseAction action)>;

    // Creates the widget as a child of parent (which may be null in tests).
    explicit SkinSurface(QWidget* parent);
    ~SkinSurface();
    SkinSurface(const SkinSurface&) = delete;
    SkinSurface& operator=(const SkinSurface&) = delete;

    // The widget, or null once Qt has destroyed it with its parent.
    QWidget* widget() const;

    // Enabled, visible, default cursor: the state a skin expects.
    void prepare();
    // An empty handler detaches the mouse.
    void setMouseHandler(MouseHandler handler);
    // Called (from the event loop) when the surface finds itself on a screen
    // whose scale is not its picture's: moved to another screen, or the
    // screen's scale changed. Until the picture is redrawn it is shown
    // resampled.
    void setScaleChangeHandler(std::function<void()> handler);
    // The screen pixels per skin pixel where the surface is shown.
    double deviceScale() const;
    // Copies the picture; the widget resizes itself to it and repaints.
    void showPicture(const Bitmap24& picture);
    // The picture last shown, as the screen will show it.
    const Bitmap24& picture() const;
    // Drops the picture but keeps the widget's size, for a window that is
    // hidden; showPicture gives it one again.
    void releasePicture();
    void move(Point topLeft);
    void raise();
    // The text the desktop shows when the pointer rests on the surface; an
    // empty one shows nothing and takes down a tip already shown.
    void setToolTip(const QString& text);
    QString toolTip() const;

    // The controls drawn on the picture, or null; the surface does not own
    // them.
    void setControls(SurfaceControls* controls);
    // Whether Tab reaches the surface (a page behind another is skipped, and
    // screen readers are told it is not showing).
    void setKeyboardReachable(bool reachable);
    // Tell assistive technology that the control with this index took the
    // focus, or that its state or value changed.
    void announceFocus(int index);
    void announceChange(int index);

private:
    SurfaceWidget* surfaceWidget() const;

    struct Private;
    std::unique_ptr<Private> private_;
};

} // namespace wgmouse
