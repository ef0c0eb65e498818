// Bringing the configuration window in line with the profiles, and opening it.

#include "config_window/main_window.h"

namespace wgmouse {

void TForm1::RefreshProfileView() {
    dpiPage.RefreshDpiValues();
    buttonPage.RefreshReportRate();
    link.RefreshBatteryDisplay();
    if (skins.buttonPage) {
        buttonPage.RefreshMouseSettings();
    }
    if (skins.dpiPage) {
        // Begins with the colours.
        dpiPage.RefreshLighting();
    }
    buttonPage.RefreshButtonCaptions(-1);
}

void TForm1::OpenConfigWindow(WindowVisibility visibility, ProfileReload reload) {
    ClearAllHover();
    if (link.State().MouseUsable()) {
        const bool show = visibility == WindowVisibility::Shown;
        if (reload == ProfileReload::Reload || !form.Visible()) {
            // A hidden window shows the profiles as their files hold them:
            // edits neither applied nor saved are dropped on closing.
            if (const std::optional<SettingError> error =
                    services.store.Files().LoadProfiles(AllProfiles)) {
                services.showMessage(error->Message());
            }
            TellDamagedCopies();
            RefreshProfileView();
            SelectProfile(services.store.Profiles().EditedProfile());
            ShowPage(0);
            form.SetVisible(show);
        }
        if (show) {
            form.Restore();
            BringToForeground();
        }
    }
    ClearAllHover();
}

} // namespace wgmouse
