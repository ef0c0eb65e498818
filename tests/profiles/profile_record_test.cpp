/*
 * Pins the 2196-byte layout of a profile record and the checksum kept in its last two bytes. It
 * also checks small helpers that derive values from a record. Field offsets, byte order, the
 * checksum rule, raw-byte round trips, colour-level intensities and the low-battery percentage are
 * each checked against fixed numbers. The checksum starts at 0x3851 and adds every byte before the
 * checksum word, modulo 65536.
 */
#include "profiles/profile_record.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// pointerSpeed -2 is stored as FE FF FF FF at bytes 2180 to 2183. 0x01020304 goes at 2185 to 2188
// as 04 03 02 01, wheelScrollLines is at 2189, and the checksum word 0xBEEF is at 2194 and 2195 as
// EF BE.
TEST(ProfileRecordLayout, multiByteFieldsAreLittleEndianAtTheirOffsets) {
    ProfileRecord profile{};
    profile.pointerSpeed.Set(-2);
    profile.doubleClickTime.Set(0x01020304);
    profile.wheelScrollLines.Set(3);
    profile.checksum.Set(0xBEEF);
    profile.dpiLevels[5].dpiIndex = 0x77;
    profile.buttons[11].functionPart.stepCodes[39] = 0x66;
    const auto bytes = BytesOf(profile);
    EXPECT_EQ(bytes[2180], 0xFE);
    EXPECT_EQ(bytes[2183], 0xFF);
    // The unaligned 32-bit fields are plain bytes.
    EXPECT_EQ(bytes[2185], 0x04);
    EXPECT_EQ(bytes[2188], 0x01);
    EXPECT_EQ(bytes[2189], 0x03);
    EXPECT_EQ(bytes[2194], 0xEF);
    EXPECT_EQ(bytes[2195], 0xBE);
    EXPECT_EQ(bytes[2179], 0x77);
    EXPECT_EQ(bytes[2139], 0x66);
    EXPECT_EQ(profile.pointerSpeed.Value(), -2);
}

// An all-zero record sums to just the start value, while its stored checksum is 0, so zeros never
// pass the check.
TEST(ProfileChecksum, ofAnAllZeroRecordIsTheStartValueSoItIsInvalid) {
    const ProfileRecord zeros{};
    EXPECT_EQ(ProfileChecksum(zeros), 0x3851);
    EXPECT_FALSE(HasValidChecksum(zeros));
}

TEST(ProfileChecksum, addsEveryByteBeforeTheChecksumWordModulo65536) {
    ProfileRecord profile{};
    auto bytes = BytesOf(profile);
    // All 2196 bytes become 0xFF, the checksum word included. Only the 2194 bytes before it are
    // counted.
    std::fill(bytes.begin(), bytes.end(), 0xFF);
    // 0x3851 + 2194 × 255 = 573,887 = 0x8C1BF, of which the low 16 bits stay.
    EXPECT_EQ(ProfileChecksum(profile), 0xC1BF);
}

// The checksum word is left out of its own sum, so changing it leaves the computed value as it
// was.
TEST(ProfileChecksum, ignoresTheChecksumWordItself) {
    ProfileRecord profile{};
    profile.profileName.SetText(QStringLiteral("x"));
    const std::uint16_t before = ProfileChecksum(profile);
    profile.checksum.Set(0x1234);
    EXPECT_EQ(ProfileChecksum(profile), before);
    StoreChecksum(profile);
    EXPECT_TRUE(HasValidChecksum(profile));
    // Byte 2193 is the last byte counted, so flipping it breaks a freshly stored checksum.
    BytesOf(profile)[2193] ^= 1;
    EXPECT_FALSE(HasValidChecksum(profile));
}

// Intensity is level × 255 / 9, rounded. For example, level 1 gives 28.3, which becomes 28, and
// level 5 gives 141.7, which becomes 142.
TEST(ColourLevels, screenIntensityRoundsLevelsToEightBits) {
    const std::array<int, 10> expected = {0, 28, 57, 85, 113, 142, 170, 198, 227, 255};
    for (int level = 0; level <= MaximumColourLevel; ++level) {
        EXPECT_EQ(ColourLevelIntensity(level), expected[static_cast<std::size_t>(level)]) << level;
    }
}

// A record converts to exactly 2196 bytes and back unchanged. A 2195-byte array gives no record.
TEST(ProfileRecord, recordsRoundTripThroughRawBytes) {
    ProfileRecord profile{};
    profile.profileName.SetText(QStringLiteral("Spiel ß 游戏"));
    profile.breathSpeed = 3;
    const QByteArray bytes = ToByteArray(profile);
    ASSERT_EQ(bytes.size(), 2196);
    const std::optional<ProfileRecord> back = RecordFromBytes<ProfileRecord>(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, profile);
    EXPECT_FALSE(RecordFromBytes<ProfileRecord>(bytes.left(2195)).has_value());
}

// The factory profiles carry step 2; a stored value beyond the scale counts
// as the highest step.
TEST(LowBatteryMarkPercent, isFivePercentPerStepUpToThirty) {
    // The percentage is 5 + 5 × step, capped at 30. So step 0 gives 5, step 2 gives 15, step 5
    // gives 30, and step 9 is capped at 30.
    ProfileRecord profile{};
    for (const auto& [step, percent] : {std::pair{0, 5}, {2, 15}, {5, 30}, {9, 30}}) {
        profile.batteryLowLevel = static_cast<std::uint8_t>(step);
        EXPECT_EQ(LowBatteryMarkPercent(profile), percent) << "step " << step;
    }
}

} // namespace
} // namespace wgmouse
