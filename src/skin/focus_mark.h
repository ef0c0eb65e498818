#pragma once

#include "skin/skin_button.h"

namespace wgmouse {

// The part of a control the focus mark outlines: one its drawing always
// paints over, so that drawing it again takes the mark away.
Rect FocusMarkArea(const TSkinButton& button);

// Outlines area (cut to the slanted shape) two pixels wide in the theme's
// accent colour, inside its edges.
void DrawFocusMark(Bitmap24& picture, const Rect& area, SlantOffset slant);

} // namespace wgmouse
