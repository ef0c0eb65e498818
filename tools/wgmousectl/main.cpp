// wgmousectl: checks and changes the stored profiles, settings and macros from
// the command line, through the same files and rules as the tray program.

#include "command_registry.h"

#include <QString>
#include <QTextStream>
#include <cstdio>

using namespace wgmouse::ctl;

namespace {

// Takes the pointer and length together, so the view does not need a terminating NUL.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void PrintOverview(QTextStream& stream) {
    stream << "usage: wgmousectl COMMAND [ARGUMENTS]\n"
              "       wgmousectl --help | --version\n\n"
              "Reads and changes the profiles, settings and macros of the wgmouse program.\n"
              "The data folder is WGMOUSE_HOME when set, else the folder of the program\n"
              "(or ~/.config/wgmouse for an installed program).\n\n"
              "Commands:\n";
    // Pads each usage to 26 columns so the summaries line up. leftJustified does not cut a longer
    // usage; it only pushes that summary further right.
    for (const Command& command : RegisteredCommands()) {
        stream << "  " << UsageText(command).leftJustified(26) << ' ' << Text(command.summary)
               << '\n';
    }
    stream << "\nEach command takes --help. Exit status: 0 done, 1 unusable data, 2 wrong usage.\n";
}

} // namespace

int main(int argc, char** argv) {
    QTextStream out(stdout);
    QTextStream error(stderr);
    CommandOutput output{out, error};
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.append(QString::fromUtf8(argv[index]));
    }
    // A bare call is wrong usage, so the overview goes to the error stream, not to standard
    // output.
    if (arguments.isEmpty()) {
        PrintOverview(error);
        return BadUsage;
    }
    // Only the first argument is taken as the command or a global option; the rest go to the
    // command.
    const QString first = arguments.takeFirst();
    if (first == QStringLiteral("--help") || first == QStringLiteral("-h")) {
        PrintOverview(out);
        return Success;
    }
    if (first == QStringLiteral("--version")) {
        out << VersionText() << '\n';
        return Success;
    }
    const Command* command = FindCommand(first);
    if (command == nullptr) {
        error << "wgmousectl: unknown command \"" << first << "\"\n\n";
        PrintOverview(error);
        return BadUsage;
    }
    // --help or -h is honoured only directly after the command name. In a later position it is
    // handed to ParseCommandLine like any other option.
    if (!arguments.isEmpty() && (arguments.front() == QStringLiteral("--help") ||
                                 arguments.front() == QStringLiteral("-h"))) {
        out << "usage: wgmousectl " << UsageText(*command) << "\n\n" << HelpText(*command) << '\n';
        return Success;
    }
    if (!arguments.isEmpty() && arguments.front() == QStringLiteral("--version")) {
        out << VersionText() << '\n';
        return Success;
    }
    const CommandLine line = ParseCommandLine(*command, arguments);
    // A non-empty unknownOption means parsing stopped at an option the command does not take. The
    // command is not run, and its usage line is printed.
    if (!line.unknownOption.isEmpty()) {
        error << "wgmousectl: unknown option \"" << line.unknownOption << "\"\n"
              << "usage: wgmousectl " << UsageText(*command) << '\n';
        return BadUsage;
    }
    // The format comes from the parsed line, so each command prints in the form its options asked
    // for.
    output.format = line.format;
    return command->run(line.arguments, output);
}
