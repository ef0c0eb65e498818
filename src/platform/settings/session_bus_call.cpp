/*
 * Wraps blocking calls on the session bus. CallSessionService sends one method call and returns
 * its reply's arguments, and the property helpers route Get and Set through it on the standard
 * properties interface. The count of DesktopServiceTimeout is passed as the call's timeout, which
 * QDBusConnection takes in milliseconds. EmitSessionSignal only sends and does not wait for
 * anything.
 */
#include "platform/settings/session_bus_call.h"

#include "platform/settings/desktop_backends.h"

#include <QDBusConnection>
#include <QDBusVariant>

namespace wgmouse {
namespace {

const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

std::optional<QVariantList> CallSessionService(const QString& service, const QString& path,
                                               const QString& interface, const QString& method,
                                               const QVariantList& arguments, QString* errorName) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus nothing is sent, and errorName is left untouched.
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    const QDBusMessage reply =
        bus.call(call, QDBus::Block, static_cast<int>(DesktopServiceTimeout.count()));
    // Anything but a method reply (an error reply, including one for a timeout) gives nothing;
    // errorName receives that message's error name.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (errorName != nullptr) {
            *errorName = reply.errorName();
        }
        return std::nullopt;
    }
    return reply.arguments();
}

std::optional<QVariant> GetServiceProperty(const QString& service, const QString& path,
                                           const QString& interface, const QString& name) {
    const std::optional<QVariantList> reply = CallSessionService(
        service, path, PropertiesInterface, QStringLiteral("Get"), {interface, name});
    if (!reply || reply->isEmpty()) {
        return std::nullopt;
    }
    // Properties.Get answers with a single variant; it is unwrapped so that callers get the bare
    // value.
    return reply->first().value<QDBusVariant>().variant();
}

bool SetServiceProperty(const QString& service, const QString& path, const QString& interface,
                        const QString& name, const QVariant& value) {
    // Set needs the value wrapped as a D-Bus variant. Any method reply counts as success, and its
    // arguments are ignored.
    return CallSessionService(service, path, PropertiesInterface, QStringLiteral("Set"),
                              {interface, name, QVariant::fromValue(QDBusVariant(value))})
        .has_value();
}

bool EmitSessionSignal(const QString& path, const QString& interface, const QString& name,
                       const QVariantList& arguments) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
    signal.setArguments(arguments);
    // The connection is checked first, so send is never tried on a bus that is not connected.
    return bus.isConnected() && bus.send(signal);
}

} // namespace wgmouse
