/*
 * Picks a control's state picture and caption font from its checked, enabled, hovered and pressed
 * flags, with checked winning over disabled.
 */
#include "skin/control_state.h"

namespace wgmouse {

const Bitmap24& StatePicture(const TSkin& skin, const TSkinButton& button, const HitArea& area) {
    if (button.Checked) {
        return skin.DownImage;
    }
    if (!button.Enabled) {
        return skin.DisableImage.isNull() ? skin.NormalImage : skin.DisableImage;
    }
    if (!area.Hover) {
        return skin.NormalImage;
    }
    // Pressed counts only while hovered: a press dragged off the area shows Normal.
    return area.Pressed ? skin.DownImage : skin.OverImage;
}

FontIndex StateFontIndex(bool enabled, bool checked, const HitArea& area) {
    if (checked) {
        return FontDown;
    }
    if (!enabled) {
        return FontDisabled;
    }
    if (!area.Hover) {
        return FontNormal;
    }
    return area.Pressed ? FontDown : FontOver;
}

} // namespace wgmouse
