/*
 * Packs an InstanceMessage into the fixed 12-byte frame copies exchange and unpacks it again, and
 * builds and checks the marker pair that tells the program's own requests from other traffic.
 */
#include "shell/instance_message.h"

#include <QtEndian>

namespace wgmouse {

namespace {
constexpr qsizetype WordSize = 4;
// The header's size and the three-word layout here must agree, or this fails to compile.
static_assert(InstanceMessageSize == 3 * WordSize);
} // namespace

QByteArray EncodeInstanceMessage(const InstanceMessage& message) {
    QByteArray bytes(InstanceMessageSize, '\0');
    // Little-endian on both ends, so the layout is code at 0, wParam at 4, lParam at 8 whatever
    // the host's byte order.
    qToLittleEndian(message.code, bytes.data());
    qToLittleEndian(message.wParam, bytes.data() + WordSize);
    qToLittleEndian(message.lParam, bytes.data() + 2 * WordSize);
    return bytes;
}

std::optional<InstanceMessage> DecodeInstanceMessage(const QByteArray& bytes) {
    // A frame of any other length is rejected whole, never partly read.
    if (bytes.size() != InstanceMessageSize) {
        return std::nullopt;
    }
    const char* data = bytes.constData();
    return InstanceMessage{qFromLittleEndian<std::uint32_t>(data),
                           qFromLittleEndian<std::uint32_t>(data + WordSize),
                           qFromLittleEndian<std::uint32_t>(data + 2 * WordSize)};
}

InstanceMessage MarkedMessage(std::uint32_t code) {
    return {code, InstanceMarkerWParam, InstanceMarkerLParam};
}

bool CarriesInstanceMarker(const InstanceMessage& message) {
    // Only the two parameters are checked; the code is left to the caller.
    return message.wParam == InstanceMarkerWParam && message.lParam == InstanceMarkerLParam;
}

} // namespace wgmouse
