#include "device_session.h"

namespace wgmouse::ctl {
namespace {

int Run(const QStringList& arguments, CommandOutput& output);

const Command ApplyCommand = {
    "apply", "apply [1-5]", "write a profile to the mouse",
    "Writes profile 1-5 (the active profile when none is named) to the mouse as the\n"
    "program's Apply does: the profile becomes the active one, its desktop mouse\n"
    "settings are applied, the profile files are saved, and the mouse gets the six\n"
    "DPI levels, the lighting, the twelve buttons and the active DPI level, each\n"
    "command after the mouse acknowledged the one before.\n"
    "Exit status: 0 every command acknowledged, 1 the write stopped (the command\n"
    "and the reason are printed), 2 no mouse found.",
    Run};

constexpr int NoMouse = 2;

int Run(const QStringList& arguments, CommandOutput& output) {
    if (arguments.size() > 1) {
        return UsageError(output, ApplyCommand, QStringLiteral("apply takes at most one argument"));
    }
    std::optional<int> index;
    if (!arguments.isEmpty()) {
        index = ParseProfileNumber(arguments.front());
        if (!index) {
            return UsageError(output, ApplyCommand, QStringLiteral("the profile is a number 1-5"));
        }
    }
    const std::unique_ptr<DeviceSession> session =
        DeviceSession::Open(output, DesktopSettings::Applied);
    if (!session) {
        return BadData;
    }
    ProfileTable& profiles = session->Store().Profiles();
    if (index) {
        profiles.SetEditedProfile(*index);
    }
    DeviceLink& link = session->Link();
    link.SetFormReady(true);
    if (!link.CheckOutMouse()) {
        const AppSettings& settings = session->Store().Settings();
        output.error << "wgmousectl: no mouse (" << HexWord(settings.vendorId) << ':'
                     << HexWord(settings.productId) << ") found in "
                     << DeviceSession::HidRootDescription() << "; `wgmousectl devices` tells why"
                     << Qt::endl;
        return NoMouse;
    }
    const int shown = profiles.EditedProfile() + 1;
    link.WriteProfileToMouse(ProfileActivation::MakeActive);
    const ProfileWriteOutcome& outcome = link.Writer().LastOutcome();
    if (outcome.Complete()) {
        output.out << "Profile " << shown
                   << " written to the mouse: " << outcome.commandsAcknowledged
                   << " commands acknowledged.\n";
        return Success;
    }
    output.error << "wgmousectl: the write of profile " << shown << " stopped at command "
                 << outcome.commandsAcknowledged + 1 << " of " << outcome.commandsPlanned;
    if (outcome.failedCommand) {
        output.error << " (" << HexText(*outcome.failedCommand) << ')';
    }
    output.error << ": " << DescribeSendFailure(outcome.failure) << Qt::endl;
    return BadData;
}

const CommandRegistration registration{ApplyCommand};

} // namespace
} // namespace wgmouse::ctl
