#include "platform/forms/form.h"

#include "platform/forms/form_widget.h"
#include "platform/ui/pointer_state.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace wgmouse {

TForm::TForm(const QString& name) : widget(std::make_unique<FormWidget>(*this)) {
    widget->setObjectName(name);
}

TForm::~TForm() {
    SetModalResult(ModalResultCancel);
    closeHandler = nullptr;
    closedHandler = nullptr;
    sightHandler = nullptr;
}

QWidget* TForm::Widget() const {
    return widget.get();
}

QString TForm::Caption() const {
    return widget->windowTitle();
}

void TForm::SetCaption(const QString& caption) {
    widget->setWindowTitle(caption);
}

bool TForm::Visible() const {
    return widget->isVisible();
}

void TForm::SetVisible(bool visible) {
    widget->setVisible(visible);
}

void TForm::ReleaseNativeWindow() {
    widget->releaseNativeWindow();
}

void TForm::Close() {
    widget->close();
}

bool TForm::CloseRequested() {
    if (modalRunning) {
        // Closing a modal window any other way counts as Cancel.
        SetModalResult(modalResult == ModalResultNone ? ModalResultCancel : modalResult);
        return true;
    }
    const CloseAction action = closeHandler ? closeHandler() : CloseAction::Close;
    if (action == CloseAction::Hide) {
        widget->hide();
        return false;
    }
    if (action == CloseAction::Minimize) {
        widget->showMinimized();
        return false;
    }
    if (closedHandler) {
        closedHandler();
    }
    return true;
}

void TForm::SightChanged(Sight sight) {
    if (sightHandler) {
        sightHandler(sight);
    }
}

void TForm::Minimize() {
    widget->showMinimized();
}

void TForm::Restore() {
    if (widget->isMinimized()) {
        widget->showNormal();
    } else {
        widget->show();
    }
}

bool TForm::Minimized() const {
    return widget->isMinimized();
}

bool TForm::IsForeground() const {
    return widget->isVisible() && IsForegroundWindow(widget.get());
}

bool TForm::BringToForeground() {
    if (IsForeground()) {
        return true;
    }
    // A window the desktop does not show cannot take the input, so it is
    // shown first, in its normal size when it was minimised.
    Restore();
    widget->raise();
    widget->activateWindow();
    return IsForeground();
}

Rect TForm::Bounds() const {
    const QRect geometry = widget->geometry();
    return Rect{geometry.left(), geometry.top(), geometry.left() + geometry.width(),
                geometry.top() + geometry.height()};
}

void TForm::SetBounds(const Rect& bounds) {
    widget->setFixedSize(bounds.width(), bounds.height());
    widget->move(bounds.left, bounds.top);
}

void TForm::SetClientSize(int width, int height) {
    // The skin's picture is the window: its size is fixed, which also tells a
    // tiling desktop to float the window at that size instead of stretching it
    // over a tile.
    widget->setFixedSize(width, height);
}

void TForm::CentreOnScreen() {
    const QScreen* screen =
        widget->screen() != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    widget->move(area.left() + (area.width() - widget->width()) / 2,
                 area.top() + (area.height() - widget->height()) / 2);
}

void TForm::SetControlsEnabled(bool enabled) {
    for (QObject* child : widget->children()) {
        if (child->isWidgetType()) {
            static_cast<QWidget*>(child)->setEnabled(enabled);
        }
    }
}

bool TForm::ControlsEnabled() const {
    for (const QObject* child : widget->children()) {
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isEnabled()) {
            return false;
        }
    }
    return true;
}

void TForm::SetCursor(CursorShape shape) {
    cursorShape = shape;
    switch (shape) {
    case CursorShape::Default:
        widget->unsetCursor();
        break;
    case CursorShape::Hand:
        widget->setCursor(Qt::PointingHandCursor);
        break;
    case CursorShape::Wait:
        widget->setCursor(Qt::WaitCursor);
        break;
    }
}

int TForm::ShowModal() {
    modalResult = ModalResultNone;
    modalRunning = true;
    widget->setWindowModality(Qt::ApplicationModal);
    widget->show();
    widget->raise();
    widget->activateWindow();
    QEventLoop loop;
    endModalLoop = [&loop] { loop.quit(); };
    // The form may be destroyed by a handler while the loop runs (program end).
    const QPointer<QWidget> alive(widget.get());
    if (modalResult == ModalResultNone) {
        loop.exec(QEventLoop::DialogExec);
    }
    if (alive.isNull()) {
        return ModalResultCancel;
    }
    endModalLoop = nullptr;
    modalRunning = false;
    widget->hide();
    widget->setWindowModality(Qt::NonModal);
    return modalResult;
}

void TForm::SetModalResult(int result) {
    modalResult = result;
    if (result != ModalResultNone && endModalLoop) {
        endModalLoop();
    }
}

} // namespace wgmouse
