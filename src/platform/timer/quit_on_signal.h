#pragma once

namespace wgmouse {

// From now on an interrupt (Ctrl+C) or a termination request ends the event
// loop of the application as QCoreApplication::quit() does, so the code after
// exec() runs and cleans up. Needs a QCoreApplication.
void QuitEventLoopOnSignal();

} // namespace wgmouse
