#include "device/device_link_fixture.h"
#include "platform/timer/ttimer.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::Bytes;

// The mouse is checked out without the write an arrival makes, so that each
// test sends exactly the commands it is about.
class CommandChannelTest : public testing::DeviceLinkFixture {
protected:
    void SetUp() override { TakeMouseWithoutWriting(); }

    CommandChannel& Channel() { return link->Channel(); }

    // Runs `action` once the event loop is running inside the next send.
    void DuringTheWait(std::function<void()> action) {
        injector.SetInterval(5);
        injector.OnTimer = [action = std::move(action)](TTimer& timer) {
            timer.SetEnabled(false);
            action();
        };
        injector.SetEnabled(true);
    }

    TTimer injector;
};

TEST_F(CommandChannelTest, acknowledgedCommandGoesOutAsReportFiveOfSevenBytes) {
    EXPECT_TRUE(Channel().SendDeviceCommand(0xB2, 2, 9, 9, 0, 0));
    ASSERT_EQ(mouse.Model().ReceivedReports().size(), 1U);
    EXPECT_EQ(mouse.Model().ReceivedReports()[0], Bytes({0x05, 0xB2, 2, 9, 9, 0, 0}));
    EXPECT_EQ(Channel().LastCommand(), (DeviceCommand{0xB2, 2, 9, 9, 0, 0}));
    EXPECT_FALSE(Channel().AckPending());
    EXPECT_EQ(Channel().LastFailure(), SendFailure::None);
}

TEST_F(CommandChannelTest, withoutAMouseNothingIsWrittenAndLastCommandStays) {
    ASSERT_TRUE(Channel().SendDeviceCommand(0xB2, 0, 1, 2, 3, 4));
    UnplugAndWait();
    EXPECT_FALSE(Channel().SendDeviceCommand(0x31, 1, 0, 0, 0, 0));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::NoDevice);
    EXPECT_EQ(Channel().LastCommand(), (DeviceCommand{0xB2, 0, 1, 2, 3, 4}));
    EXPECT_EQ(mouse.Model().ReceivedReports().size(), 1U);
}

TEST_F(CommandChannelTest, answerWithTheCodeAcknowledgesWhateverElseItCarries) {
    mouse.Model().faults().answerMode = MouseModel::AnswerMode::Never;
    mouse.OnOutputReport = [this](std::span<const uint8_t>) {
        mouse.SendRawReport(Bytes({0x05, 0xB2, 0xEE, 0xEE, 0xEE, 0xEE}));
    };
    EXPECT_TRUE(Channel().SendDeviceCommand(0xB2, 0, 0, 0, 0, 0));
}

struct SettleCase {
    uint8_t code;
    bool settles;
};

class SettleWaitTest : public CommandChannelTest,
                       public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleWaitTest, onlyLightingCommitAndButtonCommandsWaitFor100MsMore) {
    ASSERT_TRUE(Channel().SendDeviceCommand(GetParam().code, 0, 0, 0, 0, 0));
    TTimer& timer = Channel().TimerDevAck();
    if (GetParam().settles) {
        // The settle wait ran to its end: the 100 ms timer fired.
        EXPECT_EQ(timer.Interval(), 100);
    } else {
        // Back as soon as the answer came, within the 3 s.
        EXPECT_EQ(timer.Interval(), 3000);
    }
    // Nothing is left to time: an idle program is not woken later.
    EXPECT_FALSE(timer.Enabled());
}

INSTANTIATE_TEST_SUITE_P(Codes, SettleWaitTest,
                         ::testing::Values(SettleCase{0xB2, false}, SettleCase{0x51, false},
                                           SettleCase{0x31, true}, SettleCase{0x52, true},
                                           SettleCase{0x53, true}));

