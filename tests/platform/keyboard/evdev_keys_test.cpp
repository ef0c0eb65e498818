// The fixed table from evdev key codes to virtual keys, read through the key
// names the recording shows: every key with a name is reachable, and the keys
// that differ only by their flags come out apart.

#include "macros/key_names.h"
#include "platform/keyboard/evdev_keys.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <set>

namespace wgmouse {
namespace {

struct EvdevCase {
    const char* sentence;
    unsigned evdevCode;
    unsigned virtualKey;
    unsigned flags;
    const char* name;
};

void PrintTo(const EvdevCase& row, std::ostream* stream) {
    *stream << row.sentence;
}

class EvdevKeys : public ::testing::TestWithParam<EvdevCase> {};

TEST_P(EvdevKeys, keyReachesTheNamedVirtualKey) {
    const auto& row = GetParam();
    const auto key = EvdevToHookKey(row.evdevCode);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->virtualKey, row.virtualKey);
    EXPECT_EQ(key->flags, row.flags);
    const auto extension =
        (key->flags & KeyEventFlags::Extended) != 0 ? KeyExtension::Extended : KeyExtension::Normal;
    const KeyName named = VkToKeyName(key->virtualKey, extension);
    if (*row.name == '\0') {
        EXPECT_EQ(named.code, 0);
    } else {
        EXPECT_EQ(named.name, QString::fromUtf8(row.name));
    }
}

constexpr unsigned Ext = KeyEventFlags::Extended;

INSTANTIATE_TEST_SUITE_P(
    Table, EvdevKeys,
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

TEST(EvdevKeyTable, everyNamedKeyIsReachableFromSomeEvdevCode) {
    std::set<KeyCode> reached;
    for (unsigned evdevCode = 0; evdevCode < KEY_MAX; ++evdevCode) {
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
    EXPECT_TRUE(reached.contains(KeyCodes::KeypadEnter));
}

TEST(EvdevKeyTable, codesOutsideTheTableGiveNothing) {
    EXPECT_FALSE(EvdevToHookKey(KEY_RESERVED).has_value());
    EXPECT_FALSE(EvdevToHookKey(KEY_MAX).has_value());
    EXPECT_FALSE(EvdevToHookKey(0xFFFFFFFFU).has_value());
}

} // namespace
} // namespace wgmouse
