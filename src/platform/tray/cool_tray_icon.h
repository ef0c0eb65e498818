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

    const TIcon& Icon() const { return icon_; }
    void SetIcon(const TIcon& newIcon);
    // Shows the current icon, hint and visibility again.
    void Refresh();

    bool IconVisible() const { return iconVisible_; }
    void SetIconVisible(bool visible);
    // Shows the icon and hands the request to the tray at once, even when
    // the caller goes on working before the event loop runs.
    void ShowIconNow();

    const QString& Hint() const { return hint_; }
    void SetHint(const QString& text);
    // The hint is shown on hovering only while this is set.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    // While disabled the icon ignores the mouse: no menu, no double-click.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enable);

    TntPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TntPopupMenu* menu);

    const std::function<void()>& OnDblClick() const { return doubleClickHandler_; }
    void SetOnDblClick(std::function<void()> handler) { doubleClickHandler_ = std::move(handler); }

    // A passing notification beside the icon, for telling the user something
    // once; nothing is shown where the desktop has no notifications.
    void ShowBalloonHint(const QString& title, const QString& text);

private:
    void Activated(int reason);
    void ApplyMenu();

    QSystemTrayIcon* trayIcon_;
    TIcon icon_;
    QString hint_;
    TntPopupMenu* popupMenu_ = nullptr;
    std::function<void()> doubleClickHandler_;
    bool iconVisible_ = false;
    bool showHint_ = false;
    bool enabled_ = true;
};

} // namespace wgmouse
