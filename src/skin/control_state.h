#pragma once

#include "skin/skin.h"

namespace wgmouse {

// The whole-surface picture a control (or one of its areas) is drawn from:
// checked shows Down; disabled shows Disable (Normal when it is missing);
// otherwise Normal, Over while hovered, Down while pressed.
const Bitmap24& StatePicture(const TSkin& skin, const TSkinButton& button, const HitArea& area);

// The index into Fonts that goes with the same rules, for given enabled and
// checked flags (a linked partner's caption follows its leader's flags).
FontIndex StateFontIndex(bool enabled, bool checked, const HitArea& area);

} // namespace wgmouse
