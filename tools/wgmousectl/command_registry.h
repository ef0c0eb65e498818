#pragma once

// The commands of wgmousectl. A command lives in a file of its own and adds
// itself to the table with one line at namespace scope:
//
//   const CommandRegistration registration{{"name", "name ARGUMENTS", "summary", "help", Run}};

#include <QStringList>
#include <QTextStream>
#include <string_view>
#include <vector>

namespace wgmouse::ctl {

// Exit statuses: 1 when stored data or a file is unusable, 2 when the command
// line is wrong.
enum ExitStatus : int { Success = 0, BadData = 1, BadUsage = 2 };

// How a command prints what it found: readable text, or JSON as the command's
// schema in docs/schema/ describes (--json, where the command offers it).
enum class OutputFormat { Text, Json };

struct CommandOutput {
    QTextStream& out;
    QTextStream& error;
    OutputFormat format = OutputFormat::Text;
};

struct Command {
    std::string_view name;
    std::string_view usage;   // "show [1-5 | FILE]"
    std::string_view summary; // one line for the command list
    std::string_view help;    // what the command does, shown by `<command> --help`
    // Runs with the arguments after the command name.
    int (*run)(const QStringList& arguments, CommandOutput& output);
    // For a command that offers --json: what its JSON holds, for the help.
    // Empty for the others, which refuse --json as an unknown option.
    std::string_view jsonHelp = {};

    bool OffersJson() const { return !jsonHelp.empty(); }
};

class CommandRegistration {
public:
    explicit CommandRegistration(const Command& command);
};

// The arguments after the command name with the options the command takes
// out of them, and the first option ("--…") left that it does not know.
struct CommandLine {
    QStringList arguments;
    OutputFormat format = OutputFormat::Text;
    QString unknownOption; // empty when there is none
};
CommandLine ParseCommandLine(const Command& command, const QStringList& arguments);

// The usage line after "wgmousectl ", the options the command offers added:
// "show [1-5 | FILE] [--json]".
QString UsageText(const Command& command);

// What `<command> --help` prints below the usage line.
QString HelpText(const Command& command);

// Every registered command, by name.
std::vector<Command> RegisteredCommands();
const Command* FindCommand(QStringView name);

// The program's version, as `wgmousectl --version` prints it.
QString VersionText();

} // namespace wgmouse::ctl
