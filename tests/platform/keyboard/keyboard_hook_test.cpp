// The low-level hook on the toolkit's key events: what the procedure gets,
// what it swallows, auto-repeat, and that a removed hook sees nothing. The
// offscreen platform's own key events carry no native key code, so the tests
// build the events the desktop would send, with their X11 keycodes.

#include "platform/keyboard/keyboard_hook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <vector>

namespace wgmouse {
namespace {

struct SeenKey {
    std::uint32_t virtualKey;
    std::uint32_t flags;
    friend bool operator==(const SeenKey&, const SeenKey&) = default;
};

void PrintTo(const SeenKey& key, std::ostream* stream) {
    *stream << std::hex << "{0x" << key.virtualKey << ", 0x" << key.flags << "}";
}

enum class Repeat { No, Yes };
enum class Stamp { Next, Same };

class KeyboardHookTest : public ::testing::Test {
protected:
    KeyboardHookTest() {
        field_.show();
        field_.activateWindow();
        field_.setFocus();
        QApplication::processEvents();
    }

    void InstallSwallowing(bool swallow) {
        hook_.Install([this, swallow](std::uint32_t virtualKey, std::uint32_t flags) {
            seen_.push_back({virtualKey, flags});
            return swallow;
        });
    }

    // Sends a key event to the focused field the way the desktop delivers it,
    // a millisecond after the last one unless it shares that one's time stamp.
    bool Send(QEvent::Type type, std::uint32_t evdevCode, const QString& text = {},
              Repeat repeat = Repeat::No, Stamp stamp = Stamp::Next) {
        QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, evdevCode + X11KeycodeOffset, 0, 0,
                        text, repeat == Repeat::Yes);
        if (stamp == Stamp::Next) {
            ++timestamp_;
        }
        event.setTimestamp(timestamp_);
        return QApplication::sendEvent(&field_, &event);
    }

    // Waits until the procedure has seen `count` events, or a second.
    bool SeenAfterAWhile(std::size_t count) {
        return QTest::qWaitFor([&] { return seen_.size() >= count; }, 1000) &&
               seen_.size() == count;
    }

