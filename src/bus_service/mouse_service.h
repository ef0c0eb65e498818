#pragma once

#include "bus_service/mouse_service_names.h"
#include "device/device_link.h"
#include "platform/bus/session_bus_object.h"
#include "profile_sync/profile_sync.h"
#include "profiles/profile_store.h"

#include <QDBusContext>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace wgmouse {

// The running program as scripts, status bars and wgmousectl see it: the
// mouse's state as properties (announced with PropertiesChanged), what the
// program does as methods, and the end of each write as a signal. It only
// reads the device link and asks the profile sync, as the window does, so
// the program stays the one owner of the receiver. docs/dbus/ holds the
// interface's description.
class MouseService final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.github.wgmouse.Mouse1")
    Q_PROPERTY(bool Connected READ Connected)
    Q_PROPERTY(QString Node READ Node)
    Q_PROPERTY(int BatteryPercent READ BatteryPercent)
    Q_PROPERTY(int BatteryLevel READ BatteryLevel)
    Q_PROPERTY(bool Charging READ Charging)
    Q_PROPERTY(int DpiLevel READ DpiLevel)
    Q_PROPERTY(int Dpi READ Dpi)
    Q_PROPERTY(int ActiveProfile READ ActiveProfile)
    Q_PROPERTY(bool Writing READ Writing)

public:
    // What the program's window does for the service.
    struct Window {
        std::function<void()> show;
        // The stored files changed under the program: read them again and
        // show what they hold.
        std::function<void()> reload;
        // The window shows profile `index` (0..4).
        std::function<void(int index)> showProfile;
    };

    MouseService(DeviceLink& link, ProfileSync& sync, ProfileStore& store, Window window);
    ~MouseService() override;
    MouseService(const MouseService&) = delete;
    MouseService& operator=(const MouseService&) = delete;

    // Puts the service on the session bus; false (and why) when it is not
    // there: no session bus, or the name is taken.
    bool Publish(QString& error);

    bool Connected() const;
    QString Node() const;
    int BatteryPercent() const;
    int BatteryLevel() const;
    bool Charging() const;
    // 1..6, 0 while no mouse is there.
    int DpiLevel() const;
    int Dpi() const;
    // 1..5.
    int ActiveProfile() const;
    bool Writing() const;

public slots:
    // Profile 1..5 (0: the active one) becomes the active profile and is
    // written to the mouse as the window's Apply does. False while another
    // write runs; an error reply for a profile number out of range.
    bool Apply(int profile);
    // Profile 1..5 becomes the active one; the mouse is written only when it
    // does not hold that profile yet.
    bool SetActiveProfile(int profile);
    // The stored files changed (wgmousectl load, reset, init): read them again.
    void Reload();
    void ShowWindow();

signals:
    // A write ended: every command acknowledged, or where it stopped and why.
    void WriteEnded(bool complete, int commandsAcknowledged, int commandsPlanned,
                    const QString& failure);
    // The mouse's reports as it sends them.
    void BatteryReported(int value);
    void DpiLevelReported(int level);

private:
    bool ProfileArgumentValid(int profile);
    QVariantMap Properties() const;
    void AnnounceChanges();

    DeviceLink& link_;
    ProfileSync& sync_;
    ProfileStore& store_;
    Window window_;
    std::unique_ptr<SessionBusObject> busObject_;
    QVariantMap announced_;
    // Whether the profile the mouse holds is known to be the active one.
    bool mouseHoldsActive_ = false;
};

} // namespace wgmouse
