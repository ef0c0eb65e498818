#include "platform/tray/cool_tray_icon.h"

#include "platform/tray/popup_menu.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QSystemTrayIcon>

namespace wgmouse {

namespace {

// The toolkit hands the icon to a StatusNotifierItem host (the tray of every
// Wayland desktop, and of KDE on X11) when the host's watcher says a host is
// there; the same question is asked here.
bool ShownByStatusNotifierHost() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusInterface host(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    return host.isValid() && host.property("IsStatusNotifierHostRegistered").toBool();
}

} // namespace

TCoolTrayIcon::TCoolTrayIcon(QObject* parent)
    : QObject(parent), trayIcon_(new QSystemTrayIcon(this)), icon_(BuiltInTrayIcon()) {
    trayIcon_->setIcon(icon_.Image());
    connect(trayIcon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
}

TCoolTrayIcon::~TCoolTrayIcon() = default;

bool TCoolTrayIcon::SystemTrayAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TCoolTrayIcon::SetIcon(const TIcon& newIcon) {
    icon_ = newIcon;
    trayIcon_->setIcon(icon_.Image());
}

void TCoolTrayIcon::Refresh() {
    trayIcon_->setIcon(icon_.Image());
    trayIcon_->setToolTip(showHint_ ? hint_ : QString());
    trayIcon_->setVisible(iconVisible_);
}

void TCoolTrayIcon::SetIconVisible(bool visible) {
    iconVisible_ = visible;
    trayIcon_->setVisible(visible);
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
    hint_ = text;
    trayIcon_->setToolTip(showHint_ ? hint_ : QString());
}

void TCoolTrayIcon::SetShowHint(bool show) {
    showHint_ = show;
    trayIcon_->setToolTip(showHint_ ? hint_ : QString());
}

void TCoolTrayIcon::SetEnabled(bool enable) {
    enabled_ = enable;
    ApplyMenu();
}

void TCoolTrayIcon::SetPopupMenu(TntPopupMenu* menu) {
    popupMenu_ = menu;
    ApplyMenu();
}

void TCoolTrayIcon::ApplyMenu() {
    // The tray shows the menu itself (over D-Bus on some desktops), so a
    // disabled icon simply has none.
    trayIcon_->setContextMenu(enabled_ && popupMenu_ != nullptr ? popupMenu_->Menu() : nullptr);
}

void TCoolTrayIcon::Activated(int reason) {
    if (!enabled_ || !doubleClickHandler_) {
        return;
    }
    // A tray that embeds the icon reports a click and then a double click,
    // and the double click opens. A StatusNotifierItem host reports one
    // activation for a click and never a double click.
    if (reason == QSystemTrayIcon::DoubleClick ||
        (reason == QSystemTrayIcon::Trigger && ShownByStatusNotifierHost())) {
        doubleClickHandler_();
    }
}

void TCoolTrayIcon::ShowBalloonHint(const QString& title, const QString& text) {
    if (trayIcon_->isVisible() && QSystemTrayIcon::supportsMessages()) {
        trayIcon_->showMessage(title, text, trayIcon_->icon());
    }
}

} // namespace wgmouse
