#pragma once

#include "config_window/dpi_page.h"
#include "config_window/page_context.h"

namespace wgmouse {

class TTntMenuItem;

// The button page: the function of each of the twelve buttons, the polling
// rate and the desktop mouse settings of the profile. The frame reaches the
// page only through these entry points; each does nothing while the page's
// skin is missing.
class ButtonPage {
public:
    ButtonPage(PageContext& context, DpiPage& dpiPage) : context(context), dpiPage(dpiPage) {}

    // Sets up the page's controls once its skin exists.
    void SetUp();
    // The page skin's click handler.
    void ButtonPageEvent(TSkin& skin, TSkinButton& control);
    // Click handler of every function item of the button function menu.
    void ButtonMenuClick(TTntMenuItem& item);

    // Button 0..11, or -1 for all twelve.
    void RefreshButtonCaptions(int button);
    // The polling rate; ends with the DPI levels of both pages.
    void RefreshReportRate();
    // The pointer speed, precision, double-click and wheel controls.
    void RefreshMouseSettings();

private:
    [[maybe_unused]] PageContext& context;
    DpiPage& dpiPage;
};

} // namespace wgmouse
