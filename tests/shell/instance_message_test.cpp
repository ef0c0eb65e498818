/*
 * Tests the message one copy of the program sends another. It is three 32-bit words encoded as 12
 * little-endian bytes and decoded only when exactly 12 bytes arrive. It is accepted only when its
 * second and third words hold the instance marker.
 */
#include "qt_printers.h"
#include "shell/instance_message.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// Each word is written lowest byte first, so 0x0000046F becomes 6f 04 00 00.
TEST(InstanceMessage, travelsAsThreeLittleEndianWords) {
    const QByteArray bytes = EncodeInstanceMessage({0x0000046F, 0x11223344, 0xA1B2C3D4});
    EXPECT_EQ(bytes, QByteArray::fromHex("6f040000"
                                         "44332211"
                                         "d4c3b2a1"));
    EXPECT_EQ(DecodeInstanceMessage(bytes), (InstanceMessage{0x0000046F, 0x11223344, 0xA1B2C3D4}));
}

// 11 bytes, 13 bytes and no bytes are all rejected rather than cut or padded.
TEST(InstanceMessage, onlyWholeMessagesDecode) {
    const QByteArray whole = EncodeInstanceMessage(MarkedMessage(ShowRequestMessage));
    EXPECT_FALSE(DecodeInstanceMessage(whole.left(11)).has_value());
    EXPECT_FALSE(DecodeInstanceMessage(whole + '\0').has_value());
    EXPECT_FALSE(DecodeInstanceMessage(QByteArray()).has_value());
}

TEST(InstanceMessage, requestCodesAreTheWindowMessageNumbers) {
    EXPECT_EQ(ExitRequestMessage, 1135u);
    EXPECT_EQ(ShowRequestMessage, 1137u);
}

// Each marker word must be in its own position; one alone, or the two swapped, does not count.
TEST(InstanceMessage, markerNeedsBothWordsInPlace) {
    EXPECT_TRUE(CarriesInstanceMarker(MarkedMessage(ExitRequestMessage)));
    const InstanceMessage strangers[] = {
        {ExitRequestMessage, 0, 0},
        {ExitRequestMessage, InstanceMarkerWParam, 0},
        {ExitRequestMessage, 0, InstanceMarkerLParam},
        {ExitRequestMessage, InstanceMarkerLParam, InstanceMarkerWParam},
    };
    for (const auto& stranger : strangers) {
        EXPECT_FALSE(CarriesInstanceMarker(stranger));
    }
}

} // namespace
} // namespace wgmouse
