#include "platform/ui/skin_surface.h"

#include "platform/ui/surface_accessible.h"
#include "platform/ui/surface_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

namespace wgmouse {

SurfaceWidget::SurfaceWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Moves without a button held must reach the skin too: they drive hover.
    setMouseTracking(true);
    InstallSurfaceAccessibility();
}

void SurfaceWidget::showPicture(const Bitmap24& picture) {
    picture_ = picture;
    if (size() != QSize(picture.width(), picture.height())) {
        resize(picture.width(), picture.height());
    }
    update();
}

bool SurfaceWidget::event(QEvent* event) {
    // A move to a screen of another scale; paintEvent notices the rest.
    if (event->type() == QEvent::ScreenChangeInternal) {
        noticeScale();
    }
    return QWidget::event(event);
}

void SurfaceWidget::noticeScale() {
    if (picture_.isNull() || picture_.scale() == devicePixelRatioF() || scaleChangeAsked_ ||
        !scaleChangeHandler_) {
        return;
    }
    scaleChangeAsked_ = true;
    // Not from inside a paint or screen event: the handler redraws the skin
    // and shows a new picture.
    QMetaObject::invokeMethod(
        this,
        [this] {
            scaleChangeAsked_ = false;
            if (scaleChangeHandler_ && picture_.scale() != devicePixelRatioF()) {
                const std::function<void()> handler = scaleChangeHandler_;
                handler();
            }
        },
        Qt::QueuedConnection);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
        return;
    }
    noticeScale();
    // Read-only: the picture shares its pixels with the skin's composed one.
    const Bitmap24& picture = picture_;
    QImage view(picture.bits(), picture.pixelWidth(), picture.pixelHeight(), picture.bytesPerLine(),
                QImage::Format_BGR888);
    view.setDevicePixelRatio(picture.scale());
    QPainter painter(this);
    // Only while the picture waits to be redrawn for a new scale.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QWidget* top = window();
    if (top->testAttribute(Qt::WA_TranslucentBackground) && !top->mask().isEmpty()) {
        // A see-through window shaped by its mask: nothing outside the mask.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(event->rect(), Qt::transparent);
        painter.setClipRegion(top->mask().translated(-mapTo(top, QPoint(0, 0))));
    }
    painter.setClipRect(event->rect(), Qt::IntersectClip);
    painter.drawImage(QPointF(0, 0), view);
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    if (controls_ != nullptr) {
        controls_->PointerUsed();
    }
    dispatch(event, MouseAction::Press);
}
void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    dispatch(event, MouseAction::Move);
}
void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    dispatch(event, MouseAction::Release);
}

void SurfaceWidget::dispatch(QMouseEvent* event, MouseAction action) {
    event->accept();
    if (!handler_) {
        return;
    }
    // The handler may destroy the skin and with it this widget's owner
    // object; keep a copy of the handler and watch the widget.
    const SkinSurface::MouseHandler handler = handler_;
    const QPointer<SurfaceWidget> self(this);
    dispatching_ = true;
    const QPoint position = event->position().toPoint();
    handler(position.x(), position.y(), action);
    if (self) {
        dispatching_ = false;
    }
}

struct SkinSurface::Private {
    QPointer<SurfaceWidget> widget;
};

SkinSurface::SkinSurface(QWidget* parent) : private_(std::make_unique<Private>()) {
    private_->widget = new SurfaceWidget(parent);
}

SkinSurface::~SkinSurface() {
    SurfaceWidget* widget = surfaceWidget();
    if (widget == nullptr) {
        return;
    }
    widget->setMouseHandler({});
    widget->hide();
    // Deleting a widget from inside its own event handler would pull the
    // event out from under Qt; let the event loop do it then.
    if (widget->isDispatching()) {
        widget->deleteLater();
    } else {
        delete widget;
    }
}

SurfaceWidget* SkinSurface::surfaceWidget() const {
    return private_->widget.data();
}

QWidget* SkinSurface::widget() const {
    return surfaceWidget();
}

void SkinSurface::prepare() {
    if (SurfaceWidget* widget = surfaceWidget()) {
        widget->setEnabled(true);
        widget->unsetCursor();
        widget->show();
    }
}

void SkinSurface::setMouseHandler(MouseHandler handler) {
    if (SurfaceWidget* widget = surfaceWidget()) {
        widget->setMouseHandler(std::move(handler));
    }
}

void SkinSurface::setScaleChangeHandler(std::function<void()> handler) {
    if (SurfaceWidget* widget = surfaceWidget()) {
        widget->setScaleChangeHandler(std::move(handler));
    }
}

double SkinSurface::deviceScale() const {
    const SurfaceWidget* widget = surfaceWidget();
    return widget != nullptr ? widget->devicePixelRatioF() : 1.0;
}

void SkinSurface::showPicture(const Bitmap24& picture) {
    if (SurfaceWidget* widget = surfaceWidget()) {
        widget->showPicture(picture);
    }
}

const Bitmap24& SkinSurface::picture() const {
    static const Bitmap24 none;
    const SurfaceWidget* widget = surfaceWidget();
    return widget != nullptr ? widget->picture() : none;
}

void SkinSurface::releasePicture() {
    if (SurfaceWidget* widget = surfaceWidget()) {
        widget->releasePicture();
    }
}

void SkinSurface::move(Point topLeft) {
    if (SurfaceWidget* widget = surfaceWidget()) {
        widget->move(topLeft.x, topLeft.y);
    }
}

void SkinSurface::raise() {
    if (SurfaceWidget* widget = surfaceWidget()) {
        widget->raise();
    }
}

void SkinSurface::setToolTip(const QString& text) {
    if (SurfaceWidget* widget = surfaceWidget()) {
        widget->setToolTip(text);
    }
    // A tip of another control must not stay on screen after the pointer
    // left it; a new one is shown after the usual rest.
    if (QToolTip::isVisible() && QToolTip::text() != text) {
        QToolTip::hideText();
    }
}

void SkinSurface::setControls(SurfaceControls* controls) {
    if (SurfaceWidget* widget = surfaceWidget()) {
        widget->setControls(controls);
    }
}

void SkinSurface::setKeyboardReachable(bool reachable) {
    if (SurfaceWidget* widget = surfaceWidget()) {
        widget->setKeyboardReachable(reachable);
    }
}

void SkinSurface::announceFocus(int index) {
    if (SurfaceWidget* widget = surfaceWidget(); widget != nullptr && widget->hasFocus()) {
        AnnounceControlFocus(*widget, index);
    }
}

void SkinSurface::announceChange(int index) {
    if (SurfaceWidget* widget = surfaceWidget()) {
        AnnounceControlChange(*widget, index);
    }
}

QString SkinSurface::toolTip() const {
    const SurfaceWidget* widget = surfaceWidget();
    return widget != nullptr ? widget->toolTip() : QString();
}

} // namespace wgmouse
