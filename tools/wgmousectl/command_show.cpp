/*
 * Prints one profile, from the data folder or from a file, as text or JSON. Run takes an argument
 * that parses as 1-5 as a profile number and hands anything else to ShowFile as a path; with no
 * argument the active profile is shown. Data-folder profiles come from a read-only store, and
 * their file status decides between an error, a note that the file is missing, or a plain print.
 * Both ways end in PrintProfile, which the ShownProfile fields steer.
 */
#include "cli_support.h"
#include "json_output.h"
#include "profile_json.h"
#include "profile_text.h"

namespace wgmouse::ctl {
namespace {

int Run(const QStringList& arguments, CommandOutput& output);

const Command ShowCommand = {
    "show",
    "show [1-5 | FILE]",
    "print a profile as readable text",
    "Prints profile 1-5 of the data folder (the active profile when none is named),\n"
    "or the profile file FILE, as text: name, checksum, polling rate, DPI levels,\n"
    "light, the twelve buttons and the desktop mouse settings. A lone digit 1-5 is\n"
    "a profile number; write ./3 for a file named 3. Nothing is written: a missing\n"
    "profile file is shown as the factory profile the program would create, a\n"
    "damaged one is reported as damaged (exit status 1) and left as it is.",
    Run,
    "prints one JSON document with the file's path, the profile's\n"
    "number and whether it is active (null and false for a FILE), whether the\n"
    "file exists, and the profile with the same items as the text."};

// Where the profile shown comes from: a profile of the data folder, or a file
// named on the command line.
struct ShownProfile {
    QString path;
    // 0-based, and empty for a file named on the command line. The printed number adds 1.
    std::optional<int> index = std::nullopt;
    bool active = false;
    // False only for a data-folder profile whose file is missing and is shown as the factory
    // profile.
    bool fileExists = true;
};

void PrintProfile(const ShownProfile& shown, const ProfileRecord& profile, CommandOutput& output) {
    if (output.format == OutputFormat::Json) {
        QJsonObject document = VersionedObject(ShowJsonVersion);
        document.insert(QStringLiteral("path"), shown.path);
        document.insert(QStringLiteral("profileNumber"),
                        NumberOrNull(shown.index ? std::optional(*shown.index + 1) : std::nullopt));
        document.insert(QStringLiteral("active"), shown.active);
        document.insert(QStringLiteral("fileExists"), shown.fileExists);
        document.insert(QStringLiteral("profile"), ProfileJson(profile));
        PrintJsonLine(output.out, document);
        return;
    }
    if (shown.index) {
        output.out << "Profile " << *shown.index + 1 << (shown.active ? " (active)" : "") << ": ";
    } else {
        output.out << "File: ";
    }
    output.out << shown.path << '\n' << DescribeProfile(profile);
}

int ShowFile(const QString& path, CommandOutput& output) {
    ProfileRecord profile{};
    const ProfileFileStatus status = ReadProfileFile(path, profile);
    if (status != ProfileFileStatus::Valid) {
        return Fail(output, DescribeProfileFileStatus(path, status), BadData);
    }
    // A file read here is never active and plainly exists, so only the path is set and the other
    // fields keep their defaults.
    PrintProfile({.path = path}, profile, output);
    return Success;
}

int Run(const QStringList& arguments, CommandOutput& output) {
    if (arguments.size() > 1) {
        return UsageError(output, ShowCommand, QStringLiteral("show takes at most one argument"));
    }
    std::optional<int> index;
    if (!arguments.isEmpty()) {
        // "3" parses as a profile number, while "./3" does not and is read as a file.
        index = ParseProfileNumber(arguments.front());
        if (!index) {
            return ShowFile(arguments.front(), output);
        }
    }
    const std::unique_ptr<ProfileStore> store = OpenStore(output, StoreAccess::ReadOnly);
    if (!store) {
        return BadData;
    }
    const ProfileTable& profiles = store->Profiles();
    // With no argument the active profile is shown.
    const int shown = index.value_or(profiles.ActiveProfile());
    const QString path = store->Files().ProfilePath(shown);
    const ProfileFileStatus status = store->Files().LoadedStatus(shown);
    // Unreadable is told apart because the program leaves such a file alone, while other invalid
    // statuses would make it replace the file. Both stop with status 1.
    if (status == ProfileFileStatus::Unreadable) {
        return Fail(output,
                    DescribeProfileFileStatus(path, status) +
                        QStringLiteral("; the program leaves it as it is and uses the factory "
                                       "profile in its place"),
                    BadData);
    }
    if (status != ProfileFileStatus::Valid && status != ProfileFileStatus::Missing) {
        return Fail(output,
                    DescribeProfileFileStatus(path, status) +
                        QStringLiteral("; the program would replace it by the factory profile"),
                    BadData);
    }
    // The note goes to the error stream, so out still carries only the profile, and with --json
    // only the one document.
    if (status == ProfileFileStatus::Missing) {
        output.error << "wgmousectl: " << path
                     << " does not exist yet; shown is the factory profile the program would "
                        "create"
                     << Qt::endl;
    }
    // The file is valid (or yet to be made); the active profile may carry the
    // DPI level the mouse last reported, which the file gets at the next save.
    ProfileRecord profile = profiles.Profile(shown);
    // The checksum is recomputed over the copy, so the checksum printed agrees with the fields
    // printed.
    StoreChecksum(profile);
    PrintProfile({.path = path,
                  .index = shown,
                  .active = shown == profiles.ActiveProfile(),
                  .fileExists = status == ProfileFileStatus::Valid},
                 profile, output);
    return Success;
}

const CommandRegistration Registration{ShowCommand};

} // namespace
} // namespace wgmouse::ctl
