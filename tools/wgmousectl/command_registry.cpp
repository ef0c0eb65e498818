/*
 * Keeps the table of wgmousectl commands and builds their usage, help and version text. Each
 * command file's CommandRegistration adds a copy of its Command to one function-local vector.
 * FindCommand looks a name up in registration order, and RegisteredCommands returns a copy sorted
 * by name. ParseCommandLine, UsageText and HelpText add the --json option only for commands whose
 * jsonHelp is non-empty.
 */
#include "command_registry.h"

#include <algorithm>

namespace wgmouse::ctl {
namespace {

QString Text(std::string_view text) {
    // The command strings are held as string_view, so the size is passed explicitly and no
    // terminating zero is needed.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QString JsonOption = QStringLiteral("--json");

// Built on first use, so registrations from any file find it ready whatever
// order the files are initialised in.
std::vector<Command>& Registry() {
    static std::vector<Command> commands;
    return commands;
}

} // namespace

CommandRegistration::CommandRegistration(const Command& command) {
    // A name registered twice is kept twice, and FindCommand returns the first one added.
    Registry().push_back(command);
}

std::vector<Command> RegisteredCommands() {
    // The copy is sorted, so the registry itself keeps its registration order for FindCommand.
    std::vector<Command> commands = Registry();
    std::sort(commands.begin(), commands.end(),
              [](const Command& left, const Command& right) { return left.name < right.name; });
    return commands;
}

// The pointer points into the registry vector and stays valid only while no later registration
// grows it.
const Command* FindCommand(QStringView name) {
    for (const Command& command : Registry()) {
        if (name ==
            QLatin1StringView(command.name.data(), static_cast<qsizetype>(command.name.size()))) {
            return &command;
        }
    }
    return nullptr;
}

CommandLine ParseCommandLine(const Command& command, const QStringList& arguments) {
    CommandLine line;
    for (const QString& argument : arguments) {
        // --json on a command that does not offer it falls through to the unknown-option branch.
        // Only the first unknown option is kept, and a single-dash word such as "-x" is kept as an
        // ordinary argument.
        if (argument == JsonOption && command.OffersJson()) {
            line.format = OutputFormat::Json;
        } else if (argument.startsWith(QStringLiteral("--"))) {
            if (line.unknownOption.isEmpty()) {
                line.unknownOption = argument;
            }
        } else {
            line.arguments.append(argument);
        }
    }
    return line;
}

QString UsageText(const Command& command) {
    QString usage = Text(command.usage);
    if (command.OffersJson()) {
        usage += QStringLiteral(" [") + JsonOption + QLatin1Char(']');
    }
    return usage;
}

QString HelpText(const Command& command) {
    QString help = Text(command.help);
    if (command.OffersJson()) {
        // jsonHelp completes the sentence "With --json it …", so it is written as a verb phrase
        // such as "prints one JSON document…".
        help += QStringLiteral("\n\nWith --json it %1\nIts JSON Schema: wgmousectl-%2.schema.json "
                               "(share/doc/wgmouse/schema/ where\ninstalled, docs/schema/ in the "
                               "source). Messages and the exit status stay as\nwithout --json.")
                    .arg(Text(command.jsonHelp), Text(command.name));
    }
    return help;
}

QString VersionText() {
    // WGMOUSE_VERSION has to be a string literal, since it is joined to the text at compile time.
    return QStringLiteral("wgmousectl " WGMOUSE_VERSION);
}

} // namespace wgmouse::ctl
