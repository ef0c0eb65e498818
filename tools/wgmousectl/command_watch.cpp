#include "device_session.h"
#include "platform/timer/quit_on_signal.h"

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

QString BatteryLine(const BatteryDisplay& display) {
    const QString level = display.level < 0 ? QStringLiteral("unknown")
                                            : QStringLiteral("%1 (empty %2, full %3)")
                                                  .arg(display.level)
                                                  .arg(display.emptyValue)
                                                  .arg(display.fullValue);
    return QStringLiteral("battery: level %1, picture %2 %3, low mark %4%")
        .arg(level)
        .arg(display.imageIndex)
        .arg(display.pictureFile)
        .arg(display.lowMarkPercent);
}

int Run(const QStringList& arguments, CommandOutput& output) {
    if (!arguments.isEmpty()) {
        return UsageError(output, WatchCommand, QStringLiteral("watch takes no argument"));
    }
    const std::unique_ptr<DeviceSession> session =
        DeviceSession::Open(output, DesktopSettings::Untouched, StoreAccess::ReadOnly);
    if (!session) {
        return BadData;
    }
    DeviceLink& link = session->Link();
    TJvHidDeviceController& hidCtrl = session->HidCtrl();
    BatteryState& battery = link.Battery();
    QObject::connect(&link.Events(), &DeviceLinkEvents::BatteryChanged,
                     [&output](const BatteryDisplay& display) {
                         output.out << BatteryLine(display) << Qt::endl;
                     });

    // The link's own arrival would write the profile; watching only listens.
    const auto takeMouse = [&] {
        if (!link.MouseUsable() && link.CheckOutMouse()) {
            battery.SetCharging(false);
            battery.Reset();
            output.out << "mouse connected: " << link.MouseDevice()->DevicePath() << Qt::endl;
        }
    };
    hidCtrl.OnArrival = [&](TJvHidDevice*) { takeMouse(); };
    hidCtrl.OnDeviceUnplug = [&](TJvHidDevice* device) {
        if (device != nullptr && device == link.MouseDevice()) {
            link.CheckInMouse();
            battery.SetCharging(false);
            output.out << "mouse removed" << Qt::endl;
            takeMouse();
        }
    };
    hidCtrl.OnDeviceData = [&](TJvHidDevice* device, std::uint8_t reportId,
                               const std::uint8_t* data, std::uint16_t size) {
        if (device != link.MouseDevice() || reportId != MouseProtocol::ReportId ||
            size != MouseProtocol::InputDataSize) {
            return;
        }
        if (data[0] == MouseProtocol::Report::Battery) {
            output.out << "report: battery " << static_cast<int>(data[1])
                       << (data[1] == MouseProtocol::BatteryCharging ? " (charging)" : "")
                       << Qt::endl;
            battery.HandleBatteryReport(data[1]);
        } else if (data[0] == MouseProtocol::Report::DpiLevel) {
            output.out << "report: dpi level " << static_cast<int>(data[1]) << Qt::endl;
        }
    };

    output.out << "Watching " << DeviceSession::HidRootDescription() << " for "
               << HexWord(session->Store().Settings().vendorId) << ':'
               << HexWord(session->Store().Settings().productId) << "; Ctrl+C ends." << Qt::endl;
    takeMouse();
    QuitEventLoopOnSignal();
    QCoreApplication::exec();
    battery.SetCharging(false);
    return Success;
}

const CommandRegistration Registration{WatchCommand};

} // namespace
} // namespace wgmouse::ctl
