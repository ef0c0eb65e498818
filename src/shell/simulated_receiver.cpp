#include "shell/simulated_receiver.h"

#include "sim/receiver_descriptor.h"

namespace wgmouse {

SimulatedReceiver::SimulatedReceiver(InProcessHidBus& bus, const AppSettings& settings)
    : bus(bus), identity{QStringLiteral("hidraw0"), static_cast<uint16_t>(settings.vendorId),
                         static_cast<uint16_t>(settings.productId), ReceiverReportDescriptor()} {
    plugTimer.SetInterval(PlugDelayMilliseconds);
    plugTimer.OnTimer = [this](TTimer& timer) {
        timer.SetEnabled(false);
        PlugIn();
    };
    batteryTimer.SetInterval(BatteryReportMilliseconds);
    batteryTimer.OnTimer = [this](TTimer&) { mouse.ReportBattery(BatteryLevel); };
}

SimulatedReceiver::~SimulatedReceiver() {
    batteryTimer.SetEnabled(false);
    plugTimer.SetEnabled(false);
}

void SimulatedReceiver::PlugInAfterStart() {
    plugTimer.SetEnabled(true);
}

bool SimulatedReceiver::Plugged() const {
    return bus.IsPlugged(identity.name);
}

void SimulatedReceiver::PlugIn() {
    bus.Plug(mouse, identity);
    // A real mouse reports its battery every few seconds; the first report
    // may come before the program has taken the receiver.
    mouse.ReportBattery(BatteryLevel);
    batteryTimer.SetEnabled(true);
}

} // namespace wgmouse
