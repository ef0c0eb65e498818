#pragma once

#include "config_window/button_page.h"
#include "config_window/dpi_page.h"
#include "config_window/main_skin_set.h"
#include "device/device_link.h"
#include "profiles/profile_store.h"

namespace wgmouse {

// Which page and which profile the configuration window shows, and bringing
// every control in line with the edited profile.
class ProfileView {
public:
    ProfileView(MainSkinSet& skins, ProfileStore& store, ButtonPage& buttonPage, DpiPage& dpiPage,
                DeviceLink& link)
        : skins_(skins), store_(store), buttonPage_(buttonPage), dpiPage_(dpiPage), link_(link) {}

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
    DeviceLink& link_;
};

} // namespace wgmouse
