#pragma once

#include "skin/skin_button.h"

namespace wgmouse {

// Whether point hits area of button: an area without width or height is
// never hit; a slanted control is hit inside its slanted shape; a control
// whose clickable area follows its caption is hit from the aligned edge of
// its home rectangle to the end of the text, over the full height.
bool HitTest(const TSkinButton& button, const HitArea& area, Point point);

} // namespace wgmouse
