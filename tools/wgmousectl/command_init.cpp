/*
 * Runs the program's start-up file handling on the data folder and reports which files it created
 * or changed. Run snapshots config.ini, currentDpi.ini and every profile file before and after
 * ProfileStore::LoadAtStartup, then compares the two maps path by path. A StoredFilesChange made
 * before the store is opened tells the running program only when some file differs.
 */
#include "cli_support.h"
#include "platform/files/file_read.h"

#include <map>

namespace wgmouse::ctl {
namespace {

// The files the start-up may create or repair, each with its content before.
std::map<QString, std::optional<QByteArray>> Snapshot(ProfileStore& store) {
    // The same path list is built for both snapshots, so the at() lookup in Run always finds each
    // path. Keying the map by path lists the files in sorted order.
    QStringList paths = {store.SettingsFiles().ConfigIniPath(),
                         store.SettingsFiles().CurrentDpiIniPath()};
    for (int index = 0; index < ProfileCount; ++index) {
        paths.append(store.Files().ProfilePath(index));
    }
    std::map<QString, std::optional<QByteArray>> contents;
    for (const QString& path : paths) {
        contents[path] = ReadWholeFile(path);
    }
    return contents;
}

int Run(const QStringList& arguments, CommandOutput& output);

const Command InitCommand = {
    "init", "init", "prepare the data folder as the program does at start",
    "Does exactly what the program does with its files at start: creates config.ini\n"
    "(from config-set.ini when there is one) and fills in every missing setting,\n"
    "reads currentDpi.ini, and replaces every missing or invalid profile file with\n"
    "the factory profile. Prints the data folder and each file it created or repaired.",
    Run};

int Run(const QStringList& arguments, CommandOutput& output) {
    if (!arguments.isEmpty()) {
        return UsageError(output, InitCommand, QStringLiteral("init takes no arguments"));
    }
    StoredFilesChange change(output);
    ProfileStore store(AppPaths::FromEnvironment());
    const auto before = Snapshot(store);
    if (const std::optional<SettingError> error = store.LoadAtStartup()) {
        return Fail(output, error->Message(), BadData);
    }
    // Damaged copies and files left alone are reported before the data folder line and the
    // per-file list.
    TellDamagedCopies(output, store.Files().TakeDamagedCopies());
    TellFilesLeftAlone(output, store.Files().TakeFilesLeftAlone());
    output.out << "Data folder: " << store.Paths().ProgramFolder() << '\n';
    bool changed = false;
    for (const auto& [path, after] : Snapshot(store)) {
        const std::optional<QByteArray>& old = before.at(path);
        // A file unread both times compares equal and is skipped, as is a file whose bytes are
        // unchanged.
        if (after == old) {
            continue;
        }
        changed = true;
        // A file with content before the start-up counts as repaired. One that had none counts as
        // created, e.g. a config.ini made from config-set.ini.
        output.out << (old ? "repaired " : "created ") << path << '\n';
    }
    if (!changed) {
        output.out << "Every file was in order.\n";
    } else {
        change.TellRunningProgram();
    }
    return Success;
}

const CommandRegistration Registration{InitCommand};

} // namespace
} // namespace wgmouse::ctl
