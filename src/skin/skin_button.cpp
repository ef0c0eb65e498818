/*
 * Sets up a new control: home, caption and all six hit areas take the given rectangle, and all
 * four fonts use size 8 and the inverted background colour.
 */
#include "skin/skin_button.h"

namespace wgmouse {

TSkinButton::TSkinButton(QString name, const Rect& rect, ColourRef backgroundColour)
    : Name(std::move(name)), TextColour(backgroundColour ^ 0xFFFFFF), TextRect(rect),
      HomeRect(rect) {
    Fonts.fill(FontState{8, 0, TextColour});
    for (HitArea* area : {&Main, &SpinNumberArea, &SpinUpArea, &SpinDownArea, &Thumb, &Track}) {
        area->SetBounds(rect);
    }
}

} // namespace wgmouse
