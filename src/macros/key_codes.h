#pragma once

#include <cstdint>

namespace wgmouse {

// The program's own one-byte key numbering, stored in action records and macros.
// 0 is no key; 0x8E..0xFF are not keys. The mouse gets its own numbers for
// these when a profile is written.
using KeyCode = std::uint8_t;

namespace KeyCodes {

inline constexpr KeyCode None = 0x00;

// Letters A..Z are 0x01..0x1A in alphabetical order.
constexpr KeyCode Letter(char letter) {
    return static_cast<KeyCode>(letter - 'A' + 0x01);
}
inline constexpr KeyCode A = Letter('A');
inline constexpr KeyCode Grave = 0x1B;
// Digits 1..9 are 0x1C..0x24, digit 0 is 0x25 (the order of the keyboard row).
constexpr KeyCode Digit(int digit) {
    return static_cast<KeyCode>(digit == 0 ? 0x25 : 0x1C + digit - 1);
}
inline constexpr KeyCode Minus = 0x26;
inline constexpr KeyCode Equals = 0x27;
inline constexpr KeyCode Backspace = 0x29;
inline constexpr KeyCode Tab = 0x2A;
inline constexpr KeyCode LeftBracket = 0x2B;
inline constexpr KeyCode RightBracket = 0x2C;
inline constexpr KeyCode Backslash = 0x2D;
inline constexpr KeyCode CapsLock = 0x2E;
inline constexpr KeyCode Semicolon = 0x2F;
inline constexpr KeyCode Apostrophe = 0x30;
inline constexpr KeyCode Enter = 0x32;
inline constexpr KeyCode Comma = 0x34;
inline constexpr KeyCode FullStop = 0x35;
inline constexpr KeyCode Slash = 0x36;
inline constexpr KeyCode Spacebar = 0x39;

// The dedicated navigation keys (reported by the keyboard with the extended flag).
inline constexpr KeyCode Insert = 0x3A;
inline constexpr KeyCode Delete = 0x3B;
inline constexpr KeyCode Left = 0x3C;
inline constexpr KeyCode Right = 0x3D;
inline constexpr KeyCode Up = 0x3E;
inline constexpr KeyCode Down = 0x3F;
inline constexpr KeyCode Home = 0x40;
inline constexpr KeyCode End = 0x41;
inline constexpr KeyCode PageUp = 0x42;
inline constexpr KeyCode PageDown = 0x43;
inline constexpr KeyCode FirstNavigation = Insert;
inline constexpr KeyCode LastNavigation = PageDown;

inline constexpr KeyCode Escape = 0x44;
// F1..F12 are 0x45..0x50.
constexpr KeyCode FunctionKey(int number) {
    return static_cast<KeyCode>(0x45 + number - 1);
}
inline constexpr KeyCode F4 = FunctionKey(4);
inline constexpr KeyCode PrintScreen = 0x51;
inline constexpr KeyCode ScrollLock = 0x52;
inline constexpr KeyCode Pause = 0x53;
inline constexpr KeyCode Menu = 0x54;
inline constexpr KeyCode NumLock = 0x5C;

// Numeric keypad 0..9 are 0x5D..0x66.
inline constexpr KeyCode Keypad0 = 0x5D;
inline constexpr KeyCode Keypad9 = 0x66;
inline constexpr KeyCode KeypadDivide = 0x67;
inline constexpr KeyCode KeypadMultiply = 0x68;
inline constexpr KeyCode KeypadDecimal = 0x69;
inline constexpr KeyCode KeypadSubtract = 0x6A;
inline constexpr KeyCode KeypadAdd = 0x6B;
inline constexpr KeyCode KeypadEnter = 0x6C;

inline constexpr KeyCode BrowserBack = 0x6D;
inline constexpr KeyCode BrowserForward = 0x6E;
inline constexpr KeyCode BrowserStop = 0x6F;
inline constexpr KeyCode BrowserRefresh = 0x70;
inline constexpr KeyCode BrowserSearch = 0x71;
inline constexpr KeyCode BrowserFavorites = 0x72;
inline constexpr KeyCode BrowserHome = 0x73;
inline constexpr KeyCode Mail = 0x74;
inline constexpr KeyCode Mute = 0x75;
inline constexpr KeyCode VolumeDown = 0x76;
inline constexpr KeyCode VolumeUp = 0x77;
inline constexpr KeyCode PlayPause = 0x78;
inline constexpr KeyCode MediaStop = 0x79;
inline constexpr KeyCode PreviousTrack = 0x7A;
inline constexpr KeyCode NextTrack = 0x7B;
inline constexpr KeyCode MediaSelect = 0x7C;
inline constexpr KeyCode MyComputer = 0x7D;
inline constexpr KeyCode Calculator = 0x7E;

inline constexpr KeyCode LeftCtrl = 0x7F;
inline constexpr KeyCode RightCtrl = 0x80;
inline constexpr KeyCode LeftShift = 0x81;
inline constexpr KeyCode RightShift = 0x82;
inline constexpr KeyCode LeftAlt = 0x83;
inline constexpr KeyCode RightAlt = 0x84;
inline constexpr KeyCode LeftWin = 0x85;
inline constexpr KeyCode RightWin = 0x86;

// Mouse buttons, used only by button functions; they have no key name.
inline constexpr KeyCode MouseLeft = 0x87;
inline constexpr KeyCode MouseRight = 0x88;
inline constexpr KeyCode MouseMiddle = 0x89;
inline constexpr KeyCode MouseBackward = 0x8A;
inline constexpr KeyCode MouseForward = 0x8B;

// Codes from here on are no keys at all.
inline constexpr KeyCode FirstInvalid = 0x8E;

} // namespace KeyCodes
} // namespace wgmouse
