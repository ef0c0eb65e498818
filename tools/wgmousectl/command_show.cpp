#include "cli_support.h"
#include "profile_text.h"

namespace wgmouse::ctl {
namespace {

int Run(const QStringList& arguments, CommandOutput& output);

const Command ShowCommand = {
    "show", "show [1-5 | FILE]", "print a profile as readable text",
    "Prints profile 1-5 of the data folder (the active profile when none is named),\n"
    "or the profile file FILE, as text: name, checksum, polling rate, DPI levels,\n"
    "light, the twelve buttons and the desktop mouse settings. A lone digit 1-5 is\n"
    "a profile number; write ./3 for a file named 3. Showing a profile of the data\n"
    "folder first prepares the folder as `wgmousectl init` does; showing a FILE\n"
    "touches nothing.",
    Run};

int ShowFile(const QString& path, CommandOutput& output) {
    ProfileRecord profile{};
    const ProfileFileStatus status = ReadProfileFile(path, profile);
    if (status != ProfileFileStatus::Valid) {
        return Fail(output, DescribeProfileFileStatus(path, status), BadData);
    }
    output.out << "File: " << path << '\n' << DescribeProfile(profile);
    return Success;
}

int Run(const QStringList& arguments, CommandOutput& output) {
    if (arguments.size() > 1) {
        return UsageError(output, ShowCommand, QStringLiteral("show takes at most one argument"));
    }
    std::optional<int> index;
    if (!arguments.isEmpty()) {
        index = ParseProfileNumber(arguments.front());
        if (!index) {
            return ShowFile(arguments.front(), output);
        }
    }
    const std::unique_ptr<ProfileStore> store = OpenStore(output);
    if (!store) {
        return BadData;
    }
    const ProfileTable& profiles = store->Profiles();
    const int shown = index.value_or(profiles.ActiveProfile());
    output.out << "Profile " << shown + 1 << (shown == profiles.ActiveProfile() ? " (active)" : "")
               << ": " << store->Files().ProfilePath(shown) << '\n'
               << DescribeProfile(profiles.Profile(shown));
    return Success;
}

const CommandRegistration registration{ShowCommand};

} // namespace
} // namespace wgmouse::ctl
