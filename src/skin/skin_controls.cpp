/*
 * Keeps keyboard focus among a skin's buttons and describes them to screen readers through the
 * SurfaceControls interface. FocusOrder picks the operable controls and sorts them into reading
 * lines. SetFocused, SetMarkVisible and FocusLeft redraw the affected buttons and present the skin
 * whenever the focus or its mark changes. Keys, screen-reader presses and value changes all end in
 * Fire, which redraws, calls the skin's event handler and announces the change, and which copes
 * with the handler destroying the skin. Screen readers address controls by their position in
 * skin_.Buttons. TSkin setters for accessible names, roles and keyboard reachability close the
 * file.
 */
#include "skin/skin_controls.h"

#include "skin/skin.h"
#include "skin/value_arithmetic.h"

#include <algorithm>

namespace wgmouse {
namespace {

// What Escape presses: the first of these a window has, shown and enabled.
const QString CancelNames[] = {QStringLiteral("BUTTON_CANCEL"), QStringLiteral("Cancel"),
                               QStringLiteral("BUTTON_EXIT")};

// Page Up and Page Down move a value by a tenth of its range, at least 1.
std::int32_t LargeStep(std::int32_t minimum, std::int32_t maximum) {
    // Integer division: a range of 0..25 gives 2, and a range of 0..5 gives 0, raised to the floor
    // of 1.
    return std::max<std::int32_t>(1, (maximum - minimum) / 10);
}

// The current value and bounds of a control that has one, whichever of the kind's fields hold
// them.
struct ValueRange {
    std::int32_t value = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
};

// Reads the kind's own fields. Push, toggle, swatch and picture controls have no value. A level
// whose value is still negative is treated as having none, while spins and sliders are returned
// even at their -1 defaults.
std::optional<ValueRange> RangeOf(const TSkinButton& button) {
    switch (button.Kind) {
    case ButtonKind::Spin:
        return ValueRange{button.SpinValue, button.SpinMin, button.SpinMax};
    case ButtonKind::Slider:
        return ValueRange{button.SliderValue, button.SliderMin, button.SliderMax};
    case ButtonKind::Level:
        if (button.LevelValue < 0) {
            return std::nullopt; // not known yet
        }
        return ValueRange{button.LevelValue, button.LevelMin, button.LevelMax};
    default:
        return std::nullopt;
    }
}

// A control counts as a label only while it is also disabled, so an enabled one keeps the role of
// its kind.
bool IsLabel(const TSkinButton& button) {
    return button.IsLabel && !button.Enabled;
}

// A role set by the owner wins. Otherwise the kind decides, and only push buttons are split
// further, by their state, into static text, picture or button.
ControlRole RoleOf(const TSkinButton& button) {
    if (button.AccessibleRole) {
        return *button.AccessibleRole;
    }
    switch (button.Kind) {
    case ButtonKind::Toggle:
        return button.Group < 0 ? ControlRole::CheckBox : ControlRole::RadioButton;
    case ButtonKind::Spin:
        return ControlRole::SpinButton;
    case ButtonKind::Slider:
        return ControlRole::Slider;
    case ButtonKind::Level:
        return ControlRole::ProgressBar;
    case ButtonKind::ImageBox:
        return ControlRole::Image;
    case ButtonKind::Swatch:
        return ControlRole::PushButton;
    case ButtonKind::Push:
        break;
    }
    if (IsLabel(button)) {
        return ControlRole::StaticText;
    }
    // A disabled control with nothing to say is part of the picture.
    if (!button.Enabled && button.Caption.isEmpty() && button.AccessibleName.isEmpty()) {
        return ControlRole::Image;
    }
    return ControlRole::PushButton;
}

// The direction an arrow key moves a value: the thumb follows the arrow on
// the screen, so a reversed slider counts down where a plain one counts up.
std::int32_t ArrowDirection(const TSkinButton& button, SurfaceKey key) {
    // Only arrow keys reach here: Right and Up give +1, and Left and Down give -1, before a
    // reversed slider's sign flip.
    const bool towardsMaximum = key == SurfaceKey::Right || key == SurfaceKey::Up;
    const std::int32_t direction = towardsMaximum ? 1 : -1;
    if (button.Kind == ButtonKind::Slider && button.SliderReversed) {
        return -direction;
    }
    return direction;
}

} // namespace

SkinControls::SkinControls(TSkin& skin) : skin_(skin) {}

// Uses the raw IsLabel flag, unlike the helper above, so a label stays unfocusable even when
// enabled. An empty home rectangle also keeps a control out of the Tab walk.
bool SkinControls::Focusable(const TSkinButton& button) const {
    if (!button.Visible || !button.Enabled || button.IsLabel) {
        return false;
    }
    if (button.Kind == ButtonKind::Level || button.Kind == ButtonKind::ImageBox) {
        return false;
    }
    return !button.HomeRect.isEmpty();
}

std::vector<TSkinButton*> SkinControls::FocusOrder() const {
    std::vector<TSkinButton*> order;
    for (const auto& button : skin_.Buttons) {
        if (Focusable(*button)) {
            order.push_back(button.get());
        }
    }
    // A stable sort keeps controls with equal tops in the skin's list order until each line is
    // sorted by left edge.
    std::stable_sort(order.begin(), order.end(), [](const TSkinButton* a, const TSkinButton* b) {
        return a->HomeRect.top < b->HomeRect.top;
    });
    // A control starts a new line when its top lies below the middle of the
    // line's first control; then each line is read from the left.
    auto lineStart = order.begin();
    while (lineStart != order.end()) {
        const Rect& first = (*lineStart)->HomeRect;
        // Example: a first control with top 10 and height 20 gives a middle of 20, so a control
        // with top 20 joins its line and one with top 21 starts the next. The first control's own
        // top never exceeds the middle, so find_if moves past it and the loop always advances.
        const std::int32_t middle = first.top + first.height() / 2;
        auto lineEnd = std::find_if(lineStart, order.end(), [middle](const TSkinButton* button) {
            return button->HomeRect.top > middle;
        });
        std::stable_sort(lineStart, lineEnd, [](const TSkinButton* a, const TSkinButton* b) {
            return a->HomeRect.left < b->HomeRect.left;
        });
        lineStart = lineEnd;
    }
    return order;
}

// focused_ is kept while the surface lacks focus or the control turns unfocusable, so that it can
// be resumed later; this accessor only hides it.
TSkinButton* SkinControls::Focused() const {
    if (!surfaceFocused_ || focused_ == nullptr || !Focusable(*focused_)) {
        return nullptr;
    }
    return focused_;
}

bool SkinControls::MarkShown(const TSkinButton& button) const {
    return markVisible_ && Focused() == &button;
}

// Linear search by address; returns -1 for a button that is not in the skin's list.
int SkinControls::IndexOf(const TSkinButton& button) const {
    const auto& buttons = skin_.Buttons;
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (buttons[index].get() == &button) {
            return int(index);
        }
    }
    return -1;
}

