/*
 * Follows the mouse's battery and DPI-level reports until interrupted, printing each as text or as
 * a JSON line. When a running wgmouse is on the bus, WatchThroughProgram takes its reports from
 * there and feeds battery reports through a local BatteryState, so the derived state follows the
 * program's rules. Otherwise Run has the session's DeviceLink take the mouse itself in listening
 * mode and prints the link's events. Either way the Qt event loop runs until a signal ends it, or
 * on the bus until the program goes away.
 */
#include "device/battery_percent.h"
#include "device_session.h"
#include "platform/timer/quit_on_signal.h"
#include "watch_printer.h"
#include "window_parts/battery_pictures.h"

#include <QCoreApplication>

namespace wgmouse::ctl {
namespace {

int Run(const QStringList& arguments, CommandOutput& output);

const Command WatchCommand = {
    "watch",
    "watch",
    "print the mouse's battery and DPI-level reports",
    "Waits for the mouse and prints every battery and DPI-level report it sends,\n"
    "with the battery state the program derives from it (level, picture, charging),\n"
    "until interrupted. Nothing is written to the mouse or to the data folder.",
    Run,
    "prints one JSON object a line for each event, its kind in\n"
    "\"event\": mouseConnected (node), mouseRemoved, batteryReport (the raw\n"
    "value), battery (level, empty and full values, picture, low mark, charging,\n"
    "percent) and dpiLevelReport (level)."};

// A negative reading level becomes null, and otherwise the level is passed on as it is. The
// low-battery mark is taken from the edited profile and the percent from BatteryPercent.
BatteryFacts FactsOf(const BatteryReading& reading, const ProfileRecord& edited) {
    return {reading.level < 0 ? std::nullopt : std::optional(reading.level),
            reading.emptyValue,
            reading.fullValue,
            reading.imageIndex,
            BatteryPictureFile(reading.imageIndex),
            LowBatteryMarkPercent(edited),
            reading.charging,
            BatteryPercent(reading)};
}

// The running program holds the mouse: its reports come over the session
// bus, and are read by the same rules as the program reads them.
int WatchThroughProgram(ProgramOnBus& program, const ProfileStore& store, WatchPrinter& printer,
                        CommandOutput& output) {
    DeviceLinkEvents events;
    // BatteryState signals through this local events object, whose BatteryChanged is printed by
    // the connection below. Bus reports reach it through HandleBatteryReport.
    BatteryState battery(store.Settings(), events, SystemClock());
    const ProfileRecord& edited = store.Profiles().Edited();
    QObject::connect(&events, &DeviceLinkEvents::BatteryChanged,
                     [&printer, &edited](const BatteryReading& reading) {
                         printer.BatteryChanged(FactsOf(reading, edited));
                     });
    QObject::connect(&program, &ProgramOnBus::BatteryReported, [&printer, &battery](int value) {
        printer.BatteryReported(value);
        // The raw value is printed before it is handed on, so its line comes before any battery
        // line it leads to.
        battery.HandleBatteryReport(static_cast<std::uint8_t>(value));
    });
    QObject::connect(&program, &ProgramOnBus::DpiLevelReported,
                     [&printer](int level) { printer.DpiLevelReported(level); });
    const auto connection = [&printer, &battery, &program](bool connected) {
        // Charging is cleared on both connect and remove. A new connection also resets the battery
        // state, so readings from an earlier connection do not carry over.
        battery.SetCharging(false);
        if (connected) {
            battery.Reset();
            printer.MouseConnected(program.Property("Node").toString());
        } else {
            printer.MouseRemoved();
        }
    };
    QObject::connect(&program, &ProgramOnBus::PropertiesChanged,
                     [connection](const QVariantMap& changed) {
                         // Only a change set that includes Connected is acted on; other property
                         // changes are ignored.
                         if (changed.contains(QStringLiteral("Connected"))) {
                             connection(changed.value(QStringLiteral("Connected")).toBool());
                         }
                     });
    bool gone = false;
    // gone tells the program's end apart from an interrupt, which also ends exec. Only the
    // program's end gives status 1.
    QObject::connect(&program, &ProgramOnBus::Gone, [&gone] {
        gone = true;
        QCoreApplication::quit();
    });
    printer.Watching(QStringLiteral("the running wgmouse"), store.Settings().vendorId,
                     store.Settings().productId);
    // A mouse already connected before watching starts sends no PropertiesChanged, so its
    // connection is announced once by hand here.
    if (program.Property("Connected").toBool()) {
        connection(true);
    }
    QuitEventLoopOnSignal();
    QCoreApplication::exec();
    // Charging is cleared once more after the loop, whatever state the last report left.
    battery.SetCharging(false);
    if (gone) {
        return Fail(output, QStringLiteral("the running wgmouse ended"), BadData);
    }
    return Success;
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
    const std::unique_ptr<WatchPrinter> printer = MakeWatchPrinter(output.format, output.out);
    // With a program on the bus the link is never started, so the mouse is not taken a second
    // time.
    if (ProgramOnBus* program = session->Program()) {
        return WatchThroughProgram(*program, session->Store(), *printer, output);
    }
    // The lambdas capture the printer's unique_ptr and the link by reference. Both outlive the
    // loop, because Run returns only after exec does.
    QObject::connect(events, &DeviceLinkEvents::MouseArrived, [&printer, &link] {
        printer->MouseConnected(link.MouseDevice()->DevicePath());
    });
    QObject::connect(events, &DeviceLinkEvents::MouseRemoved,
                     [&printer] { printer->MouseRemoved(); });
    QObject::connect(events, &DeviceLinkEvents::BatteryReported,
                     [&printer](int value) { printer->BatteryReported(value); });
    QObject::connect(events, &DeviceLinkEvents::BatteryChanged,
                     [&printer, &edited](const BatteryReading& reading) {
                         printer->BatteryChanged(FactsOf(reading, edited));
                     });
    QObject::connect(events, &DeviceLinkEvents::DpiLevelReported,
                     [&printer](int level) { printer->DpiLevelReported(level); });

    printer->Watching(DeviceSession::HidRootDescription(), session->Store().Settings().vendorId,
                      session->Store().Settings().productId);
    // Listening is switched on before Start, so the link is already listening when it takes the
    // mouse.
    link.SetListening(true);
    link.Start();
    QuitEventLoopOnSignal();
    QCoreApplication::exec();
    // The link is stopped only after the event loop has ended, and the exit status is then 0.
    link.Stop();
    return Success;
}

const CommandRegistration Registration{WatchCommand};

} // namespace
} // namespace wgmouse::ctl
