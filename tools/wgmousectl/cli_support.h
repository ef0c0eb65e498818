#pragma once

// Pieces every wgmousectl command may use.

#include "command_registry.h"
#include "platform/process/exclusive_file_lock.h"
#include "profiles/profile_store.h"

#include <QString>
#include <memory>
#include <optional>

namespace wgmouse::ctl {

// The program's data folder (WGMOUSE_HOME, the executable's folder or the
// user's configuration folder) loaded exactly as the tray program starts:
// settings, then all five profiles, with every repair (a line tells of each
// damaged file kept aside), or read-only for commands that only look. On a
// settings value that is not a number the message goes to the error stream
// and nothing is returned.
std::unique_ptr<ProfileStore> OpenStore(CommandOutput& output, StoreAccess access);

// A change of the stored files by this command (load, reset, init): the data
// folder's lock is taken before the files are read, the same lock the tray
// program takes around each of its own changes and its reading them again.
// Once the change is saved the lock is let go and the running program (when
// there is one) reads the files again, so its window shows the change and its
// next save keeps it.
// A command that only reads (save) holds it too, and tells nothing.
class StoredFilesChange {
public:
    explicit StoredFilesChange(CommandOutput& output);
    // Asks the running program to read the files again; a line tells when it
    // could not be asked.
    void TellRunningProgram();

private:
    CommandOutput& output_;
    std::optional<ExclusiveFileLock> lock_;
};

// Why `path` was not written: "… is write-protected; it was left unchanged"
// for a file the user may not write, else "… could not be written".
QString NotWrittenMessage(const QString& path);

// One line for each damaged file the load kept a copy of before replacing it.
void TellDamagedCopies(CommandOutput& output, const QStringList& copies);

// One line for each file the load left as it is because it could not be read.
void TellFilesLeftAlone(CommandOutput& output, const QStringList& paths);

// A profile number as the user writes it, 1..5, turned into the index 0..4.
std::optional<int> ParseProfileNumber(const QString& text);

// Writes "wgmousectl: <message>" to the error stream and returns `status`.
int Fail(CommandOutput& output, const QString& message, ExitStatus status);

// A usage error: the message, then the command's usage line.
int UsageError(CommandOutput& output, const Command& command, const QString& message);

// A vendor, product or usage ID as people write it: four upper-case
// hexadecimal digits, "F1F2".
QString HexWord(int value);

} // namespace wgmouse::ctl
