/*
 * Maps evdev key codes to virtual keys and flag bits through one constant table. EvdevToHookKey
 * looks codes up with lower_bound, which needs rows in strictly increasing code order. A
 * compile-time check fails the build otherwise. A code without a row gives nothing.
 */
#include "platform/keyboard/evdev_keys.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <linux/input-event-codes.h>

namespace wgmouse {

namespace {

// One table row holds the evdev code looked up, the virtual key returned for it, and its flags,
// which are Extended or zero.
struct EvdevRow {
    std::uint32_t evdevCode;
    std::uint32_t virtualKey;
    std::uint32_t flags;
};

// A short name so that the Extended rows stay readable in the table.
constexpr std::uint32_t Ext = KeyEventFlags::Extended;

// Sorted by evdev code, so a lookup is a binary search.
constexpr std::array EvdevTable = std::to_array<EvdevRow>({
    {KEY_ESC, 0x1B, 0},
    {KEY_1, 0x31, 0},
    {KEY_2, 0x32, 0},
    {KEY_3, 0x33, 0},
    {KEY_4, 0x34, 0},
    {KEY_5, 0x35, 0},
    {KEY_6, 0x36, 0},
    {KEY_7, 0x37, 0},
    {KEY_8, 0x38, 0},
    {KEY_9, 0x39, 0},
    {KEY_0, 0x30, 0},
    {KEY_MINUS, 0xBD, 0},
    {KEY_EQUAL, 0xBB, 0},
    {KEY_BACKSPACE, 0x08, 0},
    {KEY_TAB, 0x09, 0},
    {KEY_Q, 'Q', 0},
    {KEY_W, 'W', 0},
    {KEY_E, 'E', 0},
    {KEY_R, 'R', 0},
    {KEY_T, 'T', 0},
    {KEY_Y, 'Y', 0},
    {KEY_U, 'U', 0},
    {KEY_I, 'I', 0},
    {KEY_O, 'O', 0},
    {KEY_P, 'P', 0},
    {KEY_LEFTBRACE, 0xDB, 0},
    {KEY_RIGHTBRACE, 0xDD, 0},
    {KEY_ENTER, 0x0D, 0},
    {KEY_LEFTCTRL, 0xA2, 0},
    {KEY_A, 'A', 0},
    {KEY_S, 'S', 0},
    {KEY_D, 'D', 0},
    {KEY_F, 'F', 0},
    {KEY_G, 'G', 0},
    {KEY_H, 'H', 0},
    {KEY_J, 'J', 0},
    {KEY_K, 'K', 0},
    {KEY_L, 'L', 0},
    {KEY_SEMICOLON, 0xBA, 0},
    {KEY_APOSTROPHE, 0xDE, 0},
    {KEY_GRAVE, 0xC0, 0},
    {KEY_LEFTSHIFT, 0xA0, 0},
    {KEY_BACKSLASH, 0xDC, 0},
    {KEY_Z, 'Z', 0},
    {KEY_X, 'X', 0},
    {KEY_C, 'C', 0},
    {KEY_V, 'V', 0},
    {KEY_B, 'B', 0},
    {KEY_N, 'N', 0},
    {KEY_M, 'M', 0},
    {KEY_COMMA, 0xBC, 0},
    {KEY_DOT, 0xBE, 0},
    {KEY_SLASH, 0xBF, 0},
    {KEY_RIGHTSHIFT, 0xA1, 0},
    {KEY_KPASTERISK, 0x6A, 0},
    {KEY_LEFTALT, 0xA4, 0},
    {KEY_SPACE, 0x20, 0},
    {KEY_CAPSLOCK, 0x14, 0},
    {KEY_F1, 0x70, 0},
    {KEY_F2, 0x71, 0},
    {KEY_F3, 0x72, 0},
    {KEY_F4, 0x73, 0},
    {KEY_F5, 0x74, 0},
    {KEY_F6, 0x75, 0},
    {KEY_F7, 0x76, 0},
    {KEY_F8, 0x77, 0},
    {KEY_F9, 0x78, 0},
    {KEY_F10, 0x79, 0},
    {KEY_NUMLOCK, 0x90, Ext},
    {KEY_SCROLLLOCK, 0x91, 0},
    {KEY_KP7, 0x67, 0},
    {KEY_KP8, 0x68, 0},
    {KEY_KP9, 0x69, 0},
    {KEY_KPMINUS, 0x6D, 0},
    {KEY_KP4, 0x64, 0},
    {KEY_KP5, 0x65, 0},
    {KEY_KP6, 0x66, 0},
    {KEY_KPPLUS, 0x6B, 0},
    {KEY_KP1, 0x61, 0},
    {KEY_KP2, 0x62, 0},
    {KEY_KP3, 0x63, 0},
    {KEY_KP0, 0x60, 0},
    {KEY_KPDOT, 0x6E, 0},
    {KEY_102ND, 0xE2, 0},
    {KEY_F11, 0x7A, 0},
    {KEY_F12, 0x7B, 0},
    {KEY_KPENTER, 0x0D, Ext},
    {KEY_RIGHTCTRL, 0xA3, Ext},
    {KEY_KPSLASH, 0x6F, Ext},
    {KEY_SYSRQ, 0x2C, Ext},
    {KEY_RIGHTALT, 0xA5, Ext},
    {KEY_HOME, 0x24, Ext},
    {KEY_UP, 0x26, Ext},
    {KEY_PAGEUP, 0x21, Ext},
    {KEY_LEFT, 0x25, Ext},
    {KEY_RIGHT, 0x27, Ext},
    {KEY_END, 0x23, Ext},
    {KEY_DOWN, 0x28, Ext},
    {KEY_PAGEDOWN, 0x22, Ext},
    {KEY_INSERT, 0x2D, Ext},
    {KEY_DELETE, 0x2E, Ext},
    {KEY_MUTE, 0xAD, Ext},
    {KEY_VOLUMEDOWN, 0xAE, Ext},
    {KEY_VOLUMEUP, 0xAF, Ext},
    {KEY_PAUSE, 0x13, 0},
    {KEY_LEFTMETA, 0x5B, Ext},
    {KEY_RIGHTMETA, 0x5C, Ext},
    {KEY_COMPOSE, 0x5D, Ext},
    {KEY_STOP, 0xA9, Ext},
    {KEY_CALC, 0xB7, Ext},
    {KEY_FILE, 0xB6, Ext}, // "My Computer" of USB keyboards
    {KEY_MAIL, 0xB4, Ext},
    {KEY_BOOKMARKS, 0xAB, Ext},
    {KEY_COMPUTER, 0xB6, Ext}, // "My Computer" of PS/2 keyboards
    {KEY_BACK, 0xA6, Ext},
    {KEY_FORWARD, 0xA7, Ext},
    {KEY_NEXTSONG, 0xB0, Ext},
    {KEY_PLAYPAUSE, 0xB3, Ext},
    {KEY_PREVIOUSSONG, 0xB1, Ext},
    {KEY_STOPCD, 0xB2, Ext},
    {KEY_CONFIG, 0xB5, Ext}, // "Media Select" of USB keyboards
    {KEY_HOMEPAGE, 0xAC, Ext},
    {KEY_REFRESH, 0xA8, Ext},
    {KEY_F13, 0x7C, 0},
    {KEY_F14, 0x7D, 0},
    {KEY_F15, 0x7E, 0},
    {KEY_F16, 0x7F, 0},
    {KEY_F17, 0x80, 0},
    {KEY_F18, 0x81, 0},
    {KEY_F19, 0x82, 0},
    {KEY_F20, 0x83, 0},
    {KEY_F21, 0x84, 0},
    {KEY_F22, 0x85, 0},
    {KEY_F23, 0x86, 0},
    {KEY_F24, 0x87, 0},
    {KEY_SEARCH, 0xAA, Ext},
    {KEY_MEDIA, 0xB5, Ext}, // "Media Select" of PS/2 keyboards
});

// Strictly increasing codes are required: an equal neighbour would leave the second row
// unreachable, and a smaller one would mislead lower_bound.
constexpr bool SortedByEvdevCode() {
    for (std::size_t row = 1; row < EvdevTable.size(); ++row) {
        if (EvdevTable[row - 1].evdevCode >= EvdevTable[row].evdevCode) {
            return false;
        }
    }
    return true;
}
// Evaluated by the compiler, so a row added out of order fails the build instead of giving wrong
// lookups at run time.
static_assert(SortedByEvdevCode());

} // namespace

std::optional<HookKey> EvdevToHookKey(std::uint32_t evdevCode) {
    // Finds the first row whose code is not below the one asked for; a code that falls between two
    // rows lands on the larger one and fails the check below.
    const auto* row = std::lower_bound(
        EvdevTable.begin(), EvdevTable.end(), evdevCode,
        [](const EvdevRow& entry, std::uint32_t code) { return entry.evdevCode < code; });
    // The found row holds a larger code when the code asked for has no row, or it is the end when
    // the code is past the last row.
    if (row == EvdevTable.end() || row->evdevCode != evdevCode) {
        return std::nullopt;
    }
    // Keys that share a virtual key, such as KEY_ENTER and KEY_KPENTER, differ only in these
    // flags; KEY_FILE and KEY_COMPUTER give identical results.
    return HookKey{row->virtualKey, row->flags};
}

} // namespace wgmouse
