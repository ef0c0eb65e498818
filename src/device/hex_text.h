#pragma once

#include <QString>
#include <cstdint>
#include <span>

namespace wgmouse {

// Bytes as people read them in reports and logs: "05 B2 00 09 09 00 05".
inline QString HexText(std::span<const std::uint8_t> bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size() * 3));
    for (const std::uint8_t byte : bytes) {
        if (!text.isEmpty()) {
            text += QLatin1Char(' ');
        }
        text += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

} // namespace wgmouse
