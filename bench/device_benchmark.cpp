// How close a whole profile write comes to the time the mouse's protocol
// demands, and how little processor time it costs meanwhile: the factory
// profile and the worst case (every one of the twelve buttons a macro of 40
// steps, the most the mouse takes) written to a mouse that answers at once,
// in the same process and through an emulated HID root served by wgmouse-sim.
//
// Each write follows an Apply that changed one setting of the edited profile
// (changed/1: that profile's file is rewritten, the other files hold the same
// bytes and are left alone), or nothing since the last write (changed/0).
//
// Counters: wall_per_settle = wall time of a write / the settle waits it must
// contain (13 × 100 ms for the factory profile, as many for the worst case); cpu_per_wall =
// processor time of this process / wall time; files_ms = the part of a write spent saving the
// profile files and config.ini (what changed is written to disk and synced), and device_per_settle
// = wall_per_settle without that part.

#include "benchmark_main.h"
#include "device/device_link.h"
#include "device/profile_commands.h"
#include "platform/hid/sysfs_hid_nodes.h"
#include "profile_sync/profile_sync.h"
#include "sim/in_process_hid_bus.h"
#include "sim/receiver_descriptor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

namespace wgmouse {
namespace {

double ProcessorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Runs the event loop until `done` holds or `limitMilliseconds` pass.
bool WaitFor(const std::function<bool()>& done, int limitMilliseconds = 20000) {
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(limitMilliseconds);
    while (!done() && limit.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

// Which profile is written.
enum class ProfileShape { Factory, TwelveLongMacros };
// What changed since the last write: nothing (a mouse plugged in again), or
// one profile (an Apply after the user changed a setting).
enum class ProfileChange { None, OneProfile };

// Every button a macro of the most steps the mouse takes: the longest write.
void MakeEveryButtonALongMacro(ProfileRecord& profile) {
    for (ActionRecord& button : profile.buttons) {
        FunctionTemplate& function = button.functionPart;
        const std::uint8_t slot = function.slotIndex;
        function.kind = static_cast<std::uint8_t>(ActionKind::Macro);
        function.singleCode = 0;
        ClearSteps(function);
        function.slotIndex = slot;
        for (int step = 0; step < MaximumSteps; ++step) {
            const auto key = static_cast<KeyCode>(KeyCodes::A + step / 2);
            AppendStep(function, key, step % 2 == 0 ? StepAction::Press : StepAction::Release);
        }
    }
}

// A program folder with factory profiles and the device link over a
// controller; the desktop settings are left alone.
class WriteRig {
public:
    WriteRig(std::unique_ptr<HidNodeProvider> provider, ProfileShape shape) {
        PathEnvironment environment;
        environment.executableFolder = folder_.path() + QLatin1Char('/');
        environment.homeFolder = folder_.path();
        store_ = std::make_unique<ProfileStore>(AppPaths::Resolve(environment));
        (void)store_->LoadAtStartup();
        if (shape == ProfileShape::TwelveLongMacros) {
            MakeEveryButtonALongMacro(store_->Profiles().Edited());
        }
        hidCtrl_ = std::make_unique<TJvHidDeviceController>(std::move(provider));
        link_ = std::make_unique<DeviceLink>(*hidCtrl_, store_->Settings(), SystemClock());
        sync_ = std::make_unique<ProfileSync>(*link_, *store_, mouseSettings_, SystemClock());
        link_->SetListening(true);
    }

    bool TakeMouse() {
        return WaitFor([this] { return link_->CheckOutMouse(); });
    }

    // The settle time the protocol demands for the edited profile.
    double SettleSeconds() const {
        int settles = 0;
        for (const DeviceCommand& command :
             ProfileCommands(store_->Profiles().Edited(), store_->Settings().dpiIndicator)) {
            settles += MouseProtocol::NeedsSettleTime(command[0]) ? 1 : 0;
        }
        return settles * MouseProtocol::SettleMilliseconds / 1000.0;
    }

    void Measure(benchmark::State& state, ProfileChange change) {
        if (!TakeMouse()) {
            state.SkipWithError("no mouse");
            return;
        }
        // The files as the first write leaves them: what later writes compare with.
        WriteAndWait();
        const double settle = SettleSeconds();
        double wall = 0;
        double processor = 0;
        double files = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ChangeEditedProfile(change);
            state.ResumeTiming();
            QElapsedTimer clock;
            const double processorBefore = ProcessorSeconds();
            clock.start();
            WriteAndWait();
            wall += static_cast<double>(clock.nsecsElapsed()) / 1e9;
            processor += ProcessorSeconds() - processorBefore;
            if (!link_->Writer().LastOutcome().Complete()) {
                state.SkipWithError("the write stopped");
                return;
            }
            // The saves alone, with the same change once more.
            state.PauseTiming();
            ChangeEditedProfile(change);
            clock.restart();
            if (!store_->SettingsFiles().SaveActiveProfileSetting() ||
                !store_->Files().SaveProfiles(AllProfiles)) {
                state.SkipWithError("the files could not be saved");
                return;
            }
            files += static_cast<double>(clock.nsecsElapsed()) / 1e6;
            state.ResumeTiming();
        }
        const auto writes = static_cast<double>(state.iterations());
        state.counters["wall_per_settle"] = wall / writes / settle;
        state.counters["cpu_per_wall"] = processor / wall;
        state.counters["files_ms"] = files / writes;
        // The write without its file saves: what the device link itself adds.
        state.counters["device_per_settle"] = (wall / writes - files / writes / 1000.0) / settle;
        state.counters["settle_s"] = settle;
    }

private:
    // An Apply after the user changed one setting of the edited profile.
    // One whole write, the event loop run until it has ended.
    void WriteAndWait() {
        const int writesBefore = link_->Writer().WritesDone();
        sync_->Apply(ProfileActivation::MakeActive);
        while (link_->Writer().WritesDone() == writesBefore) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    void ChangeEditedProfile(ProfileChange change) {
        if (change == ProfileChange::OneProfile) {
            store_->Profiles().Edited().lightLevel ^= 1;
        }
    }

    QTemporaryDir folder_;
    std::unique_ptr<ProfileStore> store_;
    NoSystemMouseSettings mouseSettings_;
    std::unique_ptr<TJvHidDeviceController> hidCtrl_;
    std::unique_ptr<DeviceLink> link_;
    std::unique_ptr<ProfileSync> sync_;
};

ProfileShape ShapeOf(const benchmark::State& state) {
    return state.range(0) == 0 ? ProfileShape::Factory : ProfileShape::TwelveLongMacros;
}

ProfileChange ChangeOf(const benchmark::State& state) {
    return state.range(1) == 0 ? ProfileChange::None : ProfileChange::OneProfile;
}

void ProfileWriteInProcess(benchmark::State& state) {
    SimulatedMouse mouse(SystemClock());
    auto bus = std::make_unique<InProcessHidBus>();
    bus->Plug(mouse, {QStringLiteral("hidraw0"), DefaultVendorId, DefaultProductId,
                      ReceiverReportDescriptor()});
    WriteRig rig(std::move(bus), ShapeOf(state));
    rig.Measure(state, ChangeOf(state));
}

void ProfileWriteThroughEmulatedRoot(benchmark::State& state) {
    QTemporaryDir root;
    QProcess emulator;
    emulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    emulator.start(QStringLiteral(WGMOUSE_SIM_PATH), {QStringLiteral("--root"), root.path()});
    if (!emulator.waitForStarted() ||
        !WaitFor([&root] { return QFile::exists(root.path() + QStringLiteral("/dev/hidraw0")); })) {
        state.SkipWithError("wgmouse-sim did not start");
        return;
    }
    {
        WriteRig rig(std::make_unique<SysfsHidNodeProvider>(
                         SysfsHidNodeProvider::RootKind::Emulated, root.path()),
                     ShapeOf(state));
        rig.Measure(state, ChangeOf(state));
    }
    emulator.write("quit\n");
    emulator.waitForFinished();
}

BENCHMARK(ProfileWriteInProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->ArgNames({"twelve_macros", "changed"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Iterations(5);
BENCHMARK(ProfileWriteThroughEmulatedRoot)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->ArgNames({"twelve_macros", "changed"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Iterations(5);

} // namespace
} // namespace wgmouse

int main(int argc, char** argv) {
    return wgmouse::bench::RunBenchmarks<QCoreApplication>(argc, argv);
}
