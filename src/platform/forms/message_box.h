#pragma once

#include <QString>

namespace wgmouse {

// The desktop's plain message box with an OK button, for the few messages
// that come before any skin exists. Waits until the user closes it; on a
// platform without a screen (offscreen) nothing is shown. True when the box
// was shown.
bool ShowMessageBox(const QString& title, const QString& text);

} // namespace wgmouse
