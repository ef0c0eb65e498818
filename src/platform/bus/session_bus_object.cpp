/*
 * Publishes a QObject on the session bus in two steps, exporting it at a path and then taking a
 * service name. Both are withdrawn on destruction, but only when both steps succeeded. Changed
 * properties go out as the standard PropertiesChanged signal, and a free function asks the bus
 * whether a name has an owner.
 */
#include "platform/bus/session_bus_object.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace wgmouse {

SessionBusObject::SessionBusObject(QObject& object, QString serviceName, QString path)
    : serviceName_(std::move(serviceName)), path_(std::move(path)) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        error_ = QStringLiteral("no session bus");
        return;
    }
    if (!bus.registerObject(path_, &object,
                            QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSlots |
                                QDBusConnection::ExportAllSignals)) {
        error_ = QStringLiteral("the object path %1 is taken").arg(path_);
        return;
    }
    // DontQueueService makes a taken name fail at once instead of waiting for its owner to leave.
    // DontAllowReplacement keeps another process from taking the name later.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(serviceName_, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        // The object leaves the path again, so a failed name leaves nothing exported.
        bus.unregisterObject(path_);
        // A valid reply other than ServiceRegistered means another process owns the name; an
        // invalid reply carries the bus's own error.
        error_ = reply.isValid() ? QStringLiteral("the name %1 is taken").arg(serviceName_)
                                 : reply.error().message();
        return;
    }
    published_ = true;
}

SessionBusObject::~SessionBusObject() {
    if (!published_) {
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(path_);
    bus.interface()->unregisterService(serviceName_);
}

void SessionBusObject::AnnounceChangedProperties(const QString& interface,
                                                 const QVariantMap& changed) const {
    if (!published_ || changed.isEmpty()) {
        return;
    }
    QDBusMessage signal =
        QDBusMessage::createSignal(path_, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The arguments follow PropertiesChanged: the interface name, the changed values, and an empty
    // list of invalidated properties.
    signal << interface << changed << QStringList{};
    QDBusConnection::sessionBus().send(signal);
}

bool SessionBusNameHasOwner(const QString& serviceName) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(serviceName);
    // A failed call counts as no owner.
    return reply.isValid() && reply.value();
}

} // namespace wgmouse
