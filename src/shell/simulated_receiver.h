#pragma once

#include "platform/timer/ttimer.h"
#include "profiles/app_settings.h"
#include "sim/in_process_hid_bus.h"
#include "sim/simulated_mouse.h"

#include <cstdint>

namespace wgmouse {

// The receiver of `wgmouse --simulate`: an emulated mouse with the configured
// vendor and product IDs, plugged into an in-process HID bus once the program
// has started. It answers every command and keeps reporting a battery level,
// so the whole program can be tried without the hardware.
class SimulatedReceiver {
public:
    static constexpr int PlugDelayMilliseconds = 300;
    static constexpr int BatteryReportMilliseconds = 2000;
    // A measurement a little above the middle of the default battery range.
    static constexpr std::uint8_t BatteryLevel = 236;

    // The mouse's answers, the plug-in and the battery reports go by `clock`.
    SimulatedReceiver(InProcessHidBus& bus, const AppSettings& settings, Clock& clock);
    ~SimulatedReceiver();
    SimulatedReceiver(const SimulatedReceiver&) = delete;
    SimulatedReceiver& operator=(const SimulatedReceiver&) = delete;

    // Plugs the receiver in a moment after the event loop has started, as a
    // person would after starting the program.
    void PlugInAfterStart();

    SimulatedMouse& Mouse() { return mouse_; }
    bool Plugged() const;

private:
    void PlugIn();

    InProcessHidBus& bus_;
    InProcessHidBus::NodeIdentity identity_;
    SimulatedMouse mouse_;
    TTimer plugTimer_;
    TTimer batteryTimer_;
};

} // namespace wgmouse
