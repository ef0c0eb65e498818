#include "config_window/dpi_page.h"

// The page's controls and their rules are added together with the page
// itself; until then the page shows its skin as drawn and ignores clicks.

namespace wgmouse {

void DpiPage::SetUp() {}

void DpiPage::DpiPageEvent(TSkin& /*skin*/, TSkinButton& /*control*/) {}

bool DpiPage::PickColour(int /*level*/) {
    return false;
}

void DpiPage::RefreshDpiLevels() {}

void DpiPage::RefreshDpiValues() {}

void DpiPage::RefreshColours() {}

void DpiPage::RefreshColourCaptions() {}

void DpiPage::RefreshLightColour() {}

void DpiPage::RefreshLighting() {}

void DpiPage::ShowLightLevel(TSkin* /*skin*/, int /*value*/) {}

void DpiPage::ShowBreathSpeed(TSkin* /*skin*/, int /*value*/) {}

} // namespace wgmouse
