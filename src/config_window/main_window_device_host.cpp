/*
 * Carries out the device link's requests on the main window by handing each one to the part that
 * owns it: the tray for icon, menu and notices, the skins for hover and the battery gauge, the DPI
 * page, the profile view, and the form itself. The link calls it only once started, and only
 * through the DeviceLinkHost interface.
 */
#include "config_window/main_window_device_host.h"

namespace wgmouse {

namespace {

const QString BatteryLevelControl = QStringLiteral("Battery");
const QString BatteryPictureControl = QStringLiteral("BatteryImage");

} // namespace

bool MainWindowDeviceHost::ApplicationTerminating() const {
    return parts_.application.Terminated();
}

void MainWindowDeviceHost::SetTrayIcon(ConnectionState state) {
    parts_.tray.SetTrayIcon(state);
}

void MainWindowDeviceHost::SetConfigMenuEnabled(bool enabled) {
    parts_.tray.SetConfigMenuEnabled(enabled);
}

// Hover is cleared on every skin both before and after, so no control keeps a lit look across the
// window's change.
void MainWindowDeviceHost::OpenConfigWindow(WindowVisibility visibility, ProfileReload reload) {
    parts_.skins.ClearAllHover();
    if (parts_.link.State().MouseUsable()) {
        const bool show = visibility == WindowVisibility::Shown;
        TForm& form = parts_.form;
        // A reload when asked, or whenever the window is hidden, so edits left unapplied while it
        // was closed are lost.
        if (reload == ProfileReload::Reload || !form.Visible()) {
            // A hidden window shows the profiles as their files hold them:
            // edits neither applied nor saved are dropped on closing.
            if (const std::optional<SettingError> error =
                    parts_.store.Files().LoadProfiles(AllProfiles)) {
                parts_.showMessage(error->Message());
            }
            // Damaged copies are taken from the files, so each one is reported once.
            parts_.tray.TellDamagedFilesKept(parts_.store.Files().TakeDamagedCopies());
            parts_.view.RefreshProfileView();
            parts_.view.SelectProfile(parts_.store.Profiles().EditedProfile());
            parts_.view.ShowPage(0);
            form.SetVisible(show);
        }
        // A Hidden request with Keep on a visible window changes nothing; with Reload it hides it.
        if (show) {
            form.Restore();
            form.BringToForeground();
        }
    }
    parts_.skins.ClearAllHover();
}

void MainWindowDeviceHost::HideMainWindow() {
    parts_.children.CloseAll();
    parts_.form.Hide();
}

void MainWindowDeviceHost::CloseMainWindow() {
    parts_.form.Close();
}

void MainWindowDeviceHost::LockInterface(InterfaceLock lock) {
    const bool locked = lock == InterfaceLock::Locked;
    parts_.tray.SetInputEnabled(!locked);
    parts_.form.SetCursor(locked ? CursorShape::Wait : CursorShape::Default);
    parts_.form.SetControlsEnabled(!locked);
    parts_.skins.ClearAllHover();
}

void MainWindowDeviceHost::RefreshDpiLevels() {
    parts_.dpiPage.RefreshDpiLevels();
}

void MainWindowDeviceHost::ShowBattery(const BatteryDisplay& display) {
    TSkin* frame = parts_.skins.frame.get();
    // Before BuildMainWindow has made the frame, a battery report is dropped.
    if (frame == nullptr) {
        return;
    }
    frame->SetLevelThreshold(BatteryLevelControl, display.lowMarkPercent);
    frame->SetLevelValue(BatteryLevelControl, display.level);
    frame->LoadImageBox(BatteryPictureControl, parts_.skinsFolder, display.pictureFile);
}

} // namespace wgmouse
