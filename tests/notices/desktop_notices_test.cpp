/*
 * Drives the desktop notices end to end: a simulated mouse on the in-process bus sends battery and
 * DPI reports or fails writes, the device link takes them in, and DesktopNotices turns them into
 * notifications that RecordingNotifier keeps instead of showing. Each test plugs the mouse in with
 * PlugAndTakeUp first, and waits for the recorder to see each report before the next, so checks on
 * what was shown never run ahead of the event loop. The window-shown flag is read through a
 * lambda, so a test can change it after the notices are built.
 */
#include "device/device_link_fixture.h"
#include "notices/desktop_notices.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// Keeps what would have gone to the desktop.
class RecordingNotifier final : public DesktopNotifier {
public:
    void Show(const DesktopNotification& notification) override { shown.push_back(notification); }

    // Lists the slot of each notification in the order shown, so a test can check both the number
    // of notices and which kinds they were.
    QStringList Slots() const {
        QStringList names;
        for (const DesktopNotification& notification : shown) {
            names << notification.slot;
        }
        return names;
    }

    std::vector<DesktopNotification> shown;
};

// The report value of a battery at `percent`, with the default voltages
// (empty 212, full 255); measurements above 249 (86 %) are not taken.
std::uint8_t BatteryValue(int percent) {
    // Rounds up onto the 43 steps between empty and full: 40 % gives 40 * 43 = 1720, plus 99 is
    // 1819, divided by 100 is 18, so the value is 230.
    return static_cast<std::uint8_t>(212 + (percent * 43 + 99) / 100);
}

// The device link as the program builds it, a mouse on the in-process bus,
// and the notices following the link.
class DesktopNoticesTest : public ::testing::Test, public testing::DeviceLinkRig {
protected:
    // English is selected so that summaries and bodies can be compared with fixed English strings,
    // and the "/skins/" folder is the prefix the image path checks look for.
    DesktopNoticesTest() {
        language_.Select(Language::English);
        notices_ = std::make_unique<DesktopNotices>(
            DesktopNotices::Parts{*link, Store(), language_, QStringLiteral("/skins/"), notifier_,
                                  [this] { return windowShown_; }});
    }

    // Each report, and the event loop until the link has taken it in.
    void ReportBattery(std::initializer_list<int> percents) {
        for (const int percent : percents) {
            ReportBatteryValue(BatteryValue(percent));
        }
    }

    void ReportBatteryValue(std::uint8_t value) {
        // Counting readings taken before the report lets the wait tell this report from earlier
        // ones, even when the same value is sent twice in a row.
        const std::size_t before = recorder->batteryReadings.size();
        mouse.ReportBattery(value);
        // Without this wait the next report, or a test's check, could run before the link has
        // handled this one.
        ASSERT_TRUE(WaitUntil([&] { return recorder->batteryReadings.size() > before; }));
    }

    // Fills the link's history of measurements, so its level is `percent`.
    void SettleBatteryAt(int percent) {
        // HistorySize equal reports push every earlier measurement out of the history, whatever
        // was reported before.
        for (int report = 0; report < BatteryState::HistorySize; ++report) {
            ReportBattery({percent});
        }
    }

    CurrentLanguageTable language_;
    RecordingNotifier notifier_;
    bool windowShown_ = false;
    std::unique_ptr<DesktopNotices> notices_;
};

TEST_F(DesktopNoticesTest, aThousandReportsAroundTheThresholdWarnOnce) {
    // The mouse is connected before any reading, so the level settled next counts as a reading of
    // a present mouse.
    PlugAndTakeUp(mouse, Receiver());
    SettleBatteryAt(40);
    // 218 and 219 are 13 and 16 %: the level wavers around 15 %.
    for (int report = 0; report < 1000; ++report) {
        ReportBatteryValue(report % 2 == 0 ? 218 : 219);
    }
    // Exactly one notice over all thousand reports: the wavering may neither warn again nor stay
    // silent.
    ASSERT_EQ(notifier_.shown.size(), 1U);
    const DesktopNotification& warning = notifier_.shown.front();
    EXPECT_EQ(warning.slot, QStringLiteral("battery"));
    EXPECT_EQ(warning.summary, QStringLiteral("Mouse battery low"));
    EXPECT_TRUE(warning.body.startsWith(QStringLiteral("13 % left.")))
        << warning.body.toStdString();
    EXPECT_EQ(warning.urgency, NotificationUrgency::Normal);
    EXPECT_TRUE(warning.imagePath.startsWith(QStringLiteral("/skins/BatteryState")))
        << warning.imagePath.toStdString();
}

TEST_F(DesktopNoticesTest, aMouseThatArrivesLowIsNotWarnedAbout) {
    PlugAndTakeUp(mouse, Receiver());
    // The first level seen after arrival is already below the threshold, and the policy does not
    // warn for a level the mouse arrived with; the further drop to 8 does not warn either.
    SettleBatteryAt(10);
    SettleBatteryAt(8);
    EXPECT_TRUE(notifier_.shown.empty());
}

