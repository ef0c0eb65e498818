// Applies a profile's desktop settings to the desktop this program finds
// itself on (XDG_CURRENT_DESKTOP and the session's variables), as the
// program does, and prints what it read and wrote: the store tests run it
// inside each desktop's real settings store and read the result back with
// the desktop's own tools. The gaming mouse is the receiver of the default
// IDs (1209:0001, 4617:1 in decimal).
//
//   desktop_settings_probe read
//   desktop_settings_probe apply ACCELERATION SPEED DOUBLE_CLICK WHEEL_LINES
//   desktop_settings_probe write acceleration|speed|double-click|wheel-lines VALUE
//   desktop_settings_probe speeds      (each speed 1..20 written and read back)
//   desktop_settings_probe restore     (the user's own values put back)
//
// The user's own values are kept in $HOME/desktopOriginals.txt.
#include "platform/settings/desktop_mouse_settings.h"
#include "profile_sync/apply_system_mouse_settings.h"
#include "profiles/app_settings.h"
#include "profiles/factory_profile.h"
#include "profiles/receiver_pointer_device.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace wgmouse {
namespace {

// Formats an optional for output: a value prints as its number and an empty optional as "-", so a
// setting the desktop store lacks reads, for example, "speed=-".
QString Shown(const std::optional<int>& value) {
    return value ? QString::number(*value) : QStringLiteral("-");
}

// Passes everything on and prints each write with whether it was taken.
class PrintingMouseSettings final : public SystemMouseSettings {
public:
    // Both references are kept, not copied, so the desktop settings and the stream must outlive
    // the wrapper; Apply and Write build it on the stack for a single call.
    PrintingMouseSettings(SystemMouseSettings& desktop, QTextStream& out)
        : desktop_(desktop), out_(out) {}

    // Reads and Has pass straight through unprinted; only the four writes are printed and counted.
    bool Has(MouseSetting setting) const override { return desktop_.Has(setting); }
    std::optional<MouseAccelerationParameters> ReadMouseParameters() override {
        return desktop_.ReadMouseParameters();
    }
    // The whole parameter set goes to the desktop, but only its acceleration field is printed.
    bool WriteMouseParameters(const MouseAccelerationParameters& parameters) override {
        return Print(QStringLiteral("acceleration"), parameters.acceleration,
                     desktop_.WriteMouseParameters(parameters));
    }
    std::optional<int> ReadMouseSpeed() override { return desktop_.ReadMouseSpeed(); }
    bool WriteMouseSpeed(int speed) override {
        return Print(QStringLiteral("speed"), speed, desktop_.WriteMouseSpeed(speed));
    }
    std::optional<int> ReadDoubleClickTime() override { return desktop_.ReadDoubleClickTime(); }
    bool WriteDoubleClickTime(int milliseconds) override {
        return Print(QStringLiteral("double-click"), milliseconds,
                     desktop_.WriteDoubleClickTime(milliseconds));
    }
    std::optional<int> ReadWheelScrollLines() override { return desktop_.ReadWheelScrollLines(); }
    bool WriteWheelScrollLines(int lines) override {
        return Print(QStringLiteral("wheel-lines"), lines, desktop_.WriteWheelScrollLines(lines));
    }

    // Counts every write call, whether taken or refused; Apply reads it to tell when
    // ApplySystemMouseSettings chose to write nothing at all.
    int writes = 0;

private:
    // The desktop write has already run as the argument expression, so the printed word reflects
    // its real result, and that same result goes back to the caller.
    bool Print(const QString& what, int value, bool taken) {
        ++writes;
        out_ << (taken ? "wrote " : "refused ") << what << ' ' << value << '\n';
        return taken;
    }

