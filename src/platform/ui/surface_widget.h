#pragma once

#include "platform/ui/skin_surface.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace wgmouse {

// The widget behind SkinSurface.
class SurfaceWidget final : public QWidget {
public:
    explicit SurfaceWidget(QWidget* parent);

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

private:
    void dispatch(QMouseEvent* event, MouseAction action);
    // Asks once, from the event loop, for a picture at the screen's scale.
    void noticeScale();

    Bitmap24 picture_;
    SkinSurface::MouseHandler handler_;
    std::function<void()> scaleChangeHandler_;
    bool dispatching_ = false;
    bool scaleChangeAsked_ = false;
};

} // namespace wgmouse
