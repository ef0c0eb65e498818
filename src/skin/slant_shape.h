#pragma once

#include "platform/image/bitmap24.h"
#include "skin/skin_button.h"

namespace wgmouse {

// The shape of a slanted control, shared by drawing and hit testing so that
// a control is hit exactly where it is drawn.
//
// A horizontal slant dx skews the rows: the top row starts dx pixels right
// of the bottom row. A vertical slant dy skews the columns the same way: the
// left column starts dy pixels below the right column. (Rows are never
// simply moved down by dy.) Point p belongs to the shape of rectangle r when
// it lies in the bounding box of r and of r moved by (dx, dy), and
//   xs <= p.x < xs + width   with xs = SlantRowStart(r, dx, p.y),
//   ys <= p.y < ys + height  with ys = SlantColumnStart(r, dy, p.x).
bool SlantedShapeContains(const Rect& rect, SlantOffset slant, Point point);

// truncate((bottom - y) * (dx / height) + 0.5 + left), the quotient a 32-bit
// float; left when dx is 0.
std::int32_t SlantRowStart(const Rect& rect, std::int32_t dx, std::int32_t y);
// truncate((right - x) * (dy / width) + 0.5 + top); top when dy is 0.
std::int32_t SlantColumnStart(const Rect& rect, std::int32_t dy, std::int32_t x);

// Copies rect of picture into target at the same place, cut to the slanted
// shape when there is a slant. A null picture copies nothing; everything is
// clipped to both pictures.
void CopyPart(Bitmap24& target, const Bitmap24& picture, const Rect& rect, SlantOffset slant = {});

} // namespace wgmouse
