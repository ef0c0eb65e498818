/*
 * Reaches the running tray program through its session bus service, for method calls, property
 * reads and signals. Find builds the proxy only when the service name has an owner. It then wires
 * the service's signals to this object, either directly or through slots that repack or filter
 * them. WriteEnded arrives as one WriteEnd value, property changes are passed on only for the
 * service's own interface, and Gone is emitted when the name loses its owner.
 */
#include "program_on_bus.h"

#include "bus_service/mouse_service_names.h"
#include "platform/bus/session_bus_object.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

namespace wgmouse::ctl {

namespace {

const QString ServiceName = QString::fromLatin1(MouseServiceName);
const QString ServicePath = QString::fromLatin1(MouseServicePath);
const QString ServiceInterface = QString::fromLatin1(MouseServiceInterface);

} // namespace

ProgramOnBus::ProgramOnBus() = default;
ProgramOnBus::~ProgramOnBus() = default;

std::unique_ptr<ProgramOnBus> ProgramOnBus::Find() {
    // Without an owner there is nothing to talk to, so no proxy is made.
    if (!SessionBusNameHasOwner(ServiceName)) {
        return nullptr;
    }
    std::unique_ptr<ProgramOnBus> program(new ProgramOnBus);
    QDBusConnection bus = QDBusConnection::sessionBus();
    program->interface_ =
        std::make_unique<QDBusInterface>(ServiceName, ServicePath, ServiceInterface, bus);
    // An invalid proxy gives null, and the partly built object and its interface are destroyed
    // with the unique_ptr.
    if (!program->interface_->isValid()) {
        return nullptr;
    }
    ProgramOnBus* receiver = program.get();
    // WriteEnded goes through a slot that packs its four arguments into one WriteEnd. The battery
    // and DPI signals below connect straight to this object's own signals and are passed on
    // unchanged.
    bus.connect(ServiceName, ServicePath, ServiceInterface, QStringLiteral("WriteEnded"), receiver,
                SLOT(OnWriteEnded(bool, int, int, QString)));
    bus.connect(ServiceName, ServicePath, ServiceInterface, QStringLiteral("BatteryReported"),
                receiver, SIGNAL(BatteryReported(int)));
    bus.connect(ServiceName, ServicePath, ServiceInterface, QStringLiteral("DpiLevelReported"),
                receiver, SIGNAL(DpiLevelReported(int)));
    // PropertiesChanged is sent through the standard properties interface, for any interface of
    // the object; OnPropertiesChanged keeps only the service's own.
    bus.connect(ServiceName, ServicePath, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"), receiver,
                SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList)));
    // The bus daemon reports owner changes for every name; OnNameOwnerChanged filters for the
    // service name.
    bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"),
                receiver, SLOT(OnNameOwnerChanged(QString, QString, QString)));
    return program;
}

bool ProgramOnBus::BusReachable() {
    return QDBusConnection::sessionBus().isConnected();
}

QVariant ProgramOnBus::Property(const char* name) const {
    return interface_->property(name);
}

// Gives no value and fills `error` when the call fails. Otherwise it returns the program's own
// boolean answer.
std::optional<bool> ProgramOnBus::Apply(int profile, QString& error) {
    const QDBusReply<bool> reply = interface_->call(QStringLiteral("Apply"), profile);
    if (!reply.isValid()) {
        error = reply.error().message();
        return std::nullopt;
    }
    return reply.value();
}

bool ProgramOnBus::Reload(QString& error) {
    const QDBusReply<void> reply = interface_->call(QStringLiteral("Reload"));
    if (!reply.isValid()) {
        error = reply.error().message();
        return false;
    }
    return true;
}

void ProgramOnBus::OnWriteEnded(bool complete, int commandsAcknowledged, int commandsPlanned,
                                const QString& failure) {
    emit WriteEnded(WriteEnd{complete, commandsAcknowledged, commandsPlanned, failure});
}

void ProgramOnBus::OnPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                       const QStringList&) {
    if (interface == ServiceInterface) {
        emit PropertiesChanged(changed);
    }
}

void ProgramOnBus::OnNameOwnerChanged(const QString& name, const QString&,
                                      const QString& newOwner) {
    // An empty new owner means the name was released. A handover to another owner does not emit
    // Gone.
    if (name == ServiceName && newOwner.isEmpty()) {
        emit Gone();
    }
}

} // namespace wgmouse::ctl
