#include "cli_support.h"

#include <QFileInfo>

namespace wgmouse::ctl {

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
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'5') {
        return text[0].unicode() - u'1';
    }
    return std::nullopt;
}

int Fail(CommandOutput& output, const QString& message, ExitStatus status) {
    output.error << "wgmousectl: " << message << Qt::endl;
    return status;
}

int UsageError(CommandOutput& output, const Command& command, const QString& message) {
    output.error << "wgmousectl: " << message << Qt::endl
                 << "usage: wgmousectl "
                 << QString::fromUtf8(command.usage.data(),
                                      static_cast<qsizetype>(command.usage.size()))
                 << Qt::endl;
    return BadUsage;
}

} // namespace wgmouse::ctl
