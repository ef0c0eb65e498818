#pragma once

// A device link as the program builds it, with everything around it replaced
// by plain test doubles: a host that records what the link asks of the window
// and tray, desktop settings held in memory, mouse models plugged into an
// in-process HID bus, and a manual clock: a wait with nothing else to do
// jumps to its end, so a 3 s timeout costs no time.

#include "device/device_link.h"
#include "device/memory_mouse_settings.h"
#include "platform/hid/hid_test_support.h"
#include "profiles/profile_store_fixture.h"
#include "sim/in_process_hid_bus.h"
#include "sim/receiver_descriptor.h"
#include "support/manual_clock.h"

#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace wgmouse::testing {

class RecordingHost final : public DeviceLinkHost {
public:
    bool ApplicationTerminating() const override { return terminating; }
    void SetTrayIcon(ConnectionState state) override {
        events << (state == ConnectionState::Connected ? QStringLiteral("tray connected")
                                                       : QStringLiteral("tray unplugged"));
    }
    void SetConfigMenuEnabled(bool enabled) override {
        events << (enabled ? QStringLiteral("config on") : QStringLiteral("config off"));
    }
    void OpenConfigWindow(WindowVisibility visibility, ProfileReload reload) override {
        events << QStringLiteral("open %1 %2")
                      .arg(visibility == WindowVisibility::Shown ? QStringLiteral("shown")
                                                                 : QStringLiteral("hidden"))
                      .arg(reload == ProfileReload::Reload ? QStringLiteral("reload")
                                                           : QStringLiteral("keep"));
    }
    void HideMainWindow() override { events << QStringLiteral("hide"); }
    void CloseMainWindow() override { events << QStringLiteral("close"); }
    void LockInterface(InterfaceLock lock) override {
        events << (lock == InterfaceLock::Locked ? QStringLiteral("lock")
                                                 : QStringLiteral("unlock"));
        if (OnLock) {
            OnLock(lock);
        }
    }
    void RefreshDpiLevels() override { events << QStringLiteral("refresh dpi"); }
    void ShowBattery(const BatteryDisplay& display) override { batteryDisplays.push_back(display); }

    bool terminating = false;
    QStringList events;
    std::vector<BatteryDisplay> batteryDisplays;
    std::function<void(InterfaceLock)> OnLock;
};

inline constexpr std::uint16_t ReceiverVendorId = DefaultVendorId;
inline constexpr std::uint16_t ReceiverProductId = DefaultProductId;

// A program folder with its settings and factory profiles loaded, a manual
// clock, mice that plug into an in-process HID bus and the controller on that
// bus. A plain class: a test fixture or a helper that runs one case holds it,
// and builds on it what it tests.
class MouseBusRig : public StoreRig {
public:
    MouseBusRig() {
        EXPECT_EQ(Store().LoadAtStartup(), std::nullopt);
        auto provider = std::make_unique<InProcessHidBus>();
        bus = provider.get();
        hidCtrl = std::make_unique<TJvHidDeviceController>(std::move(provider));
    }

    InProcessHidBus::NodeIdentity Receiver(const QString& name = QStringLiteral("hidraw0"),
                                           int vendorOutputBytes = 6) const {
        return {name, ReceiverVendorId, ReceiverProductId,
                ReceiverReportDescriptor(vendorOutputBytes)};
    }

    // Plugs a mouse in and runs the event loop until the controller has
    // announced it, which includes the whole handling of the arrival.
    void PlugAndWait(SimulatedMouse& which, InProcessHidBus::NodeIdentity identity) {
        const QString name = identity.name;
        bus->Plug(which, std::move(identity));
        ASSERT_TRUE(WaitUntil([&] { return HasNode(name); }));
    }

    void UnplugAndWait(const QString& name = QStringLiteral("hidraw0")) {
        bus->Unplug(name);
        ASSERT_TRUE(WaitUntil([&] { return !HasNode(name); }));
    }

    bool HasNode(const QString& name) const {
        const std::vector<TJvHidDevice*> devices = hidCtrl->Devices();
        return std::any_of(devices.begin(), devices.end(),
                           [&name](TJvHidDevice* device) { return device->NodeName() == name; });
    }

    // The output reports the mouse received, each as its six command bytes.
    static std::vector<DeviceCommand> CommandsReceivedBy(const SimulatedMouse& which) {
        std::vector<DeviceCommand> commands;
        for (const auto& report : which.Model().ReceivedReports()) {
            DeviceCommand command{};
            for (std::size_t index = 0; index < command.size() && index + 1 < report.size();
                 ++index) {
                command[index] = report[index + 1];
            }
            commands.push_back(command);
        }
        return commands;
    }

    // Runs the event loop until the condition holds (or a generous limit of
    // real time); when the events at hand do not bring it about, the clock
    // moves on to the next timer.
    bool WaitUntil(const std::function<bool()>& condition) {
        QTimer limit;
        limit.setSingleShot(true);
        limit.start(WaitLimitMilliseconds);
        clock.RunEventsWhile([&] { return !condition() && limit.isActive(); });
        return condition();
    }

    static constexpr int WaitLimitMilliseconds = 10000;

    RecordingHost host;
    // Declared first: it outlives every timer and the mice.
    ManualClock clock;
    // Declared before the bus and the controller, so they outlive every
    // connection to them.
    SimulatedMouse mouse{clock};
    SimulatedMouse otherMouse{clock};
    InProcessHidBus* bus = nullptr;
    std::unique_ptr<TJvHidDeviceController> hidCtrl;
};

// The rig with a device link as the program builds it, ready and started with
// no device.
class DeviceLinkRig : public MouseBusRig {
public:
    DeviceLinkRig() {
        link = std::make_unique<DeviceLink>(*hidCtrl, Store(), mouseSettings, host, clock);
        link->SetFormReady(true);
        link->Start();
        host.events.clear();
    }

    // Plugs the mouse in while HID events are ignored and takes it directly,
    // so no arrival write happens: a test then sends exactly what it is about.
    void TakeMouseWithoutWriting() {
        link->SetFormReady(false);
        PlugAndWait(mouse, Receiver());
        link->SetFormReady(true);
        ASSERT_TRUE(link->CheckOutMouse());
    }

    MemoryMouseSettings mouseSettings;
    std::unique_ptr<DeviceLink> link;
};

class DeviceLinkTest : public ::testing::Test, public DeviceLinkRig {};

} // namespace wgmouse::testing
