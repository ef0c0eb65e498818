/*
 * Passes the address straight to QDesktopServices; no checking happens here.
 */
#include "platform/forms/desktop_links.h"

#include <QDesktopServices>

namespace wgmouse {

bool OpenWithDesktop(const QUrl& address) {
    return QDesktopServices::openUrl(address);
}

} // namespace wgmouse
