#pragma once

#include <QByteArray>
#include <cstdint>

namespace wgmouse::skingen {

// File headers of the Windows picture formats are little-endian.
inline void AppendUint16(QByteArray& bytes, std::uint16_t value) {
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

inline void AppendUint32(QByteArray& bytes, std::uint32_t value) {
    AppendUint16(bytes, std::uint16_t(value & 0xFFFF));
    AppendUint16(bytes, std::uint16_t(value >> 16));
}

} // namespace wgmouse::skingen
