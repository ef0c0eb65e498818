#pragma once

#include "platform/ui/skin_surface.h"
#include "platform/ui/surface_controls.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace wgmouse {

// The widget behind SkinSurface.
class SurfaceWidget final : public QWidget {
public:
    explicit SurfaceWidget(QWidget* parent);

    SurfaceControls* controls() const { return controls_; }
    void setControls(SurfaceControls* controls);
    bool keyboardReachable() const { return keyboardReachable_; }
    void setKeyboardReachable(bool reachable);

    void setMouseHandler(SkinSurface::MouseHandler handler) { handler_ = std::move(handler); }
    void setScaleChangeHandler(std::function<void()> handler) {
        scaleChangeHandler_ = std::move(handler);
    }
    void showPicture(const Bitmap24& picture);
    const Bitmap24& picture() const { return picture_; }
    void releasePicture() { picture_ = Bitmap24(); }
    // True while a mouse event is being handed to the handler.
    bool isDispatching() const { return dispatching_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void dispatch(QMouseEvent* event, MouseAction action);
    // Asks once, from the event loop, for a picture at the screen's scale.
    void noticeScale();

    Bitmap24 picture_;
    SkinSurface::MouseHandler handler_;
    SurfaceControls* controls_ = nullptr;
    bool keyboardReachable_ = true;
    // The key (Space or Enter) whose release activates the focused control.
    int pendingActivation_ = 0;
    std::function<void()> scaleChangeHandler_;
    bool dispatching_ = false;
    bool scaleChangeAsked_ = false;
};

} // namespace wgmouse
