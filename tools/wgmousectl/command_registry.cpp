#include "command_registry.h"

#include <algorithm>

namespace wgmouse::ctl {
namespace {

// Built on first use, so registrations from any file find it ready whatever
// order the files are initialised in.
std::vector<Command>& Registry() {
    static std::vector<Command> commands;
    return commands;
}

} // namespace

CommandRegistration::CommandRegistration(const Command& command) {
    Registry().push_back(command);
}

std::vector<Command> RegisteredCommands() {
    std::vector<Command> commands = Registry();
    std::sort(commands.begin(), commands.end(),
              [](const Command& left, const Command& right) { return left.name < right.name; });
    return commands;
}

const Command* FindCommand(QStringView name) {
    for (const Command& command : Registry()) {
        if (name ==
            QLatin1StringView(command.name.data(), static_cast<qsizetype>(command.name.size()))) {
            return &command;
        }
    }
    return nullptr;
}

QString VersionText() {
    return QStringLiteral("wgmousectl " WGMOUSE_VERSION);
}

} // namespace wgmouse::ctl
