#pragma once

#include "config_window/program_instance.h"

#include <QString>
#include <QStringList>

namespace wgmouse {

struct CommandLine {
    bool helpRequested = false;
    bool versionRequested = false;
    // Plug in an emulated mouse so the program can be tried without one.
    bool simulate = false;
    // Options beginning with "--" that the program does not know.
    QStringList unknownOptions;
    StartWord startWord = StartWord::None;
};

// `arguments` without the program's name. Options beginning with "--" are
// taken out first; of what remains, only a single argument counts, and only
// when it is exactly "Destroy" or "Hide" (case matters). Two or more ordinary
// arguments are all ignored.
CommandLine ParseCommandLine(const QStringList& arguments);

QString UsageText(const QString& programName);
QString VersionText();

} // namespace wgmouse
