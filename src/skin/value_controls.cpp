/*
 * Turns named buttons of a skin into spin, slider and level controls, draws them and reacts to the
 * pointer on sliders. The Make methods set a button's kind, range and sub-areas, then store the
 * value through the value_arithmetic update functions, which ignore buttons of another kind. The
 * Set methods change one value, then redraw that one button with DrawButton followed by Present.
 * DrawValueControl composes each kind into Composed from NormalImage, DownImage, OverImage and the
 * arrow pictures. MakeSlider sizes the thumb from arrow pictures already loaded; with none loaded
 * the thumb ends up with no size.
 */
#include "skin/control_state.h"
#include "skin/skin.h"
#include "skin/slant_shape.h"
#include "skin/value_arithmetic.h"

namespace wgmouse {
namespace {

// Copies the thumb picture onto its rectangle, leaving out the pixels of the
// picture's transparent colour.
void DrawThumb(Bitmap24& target, const Bitmap24& picture, ColourRef keyColour, const Rect& thumb) {
    // Only the picture's top-left part is drawn, as large as both the thumb and the picture allow.
    target.copyKeyed(picture,
                     Rect{0, 0, std::min(thumb.width(), picture.width()),
                          std::min(thumb.height(), picture.height())},
                     Point{thumb.left, thumb.top}, keyColour);
}

} // namespace

void TSkin::MakeSpin(const QString& name, std::int32_t minimum, std::int32_t maximum,
                     std::int32_t value, bool showNumber, const QString& text) {
    // An unknown name leaves everything unchanged, here and in the other methods below.
    TSkinButton* button = FindButton(name);
    if (button == nullptr) {
        return;
    }
    button->Kind = ButtonKind::Spin;
    button->SpinMin = minimum;
    button->SpinMax = maximum;
    button->Align = 0;
    button->ShowNumber = showNumber;
    const Rect rect = button->Main.Bounds();
    // Example: Main 0,0,100,20 gives number area x 0..84 and up arrow x 85..100, y 0..10. The down
    // arrow takes y 11..20, leaving a one-pixel gap between the arrows and beside the number.
    const std::int32_t middle = rect.bottom - rect.height() / 2;
    button->SpinNumberArea.SetBounds(Rect{rect.left, rect.top, rect.right - 16, rect.bottom});
    button->SpinUpArea.SetBounds(Rect{rect.right - 15, rect.top, rect.right, middle});
    button->SpinDownArea.SetBounds(Rect{rect.right - 15, middle + 1, rect.right, rect.bottom});
    // Called after Kind is set, since UpdateSpinValue does nothing for buttons of another kind.
    UpdateSpinValue(*button, value, text);
}

void TSkin::SetSpinValue(const QString& name, std::int32_t value, const QString& text) {
    TSkinButton* button = FindButton(name);
    if (button == nullptr) {
        return;
    }
    UpdateSpinValue(*button, value, text);
    DrawButton(*button);
    Present();
}

bool TSkin::SpinStep(TSkinButton& button, std::int32_t step) {
    // The sum is formed in 64 bits so a step at the int32 limits cannot overflow. A step leaving
    // the range is refused rather than clamped, and the empty text leaves the caption empty when
    // ShowNumber is off.
    const std::int64_t next = std::int64_t{button.SpinValue} + step;
    if (next > button.SpinMax || next < button.SpinMin) {
        return false;
    }
    UpdateSpinValue(button, std::int32_t(next), QString());
    return true;
}

void TSkin::MakeSlider(const QString& name, std::int32_t minimum, std::int32_t maximum,
                       std::int32_t value, const SliderOptions& options) {
    TSkinButton* button = FindButton(name);
    if (button == nullptr) {
        return;
    }
    const bool flipThumb = options.flipThumb;
    const Rect main = button->Main.Bounds();
    // A wide control takes the up or down arrow picture as its thumb, a tall one the left or
    // right; the choice is made from Main.
    const ArrowIndex pictureIndex = main.width() >= main.height()
                                        ? (flipThumb ? ArrowDown : ArrowUp)
                                        : (flipThumb ? ArrowRight : ArrowLeft);
    const Bitmap24& picture = ArrowImages[pictureIndex][ArrowEnabled];
    const bool sized = picture.width() > 0 && picture.height() > 0;
    const std::int32_t width = sized ? picture.width() : 0;
    const std::int32_t height = sized ? picture.height() : 0;

    button->Kind = ButtonKind::Slider;
    button->SliderMin = minimum;
    button->SliderMax = maximum;
    button->SliderReversed = options.reversed;
    const Rect track = button->Track.Bounds();
    // Vertical and UseThumb are read from Track as it stands before the lines below set Track to
    // Main.
    button->Vertical = track.width() < track.height();
    button->ThumbArrow =
        button->Vertical ? (flipThumb ? ArrowRight : ArrowLeft) : (flipThumb ? ArrowDown : ArrowUp);
    // A thumb picture is used only when it fits inside the track in both directions.
    button->UseThumb = options.useThumb && !(track.width() < width || track.height() < height);

    button->Track = button->Main;
    button->Thumb = button->Main;
    button->Thumb.SetBounds(Rect{});
    const Rect newTrack = button->Track.Bounds();
    // Without a thumb picture the Thumb area covers the whole track.
    if (!button->UseThumb) {
        button->Thumb.SetBounds(newTrack);
    } else if (width > 0 && height > 0) {
        if (button->Vertical) {
            // The thumb is placed at the track's edge only when the picture fits across it and
            // half of it fits along; its position along the track is set by UpdateSliderValue
            // through PlaceThumb.
            if (newTrack.width() >= width && height / 2 < newTrack.height()) {
                button->Thumb.SetBounds(Rect{newTrack.left, 0, newTrack.left + width, height});
            }
        } else if (width / 2 < newTrack.width() && newTrack.height() >= height) {
            button->Thumb.SetBounds(Rect{0, newTrack.top, width, newTrack.top + height});
        }
    }
    button->ThumbPos = Point{button->Thumb.left, button->Thumb.top};
    UpdateSliderValue(*button, value);
}

void TSkin::SetSliderPos(const QString& name, std::int32_t value) {
    TSkinButton* button = FindButton(name);
    if (button == nullptr) {
        return;
    }
    UpdateSliderValue(*button, value);
    DrawButton(*button);
    Present();
}

void TSkin::MakeLevel(const QString& name, std::int32_t minimum, std::int32_t maximum,
                      std::int32_t value, std::int32_t threshold, const LevelOptions& options) {
    TSkinButton* button = FindButton(name);
    if (button == nullptr) {
        return;
    }
    button->Kind = ButtonKind::Level;
    button->LevelReversed = options.reversed;
    button->ShowText = options.showText;
    button->LevelThreshold = threshold;
    button->LevelMin = minimum;
    button->LevelMax = maximum;
    // Forced, so the caption is set even when the value equals the one already stored.
    UpdateLevelValue(*button, value, true);
}

void TSkin::SetLevelValue(const QString& name, std::int32_t value) {
    TSkinButton* button = FindButton(name);
    // Nothing is redrawn when the value was unchanged.
    if (button != nullptr && UpdateLevelValue(*button, value, false)) {
        DrawButton(*button);
        Present();
    }
}

void TSkin::SetLevelThreshold(const QString& name, std::int32_t threshold) {
    TSkinButton* button = FindButton(name);
    if (button == nullptr) {
        return;
    }
    button->LevelThreshold = threshold;
    DrawButton(*button);
    Present();
}

void TSkin::DrawValueControl(TSkinButton& button) {
    switch (button.Kind) {
    case ButtonKind::Spin:
        // The number area always shows the normal picture.
        CopyPart(Composed, NormalImage, button.SpinNumberArea.Bounds());
        // Each arrow shows its own hover and press.
        CopyPart(Composed, StatePicture(*this, button, button.SpinUpArea),
                 button.SpinUpArea.Bounds());
        CopyPart(Composed, StatePicture(*this, button, button.SpinDownArea),
                 button.SpinDownArea.Bounds());
        break;
    case ButtonKind::Slider: {
        const Rect track = button.Track.Bounds();
        CopyPart(Composed, NormalImage, track);
        if (!button.Enabled) {
            break; // a disabled slider shows its track only
        }
        Rect filled = track;
        const Rect thumb = button.Thumb.Bounds();
        if (button.Vertical) {
            // The track is drawn with DownImage from its top or left edge up to the thumb's
            // centre, or up to ThumbPos when there is no thumb.
            filled.bottom = button.UseThumb ? thumb.top + thumb.height() / 2 : button.ThumbPos.y;
        } else {
            filled.right = button.UseThumb ? thumb.left + thumb.width() / 2 : button.ThumbPos.x;
        }
        CopyPart(Composed, DownImage, filled);
        if (button.UseThumb && !thumb.isEmpty()) {
            // ThumbArrow is held to 0..3, which is the first index range of ArrowImages.
            const auto arrow = std::size_t(std::clamp(button.ThumbArrow, 0, 3));
            DrawThumb(Composed, ArrowImages[arrow][ArrowEnabled],
                      ArrowKeyColours[arrow][ArrowEnabled], thumb);
        }
        break;
    }
    case ButtonKind::Level:
        // HomeRect is drawn first, so the part of the control the bar does not cover shows the
        // normal picture.
        CopyPart(Composed, NormalImage, button.HomeRect);
        // Example: threshold 50 with the bar at 51% draws OverImage; at 50% or below it draws
        // DownImage.
        CopyPart(Composed,
                 button.LevelThreshold < LevelBarPercentage(button) ? OverImage : DownImage,
                 LevelBar(button));
        break;
    default:
        break;
    }
}

bool TSkin::SliderReaction(TSkinButton& button, std::int32_t x, std::int32_t y, bool down,
                           bool foreground) {
    const bool thumbDragged = button.Thumb.Clicked;
    bool changed = false;
    if (thumbDragged || button.Track.Clicked) {
        changed = SliderValueFromPoint(button, Point{x, y});
        // The pointer was let go or the window is not in front, so the drag ends here.
        if (thumbDragged && (!down || !foreground)) {
            PlaceThumb(button); // the thumb snaps to the value
            if (!changed) {
                // No event follows to put the snapped thumb on the screen.
                DrawButton(button);
                Present();
            }
        }
    }
    // Both flags are cleared on every call, so a click is acted on only once.
    button.Thumb.Clicked = false;
    button.Track.Clicked = false;
    return changed;
}

} // namespace wgmouse
