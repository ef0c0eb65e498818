#pragma once

// The keyboard as the program's key handling sees it: every key event is a
// Windows-numbered virtual key plus the low-level flag bits, whatever the
// desktop reports. Linux reports evdev key codes; one fixed table turns them
// into virtual keys.

#include <cstdint>
#include <optional>

namespace wgmouse {

// Flag bits of a key event as the key handling receives them.
namespace KeyEventFlags {
inline constexpr std::uint32_t Extended =
    0x01; // a dedicated navigation key, right-hand modifier, …
inline constexpr std::uint32_t Released = 0x80; // the key went up
} // namespace KeyEventFlags

struct HookKey {
    std::uint32_t virtualKey = 0;
    std::uint32_t flags = 0; // KeyEventFlags::Extended or 0

    friend bool operator==(const HookKey&, const HookKey&) = default;
};

// The virtual key of an evdev key code, or nothing for a key the table does
// not know. The keypad digits are the keypad virtual keys whatever the Num
// Lock state, so a recording does not depend on it.
std::optional<HookKey> EvdevToHookKey(std::uint32_t evdevCode);

// On X11 a key's keycode is its evdev code plus this offset.
inline constexpr std::uint32_t X11KeycodeOffset = 8;

} // namespace wgmouse
