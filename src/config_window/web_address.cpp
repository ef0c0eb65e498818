/*
 * Accepts an address only when, with surrounding spaces removed, it is a strictly valid http or
 * https URL with a host, or a mailto URL with a non-empty path.
 */
#include "config_window/web_address.h"

namespace wgmouse {

std::optional<QUrl> OpenableWebAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    const QUrl address(trimmed, QUrl::StrictMode);
    if (!address.isValid()) {
        return std::nullopt;
    }
    // The scheme is lower-cased before it is compared, so "HTTPS:" or "Mailto:" is accepted too.
    const QString scheme = address.scheme().toLower();
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) {
        if (address.host().isEmpty()) {
            return std::nullopt;
        }
        return address;
    }
    if (scheme == QStringLiteral("mailto") && !address.path().isEmpty()) {
        return address;
    }
    return std::nullopt;
}

} // namespace wgmouse
