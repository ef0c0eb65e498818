/*
 * Implements `wgmousectl desktop restore`. It loads the store read-only for the receiver's pointer
 * device and the program folder, builds the desktop-settings backend for the desktop it runs on,
 * and asks that backend to restore the values it kept. Each step returned becomes one line: a
 * restored setting on standard output, a refused one on the error stream with exit status 1.
 */
#include "cli_support.h"
#include "platform/settings/desktop_mouse_settings.h"
#include "profiles/receiver_pointer_device.h"

#include <QCoreApplication>

namespace wgmouse::ctl {
namespace {

int Run(const QStringList& arguments, CommandOutput& output);

const Command DesktopCommand = {
    "desktop", "desktop restore", "put the desktop's own mouse settings back",
    "restore: writes back the desktop's mouse settings (pointer speed, acceleration,\n"
    "double-click time, wheel lines) as they were before wgmouse first changed\n"
    "them, on the desktop this runs on, and forgets them once they are back. The\n"
    "next write of a profile changes them again unless the profile leaves them\n"
    "alone (a value outside its range).\n"
    "Exit status: 0 every kept value put back (or none kept), 1 a value the\n"
    "desktop did not take (it stays kept for the next try).",
    Run};

int Run(const QStringList& arguments, CommandOutput& output) {
    // Exactly one argument, "restore", is accepted; anything else, including no argument, is a
    // usage error.
    if (arguments != QStringList{QStringLiteral("restore")}) {
        return UsageError(output, DesktopCommand, QStringLiteral("desktop takes \"restore\""));
    }
    // Read-only access suffices: only the settings and the program folder's path are used.
    const std::unique_ptr<ProfileStore> store = OpenStore(output, StoreAccess::ReadOnly);
    if (!store) {
        return BadData;
    }
    // The desktops' D-Bus services are reached through the application's bus.
    int argumentCount = 1;
    // Declared before `application`, so the application object is destroyed first while the
    // argument storage it refers to still exists.
    char name[] = "wgmousectl";
    char* argumentValues[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> application;
    if (QCoreApplication::instance() == nullptr) {
        application = std::make_unique<QCoreApplication>(argumentCount, argumentValues);
    }
    const std::unique_ptr<DesktopMouseSettings> desktop = MakeDesktopMouseSettings(
        ReceiverPointerDevice(store->Settings()),
        store->Paths().ProgramFolder() + QLatin1String(DesktopOriginalsFileName));
    const DesktopSteps steps = desktop->RestoreOriginalValues();
    int status = Success;
    for (const DesktopStep& step : steps) {
        if (step.result == DesktopStepResult::Written) {
            output.out << "Restored the desktop's " << MouseSettingName(step.setting) << '\n';
        } else {
            // Any refused step sets status BadData, but the loop goes on so every setting is tried
            // and reported.
            status = Fail(output,
                          QStringLiteral("the desktop did not take its own %1 back")
                              .arg(MouseSettingName(step.setting)),
                          BadData);
        }
    }
    // No steps means no values were kept, which still exits with Success.
    if (steps.empty()) {
        output.out << "No desktop setting to restore: wgmouse changed none\n";
    }
    return status;
}

const CommandRegistration Registration{DesktopCommand};

} // namespace
} // namespace wgmouse::ctl
