#pragma once

// A device link and the profile sync above it as the program builds them,
// with everything around them replaced by plain test doubles: a recorder of
// what they announce, desktop
// settings held in memory, mouse models plugged into an
// in-process HID bus, and a manual clock: a wait with nothing else to do
// jumps to its end, so a 3 s timeout costs no time.

#include "device/device_link.h"
#include "device/memory_mouse_settings.h"
#include "platform/hid/hid_test_support.h"
#include "profile_sync/profile_sync.h"
#include "profiles/profile_store_fixture.h"
#include "sim/in_process_hid_bus.h"
#include "sim/receiver_descriptor.h"
#include "support/manual_clock.h"

#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace wgmouse::testing {

// Records what a device link (and the profile sync above it) announces, in
// order, as short words: "connected", "unplugged", "arrived", "removed", "dpi
// level", "write started", "write finished", "write failed"; battery readings
// apart.
class EventRecorder {
public:
    EventRecorder(DeviceLinkEvents& source, ProfileSync* sync) {
        if (sync != nullptr) {
            QObject::connect(sync, &ProfileSync::EditedDpiLevelChanged, &context_,
                             [this] { events << QStringLiteral("dpi level"); });
        }
        QObject::connect(&source, &DeviceLinkEvents::ConnectionChanged, &context_,
                         [this](ConnectionState state) {
                             events << (state == ConnectionState::Connected
                                            ? QStringLiteral("connected")
                                            : QStringLiteral("unplugged"));
                         });
        RecordAs(source, &DeviceLinkEvents::MouseArrived, QStringLiteral("arrived"));
        RecordAs(source, &DeviceLinkEvents::MouseRemoved, QStringLiteral("removed"));
        RecordAs(source, &DeviceLinkEvents::WriteStarted, QStringLiteral("write started"));
        QObject::connect(&source, &DeviceLinkEvents::WriteFinished, &context_,
                         [this] { events << QStringLiteral("write finished"); });
        QObject::connect(&source, &DeviceLinkEvents::WriteFailed, &context_,
                         [this] { events << QStringLiteral("write failed"); });
        QObject::connect(
            &source, &DeviceLinkEvents::BatteryChanged, &context_,
            [this](const BatteryReading& reading) { batteryReadings.push_back(reading); });
    }

    // Writes that ended, whichever way.
    int WritesEnded() const {
        return static_cast<int>(events.count(QStringLiteral("write finished")) +
                                events.count(QStringLiteral("write failed")));
    }

    QStringList events;
    std::vector<BatteryReading> batteryReadings;

private:
    template <typename Signal>
    void RecordAs(DeviceLinkEvents& source, Signal signal, const QString& word) {
        QObject::connect(&source, signal, &context_, [this, word] { events << word; });
    }

    // Ends the connections with the recorder.
    QObject context_;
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
    // announced it; a device link has taken it then, but its arrival's write
    // follows later (TakeUp).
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
        return ProcessEventsUntil(clock, condition);
    }

    // Declared first: it outlives every timer and the mice.
    ManualClock clock;
    // Declared before the bus and the controller, so they outlive every
    // connection to them.
    SimulatedMouse mouse{clock};
    SimulatedMouse otherMouse{clock};
    InProcessHidBus* bus = nullptr;
    std::unique_ptr<TJvHidDeviceController> hidCtrl;
};

// The rig with a device link and the profile sync above it as the program
// builds them, listening and started with no device.
class DeviceLinkRig : public MouseBusRig {
public:
    DeviceLinkRig() {
        link = std::make_unique<DeviceLink>(*hidCtrl, Store().Settings(), clock);
        sync = std::make_unique<ProfileSync>(*link, Store(), mouseSettings, clock);
        recorder = std::make_unique<EventRecorder>(link->Events(), sync.get());
        link->SetListening(true);
        link->Start();
        recorder->events.clear();
    }

    // Plugs a mouse in and runs the event loop until the link has taken it up
    // as far as it goes: the arrival's write ended, the window may open.
    void PlugAndTakeUp(SimulatedMouse& which, InProcessHidBus::NodeIdentity identity) {
        PlugAndWait(which, std::move(identity));
        ASSERT_TRUE(WaitUntil([&] { return !link->Busy(); }));
    }

    // Starts a write and runs the event loop until it has ended.
    void WriteAndWait(ProfileActivation activation = ProfileActivation::MakeActive) {
        const int writesBefore = link->Writer().WritesDone();
        sync->Apply(activation);
        ASSERT_TRUE(WaitUntil([&] { return link->Writer().WritesDone() != writesBefore; }));
    }

    // The mouse's configuration interface hands in report 5 with these five
    // data bytes, as the controller's data event does.
    void Report(std::initializer_list<int> bytes) {
        const std::vector<std::uint8_t> report = Bytes(bytes);
        hidCtrl->OnDeviceData(link->MouseDevice(), 5, report.data(),
                              static_cast<std::uint16_t>(report.size()));
    }

    int ReportedDpiLevel() { return Store().Settings().reportedDpiLevel; }
    QByteArray CurrentDpiFile() const { return *folder_.ReadFile("currentDpi.ini"); }

    // Plugs the mouse in while HID events are ignored and takes it directly,
    // so no arrival write happens: a test then sends exactly what it is about.
    void TakeMouseWithoutWriting() {
        link->SetListening(false);
        PlugAndWait(mouse, Receiver());
        link->SetListening(true);
        ASSERT_TRUE(link->CheckOutMouse());
    }

    MemoryMouseSettings mouseSettings;
    std::unique_ptr<DeviceLink> link;
    std::unique_ptr<ProfileSync> sync;
    std::unique_ptr<EventRecorder> recorder;
};

class DeviceLinkTest : public ::testing::Test, public DeviceLinkRig {};

} // namespace wgmouse::testing
