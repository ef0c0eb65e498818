#pragma once

#include "config_window/page_context.h"

namespace wgmouse {

// The DPI and lighting page: the six DPI levels with their colours, the
// profile colours and the light. The frame reaches the page only through
// these entry points; each does nothing while the page's skin is missing.
class DpiPage {
public:
    explicit DpiPage(PageContext& context) : context_(context) {}

    // Sets up the page's controls once its skin exists.
    void SetUp();
    // The page skin's click handler.
    void DpiPageEvent(TSkin& skin, TSkinButton& control);
    // Level 0..5, or -1 for the current light colour; true when a colour was stored.
    bool PickColour(int level);

    // The active DPI level and the levels in use, on both pages.
    void RefreshDpiLevels();
    void RefreshDpiValues();
    void RefreshColours();
    void RefreshColourCaptions();
    void RefreshLightColour();
    // The colours, then the lighting mode, the indicator box, the light level
    // and the breathing speed.
    void RefreshLighting();
    void ShowLightLevel(TSkin* skin, int value);
    void ShowBreathSpeed(TSkin* skin, int value);

private:
    PageContext& context_;
};

} // namespace wgmouse
