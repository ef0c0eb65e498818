#pragma once

#include "control_painter.h"
#include "layout.h"

#include <QImage>

namespace wgmouse::skingen {

// The whole surface of `window` with every control in `state`, at scale
// picture pixels per layout pixel (the pictures' artwork at the same scale).
QImage PaintWindow(const WindowLayout& window, SkinState state, const ArtworkPictures& pictures,
                   int scale = 1);

// White where the window is cut away, black where it is shown.
QImage PaintMask(const WindowLayout& window, int scale = 1);

// The columns [start, end) of row `row` that belong to a window with cut
// corners, both in picture pixels at scale; the mask, the border and the
// artwork all follow this one rule. At scale 2 the cut's steps are single
// picture pixels, half a layout pixel.
struct RowSpan {
    int start = 0;
    int end = 0;
};
RowSpan WindowRowSpan(const WindowLayout& window, int row, int scale = 1);

} // namespace wgmouse::skingen