// previous is read before the change. The old control is redrawn only when it lost the focus or
// its mark changed, and the new one is always redrawn, followed by a single Present. Screen
// readers are told only when a different control now holds the focus.
void SkinControls::SetFocused(TSkinButton* button, bool markVisible) {
    TSkinButton* previous = Focused();
    const bool markWas = markVisible_;
    focused_ = button;
    markVisible_ = markVisible;
    if (previous != nullptr && (previous != Focused() || markWas != markVisible_)) {
        skin_.DrawButton(*previous);
    }
    if (Focused() != nullptr) {
        skin_.DrawButton(*focused_);
    }
    skin_.Present();
    if (Focused() != nullptr && Focused() != previous && skin_.Surface != nullptr) {
        skin_.Surface->announceFocus(IndexOf(*focused_));
    }
}

// An unchanged state needs no redraw. With nothing focused the flag is still stored, but nothing
// is drawn.
void SkinControls::SetMarkVisible(bool visible) {
    if (markVisible_ == visible) {
        return;
    }
    markVisible_ = visible;
    if (TSkinButton* button = Focused()) {
        skin_.DrawButton(*button);
        skin_.Present();
    }
}

// Returns false at either end of the walk so the caller can pass Tab on. When no control in the
// order is focused, the walk starts at the first or last control, depending on the direction.
bool SkinControls::MoveFocus(bool forward) {
    const std::vector<TSkinButton*> order = FocusOrder();
    if (order.empty()) {
        return false;
    }
    // With nothing focused, Focused() is null, and since the order never holds null, find yields
    // end.
    const auto current = std::find(order.begin(), order.end(), Focused());
    if (current == order.end()) {
        SetFocused(forward ? order.front() : order.back(), true);
        return true;
    }
    if (forward ? current + 1 == order.end() : current == order.begin()) {
        return false; // the next widget of the window takes over
    }
    SetFocused(forward ? *(current + 1) : *(current - 1), true);
    return true;
}

