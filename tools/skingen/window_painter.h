#pragma once

#include "control_painter.h"
#include "layout.h"

#include <QImage>

namespace wgmouse::skingen {

// The whole surface of `window` with every control in `state`.
QImage PaintWindow(const WindowLayout& window, SkinState state, const ArtworkPictures& pictures);

// White where the window is cut away, black where it is shown.
QImage PaintMask(const WindowLayout& window);

// The columns [start, end) of row `row` that belong to a window with cut
// corners; the mask, the border and the artwork all follow this one rule.
struct RowSpan {
    int start = 0;
    int end = 0;
};
RowSpan WindowRowSpan(const WindowLayout& window, int row);

} // namespace wgmouse::skingen
