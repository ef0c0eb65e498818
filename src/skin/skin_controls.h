#pragma once

#include "platform/ui/surface_controls.h"
#include "skin/skin_button.h"

#include <vector>

namespace wgmouse {

class TSkin;

// The keyboard focus among a skin's controls and what screen readers learn
// about them. Keys act on the focused control only and end in the same
// events as the mouse's clicks; the focus mark is drawn only while the
// keyboard is in use, so a mouse user's window looks as it always did.
class SkinControls final : public SurfaceControls {
public:
    explicit SkinControls(TSkin& skin);

    // The controls Tab walks: visible, enabled and operable ones (no labels,
    // gauges or pictures), in reading order: line by line from the top, each
    // line from the left.
    std::vector<TSkinButton*> FocusOrder() const;
    // The focused control, or null (also while the surface lacks the focus).
    TSkinButton* Focused() const;
    // Whether the focus mark is drawn on button now.
    bool MarkShown(const TSkinButton& button) const;

    bool KeyPressed(SurfaceKey key) override;
    bool Activatable() const override;
    bool MoveFocus(bool forward) override;
    void FocusEntered(FocusEntry entry) override;
    void FocusLeft() override;
    void PointerUsed() override;

    int ControlCount() const override;
    ControlDescription Describe(int index) const override;
    void Perform(int index, ControlAction action) override;
    void SetValue(int index, std::int32_t value) override;
    void Focus(int index) override;

private:
    bool Focusable(const TSkinButton& button) const;
    void SetFocused(TSkinButton* button, bool markVisible);
    void SetMarkVisible(bool visible);
    int IndexOf(const TSkinButton& button) const;
    // Space or Enter, or the screen reader's press: true when it was used.
    bool Activate(TSkinButton& button);
    // Moves a spin or slider to value (clamped); fires when it changed.
    bool MoveValue(TSkinButton& button, std::int64_t value);
    bool ValueKey(TSkinButton& button, SurfaceKey key);
    bool Escape();
    // Redraws the control and calls the owner's handler, as a click does.
    void Fire(TSkinButton& button);

    TSkin& skin_;
    TSkinButton* focused_ = nullptr;
    bool surfaceFocused_ = false;
    bool markVisible_ = false;
};

} // namespace wgmouse
