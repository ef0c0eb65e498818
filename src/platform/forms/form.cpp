/*
 * Wraps one frameless FormWidget and passes window operations straight to it. The widget calls
 * back into CloseRequested and SightChanged, so the form's close, closed and sight handlers decide
 * what a close request or a show or hide does. ShowModal runs a local QEventLoop and keeps its
 * quit in endModalLoop_. SetModalResult with any result but None calls that quit. A close request
 * during a modal run sets Cancel unless a result is already set.
 */
#include "platform/forms/form.h"

#include "platform/forms/form_widget.h"
#include "platform/ui/pointer_state.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace wgmouse {

TForm::TForm(const QString& name) : widget_(std::make_unique<FormWidget>(*this)) {
    widget_->setObjectName(name);
}

// Any modal run still waiting is ended first, so the loop in ShowModal quits; the handlers are
// then cleared, so events the widget sends while it is destroyed reach none of them.
TForm::~TForm() {
    SetModalResult(DialogResult::Cancel);
    closeHandler_ = nullptr;
    closedHandler_ = nullptr;
    sightHandler_ = nullptr;
}

QWidget* TForm::Widget() const {
    return widget_.get();
}

QString TForm::Caption() const {
    return widget_->windowTitle();
}

void TForm::SetCaption(const QString& caption) {
    widget_->setWindowTitle(caption);
}

void TForm::SetAccessibleDescription(const QString& description) {
    widget_->setAccessibleDescription(description);
}

bool TForm::Visible() const {
    return widget_->isVisible();
}

void TForm::SetVisible(bool visible) {
    widget_->setVisible(visible);
}

void TForm::ReleaseNativeWindow() {
    widget_->ReleaseNativeWindow();
}

void TForm::Close() {
    widget_->close();
}

bool TForm::CloseRequested() {
    if (modalRunning_) {
        // Closing a modal window any other way counts as Cancel.
        SetModalResult(modalResult_ == DialogResult::None ? DialogResult::Cancel : modalResult_);
        return true;
    }
    // Without a handler the window closes; a handler returning Hide or Minimize keeps the widget,
    // and false makes the widget ignore the close event.
    const CloseAction action = closeHandler_ ? closeHandler_() : CloseAction::Close;
    if (action == CloseAction::Hide) {
        widget_->hide();
        return false;
    }
    if (action == CloseAction::Minimize) {
        widget_->showMinimized();
        return false;
    }
    // Only a close that goes through reaches OnClosed; the modal path returned before it.
    if (closedHandler_) {
        closedHandler_();
    }
    return true;
}

void TForm::SightChanged(Sight sight) {
    if (sightHandler_) {
        sightHandler_(sight);
    }
}

void TForm::Minimize() {
    widget_->showMinimized();
}

void TForm::Restore() {
    // show() alone keeps a minimised window's state, so a minimised window needs showNormal.
    if (widget_->isMinimized()) {
        widget_->showNormal();
    } else {
        widget_->show();
    }
}

bool TForm::Minimized() const {
    return widget_->isMinimized();
}

bool TForm::IsForeground() const {
    return widget_->isVisible() && IsForegroundWindow(widget_.get());
}

bool TForm::BringToForeground() {
    if (IsForeground()) {
        return true;
    }
    // A window the desktop does not show cannot take the input, so it is
    // shown first, in its normal size when it was minimised.
    Restore();
    widget_->raise();
    widget_->activateWindow();
    return IsForeground();
}

Rect TForm::Bounds() const {
    const QRect geometry = widget_->geometry();
    // QRect(10, 20, 100x50) gives Rect{10, 20, 110, 70}, right and bottom exclusive.
    return Rect{geometry.left(), geometry.top(), geometry.left() + geometry.width(),
                geometry.top() + geometry.height()};
}

void TForm::SetBounds(const Rect& bounds) {
    // The size is fixed, as in SetClientSize, and then the top-left corner is moved.
    widget_->setFixedSize(bounds.width(), bounds.height());
    widget_->move(bounds.left, bounds.top);
}

void TForm::SetClientSize(int width, int height) {
    // The skin's picture is the window: its size is fixed, which also tells a
    // tiling desktop to float the window at that size instead of stretching it
    // over a tile.
    widget_->setFixedSize(width, height);
}

void TForm::CentreOnScreen() {
    // A widget not yet placed on a screen falls back to the primary one; with no screen at all the
    // position stays.
    const QScreen* screen =
        widget_->screen() != nullptr ? widget_->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // With an available area of 1920x1040 at (0, 0) and a 400x300 window, the window moves to
    // (760, 370).
    widget_->move(area.left() + (area.width() - widget_->width()) / 2,
                  area.top() + (area.height() - widget_->height()) / 2);
}

void TForm::SetControlsEnabled(bool enabled) {
    // children() holds only direct children, so only controls parented to the window itself
    // change.
    for (QObject* child : widget_->children()) {
        if (child->isWidgetType()) {
            static_cast<QWidget*>(child)->setEnabled(enabled);
        }
    }
}

bool TForm::ControlsEnabled() const {
    for (const QObject* child : widget_->children()) {
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isEnabled()) {
            return false;
        }
    }
    return true;
}

void TForm::SetCursor(CursorShape shape) {
    cursorShape_ = shape;
    switch (shape) {
    case CursorShape::Default:
        widget_->unsetCursor();
        break;
    case CursorShape::Hand:
        widget_->setCursor(Qt::PointingHandCursor);
        break;
    case CursorShape::Wait:
        widget_->setCursor(Qt::WaitCursor);
        break;
    }
}

DialogResult TForm::ShowModal() {
    // Reset so that a result left from an earlier run does not end this one.
    modalResult_ = DialogResult::None;
    modalRunning_ = true;
    widget_->setWindowModality(Qt::ApplicationModal);
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
    QEventLoop loop;
    // The lambda holds the loop by reference; it is cleared before the loop goes out of scope.
    endModalLoop_ = [&loop] { loop.quit(); };
    // The form may be destroyed by a handler while the loop runs (program end).
    const QPointer<QWidget> alive(widget_.get());
    // A result set while the window was shown came before endModalLoop_ existed, so nothing quit a
    // loop; entering it now would wait with the result already set.
    if (modalResult_ == DialogResult::None) {
        loop.exec(QEventLoop::DialogExec);
    }
    // With the widget gone, the form is taken as destroyed too, and no member is touched.
    if (alive.isNull()) {
        return DialogResult::Cancel;
    }
    endModalLoop_ = nullptr;
    modalRunning_ = false;
    widget_->hide();
    widget_->setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TForm::SetModalResult(DialogResult result) {
    modalResult_ = result;
    // None is only stored; any other result quits a running modal loop.
    if (result != DialogResult::None && endModalLoop_) {
        endModalLoop_();
    }
}

} // namespace wgmouse
