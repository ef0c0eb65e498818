/*
 * Holds a widget parented to the form's window, together with a QPointer guard that turns null
 * once Qt deletes the widget. Every accessor checks the guard first and otherwise returns a
 * neutral result or does nothing, so the wrapper can outlive its widget. Rectangles are converted
 * between Qt's left/top/width/height and Rect with exclusive right and bottom edges.
 */
#include "platform/controls/placed_control.h"

#include "platform/forms/form.h"

#include <QPalette>
#include <QWidget>

namespace wgmouse {

namespace {

// Unpacks 0x00BBGGRR with red in the low byte: 0x00FF8000 gives red 0x00, green 0x80 and blue
// 0xFF.
QColor ToColour(ColourRef colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

} // namespace

PlacedControl::PlacedControl(TForm& form, QWidget* control) : widget_(control), guard_(control) {
    control->setParent(form.Widget());
    // The control starts hidden and appears only after SetVisible(true).
    control->hide();
}

// The form deletes its children when it goes first; the pointer then is null.
PlacedControl::~PlacedControl() {
    // Widget() yields null when the form has already deleted the widget, and deleting null does
    // nothing, so the widget is never deleted twice.
    delete Widget();
}

bool PlacedControl::Visible() const {
    return guard_ && !widget_->isHidden();
}

void PlacedControl::SetVisible(bool visible) {
    if (guard_) {
        widget_->setVisible(visible);
    }
}

bool PlacedControl::Enabled() const {
    return guard_ && widget_->isEnabled();
}

void PlacedControl::SetEnabled(bool enabled) {
    if (guard_) {
        widget_->setEnabled(enabled);
    }
}

Rect PlacedControl::Bounds() const {
    if (!guard_) {
        return {};
    }
    const QRect geometry = widget_->geometry();
    // A widget at (10,20) sized 30×5 gives Rect{10,20,40,25}.
    return Rect{geometry.left(), geometry.top(), geometry.left() + geometry.width(),
                geometry.top() + geometry.height()};
}

void PlacedControl::SetBounds(const Rect& bounds) {
    if (guard_) {
        widget_->setGeometry(bounds.left, bounds.top, bounds.width(), bounds.height());
    }
}

void PlacedControl::BringToFront() {
    if (guard_) {
        widget_->raise();
    }
}

bool PlacedControl::Focused() const {
    return guard_ && widget_->hasFocus();
}

bool PlacedControl::CanFocus() const {
    return guard_ && !widget_->isHidden() && widget_->isEnabled() &&
           widget_->focusPolicy() != Qt::NoFocus;
}

void PlacedControl::SetFocus() {
    if (guard_) {
        widget_->setFocus(Qt::OtherFocusReason);
    }
}

void PlacedControl::SetColours(ColourRef background, ColourRef font) {
    if (!guard_) {
        return;
    }
    QPalette palette = widget_->palette();
    // Both the Base role (edit backgrounds) and the Window role are set, so fields and lists alike
    // take the colour; auto-fill makes the Window colour actually get painted.
    palette.setColor(QPalette::Base, ToColour(background));
    palette.setColor(QPalette::Window, ToColour(background));
    palette.setColor(QPalette::Text, ToColour(font));
    palette.setColor(QPalette::WindowText, ToColour(font));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
}

} // namespace wgmouse
