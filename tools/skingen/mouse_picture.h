#pragma once

#include "layout.h"

#include <QImage>

namespace wgmouse::skingen {

// The mouse seen from above with its twelve buttons drawn and numbered, sized
// to the button page's "MouseImage" control. Button `highlighted` (1..12) is
// lit together with its leader; 0 lights none. Each button's leader meets the
// picture's edge at the height of that button's "BtnExt" control, so the lines
// in the picture continue the ones in the page artwork.
QImage PaintMousePicture(const WindowLayout& buttonPage, int highlighted, int scale = 1);

constexpr int MouseButtonCount = 12;

} // namespace wgmouse::skingen
