// The tray icon of the main window: its pictures and menu, the double-click,
// and what it tells the user when the mouse cannot be reached.

#include "config_window/hid_permission_hint.h"
#include "config_window/main_window.h"
#include "platform/tray/tray_icon_image.h"
#include "platform/ui/pointer_state.h"

namespace wgmouse {

namespace {

// How often the wait for the button's release looks at the button when no
// event arrives.
constexpr int ButtonCheckMilliseconds = 10;

} // namespace

void TForm1::SetUpTrayIcon() {
    // Shown until a picture file replaces it, and in every state when there
    // is no "Icon.ico".
    tray.SetIcon(BuiltInTrayIcon());
    tray.SetPopupMenu(&menus.trayIcon);
    tray.SetOnDblClick([this] { CoolTrayIcon1DblClick(); });
}

void TForm1::CoolTrayIcon1DblClick() {
    // The window opens only once the button of the double-click is up again,
    // or the release would land on the window.
    services.application.ProcessMessagesWhile([] { return IsPrimaryButtonDown(); },
                                              ButtonCheckMilliseconds);
    if (services.application.Terminated()) {
        return;
    }
    OpenConfigWindow(WindowVisibility::Shown, ProfileReload::Keep);
}

void TForm1::SetTrayIcon(ConnectionState state) {
    icons.SetTrayIcon(tray, state == ConnectionState::Connected ? MouseConnection::Connected
                                                                : MouseConnection::Unplugged);
}

void TForm1::SetConfigMenuEnabled(bool enabled) {
    menus.trayIcon.Find(QStringLiteral("Config"))->SetEnabled(enabled);
}

void TForm1::LockInterface(InterfaceLock lock) {
    const bool locked = lock == InterfaceLock::Locked;
    tray.SetEnabled(!locked);
    form.SetCursor(locked ? CursorShape::Wait : CursorShape::Default);
    form.SetControlsEnabled(!locked);
    ClearAllHover();
}

void TForm1::ShowPermissionHint() {
    if (permissionHintShown) {
        return;
    }
    const AppSettings& settings = services.store.Settings();
    const QString devicePath = UnopenableMouseNode(services.hidCtrl.UnusableNodes(),
                                                   settings.vendorId, settings.productId);
    if (devicePath.isEmpty()) {
        return;
    }
    permissionHintShown = true;
    const QString text = PermissionHintText(devicePath);
    tray.SetHint(QString::fromLatin1(Title) + u'\n' + text);
    tray.ShowBalloonHint(QString::fromLatin1(Title), text);
}

void TForm1::TellDamagedCopies() {
    TellDamagedFilesKept(services.store.Files().TakeDamagedCopies());
}

void TForm1::TellDamagedFilesKept(const QStringList& copies) {
    if (copies.isEmpty()) {
        return;
    }
    const QString text =
        QStringLiteral("A damaged file was replaced; its old bytes are kept in:\n") +
        copies.join(u'\n');
    tray.ShowBalloonHint(QString::fromLatin1(Title), text);
    // Without a tray the balloon goes nowhere; a line on standard error stays.
    if (!services.trayAvailable()) {
        qWarning("%s", qPrintable(text));
    }
}

} // namespace wgmouse
