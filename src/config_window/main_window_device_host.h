#pragma once

#include "config_window/child_windows.h"
#include "config_window/dpi_page.h"
#include "config_window/main_skin_set.h"
#include "config_window/main_window_tray.h"
#include "config_window/profile_view.h"
#include "device/device_link.h"
#include "device/device_link_host.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "profiles/profile_store.h"

#include <QString>
#include <functional>

namespace wgmouse {

// What the device link asks of the program's window: the tray icon and its
// menu, the battery gauge, the DPI levels, locking the interface while a
// profile is written, and opening, hiding or closing the window.
class MainWindowDeviceHost final : public DeviceLinkHost {
public:
    struct Parts {
        TApplication& application;
        ProfileStore& store;
        // A message in the desktop's own message box.
        std::function<void(const QString& text)> showMessage;
        TForm& form;
        MainSkinSet& skins;
        const QString& skinsFolder;
        DpiPage& dpiPage;
        ProfileView& view;
        MainWindowTray& tray;
        ChildWindows& children;
        // Made after its host; it calls the host only once started.
        const DeviceLink& link;
    };

    explicit MainWindowDeviceHost(Parts parts) : parts_(std::move(parts)) {}

    bool ApplicationTerminating() const override;
    void SetTrayIcon(ConnectionState state) override;
    void SetConfigMenuEnabled(bool enabled) override;
    void OpenConfigWindow(WindowVisibility visibility, ProfileReload reload) override;
    void HideMainWindow() override;
    void CloseMainWindow() override;
    void LockInterface(InterfaceLock lock) override;
    void RefreshDpiLevels() override;
    void ShowBattery(const BatteryDisplay& display) override;

private:
    Parts parts_;
};

} // namespace wgmouse
