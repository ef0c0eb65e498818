/*
 * Helpers shared by the wgmousectl commands: opening the profile store as the tray program does,
 * holding the data folder's lock across a change, asking the running program to reload, and
 * wording messages and numbers. Messages go to the CommandOutput's error stream with a
 * "wgmousectl: " prefix. Fail and UsageError return an exit status, so a command can return their
 * result directly. A StoredFilesChange is made before the files are read; its TellRunningProgram
 * is called after they are saved, because that call releases the lock.
 */
#include "cli_support.h"

#include "program_on_bus.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace wgmouse::ctl {

// A load error yields exit status BadData and a null store. On success the store's lists of
// damaged copies and unreadable files are taken and each entry is reported before the store is
// returned.
std::unique_ptr<ProfileStore> OpenStore(CommandOutput& output, StoreAccess access) {
    auto store = std::make_unique<ProfileStore>(AppPaths::FromEnvironment());
    if (const std::optional<SettingError> error = store->LoadAtStartup(access)) {
        Fail(output, error->Message(), BadData);
        return nullptr;
    }
    TellDamagedCopies(output, store->Files().TakeDamagedCopies());
    TellFilesLeftAlone(output, store->Files().TakeFilesLeftAlone());
    return store;
}

StoredFilesChange::StoredFilesChange(CommandOutput& output) : output_(output) {
    const AppPaths paths = AppPaths::FromEnvironment();
    // The lock file lives in the folder; a folder that cannot be made is told
    // by the load that follows.
    if (paths.EnsureProgramFolder()) {
        // lock_ stays empty when another process keeps the lock. The command still goes on, with
        // only a warning.
        lock_ = ProfileStore::LockStoredFiles(paths);
        if (!lock_) {
            output_.error << "wgmousectl: the data folder stayed locked by another process; "
                             "going on without its lock"
                          << Qt::endl;
        }
    }
}

void StoredFilesChange::TellRunningProgram() {
    // The program takes the lock itself to read the files again; holding it
    // through the call would make the program wait for this process while
    // this process waits for its answer.
    lock_.reset();
    // The session bus needs an application object; its arguments outlive it.
    static int argumentCount = 1;
    static char name[] = "wgmousectl";
    static char* arguments[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> application;
    // An application is made only when none exists. The one made here is destroyed on return,
    // after the bus call.
    if (QCoreApplication::instance() == nullptr) {
        application = std::make_unique<QCoreApplication>(argumentCount, arguments);
    }
    // With no program on the bus there is nothing to reload, and nothing is said.
    const std::unique_ptr<ProgramOnBus> program = ProgramOnBus::Find();
    if (!program) {
        return;
    }
    // A failed reload only warns; the caller's exit status is not changed by it.
    if (QString error; !program->Reload(error)) {
        output_.error << "wgmousectl: the running wgmouse could not be asked to read the files "
                         "again ("
                      << error << "); its next Apply may put the old profiles back" << Qt::endl;
    }
}

// Only an existing regular file the user cannot write counts as write-protected. A missing file,
// or a folder, gets the general wording.
QString NotWrittenMessage(const QString& path) {
    const QFileInfo file(path);
    if (file.isFile() && !file.isWritable()) {
        return QStringLiteral("%1 is write-protected; it was left unchanged").arg(path);
    }
    return QStringLiteral("%1 could not be written").arg(path);
}

void TellDamagedCopies(CommandOutput& output, const QStringList& copies) {
    for (const QString& copy : copies) {
        output.error << "wgmousectl: a damaged file was replaced; its old bytes are kept in "
                     << copy << Qt::endl;
    }
}

void TellFilesLeftAlone(CommandOutput& output, const QStringList& paths) {
    for (const QString& path : paths) {
        output.error << "wgmousectl: " << path
                     << " could not be read, or not repaired without losing it; it was left as "
                        "it is and the factory profile is used in its place"
                     << Qt::endl;
    }
}

std::optional<int> ParseProfileNumber(const QString& text) {
    // "3" gives index 2. "0", "6", "12" and "" give nothing.
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'5') {
        return text[0].unicode() - u'1';
    }
    return std::nullopt;
}

int Fail(CommandOutput& output, const QString& message, ExitStatus status) {
    output.error << "wgmousectl: " << message << Qt::endl;
    return status;
}

// Always returns BadUsage, whatever the message.
int UsageError(CommandOutput& output, const Command& command, const QString& message) {
    output.error << "wgmousectl: " << message << Qt::endl
                 << "usage: wgmousectl " << UsageText(command) << Qt::endl;
    return BadUsage;
}

QString HexWord(int value) {
    // Pads to at least four digits and upper-cases them: 0x1209 gives "1209" and 0xf1f2 gives
    // "F1F2". A value above 0xFFFF shows more digits.
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace wgmouse::ctl
