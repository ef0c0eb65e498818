/*
 * Turns how a wait for a running copy ended into lines of text, and writes such lines to standard
 * error.
 */
#include "shell/process_wait_report.h"

#include <cstdio>

namespace wgmouse {

QStringList ProcessWaitReport(const ProcessWaitOutcome& outcome) {
    const QString prefix = QStringLiteral("KivWindow_IsProcessExist---return ");
    switch (outcome.result) {
    case ProcessWaitResult::Ended:
        return {prefix + QStringLiteral("WAIT_OBJECT_0")};
    case ProcessWaitResult::TimedOut:
        return {prefix + QStringLiteral("WAIT_TIMEOUT")};
    case ProcessWaitResult::Failed:
        // A failed wait gives two lines: the status, then the system's text for outcome.error.
        return {prefix + QStringLiteral("WAIT_FAIL"), SystemErrorText(outcome.error)};
    }
    return {};
}

void WriteDebugLine(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    // Flushed so the line shows at once even if the program ends right after.
    std::fflush(stderr);
}

} // namespace wgmouse