// Resume returns to the stored control if it can still take the focus, and otherwise falls back to
// the first control.
void SkinControls::FocusEntered(FocusEntry entry) {
    surfaceFocused_ = true;
    const std::vector<TSkinButton*> order = FocusOrder();
    TSkinButton* target = nullptr;
    if (!order.empty()) {
        switch (entry) {
        case FocusEntry::First:
            target = order.front();
            break;
        case FocusEntry::Last:
            target = order.back();
            break;
        case FocusEntry::Resume:
            target = focused_ != nullptr && Focusable(*focused_) ? focused_ : order.front();
            break;
        }
    }
    // Only a walk with Tab shows the mark; a window that merely became
    // active looks as before until a key is used.
    focused_ = nullptr;
    SetFocused(target, entry != FocusEntry::Resume);
}

// Clears both the surface focus and the mark but keeps focused_ for a later Resume; the old
// control is redrawn without its mark.
void SkinControls::FocusLeft() {
    TSkinButton* previous = Focused();
    surfaceFocused_ = false;
    markVisible_ = false;
    if (previous != nullptr) {
        skin_.DrawButton(*previous);
        skin_.Present();
    }
}

// Using the mouse hides the mark; the focus itself stays where it is.
void SkinControls::PointerUsed() {
    SetMarkVisible(false);
}

// Escape works even with no focused control. Any other key first shows the mark, even if that key
// then turns out to be unused, and is then tried as activation or as a value key.
bool SkinControls::KeyPressed(SurfaceKey key) {
    if (key == SurfaceKey::Escape) {
        return Escape();
    }
    TSkinButton* button = Focused();
    if (button == nullptr) {
        return false;
    }
    SetMarkVisible(true);
    if (key == SurfaceKey::Activate) {
        return Activate(*button);
    }
    return ValueKey(*button, key);
}

// True exactly for the kinds that Activate acts on; visibility and enabled state are already
// ensured by Focused.
bool SkinControls::Activatable() const {
    const TSkinButton* button = Focused();
    return button != nullptr &&
           (button->Kind == ButtonKind::Push || button->Kind == ButtonKind::Swatch ||
            button->Kind == ButtonKind::Toggle);
}

// Tries the cancel names in order and fires the first one found shown and enabled. Otherwise
// Escape goes to the fallback skin's controls, which may hand it on in turn.
bool SkinControls::Escape() {
    for (const QString& name : CancelNames) {
        TSkinButton* button = skin_.FindButton(name);
        if (button != nullptr && button->Visible && button->Enabled) {
            Fire(*button);
            return true;
        }
    }
    return skin_.KeyFallback != nullptr && skin_.KeyFallback->Controls().Escape();
}

// Returns true for an already chosen radio button even though nothing changes, so the key still
// counts as used.
bool SkinControls::Activate(TSkinButton& button) {
    if (!button.Visible || !button.Enabled) {
        return false;
    }
    switch (button.Kind) {
    case ButtonKind::Push:
    case ButtonKind::Swatch:
        Fire(button);
        return true;
    case ButtonKind::Toggle:
        // As a click: a check box flips, a radio button is chosen once.
        if (button.Group < 0 || !button.Checked) {
            skin_.SetChecked(button.Name, button.Group < 0 ? !button.Checked : true);
            Fire(button);
        }
        return true;
    default:
        return false;
    }
}

// Gauges are refused even though RangeOf gives them a range. The target is 64-bit, so a step past
// the 32-bit bounds cannot overflow before MoveValue clamps it. Example: a slider 0..50 at 48 with
// Page Up gives 48 + 5 = 53, clamped to 50.
bool SkinControls::ValueKey(TSkinButton& button, SurfaceKey key) {
    const std::optional<ValueRange> range = RangeOf(button);
    if (!range || button.Kind == ButtonKind::Level) {
        return false;
    }
    std::int64_t target = range->value;
    switch (key) {
    case SurfaceKey::Left:
    case SurfaceKey::Right:
    case SurfaceKey::Up:
    case SurfaceKey::Down:
        target += ArrowDirection(button, key);
        break;
    case SurfaceKey::PageUp:
        target += LargeStep(range->minimum, range->maximum);
        break;
    case SurfaceKey::PageDown:
        target -= LargeStep(range->minimum, range->maximum);
        break;
    case SurfaceKey::Home:
        target = range->minimum;
        break;
    case SurfaceKey::End:
        target = range->maximum;
        break;
    default:
        return false;
    }
    MoveValue(button, target);
    return true;
}

