#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace wgmouse {

// An object of the program on the user's own session bus: its name, its path,
// and the properties, methods and signals its class declares for D-Bus. The
// bus lets only processes of the same user reach it. Withdrawn when destroyed.
class SessionBusObject {
public:
    // Takes `serviceName` (never waiting in a queue for it) and exports
    // `object`'s properties, public slots and signals at `path`. Check
    // Published(): without a session bus, or with the name taken, nothing is
    // exported and Error() says why.
    SessionBusObject(QObject& object, QString serviceName, QString path);
    ~SessionBusObject();
    SessionBusObject(const SessionBusObject&) = delete;
    SessionBusObject& operator=(const SessionBusObject&) = delete;

    bool Published() const { return published_; }
    const QString& Error() const { return error_; }

    // org.freedesktop.DBus.Properties.PropertiesChanged for `interface`.
    void AnnounceChangedProperties(const QString& interface, const QVariantMap& changed) const;

private:
    QString serviceName_;
    QString path_;
    bool published_ = false;
    QString error_;
};

// Whether some process owns `serviceName` on the session bus now.
bool SessionBusNameHasOwner(const QString& serviceName);

} // namespace wgmouse
