#pragma once

#include "platform/tray/tray_icon_image.h"

#include <QObject>
#include <QString>
#include <functional>

class QSystemTrayIcon;

namespace wgmouse {

class TntPopupMenu;

// The program's icon in the notification area, with its hint, its popup menu
// (right button) and double-click. All state is kept here as well, so it can
// be read where no notification area exists (Qt's offscreen platform, a
// desktop without a tray) and is shown as soon as one appears.
class TCoolTrayIcon : public QObject {
    Q_OBJECT

public:
    explicit TCoolTrayIcon(QObject* parent = nullptr);
    ~TCoolTrayIcon() override;

    // Whether the desktop offers a notification area at the moment.
    static bool SystemTrayAvailable();

    const TIcon& Icon() const { return icon; }
    void SetIcon(const TIcon& newIcon);
    // Shows the current icon, hint and visibility again.
    void Refresh();

    bool IconVisible() const { return iconVisible; }
    void SetIconVisible(bool visible);
    // Shows the icon and hands the request to the tray at once, even when
    // the caller goes on working before the event loop runs.
    void ShowIconNow();

    const QString& Hint() const { return hint; }
    void SetHint(const QString& text);
    // The hint is shown on hovering only while this is set.
    bool ShowHint() const { return showHint; }
    void SetShowHint(bool show);

    // While disabled the icon ignores the mouse: no menu, no double-click.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool enable);

    TntPopupMenu* PopupMenu() const { return popupMenu; }
    void SetPopupMenu(TntPopupMenu* menu);

    const std::function<void()>& OnDblClick() const { return doubleClickHandler; }
    void SetOnDblClick(std::function<void()> handler) { doubleClickHandler = std::move(handler); }

    // A passing notification beside the icon, for telling the user something
    // once; nothing is shown where the desktop has no notifications.
    void ShowBalloonHint(const QString& title, const QString& text);

private:
    void Activated(int reason);
    void ApplyMenu();

    QSystemTrayIcon* trayIcon;
    TIcon icon;
    QString hint;
    TntPopupMenu* popupMenu = nullptr;
    std::function<void()> doubleClickHandler;
    bool iconVisible = false;
    bool showHint = false;
    bool enabled = true;
};

} // namespace wgmouse
