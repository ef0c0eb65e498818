// The fixed table from evdev key codes to virtual keys, read through the key
// names the recording shows: every key with a name is reachable, and the keys
// that differ only by their flags come out apart.

#include "macros/key_names.h"
#include "platform/keyboard/evdev_keys.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <set>

namespace wgmouse {
namespace {

// `sentence` names the case in the test output. An empty `name` means the virtual key must have no
// name at all, that is, code 0.
struct EvdevCase {
    const char* sentence;
    std::uint32_t evdevCode;
    std::uint32_t virtualKey;
    std::uint32_t flags;
    const char* name;
};

// Lets gtest print a parameter row as its sentence.
void PrintTo(const EvdevCase& row, std::ostream* stream) {
    *stream << row.sentence;
}

class EvdevKeysTest : public ::testing::TestWithParam<EvdevCase> {};

// Checks the lookup's virtual key and flags, then names the key. The Extended flag chooses the
// extension, so virtual key 0x0D names Enter without it and NPAD Enter with it.
TEST_P(EvdevKeysTest, keyReachesTheNamedVirtualKey) {
    const auto& row = GetParam();
    const auto key = EvdevToHookKey(row.evdevCode);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->virtualKey, row.virtualKey);
    EXPECT_EQ(key->flags, row.flags);
    const auto extension =
        (key->flags & KeyEventFlags::Extended) != 0 ? KeyExtension::Extended : KeyExtension::Normal;
    const KeyName named = VkToKeyName(key->virtualKey, extension);
    // An empty expected name is checked through the code, since there is no name to compare.
    if (*row.name == '\0') {
        EXPECT_EQ(named.code, 0);
    } else {
        EXPECT_EQ(named.name, QString::fromUtf8(row.name));
    }
}

constexpr std::uint32_t Ext = KeyEventFlags::Extended;

// Keys that share a virtual key are told apart only by Ext: KEY_ENTER and KEY_KPENTER both give
// 0x0D. Left and right Shift, Ctrl and Alt each get their own virtual key, with Ext only on right
// Ctrl and right Alt. KEY_F13 maps to 0x7C, which has no name.
INSTANTIATE_TEST_SUITE_P(
    Table, EvdevKeysTest,
    ::testing::Values(EvdevCase{"letterAIsA", KEY_A, 'A', 0, "A"},
                      EvdevCase{"digitZeroIsZero", KEY_0, 0x30, 0, "0"},
                      EvdevCase{"leftShiftIsItsOwnKey", KEY_LEFTSHIFT, 0xA0, 0, "L-SHIFT"},
                      EvdevCase{"rightShiftIsItsOwnKey", KEY_RIGHTSHIFT, 0xA1, 0, "R-SHIFT"},
                      EvdevCase{"leftCtrlIsItsOwnKey", KEY_LEFTCTRL, 0xA2, 0, "L-CTRL"},
                      EvdevCase{"rightCtrlIsExtended", KEY_RIGHTCTRL, 0xA3, Ext, "R-CTRL"},
                      EvdevCase{"leftAltIsItsOwnKey", KEY_LEFTALT, 0xA4, 0, "L-ALT"},
                      EvdevCase{"rightAltIsExtended", KEY_RIGHTALT, 0xA5, Ext, "R-ALT"},
                      EvdevCase{"leftSuperIsLeftWindows", KEY_LEFTMETA, 0x5B, Ext, "L-WIN"},
                      EvdevCase{"rightSuperIsRightWindows", KEY_RIGHTMETA, 0x5C, Ext, "R-WIN"},
                      EvdevCase{"menuKeyIsMenu", KEY_COMPOSE, 0x5D, Ext, "Menu"},
                      EvdevCase{"arrowLeftIsExtendedLeft", KEY_LEFT, 0x25, Ext, "Left"},
                      EvdevCase{"arrowUpIsExtendedUp", KEY_UP, 0x26, Ext, "Up"},
                      EvdevCase{"insertIsExtended", KEY_INSERT, 0x2D, Ext, "Insert"},
                      EvdevCase{"deleteIsExtended", KEY_DELETE, 0x2E, Ext, "Delete"},
                      EvdevCase{"homeIsExtended", KEY_HOME, 0x24, Ext, "Home"},
                      EvdevCase{"pageDownIsExtended", KEY_PAGEDOWN, 0x22, Ext, "PageDown"},
                      EvdevCase{"keypadFourIsKeypadFour", KEY_KP4, 0x64, 0, "NPAD 4"},
                      EvdevCase{"keypadZeroIsKeypadZero", KEY_KP0, 0x60, 0, "NPAD 0"},
                      EvdevCase{"keypadDotIsKeypadDecimal", KEY_KPDOT, 0x6E, 0, "NPAD ."},
                      EvdevCase{"keypadSlashIsKeypadDivide", KEY_KPSLASH, 0x6F, Ext, "NPAD /"},
                      EvdevCase{"keypadStarIsKeypadMultiply", KEY_KPASTERISK, 0x6A, 0, "NPAD *"},
                      EvdevCase{"keypadMinusIsKeypadSubtract", KEY_KPMINUS, 0x6D, 0, "NPAD -"},
                      EvdevCase{"keypadPlusIsKeypadAdd", KEY_KPPLUS, 0x6B, 0, "NPAD +"},
                      EvdevCase{"keypadEnterIsExtendedEnter", KEY_KPENTER, 0x0D, Ext, "NPAD Enter"},
                      EvdevCase{"mainEnterIsEnter", KEY_ENTER, 0x0D, 0, "Enter"},
                      EvdevCase{"escapeIsEsc", KEY_ESC, 0x1B, 0, "Esc"},
                      EvdevCase{"printScreenIsExtended", KEY_SYSRQ, 0x2C, Ext, "PrintScreen"},
                      EvdevCase{"pauseIsPause", KEY_PAUSE, 0x13, 0, "Pause"},
                      EvdevCase{"numLockIsNumLock", KEY_NUMLOCK, 0x90, Ext, "NumLock"},
                      EvdevCase{"graveIsBacktick", KEY_GRAVE, 0xC0, 0, "`~"},
                      EvdevCase{"backslashIsBackslash", KEY_BACKSLASH, 0xDC, 0, "\\|"},
                      EvdevCase{"twelfthFunctionKeyIsF12", KEY_F12, 0x7B, 0, "F12"},
                      EvdevCase{"muteIsMute", KEY_MUTE, 0xAD, Ext, "Mute"},
                      EvdevCase{"playPauseIsPlayPause", KEY_PLAYPAUSE, 0xB3, Ext, "Play/Pause"},
                      EvdevCase{"browserBackIsWwwBack", KEY_BACK, 0xA6, Ext, "WWW Back"},
                      EvdevCase{"browserHomeIsWwwHome", KEY_HOMEPAGE, 0xAC, Ext, "WWW Home"},
                      EvdevCase{"calculatorIsCalculator", KEY_CALC, 0xB7, Ext, "Calculator"},
                      EvdevCase{"mediaIsMediaSelect", KEY_MEDIA, 0xB5, Ext, "MediaSelect"},
                      EvdevCase{"thirteenthFunctionKeyHasNoName", KEY_F13, 0x7C, 0, ""}));

// Looks up every code from 0 up to KEY_MAX - 1 and collects the name codes they reach, trying both
// extensions as each key's flags choose. Every nonzero code in KeyNameTable must be among them.
TEST(EvdevKeyTable, everyNamedKeyIsReachableFromSomeEvdevCode) {
    std::set<KeyCode> reached;
    for (std::uint32_t evdevCode = 0; evdevCode < KEY_MAX; ++evdevCode) {
        if (const auto key = EvdevToHookKey(evdevCode)) {
            const auto extension = (key->flags & KeyEventFlags::Extended) != 0
                                       ? KeyExtension::Extended
                                       : KeyExtension::Normal;
            reached.insert(VkToKeyName(key->virtualKey, extension).code);
        }
    }
    for (const auto& row : KeyNameTable) {
        if (row.code != 0) {
            EXPECT_TRUE(reached.contains(row.code)) << row.name;
        }
    }
    // Also requires the keypad Enter, which is reachable only through the extended form of 0x0D.
    EXPECT_TRUE(reached.contains(KeyCodes::KeypadEnter));
}

// Every key with a name as a USB keyboard reports it: its HID usage (page 7
// keyboard, page 12 consumer) and the evdev code the kernel's HID input
// driver turns that usage into.
struct UsbKey {
    // Key(0x04) = 0x70004 and Consumer(0x0CD) = 0xC00CD: the page sits in the high 16 bits and the
    // id in the low 16.
    std::uint32_t usage; // page << 16 | usage id
    std::uint32_t evdevCode;
    const char* name;
};

constexpr std::uint32_t Key(std::uint32_t id) {
    return 0x70000U | id;
}
constexpr std::uint32_t Consumer(std::uint32_t id) {
    return 0xC0000U | id;
}

// Rows may share an evdev code and name. Ids 0x31 and 0x32 both give KEY_BACKSLASH, and Mute,
// Volume+ and Volume- appear under both the keyboard and the consumer page.
constexpr UsbKey UsbKeys[] = {
    {Key(0x04), KEY_A, "A"},
    {Key(0x05), KEY_B, "B"},
    {Key(0x06), KEY_C, "C"},
    {Key(0x07), KEY_D, "D"},
    {Key(0x08), KEY_E, "E"},
    {Key(0x09), KEY_F, "F"},
    {Key(0x0A), KEY_G, "G"},
    {Key(0x0B), KEY_H, "H"},
    {Key(0x0C), KEY_I, "I"},
    {Key(0x0D), KEY_J, "J"},
    {Key(0x0E), KEY_K, "K"},
    {Key(0x0F), KEY_L, "L"},
    {Key(0x10), KEY_M, "M"},
    {Key(0x11), KEY_N, "N"},
    {Key(0x12), KEY_O, "O"},
    {Key(0x13), KEY_P, "P"},
    {Key(0x14), KEY_Q, "Q"},
    {Key(0x15), KEY_R, "R"},
    {Key(0x16), KEY_S, "S"},
    {Key(0x17), KEY_T, "T"},
    {Key(0x18), KEY_U, "U"},
    {Key(0x19), KEY_V, "V"},
    {Key(0x1A), KEY_W, "W"},
    {Key(0x1B), KEY_X, "X"},
    {Key(0x1C), KEY_Y, "Y"},
    {Key(0x1D), KEY_Z, "Z"},
    {Key(0x1E), KEY_1, "1"},
    {Key(0x1F), KEY_2, "2"},
    {Key(0x20), KEY_3, "3"},
    {Key(0x21), KEY_4, "4"},
    {Key(0x22), KEY_5, "5"},
    {Key(0x23), KEY_6, "6"},
    {Key(0x24), KEY_7, "7"},
    {Key(0x25), KEY_8, "8"},
    {Key(0x26), KEY_9, "9"},
    {Key(0x27), KEY_0, "0"},
    {Key(0x28), KEY_ENTER, "Enter"},
    {Key(0x29), KEY_ESC, "Esc"},
    {Key(0x2A), KEY_BACKSPACE, "Backspace"},
    {Key(0x2B), KEY_TAB, "TAB"},
    {Key(0x2C), KEY_SPACE, "Spacebar"},
    {Key(0x2D), KEY_MINUS, "-_"},
    {Key(0x2E), KEY_EQUAL, "=+"},
    {Key(0x2F), KEY_LEFTBRACE, "[{"},
    {Key(0x30), KEY_RIGHTBRACE, "]}"},
    {Key(0x31), KEY_BACKSLASH, "\\|"},
    {Key(0x32), KEY_BACKSLASH, "\\|"},
    {Key(0x33), KEY_SEMICOLON, ";:"},
    {Key(0x34), KEY_APOSTROPHE, "'\""},
    {Key(0x35), KEY_GRAVE, "`~"},
    {Key(0x36), KEY_COMMA, ",<"},
    {Key(0x37), KEY_DOT, ".>"},
    {Key(0x38), KEY_SLASH, "/?"},
    {Key(0x39), KEY_CAPSLOCK, "CapsLock"},
    {Key(0x3A), KEY_F1, "F1"},
    {Key(0x3B), KEY_F2, "F2"},
    {Key(0x3C), KEY_F3, "F3"},
    {Key(0x3D), KEY_F4, "F4"},
    {Key(0x3E), KEY_F5, "F5"},
    {Key(0x3F), KEY_F6, "F6"},
    {Key(0x40), KEY_F7, "F7"},
    {Key(0x41), KEY_F8, "F8"},
    {Key(0x42), KEY_F9, "F9"},
    {Key(0x43), KEY_F10, "F10"},
    {Key(0x44), KEY_F11, "F11"},
    {Key(0x45), KEY_F12, "F12"},
    {Key(0x46), KEY_SYSRQ, "PrintScreen"},
    {Key(0x47), KEY_SCROLLLOCK, "ScrollLock"},
    {Key(0x48), KEY_PAUSE, "Pause"},
    {Key(0x49), KEY_INSERT, "Insert"},
    {Key(0x4A), KEY_HOME, "Home"},
    {Key(0x4B), KEY_PAGEUP, "PageUp"},
    {Key(0x4C), KEY_DELETE, "Delete"},
    {Key(0x4D), KEY_END, "End"},
    {Key(0x4E), KEY_PAGEDOWN, "PageDown"},
    {Key(0x4F), KEY_RIGHT, "Right"},
    {Key(0x50), KEY_LEFT, "Left"},
    {Key(0x51), KEY_DOWN, "Down"},
    {Key(0x52), KEY_UP, "Up"},
    {Key(0x53), KEY_NUMLOCK, "NumLock"},
    {Key(0x54), KEY_KPSLASH, "NPAD /"},
    {Key(0x55), KEY_KPASTERISK, "NPAD *"},
    {Key(0x56), KEY_KPMINUS, "NPAD -"},
    {Key(0x57), KEY_KPPLUS, "NPAD +"},
    {Key(0x58), KEY_KPENTER, "NPAD Enter"},
    {Key(0x59), KEY_KP1, "NPAD 1"},
    {Key(0x5A), KEY_KP2, "NPAD 2"},
    {Key(0x5B), KEY_KP3, "NPAD 3"},
    {Key(0x5C), KEY_KP4, "NPAD 4"},
    {Key(0x5D), KEY_KP5, "NPAD 5"},
    {Key(0x5E), KEY_KP6, "NPAD 6"},
    {Key(0x5F), KEY_KP7, "NPAD 7"},
    {Key(0x60), KEY_KP8, "NPAD 8"},
    {Key(0x61), KEY_KP9, "NPAD 9"},
    {Key(0x62), KEY_KP0, "NPAD 0"},
    {Key(0x63), KEY_KPDOT, "NPAD ."},
    {Key(0x65), KEY_COMPOSE, "Menu"},
    {Key(0x7F), KEY_MUTE, "Mute"},
    {Key(0x80), KEY_VOLUMEUP, "Volume+"},
    {Key(0x81), KEY_VOLUMEDOWN, "Volume-"},
    {Key(0xE0), KEY_LEFTCTRL, "L-CTRL"},
    {Key(0xE1), KEY_LEFTSHIFT, "L-SHIFT"},
    {Key(0xE2), KEY_LEFTALT, "L-ALT"},
    {Key(0xE3), KEY_LEFTMETA, "L-WIN"},
    {Key(0xE4), KEY_RIGHTCTRL, "R-CTRL"},
    {Key(0xE5), KEY_RIGHTSHIFT, "R-SHIFT"},
    {Key(0xE6), KEY_RIGHTALT, "R-ALT"},
    {Key(0xE7), KEY_RIGHTMETA, "R-WIN"},
    {Consumer(0x0B5), KEY_NEXTSONG, "Next Track"},
    {Consumer(0x0B6), KEY_PREVIOUSSONG, "Prev Track"},
    {Consumer(0x0B7), KEY_STOPCD, "Stop"},
    {Consumer(0x0CD), KEY_PLAYPAUSE, "Play/Pause"},
    {Consumer(0x0E2), KEY_MUTE, "Mute"},
    {Consumer(0x0E9), KEY_VOLUMEUP, "Volume+"},
    {Consumer(0x0EA), KEY_VOLUMEDOWN, "Volume-"},
    {Consumer(0x183), KEY_CONFIG, "MediaSelect"},
    {Consumer(0x18A), KEY_MAIL, "E-Mail"},
    {Consumer(0x192), KEY_CALC, "Calculator"},
    {Consumer(0x194), KEY_FILE, "MyComputer"},
    {Consumer(0x221), KEY_SEARCH, "WWW Search"},
    {Consumer(0x223), KEY_HOMEPAGE, "WWW Home"},
    {Consumer(0x224), KEY_BACK, "WWW Back"},
    {Consumer(0x225), KEY_FORWARD, "WWW Forward"},
    {Consumer(0x226), KEY_STOP, "WWW Stop"},
    {Consumer(0x227), KEY_REFRESH, "WWW Refresh"},
    {Consumer(0x22A), KEY_BOOKMARKS, "WWW Favorites"},
};

// Each row must map to a key whose name is exactly the row's name. The trace prints the usage in
// hex, and a failed lookup ends the test at once. The second loop then requires every named code
// to come from at least one USB key.
TEST(EvdevKeyTable, everyNamedKeyOfAUsbKeyboardArrivesUnderItsName) {
    std::set<KeyCode> reached;
    for (const UsbKey& row : UsbKeys) {
        SCOPED_TRACE(::testing::Message() << "usage 0x" << std::hex << row.usage);
        const auto key = EvdevToHookKey(row.evdevCode);
        ASSERT_TRUE(key.has_value()) << row.name;
        const auto extension = (key->flags & KeyEventFlags::Extended) != 0 ? KeyExtension::Extended
                                                                           : KeyExtension::Normal;
        const KeyName named = VkToKeyName(key->virtualKey, extension);
        EXPECT_EQ(named.name, QString::fromUtf8(row.name));
        reached.insert(named.code);
    }
    for (const auto& row : KeyNameTable) {
        if (row.code != 0) {
            EXPECT_TRUE(reached.contains(row.code)) << row.name << " has no USB key";
        }
    }
}

// The lowest code, KEY_MAX itself and the largest 32-bit value must all give no key.
TEST(EvdevKeyTable, codesOutsideTheTableGiveNothing) {
    EXPECT_FALSE(EvdevToHookKey(KEY_RESERVED).has_value());
    EXPECT_FALSE(EvdevToHookKey(KEY_MAX).has_value());
    EXPECT_FALSE(EvdevToHookKey(0xFFFFFFFFU).has_value());
}

} // namespace
} // namespace wgmouse