    SystemMouseSettings& desktop_;
    QTextStream& out_;
};

// Acceleration is shown as 0 or 1: any nonzero value prints 1, so a stored acceleration of 2 reads
// "acceleration=1". The exit status is 0 even when nothing could be read.
int Read(SystemMouseSettings& desktop, QTextStream& out) {
    const std::optional<MouseAccelerationParameters> parameters = desktop.ReadMouseParameters();
    out << "acceleration="
        << Shown(parameters ? std::optional<int>(parameters->acceleration != 0) : std::nullopt)
        << " speed=" << Shown(desktop.ReadMouseSpeed())
        << " double-click=" << Shown(desktop.ReadDoubleClickTime())
        << " wheel-lines=" << Shown(desktop.ReadWheelScrollLines()) << '\n';
    return 0;
}

// Expects exactly four strings, which main guarantees. A non-numeric string turns into 0 through
// toInt. The profile starts from factory profile 0, so only these four fields differ from the
// factory values.
int Apply(SystemMouseSettings& desktop, const QStringList& values, QTextStream& out) {
    ProfileRecord profile = FactoryProfile(0);
    profile.enhancePointerPrecision = static_cast<std::uint8_t>(values[0].toInt());
    profile.pointerSpeed.Set(values[1].toInt());
    profile.doubleClickTime.Set(values[2].toInt());
    profile.wheelScrollLines.Set(values[3].toInt());
    PrintingMouseSettings printing(desktop, out);
    // ApplySystemMouseSettings decides which settings to write, and each write goes through the
    // wrapper so every attempt gets a line.
    ApplySystemMouseSettings(profile, printing);
    // With no write attempted, the output would otherwise be empty; this line makes that outcome
    // visible.
    if (printing.writes == 0) {
        out << "no writes\n";
    }
    return 0;
}

// The exit status does not depend on whether the desktop took the write: a refused write still
// returns 0 after printing "refused".
int Write(SystemMouseSettings& desktop, const QString& setting, int value, QTextStream& out) {
    PrintingMouseSettings printing(desktop, out);
    if (setting == QLatin1String("acceleration")) {
        printing.WriteMouseParameters({0, 0, value});
    } else if (setting == QLatin1String("speed")) {
        printing.WriteMouseSpeed(value);
    } else if (setting == QLatin1String("double-click")) {
        printing.WriteDoubleClickTime(value);
    } else if (setting == QLatin1String("wheel-lines")) {
        printing.WriteWheelScrollLines(value);
    } else {
        // An unknown setting name returns 2 without printing anything, the same status main gives
        // for a usage error.
        return 2;
    }
    return 0;
}

// Every step runs even after a failure, so all twenty lines are printed. For example, writing 7
// and reading back 6 sets status 1 while the loop goes on. Speed 20 stays in the store afterwards.
int Speeds(SystemMouseSettings& desktop, QTextStream& out) {
    int status = 0;
    for (int speed = 1; speed <= 20; ++speed) {
        const bool written = desktop.WriteMouseSpeed(speed);
        const std::optional<int> read = desktop.ReadMouseSpeed();
        out << "speed " << speed << (written ? " written" : " refused") << ", reads " << Shown(read)
            << '\n';
        // A read that returns nothing compares unequal to the speed, so a store that cannot be
        // read back fails too.
        if (!written || read != speed) {
            status = 1;
        }
    }
    return status;
}

// Takes the concrete desktop settings rather than the interface, because restoring uses the
// originals it keeps. The exit status is 0 even when some steps are not restored.
int Restore(DesktopMouseSettings& desktop, QTextStream& out) {
    const DesktopSteps steps = desktop.RestoreOriginalValues();
    for (const DesktopStep& step : steps) {
        out << (step.result == DesktopStepResult::Written ? "restored " : "not restored ")
            << MouseSettingName(step.setting) << '\n';
    }
    if (steps.empty()) {
        out << "nothing to restore\n";
    }
    return 0;
}

} // namespace
} // namespace wgmouse

int main(int argc, char** argv) {
    // QCoreApplication must exist before arguments() is called; mid(1) drops the program name.
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Built before the command is known, so every command, including a bad one, runs against the
    // same desktop. AppSettings is default-constructed, so the pointer device comes from the
    // defaults rather than a user's configuration.
    const std::unique_ptr<wgmouse::DesktopMouseSettings> desktop =
        wgmouse::MakeDesktopMouseSettings(wgmouse::ReceiverPointerDevice(wgmouse::AppSettings{}),
                                          QDir::homePath() + u'/' +
                                              QLatin1String(wgmouse::DesktopOriginalsFileName));
    // Commands are matched on the exact argument count, so "read extra" falls through to the usage
    // text.
    if (arguments == QStringList{QStringLiteral("read")}) {
        return wgmouse::Read(*desktop, out);
    }
    if (arguments.size() == 5 && arguments[0] == QLatin1String("apply")) {
        return wgmouse::Apply(*desktop, arguments.mid(1), out);
    }
    if (arguments.size() == 3 && arguments[0] == QLatin1String("write")) {
        // A non-numeric value becomes 0 and is still written.
        return wgmouse::Write(*desktop, arguments[1], arguments[2].toInt(), out);
    }
    if (arguments == QStringList{QStringLiteral("speeds")}) {
        return wgmouse::Speeds(*desktop, out);
    }
    if (arguments == QStringList{QStringLiteral("restore")}) {
        return wgmouse::Restore(*desktop, out);
    }
    std::fputs("usage: desktop_settings_probe read | apply ACCELERATION SPEED DOUBLE_CLICK "
               "WHEEL_LINES | write SETTING VALUE | speeds | restore\n",
               stderr);
    // A usage error exits with 2 after printing to stderr.
    return 2;
}
