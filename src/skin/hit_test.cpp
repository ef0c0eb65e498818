/*
 * Decides whether a pointer position hits one area of a skin control.
 */
#include "skin/hit_test.h"

#include "skin/slant_shape.h"

namespace wgmouse {

bool HitTest(const TSkinButton& button, const HitArea& area, Point point) {
    Rect rect = area.Bounds();
    if (rect.right == rect.left || rect.bottom == rect.top) {
        return false;
    }
    if (!button.Slant.IsNone()) {
        return SlantedShapeContains(rect, button.Slant, point);
    }
    // Widened to the home rectangle's aligned edge and full height; centred text (Align 0) keeps
    // the area's own width.
    if (button.HitOnText) {
        if (button.Align < 0) {
            rect.left = button.HomeRect.left;
        } else if (button.Align > 0) {
            rect.right = button.HomeRect.right;
        }
        rect.top = button.HomeRect.top;
        rect.bottom = button.HomeRect.bottom;
    }
    return rect.contains(point);
}

} // namespace wgmouse
