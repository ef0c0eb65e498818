#pragma once

#include "config_window/tray_icon_pictures.h"
#include "device/device_link_events.h"
#include "platform/hid/hid_device_controller.h"
#include "platform/timer/ttimer.h"
#include "platform/tray/cool_tray_icon.h"
#include "platform/tray/popup_menu.h"
#include "profiles/app_settings.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace wgmouse {

// The main window's tray icon: its pictures and menu, the connection it
// shows, the double-click, and the notices it gives when the mouse cannot be
// reached or a damaged file was replaced.
class MainWindowTray {
public:
    struct Setup {
        // The tray menu: `Config`, a line, `Exit`.
        TntPopupMenu& menu;
        TJvHidDeviceController& hidCtrl;
        // The mouse's vendor and product the permission notice looks for.
        const AppSettings& settings;
        // Where "Icon.ico" and "IconUnplug.ico" are.
        QString iconFolder;
        // The hint and the title of every notice.
        QString title;
        std::function<bool()> trayAvailable;
        Clock& clock;
        // What `Config` and the double-click do, and what `Exit` does.
        std::function<void()> openWindow;
        std::function<void()> exitProgram;
    };

    explicit MainWindowTray(Setup setup);
    MainWindowTray(const MainWindowTray&) = delete;
    MainWindowTray& operator=(const MainWindowTray&) = delete;

    TCoolTrayIcon& CoolTrayIcon1() { return tray_; }

    // Shows the icon with its hint and the unplugged picture: the mouse is
    // not known yet, the device link tells once it has looked.
    void Show();
    void Hide() { tray_.SetIconVisible(false); }

    // The handler of a double-click on the icon: opens the window once the
    // button is up.
    void CoolTrayIcon1DblClick();

    void SetTrayIcon(ConnectionState state);
    void SetConfigMenuEnabled(bool enabled);
    // A locked interface: the icon ignores the mouse.
    void SetInputEnabled(bool enabled) { tray_.SetEnabled(enabled); }

    // Tells once, in the hint and a notice, when the mouse's node is present
    // but cannot be opened; looks again a little later, once the system has
    // had time to set the access rights of nodes that were just added.
    void WatchForUnopenableMouse();
    // Tells the user that damaged files were replaced and where their old
    // bytes are kept. Nothing for an empty list.
    void TellDamagedFilesKept(const QStringList& copies);
    // Tells the user that files which could not be read (or repaired
    // safely) were left as they are, with factory values in their place.
    // Nothing for an empty list.
    void TellFilesLeftAlone(const QStringList& paths);

private:
    void ShowPermissionHint();
    void Notify(const QString& text);

    Setup setup_;
    TCoolTrayIcon tray_;
    TrayIconPictures icons_;
    bool permissionHintShown_ = false;
    TTimer permissionCheckTimer_{setup_.clock};
    TTimer buttonReleaseTimer_{setup_.clock};
};

} // namespace wgmouse
