#include "cli_support.h"

namespace wgmouse::ctl {

std::unique_ptr<ProfileStore> OpenStore(CommandOutput& output) {
    auto store = std::make_unique<ProfileStore>(AppPaths::FromEnvironment());
    if (const std::optional<SettingError> error = store->LoadAtStartup()) {
        Fail(output, error->Message(), BadData);
        return nullptr;
    }
    return store;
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
