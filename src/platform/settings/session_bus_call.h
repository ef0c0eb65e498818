#pragma once

#include <QDBusMessage>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace wgmouse {

// A method call on the session bus that waits no longer than the desktop
// service timeout. The reply's arguments, or nothing when there is no bus,
// no such service, an error reply or no reply in time; `errorName` (when
// given) receives the error's name.
std::optional<QVariantList> CallSessionService(const QString& service, const QString& path,
                                               const QString& interface, const QString& method,
                                               const QVariantList& arguments,
                                               QString* errorName = nullptr);

// A property through org.freedesktop.DBus.Properties, the same way.
std::optional<QVariant> GetServiceProperty(const QString& service, const QString& path,
                                           const QString& interface, const QString& name);
bool SetServiceProperty(const QString& service, const QString& path, const QString& interface,
                        const QString& name, const QVariant& value);

// Sends a signal on the session bus; false when there is no bus.
bool EmitSessionSignal(const QString& path, const QString& interface, const QString& name,
                       const QVariantList& arguments);

} // namespace wgmouse
