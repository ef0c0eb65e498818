#pragma once

#include "config_window/battery_gauge.h"
#include "config_window/button_page.h"
#include "config_window/dpi_page.h"
#include "config_window/main_skin_set.h"
#include "profiles/profile_store.h"

namespace wgmouse {

// Which page and which profile the configuration window shows, and bringing
// every control in line with the edited profile.
class ProfileView {
public:
    ProfileView(MainSkinSet& skins, ProfileStore& store, ButtonPage& buttonPage, DpiPage& dpiPage,
                BatteryGauge& battery)
        : skins_(skins), store_(store), buttonPage_(buttonPage), dpiPage_(dpiPage),
          battery_(battery) {}

    // 0 the button page, 1 the DPI page; nothing for a page without a skin.
    void ShowPage(int index);
    // 0..4: the profile the window edits.
    void SelectProfile(int index);
    // After anything replaced profile data: a profile switch, a load, a
    // reset, opening the window.
    void RefreshProfileView();

private:
    MainSkinSet& skins_;
    ProfileStore& store_;
    ButtonPage& buttonPage_;
    DpiPage& dpiPage_;
    BatteryGauge& battery_;
};

} // namespace wgmouse
