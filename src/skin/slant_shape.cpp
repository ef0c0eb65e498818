/*
 * Computes the skewed outline of a slanted control and copies picture pixels inside it.
 * SlantRowStart and SlantColumnStart give the start of each row and column. SlantedShapeContains
 * checks a point against both. CopyPart calls the same functions, so a pixel is drawn exactly when
 * it would be hit. A purely horizontal slant is copied one row strip at a time. Any vertical slant
 * is copied one pixel at a time.
 */
#include "skin/slant_shape.h"

#include <algorithm>

namespace wgmouse {

std::int32_t SlantRowStart(const Rect& rect, std::int32_t dx, std::int32_t y) {
    // The zero-height guard keeps the division below from dividing by zero.
    if (dx == 0 || rect.height() == 0) {
        return rect.left;
    }
    const float step = float(dx) / float(rect.height());
    // Example: left 10, bottom 20, height 10, dx 5 gives step 0.5. Row 19 starts at 1*0.5+0.5+10 =
    // 11, and row 10 (the top) at 10*0.5+0.5+10 = 15.5, truncated to 15.
    return std::int32_t(double(float(rect.bottom - y) * step) + 0.5 + rect.left);
}

std::int32_t SlantColumnStart(const Rect& rect, std::int32_t dy, std::int32_t x) {
    if (dy == 0 || rect.width() == 0) {
        return rect.top;
    }
    const float step = float(dy) / float(rect.width());
    // Same arithmetic turned sideways: the rightmost column, right-1, starts at top+step+0.5
    // truncated, and columns further left start lower.
    return std::int32_t(double(float(rect.right - x) * step) + 0.5 + rect.top);
}

bool SlantedShapeContains(const Rect& rect, SlantOffset slant, Point point) {
    // A quick rejection that the column test below would also make, since with dy 0 every column
    // starts at top.
    if (slant.dy == 0 && (point.y < rect.top || point.y >= rect.bottom)) {
        return false;
    }
    if (slant.dx == 0 && (point.x < rect.left || point.x >= rect.right)) {
        return false;
    }
    // The bounding box is the union of the rectangle and its copy moved by the full slant.
    const Rect shifted = rect.translated(slant.dx, slant.dy);
    const Rect bounds{std::min(rect.left, shifted.left), std::min(rect.top, shifted.top),
                      std::max(rect.right, shifted.right), std::max(rect.bottom, shifted.bottom)};
    if (!bounds.contains(point)) {
        return false;
    }
    const std::int32_t xs = SlantRowStart(rect, slant.dx, point.y);
    const std::int32_t ys = SlantColumnStart(rect, slant.dy, point.x);
    return xs <= point.x && point.x < xs + rect.width() && ys <= point.y &&
           point.y < ys + rect.height();
}

void CopyPart(Bitmap24& target, const Bitmap24& picture, const Rect& rect, SlantOffset slant) {
    if (picture.isNull() || rect.isEmpty()) {
        return;
    }
    if (slant.IsNone()) {
        target.copyFrom(picture, rect, Point{rect.left, rect.top});
        return;
    }
    if (slant.dy == 0) {
        // Row by row: each row is the rectangle's width, shifted by its start.
        // Rows outside either picture copy nothing, however tall the control.
        const std::int32_t firstRow = std::max(rect.top, 0);
        // Rows above 0 or past either picture's bottom are skipped, so the loop never runs longer
        // than the pictures are tall.
        const std::int32_t endRow =
            std::min({rect.bottom, target.bounds().bottom, picture.bounds().bottom});
        for (std::int32_t row = firstRow; row < endRow; ++row) {
            const std::int32_t start = SlantRowStart(rect, slant.dx, row);
            target.copyFrom(picture, Rect{start, row, start + rect.width(), row + 1},
                            Point{start, row});
        }
        return;
    }
    // A vertical slant: pixel by pixel over the shape's bounding box.
    const Rect shifted = rect.translated(slant.dx, slant.dy);
    // The box is cut to both pictures, so the per-pixel loop only visits pixels present in target
    // and picture.
    const Rect bounds =
        Rect{std::min(rect.left, shifted.left), std::min(rect.top, shifted.top),
             std::max(rect.right, shifted.right), std::max(rect.bottom, shifted.bottom)}
            .intersected(target.bounds())
            .intersected(picture.bounds());
    for (std::int32_t y = bounds.top; y < bounds.bottom; ++y) {
        for (std::int32_t x = bounds.left; x < bounds.right; ++x) {
            if (SlantedShapeContains(rect, slant, Point{x, y})) {
                target.copyFrom(picture, Rect{x, y, x + 1, y + 1}, Point{x, y});
            }
        }
    }
}

} // namespace wgmouse
