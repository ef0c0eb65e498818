#pragma once

#include "sim/pluggable_mouse.h"
#include "sim/simulated_mouse.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace wgmouse {

// The orders wgmouse-sim takes on standard input, one a line:
//   plug | unplug                  the receiver comes or goes
//   battery V | charging | dpi L   reports of the mouse (V, L: 0..255)
//   noack | ack                    stop answering commands, or answer again
//   delay MS                       answer each command after MS milliseconds
//   limit K | vanish K             answer only the next K commands, or leave at the K-th
//   motion HZ                      the mouse moves: HZ motion reports a second
//   state                          print what the mouse holds
//   quit                           unplug and end
class SimConsole {
public:
    SimConsole(SimulatedMouse& mouse, PluggableMouse& served);

    // Carries out one order. Lines for people go to `print`, problems to
    // `complain`. Returns false for `quit`.
    bool Execute(const QString& line, const std::function<void(const QString&)>& print,
                 const std::function<void(const QString&)>& complain);

    static QString HelpText();

private:
    SimulatedMouse& mouse_;
    PluggableMouse& served_;
};

} // namespace wgmouse
