#pragma once

// The running tray program, reached over the user's session bus: while it
// runs it is the one owner of the receiver, and wgmousectl asks it instead of
// opening the receiver itself.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>

class QDBusInterface;

namespace wgmouse::ctl {

class ProgramOnBus final : public QObject {
    Q_OBJECT

public:
    // The program when it is on the session bus now; nothing otherwise.
    static std::unique_ptr<ProgramOnBus> Find();
    // Whether this process reaches a session bus at all.
    static bool BusReachable();
    ~ProgramOnBus() override;

    QVariant Property(const char* name) const;
    // Apply(profile) of the program: true when the write started; `error`
    // tells why a call failed.
    std::optional<bool> Apply(int profile, QString& error);
    // The stored files changed: the program reads them again. Returns when
    // it has.
    bool Reload(QString& error);

    // How a write of the program ended, as its WriteEnded signal tells.
    struct WriteEnd {
        bool complete = false;
        int commandsAcknowledged = 0;
        int commandsPlanned = 0;
        QString failure;
    };

signals:
    void WriteEnded(const wgmouse::ctl::ProgramOnBus::WriteEnd& end);
    void BatteryReported(int value);
    void DpiLevelReported(int level);
    // The properties that changed, by name.
    void PropertiesChanged(const QVariantMap& changed);
    // The program left the bus (it ended).
    void Gone();

private slots:
    void OnWriteEnded(bool complete, int commandsAcknowledged, int commandsPlanned,
                      const QString& failure);
    void OnPropertiesChanged(const QString& interface, const QVariantMap& changed,
                             const QStringList& invalidated);
    void OnNameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    ProgramOnBus();

    std::unique_ptr<QDBusInterface> interface_;
};

} // namespace wgmouse::ctl