TEST_F(DesktopNoticesTest, nothingIsToldWhileCharging) {
    PlugAndTakeUp(mouse, Receiver());
    SettleBatteryAt(40);
    ReportBatteryValue(0);
    ReportBattery({10, 10, 10});
    // 10 % reports while the charging picture runs change nothing shown.
    EXPECT_TRUE(notifier_.shown.empty());
}

TEST_F(DesktopNoticesTest, theChargedSignalEndingAChargeIsToldOnce) {
    PlugAndTakeUp(mouse, Receiver());
    SettleBatteryAt(40);
    ReportBatteryValue(0);
    ReportBatteryValue(255);
    // Off the charger, the level goes down again.
    ReportBattery({80, 79});
    // Only the one battery notice: 80 and 79 after the charge are above the threshold, so they add
    // no warning.
    ASSERT_EQ(notifier_.Slots(), QStringList{QStringLiteral("battery")});
    EXPECT_EQ(notifier_.shown.front().summary, QStringLiteral("Mouse fully charged"));
}

TEST_F(DesktopNoticesTest, aDpiLevelChosenOnTheMouseIsShownNotTheArrivalsOwn) {
    PlugAndTakeUp(mouse, Receiver());
    // Plugging in starts the program's own profile write, and a DPI level reported during that
    // write is not announced.
    ASSERT_TRUE(notifier_.shown.empty()) << "the arrival's write tells nothing";
    // The next level after the active one, wrapping to 0 past the last, so the mouse reports a
    // level other than the one written on arrival.
    const int level = (Store().Profiles().Active().activeDpiLevel + 1) % DpiLevelCount;
    mouse.SelectDpiLevel(static_cast<std::uint8_t>(level));
    ASSERT_TRUE(WaitUntil([&] { return !notifier_.shown.empty(); }));
    const DesktopNotification& display = notifier_.shown.front();
    EXPECT_EQ(display.slot, QStringLiteral("dpi"));
    EXPECT_TRUE(display.onScreenDisplay);
    // The notice counts levels from 1, while the level sent by the mouse counts from 0.
    EXPECT_EQ(display.summary, QStringLiteral("DPI level %1").arg(level + 1));
    const int dpi =
        DpiValues[Store().Profiles().Active().dpiLevels[static_cast<std::size_t>(level)].dpiIndex];
    EXPECT_EQ(display.body, QStringLiteral("%1 DPI").arg(dpi));
}

TEST_F(DesktopNoticesTest, aDpiChangeTurnedOffInTheSettingsStaysSilent) {
    Store().Settings().notifications.dpiChanged = false;
    PlugAndTakeUp(mouse, Receiver());
    mouse.SelectDpiLevel(
        static_cast<std::uint8_t>((Store().Profiles().Active().activeDpiLevel + 1) % 6));
    // Waiting for the link to record the DPI report makes sure the silence below comes from the
    // setting and not from a report still on its way.
    ASSERT_TRUE(WaitUntil([&] { return recorder->events.contains(QStringLiteral("dpi level")); }));
    EXPECT_TRUE(notifier_.shown.empty());
}

// One row per window state: whether the window is shown, and how many notices a refused write
// should give.
struct FailedWriteCase {
    const char* description;
    bool windowShown;
    std::size_t notices;
};

class FailedWriteTest : public DesktopNoticesTest,
                        public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(FailedWriteTest, aRefusedWriteIsToldOnlyWhileTheWindowIsClosed) {
    PlugAndTakeUp(mouse, Receiver());
    // Set after construction; the notices read it through the lambda when the write fails.
    windowShown_ = GetParam().windowShown;
    // The mouse never answers, so the write ends as a refused write rather than an unplugged
    // mouse.
    mouse.Model().InjectedFaults().answerMode = MouseModel::AnswerMode::Never;
    WriteAndWait();
    // Checked first, so that a count of zero notices means the failure was heard and kept quiet,
    // not that no failure happened.
    ASSERT_TRUE(recorder->events.contains(QStringLiteral("write failed")));
    ASSERT_EQ(notifier_.shown.size(), GetParam().notices);
    if (GetParam().notices > 0) {
        EXPECT_EQ(notifier_.shown.front().slot, QStringLiteral("write"));
        EXPECT_EQ(notifier_.shown.front().summary,
                  QStringLiteral("Profile not written to the mouse"));
    }
}

// Each row's description becomes its test name, giving windowClosed and windowOpen.
INSTANTIATE_TEST_SUITE_P(Sight, FailedWriteTest,
                         ::testing::Values(FailedWriteCase{"windowClosed", false, 1},
                                           FailedWriteCase{"windowOpen", true, 0}),
                         [](const auto& info) { return std::string(info.param.description); });

TEST_F(DesktopNoticesTest, aWriteStoppedByUnpluggingIsNotTold) {
    PlugAndTakeUp(mouse, Receiver());
    // The mouse leaves during the write, at the command numbered 3, so the write stops because the
    // mouse is gone.
    mouse.Model().InjectedFaults().vanishAtCommand = 3;
    WriteAndWait();
    EXPECT_TRUE(notifier_.shown.empty());
}

} // namespace
} // namespace wgmouse