// Returns false without firing when the value is unknown, the control is a gauge or disabled, or
// clamping leaves the value unchanged. Example: a spin at its maximum of 3 asked for 4 clamps back
// to 3, so no event is fired.
bool SkinControls::MoveValue(TSkinButton& button, std::int64_t value) {
    const std::optional<ValueRange> range = RangeOf(button);
    if (!range || button.Kind == ButtonKind::Level || !button.Enabled) {
        return false;
    }
    const auto target =
        std::int32_t(std::clamp<std::int64_t>(value, range->minimum, range->maximum));
    if (target == range->value) {
        return false;
    }
    if (button.Kind == ButtonKind::Spin) {
        // As an arrow click: a spin that shows no number loses its text.
        UpdateSpinValue(button, target, QString());
    } else {
        UpdateSliderValue(button, target);
    }
    Fire(button);
    return true;
}

// alive and the index are both taken before the handler runs. If the handler destroys the skin,
// the weak pointer expires and the method returns without touching skin_ again.
void SkinControls::Fire(TSkinButton& button) {
    const std::weak_ptr<bool> alive = skin_.alive_;
    const int index = IndexOf(button);
    skin_.DrawButton(button);
    if (skin_.EventHandler) {
        // A copy: the handler may replace the skin's handler while it runs.
        const SkinEventHandler handler = skin_.EventHandler;
        handler(skin_, button);
    }
    if (alive.expired()) {
        return; // the handler closed the window and destroyed the skin
    }
    skin_.Present();
    if (skin_.Surface != nullptr) {
        skin_.Surface->announceChange(index);
    }
}

int SkinControls::ControlCount() const {
    return int(skin_.Buttons.size());
}

// An index out of range yields a default description. The name falls back to the caption when no
// accessible name is set.
ControlDescription SkinControls::Describe(int index) const {
    ControlDescription description;
    if (index < 0 || index >= ControlCount()) {
        return description;
    }
    const TSkinButton& button = *skin_.Buttons[std::size_t(index)];
    description.role = RoleOf(button);
    description.name = button.AccessibleName.isEmpty() ? button.Caption : button.AccessibleName;
    description.rect = button.HomeRect;
    description.visible = button.Visible;
    // Labels and gauges are disabled only so that clicks pass them by.
    description.enabled = button.Enabled || IsLabel(button) || button.Kind == ButtonKind::Level ||
                          description.role == ControlRole::Image;
    description.checkable = button.Kind == ButtonKind::Toggle;
    description.checked = button.Checked;
    description.focusable = Focusable(button);
    description.focused = Focused() == &button;
    // Only spins, sliders and levels with a known value report hasValue.
    if (const std::optional<ValueRange> range = RangeOf(button)) {
        description.hasValue = true;
        description.value = range->value;
        description.minimum = range->minimum;
        description.maximum = range->maximum;
    }
    return description;
}

// Increase and Decrease change the value itself by one, without the reversal that arrow keys apply
// to sliders. MoveValue clamps the result and refuses gauges.
void SkinControls::Perform(int index, ControlAction action) {
    if (index < 0 || index >= ControlCount()) {
        return;
    }
    TSkinButton& button = *skin_.Buttons[std::size_t(index)];
    switch (action) {
    case ControlAction::Press:
        Activate(button);
        break;
    case ControlAction::Increase:
    case ControlAction::Decrease:
        if (const std::optional<ValueRange> range = RangeOf(button)) {
            MoveValue(button,
                      std::int64_t{range->value} + (action == ControlAction::Increase ? 1 : -1));
        }
        break;
    }
}

// Goes through MoveValue, so the value is clamped and an event fires only when it actually
// changed.
void SkinControls::SetValue(int index, std::int32_t value) {
    if (index >= 0 && index < ControlCount()) {
        MoveValue(*skin_.Buttons[std::size_t(index)], value);
    }
}

// Keeps the current mark state; an index out of range or an unfocusable control is ignored.
void SkinControls::Focus(int index) {
    if (index >= 0 && index < ControlCount() && Focusable(*skin_.Buttons[std::size_t(index)])) {
        SetFocused(skin_.Buttons[std::size_t(index)].get(), markVisible_);
    }
}

} // namespace wgmouse

namespace wgmouse {

// An unknown name is ignored. Setting an empty text makes the caption serve as the name again.
void TSkin::SetAccessibleName(const QString& name, const QString& text) {
    if (TSkinButton* button = FindButton(name)) {
        button->AccessibleName = text;
    }
}

void TSkin::SetAccessibleRole(const QString& name, ControlRole role) {
    if (TSkinButton* button = FindButton(name)) {
        button->AccessibleRole = role;
    }
}

// Without a surface the request is dropped.
void TSkin::SetKeyboardReachable(bool reachable) {
    if (Surface != nullptr) {
        Surface->setKeyboardReachable(reachable);
    }
}

} // namespace wgmouse
