// wgmousectl: checks and changes the stored profiles, settings and macros from
// the command line, through the same files and rules as the tray program.

#include "command_registry.h"

#include <QString>
#include <QTextStream>
#include <cstdio>

using namespace wgmouse::ctl;

namespace {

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
    for (const Command& command : RegisteredCommands()) {
        stream << "  " << Text(command.usage).leftJustified(26) << ' ' << Text(command.summary)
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
    if (arguments.isEmpty()) {
        PrintOverview(error);
        return BadUsage;
    }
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
    if (!arguments.isEmpty() && (arguments.front() == QStringLiteral("--help") ||
                                 arguments.front() == QStringLiteral("-h"))) {
        out << "usage: wgmousectl " << Text(command->usage) << "\n\n"
            << Text(command->help) << '\n';
        return Success;
    }
    if (!arguments.isEmpty() && arguments.front() == QStringLiteral("--version")) {
        out << VersionText() << '\n';
        return Success;
    }
    for (const QString& argument : arguments) {
        if (argument.startsWith(QStringLiteral("--"))) {
            error << "wgmousectl: unknown option \"" << argument << "\"\n"
                  << "usage: wgmousectl " << Text(command->usage) << '\n';
            return BadUsage;
        }
    }
    return command->run(arguments, output);
}
