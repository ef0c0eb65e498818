#include "device/device_link_fixture.h"
#include "device/input_reports.h"
#include "platform/timer/ttimer.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::Bytes;

// The command channel with the parts around it built here as the device link
// builds them: the input reports acknowledge its commands and feed the
// battery state. The rig checks the mouse's configuration interface out
// without the write an arrival makes, so that each test sends exactly the
// commands it is about, and gives it back when the mouse goes.
class CommandChannelTest : public ::testing::Test, public testing::MouseBusRig {
protected:
    CommandChannelTest() {
        hidCtrl->OnDeviceData = [this](TJvHidDevice* device, std::uint8_t reportId,
                                       const std::uint8_t* data, std::uint16_t size) {
            inputReports_.OnDeviceData(device, reportId, data, size);
        };
        // As the discovery lets go of a mouse that left.
        hidCtrl->OnDeviceUnplug = [this](TJvHidDevice* device) {
            if (device == state_.MouseDevice) {
                hidCtrl->CheckIn(state_.MouseDevice);
                state_.MouseDevice = nullptr;
            }
            channel_.DeviceRemoved(device);
        };
    }

    ~CommandChannelTest() override {
        hidCtrl->OnDeviceData = nullptr;
        hidCtrl->OnDeviceUnplug = nullptr;
        if (state_.MouseDevice != nullptr) {
            hidCtrl->CheckIn(state_.MouseDevice);
        }
    }

    void SetUp() override {
        PlugAndWait(mouse, Receiver());
        ASSERT_TRUE(hidCtrl->CheckOutByCallback(state_.MouseDevice, [](TJvHidDevice* device) {
            return DeviceDiscovery::HasReportId(device, HidReportType::Output,
                                                MouseProtocol::ReportId);
        }));
        state_.listening = true;
    }

    CommandChannel& Channel() { return channel_; }

    // Sends a command and runs the event loop until the send has ended; true
    // when it went through.
    bool SendAndWait(const DeviceCommand& command) {
        std::optional<SendFailure> ended;
        channel_.Send(command, [&ended](SendFailure failure) { ended = failure; });
        EXPECT_TRUE(WaitUntil([&ended] { return ended.has_value(); }));
        EXPECT_FALSE(channel_.Sending());
        return ended == SendFailure::None;
    }
    // The controller's data event, as the mouse's configuration interface
    // raises it.
    void Feed(std::uint8_t reportId, const std::uint8_t* data, std::uint16_t size) {
        hidCtrl->OnDeviceData(state_.MouseDevice, reportId, data, size);
    }

    // Milliseconds of the clock since the test began.
    std::int64_t Elapsed() const { return clock.NowMilliseconds() - start_; }

    // Runs `action` 5 ms into the next send, from the event loop.
    void DuringTheWait(std::function<void()> action) {
        injector_.SetInterval(5);
        injector_.OnTimer = [action = std::move(action)](TTimer& timer) {
            timer.SetEnabled(false);
            action();
        };
        injector_.SetEnabled(true);
    }

    DeviceLinkState state_;
    DeviceLinkEvents events_;
    CommandChannel channel_{state_, clock};
    BatteryState battery_{Store().Settings(), events_, clock};
    ProfileWriter writer_{channel_, events_};
    InputReportHandler inputReports_{state_, events_, channel_, battery_, writer_};
    const std::int64_t start_ = clock.NowMilliseconds();
    TTimer injector_{clock};
};

TEST_F(CommandChannelTest, acknowledgedCommandGoesOutAsReportFiveOfSevenBytes) {
    EXPECT_TRUE(SendAndWait({0xB2, 2, 9, 9, 0, 0}));
    ASSERT_EQ(mouse.Model().ReceivedReports().size(), 1U);
    EXPECT_EQ(mouse.Model().ReceivedReports()[0], Bytes({0x05, 0xB2, 2, 9, 9, 0, 0}));
    EXPECT_EQ(Channel().LastCommand(), (DeviceCommand{0xB2, 2, 9, 9, 0, 0}));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::None);
    // Answered at once: no time passed and nothing is left to time.
    EXPECT_EQ(Elapsed(), 0);
    EXPECT_EQ(clock.StartedAlarms(), 0);
}

