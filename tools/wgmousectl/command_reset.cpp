/*
 * Puts one profile, or all five, back to the factory profile and saves the files. Run turns "all"
 * into index -1 and a number into its 0-based index. It passes that one value to ResetToFactory,
 * ProfilesSelectedBy and SaveProfiles, then lists every profile of the selected range.
 */
#include "cli_support.h"

#include <QFileInfo>

namespace wgmouse::ctl {
namespace {

int Run(const QStringList& arguments, CommandOutput& output);

const Command ResetCommand = {
    "reset", "reset 1-5 | all", "reset a profile, or all five, to factory settings",
    "Replaces profile 1-5, or all five, with the factory profile and saves it to\n"
    "its file in the data folder.",
    Run};

int Run(const QStringList& arguments, CommandOutput& output) {
    if (arguments.size() != 1) {
        return UsageError(output, ResetCommand, QStringLiteral("reset takes one argument"));
    }
    // -1 remains only for "all". Any other argument either parses to 0-4 or ends in a usage error.
    int index = -1;
    if (arguments.front() != QStringLiteral("all")) {
        const std::optional<int> number = ParseProfileNumber(arguments.front());
        if (!number) {
            return UsageError(output, ResetCommand,
                              QStringLiteral("\"%1\" is neither a profile number 1-5 nor \"all\"")
                                  .arg(arguments.front()));
        }
        index = *number;
    }
    StoredFilesChange change(output);
    const std::unique_ptr<ProfileStore> store = OpenStore(output, StoreAccess::Repair);
    if (!store) {
        return BadData;
    }
    store->Profiles().ResetToFactory(index);
    // For "all" the range covers the five profiles, from first to last inclusive. For "2" it is
    // the single profile with index 1.
    const ProfileRange range = ProfilesSelectedBy(index);
    if (!store->Files().SaveProfiles(index)) {
        // When saving fails, each file of the range that is not writable gets its own message,
        // then one summary line names the config folder. The per-file Fail results are not used;
        // the summary's status 1 is returned.
        for (int profile = range.first; profile <= range.last; ++profile) {
            const QString path = store->Files().ProfilePath(profile);
            if (!QFileInfo(path).isWritable()) {
                Fail(output, NotWrittenMessage(path), BadData);
            }
        }
        return Fail(output,
                    QStringLiteral("the profile files in %1 could not all be written")
                        .arg(store->Paths().ConfigFolder()),
                    BadData);
    }
    // The running program is told only after every file of the range was saved.
    change.TellRunningProgram();
    for (int profile = range.first; profile <= range.last; ++profile) {
        output.out << "Reset profile " << profile + 1
                   << " to factory settings: " << store->Files().ProfilePath(profile) << '\n';
    }
    return Success;
}

const CommandRegistration Registration{ResetCommand};

} // namespace
} // namespace wgmouse::ctl
