// The keyboard side of the surface widget: focus by Tab, keys for the
// controls drawn on it.

#include "platform/ui/surface_accessible.h"
#include "platform/ui/surface_widget.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <optional>

namespace wgmouse {
namespace {

std::optional<SurfaceKey> SurfaceKeyOf(const QKeyEvent& event) {
    // Shortcuts with Ctrl or Alt belong to the window, not to a control.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt;
    }
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return SurfaceKey::Activate;
    case Qt::Key_Escape:
        return SurfaceKey::Escape;
    case Qt::Key_Left:
        return SurfaceKey::Left;
    case Qt::Key_Right:
        return SurfaceKey::Right;
    case Qt::Key_Up:
        return SurfaceKey::Up;
    case Qt::Key_Down:
        return SurfaceKey::Down;
    case Qt::Key_PageUp:
        return SurfaceKey::PageUp;
    case Qt::Key_PageDown:
        return SurfaceKey::PageDown;
    case Qt::Key_Home:
        return SurfaceKey::Home;
    case Qt::Key_End:
        return SurfaceKey::End;
    default:
        return std::nullopt;
    }
}

} // namespace

void SurfaceWidget::setControls(SurfaceControls* controls) {
    controls_ = controls;
    setKeyboardReachable(keyboardReachable_);
}

void SurfaceWidget::setKeyboardReachable(bool reachable) {
    keyboardReachable_ = reachable;
    // Never by click: the mouse does not move the keyboard focus, so a mouse
    // user's window never shows a focus mark.
    setFocusPolicy(controls_ != nullptr && reachable ? Qt::TabFocus : Qt::NoFocus);
    if (!reachable && hasFocus()) {
        QWidget::focusNextPrevChild(true);
    }
}

void SurfaceWidget::keyPressEvent(QKeyEvent* event) {
    const std::optional<SurfaceKey> key = SurfaceKeyOf(*event);
    if (controls_ != nullptr && key == SurfaceKey::Activate && controls_->Activatable()) {
        // A control is pressed when its key comes up, as a button of the
        // toolkit is: the release then cannot reach what the press opened
        // (a dialog, or a macro recording that would take it for a key).
        if (!event->isAutoRepeat()) {
            pendingActivation_ = event->key();
        }
        event->accept();
        return;
    }
    if (controls_ != nullptr && key && controls_->KeyPressed(*key)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event); // on to the parent
}

void SurfaceWidget::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat() || event->key() != pendingActivation_ || controls_ == nullptr) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    pendingActivation_ = 0;
    event->accept();
    controls_->KeyPressed(SurfaceKey::Activate);
}

void SurfaceWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (controls_ == nullptr) {
        return;
    }
    switch (event->reason()) {
    case Qt::TabFocusReason:
        controls_->FocusEntered(FocusEntry::First);
        break;
    case Qt::BacktabFocusReason:
        controls_->FocusEntered(FocusEntry::Last);
        break;
    default:
        controls_->FocusEntered(FocusEntry::Resume);
        break;
    }
    // The toolkit announces the surface itself as focused once this handler
    // has returned; the focused control is announced after it, so that a
    // screen reader ends on the control.
    QTimer::singleShot(0, this, [self = QPointer<SurfaceWidget>(this)] {
        if (self == nullptr || !self->hasFocus() || self->controls_ == nullptr) {
            return;
        }
        for (int index = 0; index < self->controls_->ControlCount(); ++index) {
            if (self->controls_->Describe(index).focused) {
                AnnounceControlFocus(*self, index);
                return;
            }
        }
    });
}

void SurfaceWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    pendingActivation_ = 0;
    if (controls_ != nullptr) {
        controls_->FocusLeft();
    }
}

bool SurfaceWidget::focusNextPrevChild(bool next) {
    if (controls_ == nullptr) {
        return QWidget::focusNextPrevChild(next);
    }
    if (controls_->MoveFocus(next)) {
        return true;
    }
    const bool moved = QWidget::focusNextPrevChild(next);
    if (hasFocus()) {
        // The window has nothing else to focus: start over on this surface.
        controls_->FocusEntered(next ? FocusEntry::First : FocusEntry::Last);
    }
    return moved;
}

} // namespace wgmouse