TEST_F(CommandChannelTest, withoutAMouseNothingIsWrittenAndLastCommandStays) {
    ASSERT_TRUE(SendAndWait({0xB2, 0, 1, 2, 3, 4}));
    UnplugAndWait();
    EXPECT_FALSE(SendAndWait({0x31, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::NoDevice);
    EXPECT_EQ(Channel().LastCommand(), (DeviceCommand{0xB2, 0, 1, 2, 3, 4}));
    EXPECT_EQ(mouse.Model().ReceivedReports().size(), 1U);
}

TEST_F(CommandChannelTest, answerWithTheCodeAcknowledgesWhateverElseItCarries) {
    mouse.Model().InjectedFaults().answerMode = MouseModel::AnswerMode::Never;
    mouse.OnOutputReport = [this](std::span<const std::uint8_t>) {
        mouse.SendRawReport(Bytes({0x05, 0xB2, 0xEE, 0xEE, 0xEE, 0xEE}));
    };
    EXPECT_TRUE(SendAndWait({0xB2, 0, 0, 0, 0, 0}));
}

struct SettleCase {
    std::uint8_t code;
    bool settles;
};

class SettleWaitTest : public CommandChannelTest,
                       public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleWaitTest, onlyLightingCommitAndButtonCommandsWaitFor100MsMore) {
    ASSERT_TRUE(SendAndWait({GetParam().code, 0, 0, 0, 0, 0}));
    // The mouse answers at once: any time spent is the settle wait, run to
    // its end.
    EXPECT_EQ(Elapsed(), GetParam().settles ? 100 : 0);
    // Nothing is left to time: an idle program is not woken later.
    EXPECT_EQ(clock.StartedAlarms(), 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, SettleWaitTest,
                         ::testing::Values(SettleCase{0xB2, false}, SettleCase{0x51, false},
                                           SettleCase{0x31, true}, SettleCase{0x52, true},
                                           SettleCase{0x53, true}));

TEST_F(CommandChannelTest, reportsOfAnotherIdOrSizeDoNotAcknowledge) {
    mouse.Model().InjectedFaults().answerMode = MouseModel::AnswerMode::Never;
    const auto command = Bytes({0x31, 0, 0, 0, 0, 0});
    const auto feed = [this, &command](std::uint8_t reportId, std::uint16_t size) {
        Feed(reportId, command.data(), size);
    };
    DuringTheWait([&] {
        feed(4, 5);
        feed(5, 6);
    });
    EXPECT_FALSE(SendAndWait({0x31, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::NoAcknowledgement);

    // The same code in report 5 of five bytes does.
    DuringTheWait([&] { feed(5, 5); });
    EXPECT_TRUE(SendAndWait({0x31, 1, 0, 0, 0, 0}));
}

TEST_F(CommandChannelTest, oversizedReportFromTheMouseIsIgnored) {
    // A report of six data bytes reaches the input reports but is not taken.
    mouse.Model().InjectedFaults().answerMode = MouseModel::AnswerMode::Never;
    mouse.OnOutputReport = [this](std::span<const std::uint8_t>) {
        mouse.SendRawReport(Bytes({0x05, 0xB2, 0, 0, 0, 0, 0}));
    };
    EXPECT_FALSE(SendAndWait({0xB2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::NoAcknowledgement);
}

TEST_F(CommandChannelTest, noAnswerBeforeTheTimerRunsOutIsAFailure) {
    mouse.Model().InjectedFaults().answerMode = MouseModel::AnswerMode::Never;
    EXPECT_FALSE(SendAndWait({0xB2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::NoAcknowledgement);
    // The wait ended on the 3 s timer, which stopped with it.
    EXPECT_EQ(Elapsed(), MouseProtocol::AcknowledgeTimeoutMilliseconds);
    EXPECT_EQ(clock.StartedAlarms(), 0);
}

TEST_F(CommandChannelTest, anAnswerJustInTimeCountsAndOneTooLateDoesNot) {
    mouse.Model().InjectedFaults().answerMode = MouseModel::AnswerMode::Delayed;
    mouse.Model().InjectedFaults().answerDelayMilliseconds =
        MouseProtocol::AcknowledgeTimeoutMilliseconds - 1;
    EXPECT_TRUE(SendAndWait({0xB2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Elapsed(), MouseProtocol::AcknowledgeTimeoutMilliseconds - 1);

    mouse.Model().InjectedFaults().answerDelayMilliseconds =
        MouseProtocol::AcknowledgeTimeoutMilliseconds + 1;
    EXPECT_FALSE(SendAndWait({0xB2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::NoAcknowledgement);
}

TEST_F(CommandChannelTest, removalDuringTheWaitEndsItAtOnce) {
    mouse.Model().InjectedFaults().vanishAtCommand = 1;
    EXPECT_FALSE(SendAndWait({0x53, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::DeviceLost);
    // Ended by the removal, long before the 3 s timer.
    EXPECT_LT(Elapsed(), MouseProtocol::AcknowledgeTimeoutMilliseconds);
    EXPECT_EQ(state_.MouseDevice, nullptr);
}

TEST_F(CommandChannelTest, shutdownEndsTheWait) {
    mouse.Model().InjectedFaults().answerMode = MouseModel::AnswerMode::Never;
    DuringTheWait([this] { channel_.Abandon(); });
    EXPECT_FALSE(SendAndWait({0xB2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::Terminating);
}

TEST_F(CommandChannelTest, failedWriteIsAFailure) {
    // A write that the node refuses: the mouse went away between two checks.
    mouse.Model().InjectedFaults().answerMode = MouseModel::AnswerMode::Never;
    bus->Unplug(QStringLiteral("hidraw0"));
    EXPECT_FALSE(SendAndWait({0xB2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Channel().LastFailure(), SendFailure::WriteFailed);
}

TEST_F(CommandChannelTest, batteryReportIsHandledAndAlsoAcknowledgesItsCode) {
    mouse.Model().InjectedFaults().answerMode = MouseModel::AnswerMode::Never;
    mouse.OnOutputReport = [this](std::span<const std::uint8_t>) { mouse.ReportBattery(230); };
    EXPECT_TRUE(SendAndWait({0x75, 0, 0, 0, 0, 0}));
    EXPECT_EQ(battery_.BatteryLevel(), 230);
}

TEST_F(CommandChannelTest, aSendReturnsAtOnceAndASecondOneMeanwhileIsTurnedAway) {
    mouse.Model().InjectedFaults().answerMode = MouseModel::AnswerMode::Delayed;
    mouse.Model().InjectedFaults().answerDelayMilliseconds = 40;
    std::optional<SendFailure> first;
    std::optional<SendFailure> second;
    Channel().Send({0xB2, 1, 0, 0, 0, 0}, [&first](SendFailure failure) { first = failure; });
    // Written, not yet answered: nothing waited.
    EXPECT_TRUE(Channel().Sending());
    EXPECT_EQ(first, std::nullopt);
    EXPECT_EQ(Elapsed(), 0);

    Channel().Send({0xB2, 2, 0, 0, 0, 0}, [&second](SendFailure failure) { second = failure; });
    EXPECT_EQ(second, SendFailure::Busy);
    EXPECT_EQ(mouse.Model().ReceivedReports().size(), 1U);

    ASSERT_TRUE(WaitUntil([&first] { return first.has_value(); }));
    EXPECT_EQ(first, SendFailure::None);
    EXPECT_EQ(Elapsed(), 40);
}

} // namespace
} // namespace wgmouse
