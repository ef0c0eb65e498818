/*
 * Draws the keyboard focus outline. FocusMarkArea picks which part of a control to outline by its
 * kind. DrawFocusMark paints, in the accent colour, every pixel of that area or its slanted shape
 * that lies within MarkWidth of the edge.
 */
#include "skin/focus_mark.h"

#include "platform/theme/dark_theme.h"
#include "skin/slant_shape.h"

#include <QColor>

namespace wgmouse {
namespace {

constexpr std::int32_t MarkWidth = 2;

ColourRef AccentColourRef() {
    const QColor accent = AccentColour();
    // Red goes in the low byte, green next and blue above, e.g. accent (255, 128, 0) gives
    // 0x0080FF.
    return ColourRef(accent.red()) | ColourRef(accent.green()) << 8 |
           ColourRef(accent.blue()) << 16;
}

} // namespace

Rect FocusMarkArea(const TSkinButton& button) {
    switch (button.Kind) {
    case ButtonKind::Spin:
        return button.SpinNumberArea.Bounds();
    case ButtonKind::Slider:
        return button.Track.Bounds();
    default:
        return button.HomeRect;
    }
}

void DrawFocusMark(Bitmap24& picture, const Rect& area, SlantOffset slant) {
    if (picture.isNull() || area.isEmpty()) {
        return;
    }
    const auto inside = [&](std::int32_t x, std::int32_t y) {
        return slant.IsNone() ? area.contains(Point{x, y})
                              : SlantedShapeContains(area, slant, Point{x, y});
    };
    // The loop box covers the area and its slant-shifted copy, clipped to the picture, so no pixel
    // outside the picture is set.
    const Rect shifted = area.translated(slant.dx, slant.dy);
    const Rect bounds =
        Rect{std::min(area.left, shifted.left), std::min(area.top, shifted.top),
             std::max(area.right, shifted.right), std::max(area.bottom, shifted.bottom)}
            .intersected(Rect{0, 0, picture.width(), picture.height()});
    const ColourRef colour = AccentColourRef();
    // The shape is convex: a pixel lies within MarkWidth of its edge when a
    // step of MarkWidth in one of the four directions leaves it.
    for (std::int32_t y = bounds.top; y < bounds.bottom; ++y) {
        for (std::int32_t x = bounds.left; x < bounds.right; ++x) {
            // With an unslanted area whose left is 0, columns 0 and 1 are marked and column 2 is
            // not.
            if (inside(x, y) && (!inside(x - MarkWidth, y) || !inside(x + MarkWidth, y) ||
                                 !inside(x, y - MarkWidth) || !inside(x, y + MarkWidth))) {
                picture.setPixel(x, y, colour);
            }
        }
    }
}

} // namespace wgmouse
