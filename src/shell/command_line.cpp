/*
 * Sorts the program's arguments into a CommandLine in one pass and supplies the help and version
 * texts. Options starting with "--" are matched exactly and set flags; the remaining words are
 * looked at only after the loop, once their count is known.
 */
#include "shell/command_line.h"

namespace wgmouse {

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine result;
    QStringList ordinary;
    for (const QString& argument : arguments) {
        // Anything not starting with "--" is ordinary, including "-h" or an empty string.
        if (!argument.startsWith(QStringLiteral("--"))) {
            ordinary.append(argument);
        } else if (argument == QStringLiteral("--help")) {
            result.helpRequested = true;
        } else if (argument == QStringLiteral("--version")) {
            result.versionRequested = true;
        } else if (argument == QStringLiteral("--simulate")) {
            result.simulate = true;
        } else {
            result.unknownOptions.append(argument);
        }
    }
    // Example: ["--simulate", "Hide"] leaves one ordinary word, giving Hide; ["Hide", "now"]
    // leaves two and gives None; ["hide"] also gives None.
    if (ordinary.size() == 1) {
        if (ordinary.front() == QStringLiteral("Destroy")) {
            result.startWord = StartWord::Destroy;
        } else if (ordinary.front() == QStringLiteral("Hide")) {
            result.startWord = StartWord::Hide;
        }
    }
    return result;
}

QString UsageText(const QString& programName) {
    // %1 is the name the program was started by, so the usage line shows it as the user typed it.
    return QStringLiteral("Usage: %1 [--simulate] [Hide | Destroy]\n"
                          "Configures the wireless gaming mouse from the system tray.\n"
                          "\n"
                          "  Hide        start without opening the configuration window\n"
                          "              when the mouse is first found\n"
                          "  Destroy     end the running copy of the program, then end\n"
                          "  --simulate  plug in an emulated mouse, to try the program\n"
                          "              without the hardware\n"
                          "  --help      show this text and end\n"
                          "  --version   show the version and end\n")
        .arg(programName);
}

QString VersionText() {
    // WGMOUSE_VERSION must expand to a string literal; the preprocessor joins the two literals.
    return QStringLiteral("wgmouse " WGMOUSE_VERSION);
}

} // namespace wgmouse
