/*
 * Writes one profile of the data folder out to a file the user names. Run parses the 1-5 number
 * into a 0-based index and opens the store for repair while a StoredFilesChange is alive. It makes
 * that profile the edited one and has SaveProfileAs write it to FILE. TellRunningProgram is never
 * called here.
 */
#include "cli_support.h"

namespace wgmouse::ctl {
namespace {

int Run(const QStringList& arguments, CommandOutput& output);

const Command SaveCommand = {
    "save", "save 1-5 FILE", "save a profile to a file",
    "Writes profile 1-5 of the data folder to FILE, replacing FILE when it exists.\n"
    "The folder of FILE must exist.",
    Run};

int Run(const QStringList& arguments, CommandOutput& output) {
    if (arguments.size() != 2) {
        return UsageError(output, SaveCommand,
                          QStringLiteral("save takes a profile number and a file"));
    }
    const std::optional<int> index = ParseProfileNumber(arguments[0]);
    if (!index) {
        return UsageError(output, SaveCommand,
                          QStringLiteral("\"%1\" is not a profile number 1-5").arg(arguments[0]));
    }
    // Read under the lock: a change of the program's is not seen half-way.
    StoredFilesChange reading(output);
    const std::unique_ptr<ProfileStore> store = OpenStore(output, StoreAccess::Repair);
    if (!store) {
        return BadData;
    }
    // SaveProfileAs takes no profile number, so the chosen profile is made the edited one before
    // it.
    store->Profiles().SetEditedProfile(*index);
    if (!store->Files().SaveProfileAs(arguments[1])) {
        return Fail(output, NotWrittenMessage(arguments[1]), BadData);
    }
    // *index + 1 turns the 0-based index back into the number the user typed.
    output.out << "Saved profile " << *index + 1 << " to " << arguments[1] << '\n';
    return Success;
}

const CommandRegistration Registration{SaveCommand};

} // namespace
} // namespace wgmouse::ctl
