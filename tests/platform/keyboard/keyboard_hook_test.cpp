// The low-level hook on the toolkit's key events: what the procedure gets,
// what it swallows, auto-repeat, and that a removed hook sees nothing. The
// offscreen platform's own key events carry no native key code, so the tests
// build the events the desktop would send, with their X11 keycodes.

#include "platform/keyboard/keyboard_hook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <vector>

namespace wgmouse {
namespace {

struct SeenKey {
    unsigned virtualKey;
    unsigned flags;
    friend bool operator==(const SeenKey&, const SeenKey&) = default;
};

void PrintTo(const SeenKey& key, std::ostream* stream) {
    *stream << std::hex << "{0x" << key.virtualKey << ", 0x" << key.flags << "}";
}

enum class Repeat { No, Yes };

class KeyboardHook : public ::testing::Test {
protected:
    KeyboardHook() {
        field.show();
        field.activateWindow();
        field.setFocus();
        QApplication::processEvents();
    }

    void InstallSwallowing(bool swallow) {
        hook.Install([this, swallow](unsigned virtualKey, unsigned flags) {
            seen.push_back({virtualKey, flags});
            return swallow;
        });
    }

    // Sends a key event to the focused field the way the desktop delivers it.
    bool Send(QEvent::Type type, unsigned evdevCode, const QString& text = {},
              Repeat repeat = Repeat::No) {
        QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, evdevCode + X11KeycodeOffset, 0, 0,
                        text, repeat == Repeat::Yes);
        event.setTimestamp(++timestamp);
        return QApplication::sendEvent(&field, &event);
    }

    QLineEdit field;
    LowLevelKeyboardHook hook;
    std::vector<SeenKey> seen;
    quint64 timestamp = 1000;
};

TEST_F(KeyboardHook, applicationIsActiveForTheseTests) {
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
}

TEST_F(KeyboardHook, procedureGetsPressAndReleaseAsVirtualKeyAndFlags) {
    InstallSwallowing(false);

    Send(QEvent::KeyPress, KEY_RIGHTCTRL);
    Send(QEvent::KeyRelease, KEY_RIGHTCTRL);
    Send(QEvent::KeyPress, KEY_A, QStringLiteral("a"));

    EXPECT_EQ(seen, (std::vector<SeenKey>{{0xA3, 0x01}, {0xA3, 0x81}, {0x41, 0x00}}));
}

TEST_F(KeyboardHook, swallowedKeyReachesNoWidget) {
    InstallSwallowing(true);

    Send(QEvent::KeyPress, KEY_A, QStringLiteral("a"));

    EXPECT_EQ(seen.size(), 1U);
    EXPECT_EQ(field.text(), QString());
}

TEST_F(KeyboardHook, keyThatIsNotSwallowedReachesTheFocusedWidgetOnce) {
    InstallSwallowing(false);

    Send(QEvent::KeyPress, KEY_A, QStringLiteral("a"));

    EXPECT_EQ(field.text(), QStringLiteral("a"));
    // The event passes the hook on its way to the window and to the field.
    EXPECT_EQ(seen.size(), 1U);
}

TEST_F(KeyboardHook, autoRepeatArrivesAsPressesOnly) {
    InstallSwallowing(true);

    Send(QEvent::KeyPress, KEY_B);
    Send(QEvent::KeyRelease, KEY_B, {}, Repeat::Yes);
    Send(QEvent::KeyPress, KEY_B, {}, Repeat::Yes);
    Send(QEvent::KeyRelease, KEY_B);

    EXPECT_EQ(seen, (std::vector<SeenKey>{{0x42, 0x00}, {0x42, 0x00}, {0x42, 0x80}}));
}

TEST_F(KeyboardHook, releaseAndPressWithOneTimeStampAreTwoEvents) {
    InstallSwallowing(true);

    for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, KEY_A + X11KeycodeOffset, 0, 0,
                        QString());
        event.setTimestamp(77);
        QApplication::sendEvent(&field, &event);
    }

    EXPECT_EQ(seen, (std::vector<SeenKey>{{0x41, 0x80}, {0x41, 0x00}}));
}

TEST_F(KeyboardHook, keyOutsideTheTableArrivesUnderACodeWithoutName) {
    InstallSwallowing(false);

    Send(QEvent::KeyPress, KEY_PROG1);

    EXPECT_EQ(seen, (std::vector<SeenKey>{{0xFF, 0x00}}));
}

TEST_F(KeyboardHook, removedHookSeesNothingAndSwallowsNothing) {
    InstallSwallowing(true);
    hook.Remove();

    Send(QEvent::KeyPress, KEY_A, QStringLiteral("a"));

    EXPECT_FALSE(hook.Installed());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(field.text(), QStringLiteral("a"));
}

TEST_F(KeyboardHook, eventWithoutNativeKeyCodePassesUntouched) {
    InstallSwallowing(true);
    QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));

    QApplication::sendEvent(&field, &event);

    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(field.text(), QStringLiteral("a"));
}

TEST_F(KeyboardHook, procedureMayRemoveTheHookWhileItRuns) {
    hook.Install([this](unsigned virtualKey, unsigned flags) {
        seen.push_back({virtualKey, flags});
        hook.Remove();
        return false;
    });

    Send(QEvent::KeyPress, KEY_A, QStringLiteral("a"));
    Send(QEvent::KeyPress, KEY_B, QStringLiteral("b"));

    EXPECT_EQ(seen.size(), 1U);
    EXPECT_EQ(field.text(), QStringLiteral("ab"));
}

} // namespace
} // namespace wgmouse
