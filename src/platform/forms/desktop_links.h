#pragma once

#include <QUrl>

namespace wgmouse {

// Hands the address to the desktop's handler for it (the web browser, the
// mail program). The caller decides which addresses may be opened. Returns
// whether the desktop took it.
bool OpenWithDesktop(const QUrl& address);

} // namespace wgmouse
