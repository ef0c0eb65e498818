#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace wgmouse {

// The web and help addresses come from config.ini, a file anyone with access
// to the program folder can edit, and are handed to the desktop's handler.
// Only web pages and mail addresses are passed on, so the file cannot make the
// program open a local file or start another program: an absolute http or
// https address with a host, or a mailto address. Surrounding spaces are
// ignored; anything else gives nothing.
std::optional<QUrl> OpenableWebAddress(const QString& text);

} // namespace wgmouse
