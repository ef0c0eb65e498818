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

struct CommandOutput {
    QTextStream& out;
    QTextStream& error;
};

struct Command {
    std::string_view name;
    std::string_view usage;   // "show [1-5 | FILE]"
    std::string_view summary; // one line for the command list
    std::string_view help;    // what the command does, shown by `<command> --help`
    // Runs with the arguments after the command name.
    int (*run)(const QStringList& arguments, CommandOutput& output);
};

class CommandRegistration {
public:
    explicit CommandRegistration(const Command& command);
};

// Every registered command, by name.
std::vector<Command> RegisteredCommands();
const Command* FindCommand(QStringView name);

// The program's version, as `wgmousectl --version` prints it.
QString VersionText();

} // namespace wgmouse::ctl
