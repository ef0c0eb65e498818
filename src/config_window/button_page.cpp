#include "config_window/button_page.h"

// The page's controls and their rules are added together with the page
// itself; until then the page shows its skin as drawn and ignores clicks.

namespace wgmouse {

void ButtonPage::SetUp() {}

void ButtonPage::ButtonPageEvent(TSkin& /*skin*/, TSkinButton& /*control*/) {}

void ButtonPage::ButtonMenuClick(TTntMenuItem& /*item*/) {}

void ButtonPage::RefreshButtonCaptions(int /*button*/) {}

void ButtonPage::RefreshReportRate() {
    dpiPage.RefreshDpiLevels();
}

void ButtonPage::RefreshMouseSettings() {}

} // namespace wgmouse
