// What the tray program costs a user's session: the time from exec until the
// program is up (skins loaded, tray icon made, the first device enumeration
// done and the mouse found), its resident memory then, and what it costs while
// it sits in the tray with nothing happening.
//
// The program runs as it is installed would, on Qt's offscreen platform, with
// its data in a scratch folder and its mouse served by wgmouse-sim on an
// emulated HID root. "Up" is the moment the mouse receives the first command of
// the arrival write, which the program sends right after the enumeration that
// ends its start-up.
//
// Counters: startup_ms (also the reported time), arrival_write_ms (first to
// last command of the arrival write), rss_mb after start-up; for the idle run
// over 10 s, once the start-up's work is done: wakeups_per_s (context switches of all the program's
// threads, each one a wake-up from sleep or a preemption) and cpu_ms_per_s.

#include "benchmark_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <unistd.h>

namespace wgmouse {
namespace {

// Runs the event loop until `done` holds or `limitMilliseconds` pass. A light
// poll wakes the loop to look at conditions that depend on time alone.
bool WaitFor(const std::function<bool()>& done, int limitMilliseconds) {
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.start(20);
    while (!done() && clock.elapsed() < limitMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

QByteArray ProcFile(std::int64_t pid, const QString& name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number after `key` in a /proc status file, or 0.
std::int64_t StatusValue(const QByteArray& status, const QByteArray& key) {
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(key + ':')) {
            return line.mid(key.size() + 1).trimmed().split(' ').front().toLongLong();
        }
    }
    return 0;
}

// Context switches of every thread of the process.
std::int64_t ContextSwitches(std::int64_t pid) {
    std::int64_t total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray status = ProcFile(pid, QStringLiteral("task/%1/status").arg(task));
        total += StatusValue(status, "voluntary_ctxt_switches") +
                 StatusValue(status, "nonvoluntary_ctxt_switches");
    }
    return total;
}

// User plus system processor time of the process, in seconds.
double ProcessorSeconds(std::int64_t pid) {
    const QByteArray stat = ProcFile(pid, QStringLiteral("stat"));
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) {
        return 0;
    }
    const double ticks =
        static_cast<double>(fields.at(11).toLongLong() + fields.at(12).toLongLong());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The emulated mouse and the program, each started fresh; the program's data
// folder lives as long as the rig, so only the first start creates its files.
class ProgramRig {
public:
    ProgramRig() {
        // The runtime folder is private to its user, as a session's is.
        const QString runtime = folder_.path() + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~ProgramRig() { Stop(); }

    bool StartMouse() {
        root_ = std::make_unique<QTemporaryDir>();
        commands_ = 0;
        mouse_ = std::make_unique<QProcess>();
        QObject::connect(mouse_.get(), &QProcess::readyReadStandardOutput, [this] {
            while (mouse_->canReadLine()) {
                mouse_->readLine();
                ++commands_;
                lastCommand_.start();
            }
        });
        mouse_->start(QStringLiteral(WGMOUSE_SIM_PATH), {QStringLiteral("--root"), root_->path()});
        const QString node = root_->path() + QStringLiteral("/dev/hidraw0");
        return mouse_->waitForStarted() && WaitFor([&node] { return QFile::exists(node); }, 10000);
    }

    bool StartProgram() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("WGMOUSE_HOME"), folder_.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path() + "/runtime");
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        environment.insert(QStringLiteral("WGMOUSE_DESKTOP"), QStringLiteral("none"));
        environment.insert(QStringLiteral("WGMOUSE_HID_ROOT"), root_ ? root_->path() : EmptyRoot());
        program_ = std::make_unique<QProcess>();
        program_->setProcessEnvironment(environment);
        program_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sinceStart_.start();
        program_->start(QStringLiteral(WGMOUSE_PROGRAM_PATH), {QStringLiteral("Hide")});
        return program_->waitForStarted();
    }

    // Milliseconds from exec to the mouse's first command; negative when none came.
    double WaitUntilUp() {
        if (!WaitFor([this] { return commands_ > 0; }, 30000)) {
            return -1;
        }
        return static_cast<double>(sinceStart_.nsecsElapsed()) / 1e6;
    }

