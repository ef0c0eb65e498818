#pragma once

#include "config_window/battery_gauge.h"
#include "config_window/child_windows.h"
#include "config_window/dpi_page.h"
#include "config_window/main_skin_set.h"
#include "config_window/main_window_tray.h"
#include "config_window/profile_view.h"
#include "device/device_link.h"
#include "platform/forms/form.h"
#include "profile_sync/profile_sync.h"
#include "profiles/profile_store.h"

#include <QString>
#include <functional>
#include <vector>

namespace wgmouse {

enum class WindowVisibility { Hidden, Shown };
enum class ProfileReload { Keep, Reload };
enum class InterfaceLock { Unlocked, Locked };

// How the configuration window and the tray show the device link: the tray
// icon and its menu follow the connection, the window opens when a mouse has
// arrived and closes when it leaves, the battery gauge and the DPI levels
// follow the mouse's reports, and the whole interface is locked while a
// profile is written.
class MainWindowDeviceView final {
public:
    struct Parts {
        ProfileStore& store;
        // A message in the desktop's own message box.
        std::function<void(const QString& text)> showMessage;
        TForm& form;
        MainSkinSet& skins;
        BatteryGauge& battery;
        DpiPage& dpiPage;
        ProfileView& view;
        MainWindowTray& tray;
        ChildWindows& children;
        DeviceLink& link;
        ProfileSync& sync;
    };

    // Follows the link's events from now on, until destroyed.
    explicit MainWindowDeviceView(Parts parts);
    ~MainWindowDeviceView();
    MainWindowDeviceView(const MainWindowDeviceView&) = delete;
    MainWindowDeviceView& operator=(const MainWindowDeviceView&) = delete;

    // The "Hide" start option keeps the window closed on the first arrival.
    void SetShowOnArrival(bool show) { showOnArrival_ = show; }
    // Reloads the profiles from their files when asked (or when the window is
    // hidden), brings the window's contents in line and shows the window (or
    // keeps it hidden); nothing while no mouse is usable.
    void OpenConfigWindow(WindowVisibility visibility, ProfileReload reload);
    // While a whole profile is written: the tray icon ignores the mouse, the
    // window shows the wait cursor and every control of the window is
    // disabled; hover and pressed states are cleared. Unlocking enables every
    // control again.
    void LockInterface(InterfaceLock lock);
    // Closes the window once the profile write in progress has ended, so the
    // user sees it locked until then; at once when no write is in progress.
    void CloseWhenWriteEnds();

private:
    void ConnectionChanged(ConnectionState state);
    void MouseArrived();
    void HideMainWindow();
    void WriteEnded();

    Parts parts_;
    bool showOnArrival_ = true;
    bool closeWhenWriteEnds_ = false;
    std::vector<QMetaObject::Connection> connections_;
};

} // namespace wgmouse
