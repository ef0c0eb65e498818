#include "platform/tray/cool_tray_icon.h"

#include "platform/tray/popup_menu.h"

#include <QCoreApplication>
#include <QSystemTrayIcon>

namespace wgmouse {

TCoolTrayIcon::TCoolTrayIcon(QObject* parent)
    : QObject(parent), trayIcon(new QSystemTrayIcon(this)), icon(BuiltInTrayIcon()) {
    trayIcon->setIcon(icon.Image());
    connect(trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
}

TCoolTrayIcon::~TCoolTrayIcon() = default;

bool TCoolTrayIcon::SystemTrayAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TCoolTrayIcon::SetIcon(const TIcon& newIcon) {
    icon = newIcon;
    trayIcon->setIcon(icon.Image());
}

void TCoolTrayIcon::Refresh() {
    trayIcon->setIcon(icon.Image());
    trayIcon->setToolTip(showHint ? hint : QString());
    trayIcon->setVisible(iconVisible);
}

void TCoolTrayIcon::SetIconVisible(bool visible) {
    iconVisible = visible;
    trayIcon->setVisible(visible);
}

void TCoolTrayIcon::ShowIconNow() {
    SetIconVisible(true);
    // Sends the queued requests to the display server, where the tray host
    // docks the icon while this program goes on starting. Socket events
    // (another copy's request among them) wait for the event loop: handled
    // before it runs, a request to end could not end it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
}

void TCoolTrayIcon::SetHint(const QString& text) {
    hint = text;
    trayIcon->setToolTip(showHint ? hint : QString());
}

void TCoolTrayIcon::SetShowHint(bool show) {
    showHint = show;
    trayIcon->setToolTip(showHint ? hint : QString());
}

void TCoolTrayIcon::SetEnabled(bool enable) {
    enabled = enable;
    ApplyMenu();
}

void TCoolTrayIcon::SetPopupMenu(TntPopupMenu* menu) {
    popupMenu = menu;
    ApplyMenu();
}

void TCoolTrayIcon::ApplyMenu() {
    // The tray shows the menu itself (over D-Bus on some desktops), so a
    // disabled icon simply has none.
    trayIcon->setContextMenu(enabled && popupMenu != nullptr ? popupMenu->Menu() : nullptr);
}

void TCoolTrayIcon::Activated(int reason) {
    if (enabled && reason == QSystemTrayIcon::DoubleClick && doubleClickHandler) {
        doubleClickHandler();
    }
}

void TCoolTrayIcon::ShowBalloonHint(const QString& title, const QString& text) {
    lastBalloonHint = title + u'\n' + text;
    if (trayIcon->isVisible() && QSystemTrayIcon::supportsMessages()) {
        trayIcon->showMessage(title, text, trayIcon->icon());
    }
}

} // namespace wgmouse
