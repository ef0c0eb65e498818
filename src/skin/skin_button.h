#pragma once

#include "platform/image/bitmap24.h"
#include "platform/ui/surface_controls.h"
#include "platform/ui/text_drawing.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace wgmouse {

// What a control is; every control starts as a push button and its owner
// changes the kind after the skin is created. Value 3 is not used.
enum class ButtonKind : std::uint8_t {
    Push = 0,
    Toggle = 1,
    Swatch = 2,
    Spin = 4,
    Slider = 5,
    Level = 6,
    ImageBox = 7,
};

// One clickable area of a control, in pixels of the skin picture (right and
// bottom exclusive), with the mouse state the input handling keeps for it.
struct HitArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool Pressed = false;  // went down over the area and stayed down over it
    bool Hover = false;    // the pointer is over it (and the window in front)
    bool Captured = false; // the press started here and is not released yet
    bool Clicked = false;  // released here after a press that started here

    Rect Bounds() const { return Rect{left, top, right, bottom}; }
    void SetBounds(const Rect& area) {
        left = area.left;
        top = area.top;
        right = area.right;
        bottom = area.bottom;
    }
};

// Size in points, style flags and colour of a caption.
using FontState = TextFont;

// Shift of a slanted control: its top row is drawn dx pixels to the right of
// its bottom row, and its left column dy pixels below its right column.
struct SlantOffset {
    std::int32_t dx = 0;
    std::int32_t dy = 0;

    bool IsNone() const { return dx == 0 && dy == 0; }
    friend bool operator==(const SlantOffset&, const SlantOffset&) = default;
};

enum FontIndex : std::size_t { FontNormal = 0, FontOver = 1, FontDown = 2, FontDisabled = 3 };

// One named control of a skin. The fields keep the names the skins, their
// owners and the drawing code share.
struct TSkinButton {
    // A control as the loader creates it: rectangle from the description
    // file, text colour the complement of the background under its centre.
    TSkinButton(QString name, const Rect& rect, ColourRef backgroundColour);
    TSkinButton(const TSkinButton&) = delete;
    TSkinButton& operator=(const TSkinButton&) = delete;

    QString Caption;
    // The last drawing shortened the caption with an ellipsis: the skin
    // shows the whole text as a tip while the pointer is on the control.
    bool CaptionCut = false;
    // A tip of its own, shown while the pointer is on the control (before a
    // cut caption's); empty for none.
    QString Hint;
    ButtonKind Kind = ButtonKind::Push;
    // A disabled control looks disabled and produces no events, but still
    // takes hover and capture.
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    // The sub-area that holds the capture: one of the areas below, or null.
    HitArea* CapturedArea = nullptr;
    // Radio group of a toggle; negative for an independent check box.
    std::int32_t Group = -1;
    QString Name;
    ColourRef TextColour = 0;
    // Caption alignment: -1 left, 0 centred, 1 right.
    std::int32_t Align = -1;
    bool WordWrap = false;
    std::array<FontState, 4> Fonts;
    HitArea Main;
    // The last mouse event changed one of the control's areas.
    bool Changed = false;
    ColourRef FillColour = 0;

    std::int32_t SpinMin = -1;
    std::int32_t SpinMax = -1;
    std::int32_t SpinValue = -1;
    bool ShowNumber = true;
    HitArea SpinNumberArea;
    HitArea SpinUpArea;
    HitArea SpinDownArea;

    std::int32_t SliderMin = -1;
    std::int32_t SliderMax = -1;
    std::int32_t SliderValue = -1;
    bool SliderReversed = false;
    bool Vertical = false;
    bool UseThumb = true;
    std::int32_t ThumbArrow = 0;
    Point ThumbPos;
    HitArea Thumb;
    HitArea Track;

    std::int32_t LevelMin = 0;
    std::int32_t LevelMax = 100;
    std::int32_t LevelThreshold = 0;
    std::int32_t LevelValue = -1;
    bool ShowText = false;
    bool LevelReversed = false;

    // Normal, Over and Down pictures of this control alone.
    std::array<Bitmap24, 3> OwnImages;
    Rect OwnImageRect;
    // A partner rectangle painted with this control's state.
    Rect LinkedRect;
    QString LinkedName;
    Rect TextRect;
    SlantOffset Slant;
    // The rectangle from the description file; never changes.
    Rect HomeRect;
    bool HitOnText = false;

    // What a screen reader calls the control where its caption does not say
    // it (a picture-only button, a slider beside its label); empty: the
    // caption.
    QString AccessibleName;
    // Set by the owner where the kind alone does not tell (a page tab).
    std::optional<ControlRole> AccessibleRole;
    // A caption that FormatCaption made a label: read as text, never focused.
    bool IsLabel = false;
};

} // namespace wgmouse
