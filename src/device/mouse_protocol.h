#pragma once

// What passes between the program and the mouse's receiver on the vendor
// interface: six-byte commands in output report 5, five data bytes in input
// report 5, and the tables that turn stored values into the mouse's numbers.

#include <array>
#include <cstddef>
#include <cstdint>

namespace wgmouse {

// Command code and five arguments.
using DeviceCommand = std::array<std::uint8_t, 6>;

namespace MouseProtocol {

inline constexpr std::uint8_t ReportId = 0x05;
inline constexpr std::uint16_t InterfaceUsagePage = 0xF1F2;
inline constexpr std::uint16_t InterfaceUsage = 0xF1F2;
// Both lengths count the report ID byte.
inline constexpr int InputReportByteLength = 6;
inline constexpr int OutputReportByteLength = 7;
inline constexpr int InputDataSize = InputReportByteLength - 1;

namespace Command {
inline constexpr std::uint8_t DpiLevel = 0xB2;
inline constexpr std::uint8_t Lighting = 0x31;
inline constexpr std::uint8_t StreamChunk = 0x51;
inline constexpr std::uint8_t StreamCommit = 0x52;
inline constexpr std::uint8_t ButtonCode = 0x53;
} // namespace Command

namespace Report {
inline constexpr std::uint8_t Battery = 0x75;
inline constexpr std::uint8_t DpiLevel = 0x76;
} // namespace Report

// First argument of a stream commit.
inline constexpr std::uint8_t StreamCommitMarker = 0x80;
// Second and third arguments of a button that sends one code.
inline constexpr std::uint8_t SingleCodeMarker = 0xFF;
inline constexpr std::uint8_t SingleCodeCheck = 0xA5;
// A function stream: button, step count, check, five press-bit bytes, steps.
inline constexpr int StreamHeaderSize = 8;
inline constexpr int StreamChunkSize = 4;
inline constexpr int MaximumStreamSteps = 40;
inline constexpr std::uint8_t StreamCheckMask = 0x5A;
// Battery report values with a meaning of their own.
inline constexpr std::uint8_t BatteryCharging = 0;
inline constexpr std::uint8_t BatteryCharged = 255;

// The mouse needs a moment after these before it takes the next command.
constexpr bool NeedsSettleTime(std::uint8_t code) {
    return code == Command::Lighting || code == Command::StreamCommit ||
           code == Command::ButtonCode;
}
inline constexpr int AcknowledgeTimeoutMilliseconds = 3000;
inline constexpr int SettleMilliseconds = 100;

// The mouse's resolution code for each `dpiIndex` (800 … 4800 DPI).
inline constexpr std::array<std::uint8_t, 6> DeviceDpiCode = {5, 4, 0, 1, 2, 3};
// Light byte by light index 0..3, breathing byte by breathing index 0..3.
inline constexpr std::array<std::uint8_t, 4> LightCode = {0x00, 0x01, 0x02, 0x04};
inline constexpr std::array<std::uint8_t, 4> BreathCode = {0x00, 0x10, 0x20, 0x40};
// Added to the light byte when the mouse wakes on motion.
inline constexpr std::uint8_t MotionWakeupBit = 0x08;

// The mouse's key number for each of the program's key codes: keyboard keys by
// their AT-101 position, media and application keys 150..167, mouse buttons
// 181..185.
inline constexpr std::array<std::uint8_t, 143> DeviceKeyCode = {
    0,   31,  50,  48,  33,  19,  34,  35,  36,  24,  37,  38,  39,  52,  51,  25,  // 0
    26,  17,  20,  32,  21,  23,  49,  18,  47,  22,  46,  1,   2,   3,   4,   5,   // 16
    6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  27,  28,  29,  30,  40,  // 32
    41,  42,  43,  45,  53,  54,  55,  56,  59,  61,  75,  76,  79,  89,  83,  84,  // 48
    80,  81,  85,  86,  110, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, // 64
    123, 124, 125, 126, 129, 130, 131, 132, 133, 134, 135, 107, 90,  99,  93,  98,  // 80
    103, 92,  97,  102, 91,  96,  101, 95,  100, 104, 105, 106, 108, 150, 151, 152, // 96
    153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 58,  // 112
    64,  44,  57,  60,  62,  127, 128, 181, 182, 183, 184, 185, 136, 137, 0,        // 128
};

// A key code beyond the table has no key on the mouse: it is sent as 0.
constexpr std::uint8_t ToDeviceKeyCode(std::uint8_t keyCode) {
    return keyCode < DeviceKeyCode.size() ? DeviceKeyCode[keyCode] : 0;
}

// The table entry of a stored index, or 0 for an index beyond the table.
template <std::size_t Size>
constexpr std::uint8_t TableEntry(const std::array<std::uint8_t, Size>& table, std::size_t index) {
    return index < Size ? table[index] : 0;
}

} // namespace MouseProtocol
} // namespace wgmouse
