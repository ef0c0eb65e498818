#pragma once

// What a skin surface learns about the controls drawn on its picture, so that
// the keyboard can walk them and assistive technology (screen readers) can
// read and operate them. The surface has no idea of controls itself; the
// skin that draws on it describes them through this interface.

#include "platform/image/geometry.h"

#include <QString>
#include <cstdint>

namespace wgmouse {

// The keys a surface hands on to its controls.
enum class SurfaceKey {
    Activate, // Space or Enter
    Escape,
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
};

// How the keyboard focus came to the surface.
enum class FocusEntry {
    First,  // walked in forwards (Tab)
    Last,   // walked in backwards (Shift+Tab)
    Resume, // the window became active or the program gave it the focus
};

// What a control is to a screen reader.
enum class ControlRole {
    PushButton,
    CheckBox,
    RadioButton,
    PageTab,
    Slider,
    SpinButton,
    ProgressBar,
    StaticText,
    Image,
};

enum class ControlAction { Press, Increase, Decrease };

// One control as a screen reader sees it; rect is in surface pixels.
struct ControlDescription {
    ControlRole role = ControlRole::PushButton;
    QString name;
    Rect rect;
    bool visible = true;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool focusable = false;
    bool focused = false;
    bool hasValue = false;
    std::int32_t value = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
};

class SurfaceControls {
public:
    virtual ~SurfaceControls() = default;

    // --- keyboard ---
    // True when the key did something.
    virtual bool KeyPressed(SurfaceKey key) = 0;
    // Whether Activate would do something to the focused control.
    virtual bool Activatable() const = 0;
    // Moves the focus to the next (or previous) control; false when there is
    // none on this surface, so that the focus goes on to the next widget.
    virtual bool MoveFocus(bool forward) = 0;
    virtual void FocusEntered(FocusEntry entry) = 0;
    virtual void FocusLeft() = 0;
    // A mouse press: the focus mark belongs to keyboard use only.
    virtual void PointerUsed() = 0;

    // --- assistive technology ---
    virtual int ControlCount() const = 0;
    virtual ControlDescription Describe(int index) const = 0;
    virtual void Perform(int index, ControlAction action) = 0;
    virtual void SetValue(int index, std::int32_t value) = 0;
    virtual void Focus(int index) = 0;
};

} // namespace wgmouse
