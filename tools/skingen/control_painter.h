#pragma once

#include "layout.h"
#include "theme.h"

#include <QImage>
#include <QPainter>

namespace wgmouse::skingen {

// Pictures that some controls show in every state: the program later paints
// the same pictures into those places, so the skin starts out with them.
struct ArtworkPictures {
    QImage mouseOverview;  // MouseImage0
    QImage batteryUnknown; // BatteryStateNone
};

// Draws one control as it looks in `state`, strictly inside its own shape:
// the engine copies exactly that shape out of the state picture.
void PaintControl(QPainter& painter, const ControlLayout& control, SkinState state,
                  const ArtworkPictures& pictures);

// Size of the text the artwork draws beside a check box or option.
constexpr int ArtworkLabelPixels = 11;

} // namespace wgmouse::skingen
