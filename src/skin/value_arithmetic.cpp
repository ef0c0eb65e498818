/*
 * Keeps the values of spin, slider and level controls inside their ranges and turns them into
 * thumb positions, captions and bar rectangles. For a slider, UpdateSliderValue clamps the value
 * and calls PlaceThumb to map it to a pixel position on Track. SliderValueFromPoint maps a pointer
 * position back and goes through UpdateSliderValue. For a level, UpdateLevelValue writes the
 * caption from LevelTextPercentage, and LevelBar cuts Main by LevelBarPercentage. Range widths are
 * formed in 64 bits, so ranges reaching the int32 limits do not overflow.
 */
#include "skin/value_arithmetic.h"

#include <algorithm>
#include <limits>

namespace wgmouse {
namespace {

// Unlike std::clamp this has no minimum <= maximum precondition; with an inverted range every
// value comes out as minimum or maximum.
std::int32_t Clamp(std::int32_t value, std::int32_t minimum, std::int32_t maximum) {
    if (value < minimum) {
        return minimum;
    }
    return value > maximum ? maximum : value;
}

std::int64_t LevelSpan(const TSkinButton& button) {
    // Widened first: LevelMin INT32_MIN and LevelMax INT32_MAX give 4294967295, which int32 cannot
    // hold. A zero or inverted range counts as 1, so the percentage divisions never divide by
    // zero.
    const std::int64_t span = std::int64_t{button.LevelMax} - button.LevelMin;
    return span > 0 ? span : 1;
}

std::int64_t LevelOffset(const TSkinButton& button) {
    // The value is clamped into range first, so the offset lies in 0..LevelMax-LevelMin for an
    // ordered range.
    return std::int64_t{Clamp(button.LevelValue, button.LevelMin, button.LevelMax)} -
           button.LevelMin;
}

} // namespace

void UpdateSpinValue(TSkinButton& button, std::int32_t value, const QString& text) {
    if (button.Kind != ButtonKind::Spin) {
        return;
    }
    button.SpinValue = Clamp(value, button.SpinMin, button.SpinMax);
    button.Caption = button.ShowNumber ? QString::number(button.SpinValue) : text;
}

void UpdateSliderValue(TSkinButton& button, std::int32_t value) {
    if (button.Kind != ButtonKind::Slider) {
        return;
    }
    button.SliderValue = Clamp(value, button.SliderMin, button.SliderMax);
    // While the thumb is held it stays under the pointer; SliderReaction snaps it to the value
    // with PlaceThumb on release.
    if (!button.Thumb.Captured) {
        PlaceThumb(button);
    }
}

void PlaceThumb(TSkinButton& button) {
    const Rect track = button.Track.Bounds();
    std::int32_t thumbWidth = button.Thumb.right - button.Thumb.left;
    std::int32_t thumbHeight = button.Thumb.bottom - button.Thumb.top;
    // A thumb with no size or an empty range gets empty bounds; ThumbPos keeps its old value.
    if (thumbWidth <= 0 || thumbHeight <= 0 || button.SliderMax <= button.SliderMin) {
        button.Thumb.SetBounds(Rect{});
        return;
    }
    // Reversed values are mirrored within the range: 0..100 with value 30 is placed as 70.
    const std::int64_t value = button.SliderReversed ? std::int64_t{button.SliderMax} -
                                                           button.SliderValue + button.SliderMin
                                                     : button.SliderValue;
    // Without a thumb picture the thumb takes no room, so the value spreads over the whole track
    // length.
    if (!button.UseThumb) {
        thumbWidth = 0;
        thumbHeight = 0;
    }
    const std::int32_t length = button.Vertical ? track.height() : track.width();
    const std::int32_t extent = button.Vertical ? thumbHeight : thumbWidth;
    // Example: track 200 wide, thumb 20, range 0..90 gives scale 180/90 = 2, so value 45 puts the
    // thumb's left edge 90 px right of track.left.
    const float scale =
        float(length - extent) / float(std::int64_t{button.SliderMax} - button.SliderMin);
    const auto position = std::int32_t(double(float(value - button.SliderMin) * scale) + 0.5);
    Rect placed = button.Thumb.Bounds();
    if (button.Vertical) {
        // A vertical position is counted up from the track's bottom, so the minimum sits at the
        // bottom.
        placed = Rect{track.left, track.bottom - thumbHeight - position, track.left + thumbWidth,
                      track.bottom - position};
    } else {
        // A horizontal thumb keeps its own top and bottom.
        placed.left = track.left + position;
        placed.right = placed.left + thumbWidth;
    }
    // ThumbPos is set even without a thumb, since DrawValueControl then ends the filled track
    // there.
    button.ThumbPos = Point{placed.left, placed.top};
    if (button.UseThumb) {
        button.Thumb.SetBounds(placed);
    }
}

bool SliderValueFromPoint(TSkinButton& button, Point point) {
    Rect track = button.Track.Bounds();
    const Rect thumb = button.Thumb.Bounds();
    // The track is shortened by half a thumb at each end, so the pointer stands for the thumb's
    // centre: track 0..200 with a 20 px thumb becomes 10..190.
    if (button.UseThumb && !thumb.isEmpty()) {
        if (button.Vertical) {
            track.top += thumb.height() / 2;
            track.bottom -= thumb.height() / 2;
        } else {
            track.left += thumb.width() / 2;
            track.right -= thumb.width() / 2;
        }
    }
    // A pointer beyond either end counts as that end.
    const std::int32_t along = button.Vertical ? Clamp(point.y, track.top, track.bottom)
                                               : Clamp(point.x, track.left, track.right);
    if (button.SliderMax <= button.SliderMin) {
        return false;
    }
    std::int32_t span = button.Vertical ? track.height() : track.width();
    // A zero-length track counts as one pixel, so the scale stays finite.
    if (span == 0) {
        span = 1;
    }
    const float scale = float(std::int64_t{button.SliderMax} - button.SliderMin) / float(span);
    const std::int32_t distance = button.Vertical ? track.bottom - along : along - track.left;
    auto value = std::int64_t(double(float(distance) * scale) + 0.5);
    // Example: range 0..100 on a 200 px track, pointer 50 px from the left: scale 0.5 gives 25, or
    // 100-25 = 75 when reversed.
    value = button.SliderReversed ? button.SliderMax - value : value + button.SliderMin;
    // Brought into int32 first; UpdateSliderValue then clamps it to the slider's own range.
    const std::int32_t clamped = std::int32_t(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    if (clamped == button.SliderValue) {
        return false;
    }
    UpdateSliderValue(button, clamped);
    return true;
}

bool UpdateLevelValue(TSkinButton& button, std::int32_t value, bool forced) {
    // MakeLevel passes forced so the caption is written even when the value matches the stored
    // one.
    if (button.Kind != ButtonKind::Level || (!forced && value == button.LevelValue)) {
        return false;
    }
    button.LevelValue = value;
    if (!button.ShowText) {
        button.Caption.clear();
    } else if (value < 0) {
        button.Caption = QStringLiteral("?");
    } else {
        button.Caption = QStringLiteral("%1%").arg(LevelTextPercentage(button));
    }
    return true;
}

std::int32_t LevelTextPercentage(const TSkinButton& button) {
    // Example: range 0..3, value 1: the text shows 100/3 = 33, while the bar shows (100+2)/3 = 34.
    // Any nonzero offset therefore gives the bar at least 1%.
    return std::int32_t(
        std::clamp<std::int64_t>(LevelOffset(button) * 100 / LevelSpan(button), 0, 100));
}

std::int32_t LevelBarPercentage(const TSkinButton& button) {
    const std::int64_t span = LevelSpan(button);
    return std::int32_t(
        std::clamp<std::int64_t>((LevelOffset(button) * 100 + span - 1) / span, 0, 100));
}

Rect LevelBar(const TSkinButton& button) {
    const std::int32_t percentage = LevelBarPercentage(button);
    Rect bar = button.Main.Bounds();
    // A control taller than wide fills vertically, otherwise horizontally. Unreversed, the bar
    // keeps the bottom or left part; reversed, the top or right. Example: height 50, 40% gives cut
    // 30, leaving the bottom 20 px.
    if (bar.height() > bar.width()) {
        const std::int32_t cut = (100 - percentage) * bar.height() / 100;
        if (button.LevelReversed) {
            bar.bottom -= cut;
        } else {
            bar.top += cut;
        }
    } else {
        const std::int32_t cut = (100 - percentage) * bar.width() / 100;
        if (button.LevelReversed) {
            bar.left += cut;
        } else {
            bar.right -= cut;
        }
    }
    return bar;
}

} // namespace wgmouse
