/*
 * Makes the window and the tray follow the device link: the constructor connects the link's and
 * the profile sync's signals to handlers here, and the destructor cuts those connections. The
 * connection state drives the tray icon, the Config item and hiding. An arrival opens the window.
 * A write locks the interface until it finishes or fails, and a close asked for meanwhile waits
 * for the write to end.
 */
#include "config_window/main_window_device_view.h"

namespace wgmouse {

// The lambdas capture this with no receiver object, so each connection is kept for the destructor
// to cut.
MainWindowDeviceView::MainWindowDeviceView(Parts parts) : parts_(std::move(parts)) {
    const DeviceLinkEvents* events = &parts_.link.Events();
    // Both a finished and a failed write unlock, so the interface never stays locked.
    const auto writeEnded = [this] { WriteEnded(); };
    connections_ = {
        QObject::connect(events, &DeviceLinkEvents::ConnectionChanged,
                         [this](ConnectionState state) { ConnectionChanged(state); }),
        QObject::connect(events, &DeviceLinkEvents::MouseArrived, [this] { MouseArrived(); }),
        // Closing the main window only hides it to the tray.
        QObject::connect(events, &DeviceLinkEvents::MouseRemoved, [this] { parts_.form.Close(); }),
        QObject::connect(events, &DeviceLinkEvents::BatteryChanged,
                         [this](const BatteryReading& reading) { parts_.battery.Show(reading); }),
        QObject::connect(&parts_.sync, &ProfileSync::EditedDpiLevelChanged,
                         [this] { parts_.dpiPage.RefreshDpiLevels(); }),
        QObject::connect(events, &DeviceLinkEvents::WriteStarted,
                         [this] { LockInterface(InterfaceLock::Locked); }),
        QObject::connect(events, &DeviceLinkEvents::WriteFinished, writeEnded),
        QObject::connect(events, &DeviceLinkEvents::WriteFailed, writeEnded),
    };
}

// Without this, a later signal would run a lambda on a destroyed view.
MainWindowDeviceView::~MainWindowDeviceView() {
    for (const QMetaObject::Connection& connection : connections_) {
        QObject::disconnect(connection);
    }
}

void MainWindowDeviceView::WriteEnded() {
    LockInterface(InterfaceLock::Unlocked);
    // The flag is cleared before Close, so a second write end closes nothing.
    if (closeWhenWriteEnds_) {
        closeWhenWriteEnds_ = false;
        parts_.form.Close();
    }
}

void MainWindowDeviceView::CloseWhenWriteEnds() {
    // While writing, the close is kept for WriteEnded.
    if (parts_.link.Writing()) {
        closeWhenWriteEnds_ = true;
    } else {
        parts_.form.Close();
    }
}

void MainWindowDeviceView::ConnectionChanged(ConnectionState state) {
    const bool connected = state == ConnectionState::Connected;
    parts_.tray.SetTrayIcon(state);
    // The tray menu's "Config" item follows the connection.
    parts_.tray.SetConfigMenuEnabled(connected);
    // Losing the mouse closes the child windows and hides the main one.
    if (!connected) {
        HideMainWindow();
    }
}

void MainWindowDeviceView::MouseArrived() {
    // Only the first arrival can show the window: by default it opens shown, then showOnArrival_
    // is false and every later arrival reloads while keeping the window hidden. After
    // SetShowOnArrival(false), even the first arrival stays hidden.
    OpenConfigWindow(showOnArrival_ ? WindowVisibility::Shown : WindowVisibility::Hidden,
                     ProfileReload::Reload);
    showOnArrival_ = false;
}

void MainWindowDeviceView::OpenConfigWindow(WindowVisibility visibility, ProfileReload reload) {
    parts_.skins.ClearAllHover();
    if (parts_.link.MouseUsable()) {
        const bool show = visibility == WindowVisibility::Shown;
        TForm& form = parts_.form;
        // Reloads when asked or when the window is hidden; a visible window with Keep keeps its
        // edits.
        if (reload == ProfileReload::Reload || !form.Visible()) {
            // A hidden window shows the profiles as their files hold them:
            // edits neither applied nor saved are dropped on closing.
            if (const std::optional<SettingError> error =
                    parts_.store.Files().LoadProfiles(AllProfiles)) {
                parts_.showMessage(error->Message());
            }
            parts_.tray.TellDamagedFilesKept(parts_.store.Files().TakeDamagedCopies());
            // Files that could not be read are taken too, so each one is reported once.
            parts_.tray.TellFilesLeftAlone(parts_.store.Files().TakeFilesLeftAlone());
            parts_.view.RefreshProfileView();
            parts_.view.SelectProfile(parts_.store.Profiles().EditedProfile());
            parts_.view.ShowPage(0);
            form.SetVisible(show);
        }
        // Shown also lifts a minimised window and brings it to the front, even without a reload.
        if (show) {
            form.Restore();
            form.BringToForeground();
        }
    }
    parts_.skins.ClearAllHover();
}

void MainWindowDeviceView::HideMainWindow() {
    parts_.children.CloseAll();
    parts_.form.Hide();
}

void MainWindowDeviceView::LockInterface(InterfaceLock lock) {
    const bool locked = lock == InterfaceLock::Locked;
    // The tray stops taking input, so no menu command can run during the write.
    parts_.tray.SetInputEnabled(!locked);
    parts_.form.SetCursor(locked ? CursorShape::Wait : CursorShape::Default);
    parts_.form.SetControlsEnabled(!locked);
    parts_.skins.ClearAllHover();
}

} // namespace wgmouse
