#pragma once

// A toolkit control placed on a form: the common part of the edit fields and
// lists the program lays over areas of a skin.

#include "platform/image/bitmap24.h"
#include "platform/image/geometry.h"

#include <QPointer>
#include <memory>

class QWidget;

namespace wgmouse {

class TForm;

class PlacedControl {
public:
    virtual ~PlacedControl();
    PlacedControl(const PlacedControl&) = delete;
    PlacedControl& operator=(const PlacedControl&) = delete;

    QWidget* Widget() const { return guard_ ? widget_ : nullptr; }

    // The control's own visibility, whether or not its form is shown.
    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // Place and size in the form, right and bottom exclusive.
    Rect Bounds() const;
    void SetBounds(const Rect& bounds);
    void BringToFront();
    bool Focused() const;
    // Whether the control can take the keyboard focus now (visible, enabled).
    bool CanFocus() const;
    void SetFocus();
    // Colours as 0x00BBGGRR.
    void SetColours(ColourRef background, ColourRef font);

protected:
    // The control becomes a child of the form's window, hidden.
    PlacedControl(TForm& form, QWidget* control);

private:
    QWidget* widget_;
    // Turns null when the form has deleted the control with itself.
    QPointer<QObject> guard_;
};

} // namespace wgmouse