TEST_F(CommandChannelTest, reportsOfAnotherIdOrSizeDoNotAcknowledge) {
    mouse.Model().faults().answerMode = MouseModel::AnswerMode::Never;
    bool stillPendingAfterWrongReports = false;
    DuringTheWait([&] {
        TJvHidDevice* device = link->MouseDevice();
        const auto command = Bytes({0x31, 0, 0, 0, 0, 0});
        link->InputReports().HidCtrlDeviceData(device, 4, command.data(), 5);
        link->InputReports().HidCtrlDeviceData(device, 5, command.data(), 6);
        stillPendingAfterWrongReports = Channel().AckPending();
        link->InputReports().HidCtrlDeviceData(device, 5, command.data(), 5);
    });
    EXPECT_TRUE(Channel().SendDeviceCommand(0x31, 1, 0, 0, 0, 0));
    EXPECT_TRUE(stillPendingAfterWrongReports);
}

TEST_F(CommandChannelTest, oversizedReportFromTheMouseIsIgnored) {
    // A report of six data bytes reaches the link but is not taken.
    mouse.Model().faults().answerMode = MouseModel::AnswerMode::Never;
    mouse.OnOutputReport = [this](std::span<const uint8_t>) {
        mouse.SendRawReport(Bytes({0x05, 0xB2, 0, 0, 0, 0, 0}));
    };
    DuringTheWait([this] { Channel().TimerDevAckTimer(); });
    EXPECT_FALSE(Channel().SendDeviceCommand(0xB2, 0, 0, 0, 0, 0));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::NoAcknowledgement);
}

TEST_F(CommandChannelTest, noAnswerBeforeTheTimerRunsOutIsAFailure) {
    mouse.Model().faults().answerMode = MouseModel::AnswerMode::Never;
    // The 3 s timer's handler, run early: the wait must end on it alone.
    DuringTheWait([this] { Channel().TimerDevAckTimer(); });
    EXPECT_FALSE(Channel().SendDeviceCommand(0xB2, 0, 0, 0, 0, 0));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::NoAcknowledgement);
    EXPECT_TRUE(Channel().AckPending());
    EXPECT_FALSE(Channel().TimerDevAck().Enabled());
}

TEST_F(CommandChannelTest, removalDuringTheWaitEndsItAtOnce) {
    mouse.Model().faults().vanishAtCommand = 1;
    EXPECT_FALSE(Channel().SendDeviceCommand(0x53, 0, 0, 0, 0, 0));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::DeviceLost);
    // Ended by the removal, long before the 3 s timer.
    EXPECT_TRUE(Channel().TimerDevAck().Enabled());
    EXPECT_EQ(link->MouseDevice(), nullptr);
}

TEST_F(CommandChannelTest, shutdownEndsTheWait) {
    mouse.Model().faults().answerMode = MouseModel::AnswerMode::Never;
    DuringTheWait([this] { host.terminating = true; });
    EXPECT_FALSE(Channel().SendDeviceCommand(0xB2, 0, 0, 0, 0, 0));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::Terminating);
}

TEST_F(CommandChannelTest, failedWriteIsAFailure) {
    // A write that the node refuses: the mouse went away between two checks.
    mouse.Model().faults().answerMode = MouseModel::AnswerMode::Never;
    bus->Unplug(QStringLiteral("hidraw0"));
    EXPECT_FALSE(Channel().SendDeviceCommand(0xB2, 0, 0, 0, 0, 0));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::WriteFailed);
}

TEST_F(CommandChannelTest, batteryReportIsHandledAndAlsoAcknowledgesItsCode) {
    mouse.Model().faults().answerMode = MouseModel::AnswerMode::Never;
    mouse.OnOutputReport = [this](std::span<const uint8_t>) { mouse.ReportBattery(230); };
    EXPECT_TRUE(Channel().SendDeviceCommand(0x75, 0, 0, 0, 0, 0));
    EXPECT_EQ(link->Battery().BatteryLevel(), 230);
}

} // namespace
} // namespace wgmouse
