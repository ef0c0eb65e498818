#include "platform/controls/placed_control.h"

#include "platform/forms/form.h"

#include <QPalette>
#include <QWidget>

namespace wgmouse {

namespace {

QColor ToColour(ColourRef colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

} // namespace

PlacedControl::PlacedControl(TForm& form, QWidget* control) : widget(control), guard(control) {
    control->setParent(form.Widget());
    control->hide();
}

// The form deletes its children when it goes first; the pointer then is null.
PlacedControl::~PlacedControl() {
    delete Widget();
}

bool PlacedControl::Visible() const {
    return guard && !widget->isHidden();
}

void PlacedControl::SetVisible(bool visible) {
    if (guard) {
        widget->setVisible(visible);
    }
}

bool PlacedControl::Enabled() const {
    return guard && widget->isEnabled();
}

void PlacedControl::SetEnabled(bool enabled) {
    if (guard) {
        widget->setEnabled(enabled);
    }
}

Rect PlacedControl::Bounds() const {
    if (!guard) {
        return {};
    }
    const QRect geometry = widget->geometry();
    return Rect{geometry.left(), geometry.top(), geometry.left() + geometry.width(),
                geometry.top() + geometry.height()};
}

void PlacedControl::SetBounds(const Rect& bounds) {
    if (guard) {
        widget->setGeometry(bounds.left, bounds.top, bounds.width(), bounds.height());
    }
}

void PlacedControl::BringToFront() {
    if (guard) {
        widget->raise();
    }
}

bool PlacedControl::Focused() const {
    return guard && widget->hasFocus();
}

bool PlacedControl::CanFocus() const {
    return guard && !widget->isHidden() && widget->isEnabled() &&
           widget->focusPolicy() != Qt::NoFocus;
}

void PlacedControl::SetFocus() {
    if (guard) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

void PlacedControl::SetColours(ColourRef background, ColourRef font) {
    if (!guard) {
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, ToColour(background));
    palette.setColor(QPalette::Window, ToColour(background));
    palette.setColor(QPalette::Text, ToColour(font));
    palette.setColor(QPalette::WindowText, ToColour(font));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace wgmouse
