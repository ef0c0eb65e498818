#include "device_session.h"
#include "platform/timer/quit_on_signal.h"
#include "window_parts/battery_pictures.h"

#include <QCoreApplication>

namespace wgmouse::ctl {
namespace {

int Run(const QStringList& arguments, CommandOutput& output);

const Command WatchCommand = {
    "watch", "watch", "print the mouse's battery and DPI-level reports",
    "Waits for the mouse and prints every battery and DPI-level report it sends,\n"
    "with the battery state the program derives from it (level, picture, charging),\n"
    "until interrupted. Nothing is written to the mouse or to the data folder.",
    Run};

QString BatteryLine(const BatteryReading& reading, const ProfileRecord& edited) {
    const QString level = reading.level < 0 ? QStringLiteral("unknown")
                                            : QStringLiteral("%1 (empty %2, full %3)")
                                                  .arg(reading.level)
                                                  .arg(reading.emptyValue)
                                                  .arg(reading.fullValue);
    return QStringLiteral("battery: level %1, picture %2 %3, low mark %4%")
        .arg(level)
        .arg(reading.imageIndex)
        .arg(BatteryPictureFile(reading.imageIndex))
        .arg(LowBatteryMarkPercent(edited));
}

int Run(const QStringList& arguments, CommandOutput& output) {
    if (!arguments.isEmpty()) {
        return UsageError(output, WatchCommand, QStringLiteral("watch takes no argument"));
    }
    const std::unique_ptr<DeviceSession> session =
        DeviceSession::Open(output, SessionKind::ListenOnly);
    if (!session) {
        return BadData;
    }
    // The link has no arrival action here: it takes the mouse and listens,
    // and writes nothing.
    DeviceLink& link = session->Link();
    const DeviceLinkEvents* events = &link.Events();
    const ProfileRecord& edited = session->Store().Profiles().Edited();
    QObject::connect(events, &DeviceLinkEvents::MouseArrived, [&output, &link] {
        output.out << "mouse connected: " << link.MouseDevice()->DevicePath() << Qt::endl;
    });
    QObject::connect(events, &DeviceLinkEvents::MouseRemoved,
                     [&output] { output.out << "mouse removed" << Qt::endl; });
    QObject::connect(events, &DeviceLinkEvents::BatteryReported, [&output](int value) {
        output.out << "report: battery " << value
                   << (value == MouseProtocol::BatteryCharging ? " (charging)" : "") << Qt::endl;
    });
    QObject::connect(events, &DeviceLinkEvents::BatteryChanged,
                     [&output, &edited](const BatteryReading& reading) {
                         output.out << BatteryLine(reading, edited) << Qt::endl;
                     });
    QObject::connect(events, &DeviceLinkEvents::DpiLevelReported, [&output](int level) {
        output.out << "report: dpi level " << level << Qt::endl;
    });

    output.out << "Watching " << DeviceSession::HidRootDescription() << " for "
               << HexWord(session->Store().Settings().vendorId) << ':'
               << HexWord(session->Store().Settings().productId) << "; Ctrl+C ends." << Qt::endl;
    link.SetListening(true);
    link.Start();
    QuitEventLoopOnSignal();
    QCoreApplication::exec();
    link.Stop();
    return Success;
}

const CommandRegistration Registration{WatchCommand};

} // namespace
} // namespace wgmouse::ctl
