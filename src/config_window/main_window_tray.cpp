#include "config_window/main_window_tray.h"

#include "config_window/hid_permission_hint.h"
#include "platform/tray/tray_icon_image.h"
#include "platform/ui/pointer_state.h"

namespace wgmouse {

namespace {

// How often the icon looks at the button of a double-click until it is up:
// the desktop sends no event for a release outside the program's windows.
constexpr int ButtonCheckMilliseconds = 10;

// Longer than the HID controller keeps retrying a node it may not open yet.
constexpr int PermissionCheckDelayMilliseconds = 1500;

} // namespace

MainWindowTray::MainWindowTray(Setup setup) : setup_(std::move(setup)) {
    // Shown until a picture file replaces it, and in every state when there
    // is no "Icon.ico".
    tray_.SetIcon(BuiltInTrayIcon());
    tray_.SetPopupMenu(&setup_.menu);
    tray_.SetOnDblClick([this] { CoolTrayIcon1DblClick(); });
    setup_.menu.Find(QStringLiteral("Config"))->SetOnClick([this](TTntMenuItem&) {
        setup_.openWindow();
    });
    setup_.menu.Find(QStringLiteral("Exit"))->SetOnClick([this](TTntMenuItem&) {
        setup_.exitProgram();
    });
}

void MainWindowTray::Show() {
    tray_.SetHint(setup_.title);
    tray_.SetShowHint(true);
    icons_.Load(setup_.iconFolder);
    SetTrayIcon(ConnectionState::Unplugged);
    tray_.ShowIconNow();
}

void MainWindowTray::CoolTrayIcon1DblClick() {
    // The window opens only once the button of the double-click is up again,
    // or the release would land on the window. While it is held the program
    // goes on serving its events; a timer looks at the button.
    if (!IsPrimaryButtonDown()) {
        buttonReleaseTimer_.SetEnabled(false);
        setup_.openWindow();
        return;
    }
    buttonReleaseTimer_.SetInterval(ButtonCheckMilliseconds);
    buttonReleaseTimer_.OnTimer = [this](TTimer& timer) {
        if (IsPrimaryButtonDown()) {
            return;
        }
        timer.SetEnabled(false);
        setup_.openWindow();
    };
    buttonReleaseTimer_.SetEnabled(true);
}

void MainWindowTray::SetTrayIcon(ConnectionState state) {
    icons_.SetTrayIcon(tray_, state == ConnectionState::Connected ? MouseConnection::Connected
                                                                  : MouseConnection::Unplugged);
}

void MainWindowTray::SetConfigMenuEnabled(bool enabled) {
    setup_.menu.Find(QStringLiteral("Config"))->SetEnabled(enabled);
}

void MainWindowTray::WatchForUnopenableMouse() {
    ShowPermissionHint();
    permissionCheckTimer_.SetInterval(PermissionCheckDelayMilliseconds);
    permissionCheckTimer_.OnTimer = [this](TTimer& timer) {
        timer.SetEnabled(false);
        ShowPermissionHint();
    };
    permissionCheckTimer_.SetEnabled(true);
}

void MainWindowTray::ShowPermissionHint() {
    if (permissionHintShown_) {
        return;
    }
    const QString devicePath = UnopenableMouseNode(
        setup_.hidCtrl.UnusableNodes(), setup_.settings.vendorId, setup_.settings.productId);
    if (devicePath.isEmpty()) {
        return;
    }
    permissionHintShown_ = true;
    const QString text = PermissionHintText(devicePath);
    tray_.SetHint(setup_.title + u'\n' + text);
    tray_.ShowBalloonHint(setup_.title, text);
}

void MainWindowTray::TellDamagedFilesKept(const QStringList& copies) {
    if (copies.isEmpty()) {
        return;
    }
    const QString text =
        QStringLiteral("A damaged file was replaced; its old bytes are kept in:\n") +
        copies.join(u'\n');
    Notify(text);
}

void MainWindowTray::TellFilesLeftAlone(const QStringList& paths) {
    if (paths.isEmpty()) {
        return;
    }
    Notify(QStringLiteral("A file could not be read, or not repaired without losing it; it was "
                          "left as it is, and factory values are used in its place until it "
                          "can be read:\n") +
           paths.join(u'\n'));
}

void MainWindowTray::Notify(const QString& text) {
    tray_.ShowBalloonHint(setup_.title, text);
    // Without a tray the balloon goes nowhere; a line on standard error stays.
    if (!setup_.trayAvailable()) {
        qWarning("%s", qPrintable(text));
    }
}

} // namespace wgmouse
