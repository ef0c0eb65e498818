#pragma once

#include <QString>

namespace wgmouse {

enum class ConnectionState { Unplugged, Connected };
enum class WindowVisibility { Hidden, Shown };
enum class ProfileReload { Keep, Reload };
enum class InterfaceLock { Unlocked, Locked };

// What the battery display shows: the level bar (value between the empty and
// full report values, low mark in percent, -1 = unknown shown as "?") and one
// of the eight battery pictures of the skins folder.
struct BatteryDisplay {
    int lowMarkPercent = 0;
    int level = -1;
    int emptyValue = 0;
    int fullValue = 0;
    int imageIndex = 0;
    QString pictureFile;

    friend bool operator==(const BatteryDisplay&, const BatteryDisplay&) = default;
};

// The parts of the program outside the device link that it drives: the
// application object, the tray icon and its menu, and the configuration
// window. The device link holds no widget; the program's main window
// implements this, tools and tests provide their own.
class DeviceLinkHost {
public:
    virtual ~DeviceLinkHost() = default;

    // True once the program is shutting down; every wait ends then.
    virtual bool ApplicationTerminating() const = 0;

    // The connected or the unplugged tray icon.
    virtual void SetTrayIcon(ConnectionState state) = 0;
    // The tray menu's "Config" item follows the connection.
    virtual void SetConfigMenuEnabled(bool enabled) = 0;
    // Reloads the profiles from their files when asked, brings the window's
    // contents in line and shows the window (or keeps it hidden).
    virtual void OpenConfigWindow(WindowVisibility visibility, ProfileReload reload) = 0;
    virtual void HideMainWindow() = 0;
    // Closing the main window, which only hides it to the tray.
    virtual void CloseMainWindow() = 0;

    // While a whole profile is written: the tray icon ignores the mouse, the
    // window shows the wait cursor and every control of the window is
    // disabled; hover and pressed states are cleared. Unlocking enables every
    // control again.
    virtual void LockInterface(InterfaceLock lock) = 0;

    // The DPI page shows the active DPI level of the edited profile anew.
    virtual void RefreshDpiLevels() = 0;
    // Does nothing while the main window's skin does not exist.
    virtual void ShowBattery(const BatteryDisplay& display) = 0;
};

// A host with no window and no tray: for tools and measurements that use the
// device link alone. Subclasses override what they want to see.
class HeadlessDeviceLinkHost : public DeviceLinkHost {
public:
    bool ApplicationTerminating() const override { return false; }
    void SetTrayIcon(ConnectionState) override {}
    void SetConfigMenuEnabled(bool) override {}
    void OpenConfigWindow(WindowVisibility, ProfileReload) override {}
    void HideMainWindow() override {}
    void CloseMainWindow() override {}
    void LockInterface(InterfaceLock) override {}
    void RefreshDpiLevels() override {}
    void ShowBattery(const BatteryDisplay&) override {}
};

} // namespace wgmouse