    QLineEdit field_;
    LowLevelKeyboardHook hook_;
    std::vector<SeenKey> seen_;
    std::uint64_t timestamp_ = 1000;
};

TEST_F(KeyboardHookTest, applicationIsActiveForTheseTests) {
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
}

TEST_F(KeyboardHookTest, procedureGetsPressAndReleaseAsVirtualKeyAndFlags) {
    InstallSwallowing(false);

    Send(QEvent::KeyPress, KEY_RIGHTCTRL);
    Send(QEvent::KeyRelease, KEY_RIGHTCTRL);
    Send(QEvent::KeyPress, KEY_A, QStringLiteral("a"));

    EXPECT_EQ(seen_, (std::vector<SeenKey>{{0xA3, 0x01}, {0xA3, 0x81}, {0x41, 0x00}}));
}

TEST_F(KeyboardHookTest, swallowedKeyReachesNoWidget) {
    InstallSwallowing(true);

    Send(QEvent::KeyPress, KEY_A, QStringLiteral("a"));

    EXPECT_EQ(seen_.size(), 1U);
    EXPECT_EQ(field_.text(), QString());
}

TEST_F(KeyboardHookTest, keyThatIsNotSwallowedReachesTheFocusedWidgetOnce) {
    InstallSwallowing(false);

    Send(QEvent::KeyPress, KEY_A, QStringLiteral("a"));

    EXPECT_EQ(field_.text(), QStringLiteral("a"));
    // The event passes the hook on its way to the window and to the field.
    EXPECT_EQ(seen_.size(), 1U);
}

TEST_F(KeyboardHookTest, autoRepeatArrivesAsPressesOnlyWhetherTheToolkitFlagsItOrNot) {
    for (const Repeat flagged : {Repeat::Yes, Repeat::No}) {
        SCOPED_TRACE(flagged == Repeat::Yes ? "flagged" : "not flagged");
        seen_.clear();
        InstallSwallowing(true);

        Send(QEvent::KeyPress, KEY_B);
        for (int repeat = 0; repeat < 3; ++repeat) {
            // X11 repeats a held key as a release and a press at one instant.
            Send(QEvent::KeyRelease, KEY_B, {}, flagged);
            Send(QEvent::KeyPress, KEY_B, {}, flagged, Stamp::Same);
        }
        Send(QEvent::KeyRelease, KEY_B);

        EXPECT_TRUE(SeenAfterAWhile(5));
        EXPECT_EQ(seen_,
                  (std::vector<SeenKey>{
                      {0x42, 0x00}, {0x42, 0x00}, {0x42, 0x00}, {0x42, 0x00}, {0x42, 0x80}}));
    }
}

TEST_F(KeyboardHookTest, aReleaseComesOnItsOwnWhenNoPressFollows) {
    InstallSwallowing(true);

    Send(QEvent::KeyPress, KEY_A);
    const bool swallowed = Send(QEvent::KeyRelease, KEY_A);

    EXPECT_TRUE(swallowed) << "the release goes where its press went";
    EXPECT_TRUE(SeenAfterAWhile(2));
    EXPECT_EQ(seen_, (std::vector<SeenKey>{{0x41, 0x00}, {0x41, 0x80}}));
}

TEST_F(KeyboardHookTest, releaseAndPressWithOneTimeStampAreOnlyARepeatForOneKey) {
    InstallSwallowing(true);

    Send(QEvent::KeyPress, KEY_A);
    Send(QEvent::KeyRelease, KEY_A);
    Send(QEvent::KeyPress, KEY_S, {}, Repeat::No, Stamp::Same);
    Send(QEvent::KeyPress, KEY_S); // the later press of the same key is another one
    Send(QEvent::KeyRelease, KEY_S);
    Send(QEvent::KeyPress, KEY_S);

    EXPECT_EQ(
        seen_,
        (std::vector<SeenKey>{
            {0x41, 0x00}, {0x41, 0x80}, {0x53, 0x00}, {0x53, 0x00}, {0x53, 0x80}, {0x53, 0x00}}));
}

TEST_F(KeyboardHookTest, aHeldBackReleaseComesBeforeAClickOrTheHooksRemoval) {
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "a click" : "the removal");
        seen_.clear();
        InstallSwallowing(true);
        Send(QEvent::KeyPress, KEY_A);
        Send(QEvent::KeyRelease, KEY_A);

        if (click) {
            QTest::mouseClick(&field_, Qt::LeftButton);
        } else {
            hook_.Remove();
        }

        EXPECT_EQ(seen_, (std::vector<SeenKey>{{0x41, 0x00}, {0x41, 0x80}}));
        hook_.Remove();
        EXPECT_FALSE(SeenAfterAWhile(3)) << "and only once";
    }
}

TEST_F(KeyboardHookTest, keyOutsideTheTableArrivesUnderACodeWithoutName) {
    InstallSwallowing(false);

    Send(QEvent::KeyPress, KEY_PROG1);

    EXPECT_EQ(seen_, (std::vector<SeenKey>{{0xFF, 0x00}}));
}

TEST_F(KeyboardHookTest, removedHookSeesNothingAndSwallowsNothing) {
    InstallSwallowing(true);
    hook_.Remove();

    Send(QEvent::KeyPress, KEY_A, QStringLiteral("a"));

    EXPECT_FALSE(hook_.Installed());
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(field_.text(), QStringLiteral("a"));
}

TEST_F(KeyboardHookTest, eventWithoutNativeKeyCodePassesUntouched) {
    InstallSwallowing(true);
    QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));

    QApplication::sendEvent(&field_, &event);

    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(field_.text(), QStringLiteral("a"));
}

TEST_F(KeyboardHookTest, procedureMayRemoveTheHookWhileItRuns) {
    hook_.Install([this](std::uint32_t virtualKey, std::uint32_t flags) {
        seen_.push_back({virtualKey, flags});
        hook_.Remove();
        return false;
    });

    Send(QEvent::KeyPress, KEY_A, QStringLiteral("a"));
    Send(QEvent::KeyPress, KEY_B, QStringLiteral("b"));

    EXPECT_EQ(seen_.size(), 1U);
    EXPECT_EQ(field_.text(), QStringLiteral("ab"));
}

} // namespace
} // namespace wgmouse
