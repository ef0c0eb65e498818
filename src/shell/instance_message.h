#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace wgmouse {

// The running copy is found under this name; the socket it listens on is named
// after it.
inline constexpr char SingleInstanceSemaphoreName[] = "ZQ QT917R wireless mouse Semaphore";

// Requests a later copy sends to the running one.
inline constexpr std::uint32_t ExitRequestMessage = 1135;
inline constexpr std::uint32_t ShowRequestMessage = 1137;
// Asks the running copy who it is; it answers with IdentifyReplyMessage and its
// process id as wParam.
inline constexpr std::uint32_t IdentifyRequestMessage = 1136;
inline constexpr std::uint32_t IdentifyReplyMessage = 1138;

// Every request carries this pair; anything else is somebody else's message.
inline constexpr std::uint32_t InstanceMarkerWParam = 0x57474D53;
inline constexpr std::uint32_t InstanceMarkerLParam = 0x4D4F5553;

// One message between copies: three 32-bit little-endian words on the wire.
struct InstanceMessage {
    std::uint32_t code = 0;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;

    friend bool operator==(const InstanceMessage&, const InstanceMessage&) = default;
};

inline constexpr qsizetype InstanceMessageSize = 12;

QByteArray EncodeInstanceMessage(const InstanceMessage& message);
std::optional<InstanceMessage> DecodeInstanceMessage(const QByteArray& bytes);

// A request of `code` carrying the instance marker.
InstanceMessage MarkedMessage(std::uint32_t code);
bool CarriesInstanceMarker(const InstanceMessage& message);

} // namespace wgmouse
