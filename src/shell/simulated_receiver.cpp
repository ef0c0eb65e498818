/*
 * Drives an emulated mouse on an in-process HID bus with two timers: PlugInAfterStart arms a
 * one-shot plug timer, and plugging in starts a repeating battery timer.
 */
#include "shell/simulated_receiver.h"

#include "sim/receiver_descriptor.h"

namespace wgmouse {

SimulatedReceiver::SimulatedReceiver(InProcessHidBus& bus, const AppSettings& settings,
                                     Clock& clock)
    : bus_(bus), identity_{QStringLiteral("hidraw0"), static_cast<std::uint16_t>(settings.vendorId),
                           static_cast<std::uint16_t>(settings.productId),
                           ReceiverReportDescriptor()},
      mouse_(clock), plugTimer_(clock), batteryTimer_(clock) {
    plugTimer_.SetInterval(PlugDelayMilliseconds);
    plugTimer_.OnTimer = [this](TTimer& timer) {
        // Disabled first so the plug-in happens once, not every 300 ms.
        timer.SetEnabled(false);
        PlugIn();
    };
    batteryTimer_.SetInterval(BatteryReportMilliseconds);
    batteryTimer_.OnTimer = [this](TTimer&) { mouse_.ReportBattery(BatteryLevel); };
}

SimulatedReceiver::~SimulatedReceiver() {
    // Stopped here so no timer callback runs while the receiver is being destroyed.
    batteryTimer_.SetEnabled(false);
    plugTimer_.SetEnabled(false);
}

void SimulatedReceiver::PlugInAfterStart() {
    // Only arms the timer; the plug-in itself happens 300 ms later from the event loop.
    plugTimer_.SetEnabled(true);
}

bool SimulatedReceiver::Plugged() const {
    // Asks the bus by node name rather than keeping a flag of its own.
    return bus_.IsPlugged(identity_.name);
}

void SimulatedReceiver::PlugIn() {
    bus_.Plug(mouse_, identity_);
    // A real mouse reports its battery every few seconds; the first report
    // may come before the program has taken the receiver.
    mouse_.ReportBattery(BatteryLevel);
    batteryTimer_.SetEnabled(true);
}

} // namespace wgmouse
