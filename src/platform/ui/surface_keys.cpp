// The keyboard side of the surface widget: focus by Tab, keys for the
// controls drawn on it.

#include "platform/ui/surface_widget.h"

#include <QFocusEvent>
#include <QKeyEvent>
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
    if (controls_ != nullptr && key && controls_->KeyPressed(*key)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event); // on to the parent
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
}

void SurfaceWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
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
