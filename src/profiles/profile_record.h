#pragma once

// One profile: everything written to the mouse for one use plus the desktop
// mouse settings that go with it, as the 2196 bytes of a profile file.

#include "macros/action_record.h"
#include "macros/record_bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace wgmouse {

inline constexpr int DpiLevelCount = 6;
inline constexpr int ButtonCount = 12;

// The DPI values a level can select, by `dpiIndex`.
inline constexpr std::array<int, DpiLevelCount> DpiValues = {800, 1200, 1600, 2400, 3200, 4800};

// A stored colour: one level 0..9 per channel. The mouse gets the levels.
struct ColourLevels {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(const ColourLevels&, const ColourLevels&) = default;
};

inline constexpr int MaximumColourLevel = 9;

// The 8-bit screen intensity of a colour level: 0 → 0, 9 → 255.
constexpr int ColourLevelIntensity(int level) {
    return (level * 255 + 4) / 9;
}

struct DpiLevel {
    std::uint8_t inUse = 0; // ticked in the window; stored only
    ColourLevels colour;
    std::uint8_t dpiIndex = 0; // into DpiValues
};

// The polling-rate code is the rate in Hz divided by 125 (1, 2, 4 or 8).
constexpr int ReportRateHz(std::uint8_t code) {
    return code * 125;
}

struct ProfileRecord {
    Utf16Field<21> profileName;     // at most 20 characters and a zero unit
    Utf16Field<521> gameExecutable; // carried unchanged; nothing reads or sets it
    std::array<ActionRecord, ButtonCount> buttons;
    std::uint8_t reportRate = 0;
    std::uint8_t activeDpiLevel = 0;
    std::uint8_t motionWakeup = 0;
    std::uint8_t batteryLowLevel = 0;
    std::uint8_t breathMode = 0;
    std::uint8_t breathSpeed = 0;
    std::uint8_t lightLevel = 0;
    ColourLevels profileColor;
    std::array<DpiLevel, DpiLevelCount> dpiLevels;
    LittleEndianInt32 pointerSpeed;
    std::uint8_t enhancePointerPrecision = 0;
    LittleEndianInt32 doubleClickTime;
    LittleEndianInt32 wheelScrollLines;
    std::uint8_t scrollOnePage = 0;
    LittleEndianUint16 checksum;

    friend bool operator==(const ProfileRecord& left, const ProfileRecord& right);
};

// The offsets of the stored layout, checked against the structure below.
namespace ProfileLayout {
inline constexpr std::size_t Size = 2196;
inline constexpr std::size_t ProfileName = 0;
inline constexpr std::size_t GameExecutable = 42;
inline constexpr std::size_t Buttons = 1084;
inline constexpr std::size_t ReportRate = 2140;
inline constexpr std::size_t ActiveDpiLevel = 2141;
inline constexpr std::size_t MotionWakeup = 2142;
inline constexpr std::size_t BatteryLowLevel = 2143;
inline constexpr std::size_t BreathMode = 2144;
inline constexpr std::size_t BreathSpeed = 2145;
inline constexpr std::size_t LightLevel = 2146;
inline constexpr std::size_t ProfileColor = 2147;
inline constexpr std::size_t DpiLevels = 2150;
inline constexpr std::size_t PointerSpeed = 2180;
inline constexpr std::size_t EnhancePointerPrecision = 2184;
inline constexpr std::size_t DoubleClickTime = 2185;
inline constexpr std::size_t WheelScrollLines = 2189;
inline constexpr std::size_t ScrollOnePage = 2193;
inline constexpr std::size_t Checksum = 2194;
// The factory tables cover these two runs of bytes.
inline constexpr std::size_t SettingsBlock = ReportRate;
inline constexpr std::size_t SettingsBlockSize = 40;
inline constexpr std::size_t WindowsBlock = PointerSpeed;
inline constexpr std::size_t WindowsBlockSize = 14;
} // namespace ProfileLayout

static_assert(sizeof(DpiLevel) == 5 && sizeof(ColourLevels) == 3);
static_assert(sizeof(ProfileRecord) == ProfileLayout::Size);
static_assert(RawRecord<ProfileRecord>);
static_assert(offsetof(ProfileRecord, gameExecutable) == ProfileLayout::GameExecutable);
static_assert(offsetof(ProfileRecord, buttons) == ProfileLayout::Buttons);
static_assert(offsetof(ProfileRecord, reportRate) == ProfileLayout::ReportRate);
static_assert(offsetof(ProfileRecord, activeDpiLevel) == ProfileLayout::ActiveDpiLevel);
static_assert(offsetof(ProfileRecord, motionWakeup) == ProfileLayout::MotionWakeup);
static_assert(offsetof(ProfileRecord, batteryLowLevel) == ProfileLayout::BatteryLowLevel);
static_assert(offsetof(ProfileRecord, breathMode) == ProfileLayout::BreathMode);
static_assert(offsetof(ProfileRecord, breathSpeed) == ProfileLayout::BreathSpeed);
static_assert(offsetof(ProfileRecord, lightLevel) == ProfileLayout::LightLevel);
static_assert(offsetof(ProfileRecord, profileColor) == ProfileLayout::ProfileColor);
static_assert(offsetof(ProfileRecord, dpiLevels) == ProfileLayout::DpiLevels);
static_assert(offsetof(ProfileRecord, pointerSpeed) == ProfileLayout::PointerSpeed);
static_assert(offsetof(ProfileRecord, enhancePointerPrecision) ==
              ProfileLayout::EnhancePointerPrecision);
static_assert(offsetof(ProfileRecord, doubleClickTime) == ProfileLayout::DoubleClickTime);
static_assert(offsetof(ProfileRecord, wheelScrollLines) == ProfileLayout::WheelScrollLines);
static_assert(offsetof(ProfileRecord, scrollOnePage) == ProfileLayout::ScrollOnePage);
static_assert(offsetof(ProfileRecord, checksum) == ProfileLayout::Checksum);

// The checksum over bytes 0..2193 (everything before the checksum word).
std::uint16_t ProfileChecksum(const ProfileRecord& profile);

// True when the stored checksum word matches the bytes.
bool HasValidChecksum(const ProfileRecord& profile);

// Stores ProfileChecksum in the record's checksum word.
void StoreChecksum(ProfileRecord& profile);

// The battery level, in percent of the gauge, below which the profile wants
// the battery shown as low: its step 0..5 (larger stored values count as 5)
// as 5 % … 30 %.
int LowBatteryMarkPercent(const ProfileRecord& profile);

} // namespace wgmouse
