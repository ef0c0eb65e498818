#pragma once

#include "platform/process/process_handle.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace wgmouse {

// The only diagnostic the program writes: how the wait for a running copy to
// end turned out, one line per entry (a failed wait adds the system's text for
// the error).
QStringList ProcessWaitReport(const ProcessWaitOutcome& outcome);

using DebugOutput = std::function<void(const QString& line)>;

// Writes one line to standard error.
void WriteDebugLine(const QString& line);

} // namespace wgmouse
