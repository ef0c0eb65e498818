/*
 * Copies a profile file from anywhere into one of the five profiles of the data folder. Run
 * validates FILE on its own first, then opens the store for repair and makes the chosen profile
 * the edited one. It loads FILE into that profile and saves that profile's file, and only after
 * the save succeeds does it tell the running program.
 */
#include "cli_support.h"

namespace wgmouse::ctl {
namespace {

int Run(const QStringList& arguments, CommandOutput& output);

const Command LoadCommand = {
    "load", "load FILE 1-5", "load a profile file into a profile",
    "Reads the profile file FILE into profile 1-5 and saves that profile to its file\n"
    "in the data folder. A FILE that is not a valid profile (wrong size or checksum)\n"
    "changes nothing.",
    Run};

int Run(const QStringList& arguments, CommandOutput& output) {
    if (arguments.size() != 2) {
        return UsageError(output, LoadCommand,
                          QStringLiteral("load takes a file and a profile number"));
    }
    // ParseProfileNumber yields a 0-based index that the messages turn back into 1-5 with +1. For
    // example, "3" selects index 2.
    const std::optional<int> index = ParseProfileNumber(arguments[1]);
    if (!index) {
        return UsageError(output, LoadCommand,
                          QStringLiteral("\"%1\" is not a profile number 1-5").arg(arguments[1]));
    }
    // Checked before the data folder is opened, so a bad file changes nothing at all.
    ProfileRecord checked{};
    const ProfileFileStatus status = ReadProfileFile(arguments[0], checked);
    if (status != ProfileFileStatus::Valid) {
        return Fail(output, DescribeProfileFileStatus(arguments[0], status), BadData);
    }
    StoredFilesChange change(output);
    const std::unique_ptr<ProfileStore> store = OpenStore(output, StoreAccess::Repair);
    if (!store) {
        return BadData;
    }
    // LoadProfileFile takes no profile number, so the target is chosen by making it the edited
    // profile first.
    store->Profiles().SetEditedProfile(*index);
    // FILE is read a second time through the store. This can fail after the check above succeeded
    // only if FILE changed in between, which is what the message reports.
    if (!store->Files().LoadProfileFile(arguments[0])) {
        return Fail(output, QStringLiteral("%1 changed while it was read").arg(arguments[0]),
                    BadData);
    }
    // Only the one chosen profile's file is written. A failed write stops before the running
    // program is told.
    if (!store->Files().SaveProfiles(*index)) {
        return Fail(output, NotWrittenMessage(store->Files().ProfilePath(*index)), BadData);
    }
    change.TellRunningProgram();
    output.out << "Loaded " << arguments[0] << " into profile " << *index + 1 << ": "
               << store->Files().ProfilePath(*index) << '\n';
    return Success;
}

const CommandRegistration Registration{LoadCommand};

} // namespace
} // namespace wgmouse::ctl