    // Milliseconds from exec to the last command of the arrival write, once
    // the mouse has heard nothing for a second.
    double WaitUntilQuiet() {
        WaitFor([this] { return lastCommand_.isValid() && lastCommand_.elapsed() > 1000; }, 30000);
        return static_cast<double>(sinceStart_.nsecsElapsed() - lastCommand_.nsecsElapsed()) / 1e6;
    }

    // An emulated HID root with no device in it, as a system without the
    // receiver; the HID layer watches its dev folder for arrivals.
    QString EmptyRoot() const {
        const QString root = folder_.path() + QStringLiteral("/empty-hid-root");
        QDir().mkpath(root + QStringLiteral("/dev"));
        QDir().mkpath(root + QStringLiteral("/sys/class/hidraw"));
        return root;
    }

    std::int64_t Pid() const { return program_ ? program_->processId() : 0; }
    bool ProgramRunning() const { return program_ && program_->state() == QProcess::Running; }

    void Stop() {
        if (program_) {
            program_->terminate();
            if (!program_->waitForFinished(5000)) {
                program_->kill();
                program_->waitForFinished();
            }
            program_.reset();
        }
        if (mouse_) {
            mouse_->write("quit\n");
            if (!mouse_->waitForFinished(5000)) {
                mouse_->kill();
                mouse_->waitForFinished();
            }
            mouse_.reset();
        }
        lastCommand_.invalidate();
    }

private:
    QTemporaryDir folder_;
    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<QProcess> mouse_;
    std::unique_ptr<QProcess> program_;
    QElapsedTimer sinceStart_;
    QElapsedTimer lastCommand_;
    int commands_ = 0;
};

void ProgramStartUp(benchmark::State& state) {
    ProgramRig rig;
    // A first start makes the data folder; the measured starts find it, as
    // every start after the first does.
    if (!rig.StartMouse() || !rig.StartProgram() || rig.WaitUntilUp() < 0) {
        state.SkipWithError("the program did not find the emulated mouse");
        return;
    }
    rig.Stop();
    double rss = 0;
    double arrivalWrite = 0;
    for (auto _ : state) {
        if (!rig.StartMouse() || !rig.StartProgram()) {
            state.SkipWithError("a process did not start");
            return;
        }
        const double up = rig.WaitUntilUp();
        if (up < 0) {
            state.SkipWithError("the program did not find the emulated mouse");
            return;
        }
        state.SetIterationTime(up / 1000);
        arrivalWrite += rig.WaitUntilQuiet() - up;
        rss += static_cast<double>(StatusValue(ProcFile(rig.Pid(), "status"), "VmRSS")) / 1024;
        rig.Stop();
    }
    const auto starts = static_cast<double>(state.iterations());
    state.counters["arrival_write_ms"] = arrivalWrite / starts;
    state.counters["rss_mb"] = rss / starts;
}

// Argument: 1 with the mouse plugged in, 0 without.
void ProgramIdleInTray(benchmark::State& state) {
    constexpr int IdleSeconds = 10;
    const bool withMouse = state.range(0) != 0;
    ProgramRig rig;
    if ((withMouse && !rig.StartMouse()) || !rig.StartProgram()) {
        state.SkipWithError("a process did not start");
        return;
    }
    if (withMouse) {
        rig.WaitUntilUp();
        rig.WaitUntilQuiet();
    }
    // The hidden window lets go of its pictures a few seconds after the
    // start, a one-off piece of work; what is measured is what comes after.
    QThread::sleep(withMouse ? 5 : 7);
    for (auto _ : state) {
        const std::int64_t pid = rig.Pid();
        const std::int64_t switchesBefore = ContextSwitches(pid);
        const double processorBefore = ProcessorSeconds(pid);
        QThread::sleep(IdleSeconds);
        if (!rig.ProgramRunning()) {
            state.SkipWithError("the program ended");
            return;
        }
        state.counters["wakeups_per_s"] =
            static_cast<double>(ContextSwitches(pid) - switchesBefore) / IdleSeconds;
        state.counters["cpu_ms_per_s"] =
            (ProcessorSeconds(pid) - processorBefore) * 1000 / IdleSeconds;
        state.SetIterationTime(IdleSeconds);
    }
}

BENCHMARK(ProgramStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(ProgramIdleInTray)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->ArgName("mouse")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1);

} // namespace
} // namespace wgmouse

int main(int argc, char** argv) {
    return wgmouse::bench::RunBenchmarks<QCoreApplication>(argc, argv);
}
