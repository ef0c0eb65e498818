#include "device/fault_write_run.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::ProfileKind;

// The mouse leaves on receiving command `vanishAt` of its arrival write, and
// then comes back.
class RemovalRun : public testing::FaultWriteRun {
public:
    RemovalRun(ProfileKind kind, int vanishAt) : FaultWriteRun(kind), vanishAt_(vanishAt) {
        mouse.Model().InjectedFaults().vanishAtCommand = vanishAt;
    }

    void Check() {
        const std::vector<DeviceCommand> planned = PlannedCommands();
        // The mouse leaves inside the handling of its own arrival.
        bus->Plug(mouse, Receiver());
        ASSERT_TRUE(WaitUntil([this] {
            return mouse.Model().CommandCount() == vanishAt_ && link->MouseDevice() == nullptr &&
                   !HasNode(QStringLiteral("hidraw0"));
        }));
        ExpectWriteStoppedAt(vanishAt_, SendFailure::DeviceLost);
        ASSERT_TRUE(WaitUntil([this] { return !link->Busy(); }));
        // A mouse that is gone again is not announced as arrived.
        EXPECT_EQ(recorder->events.filter(QStringLiteral("arrived")), QStringList{});
        EXPECT_EQ(recorder->events.last(), QStringLiteral("unplugged"));

        // The mouse comes back and is given the whole profile again.
        recorder->events.clear();
        PlugAndTakeUp(otherMouse, Receiver());
        EXPECT_EQ(CommandsReceivedBy(otherMouse), planned);
        EXPECT_TRUE(link->Writer().LastOutcome().Complete());
        EXPECT_EQ(recorder->WritesEnded(), 1);
        EXPECT_EQ(recorder->events.last(), QStringLiteral("arrived"));
        EXPECT_NE(link->MouseDevice(), nullptr);
        ExpectFilesAsSaved();
    }

private:
    int vanishAt_;
};

class RemovalDuringTheWriteTest : public ::testing::TestWithParam<ProfileKind> {};

// Every position of the write, each in a folder and link of its own.
TEST_P(RemovalDuringTheWriteTest, endsTheWriteUnlocksKeepsTheFilesAndTheNextArrivalWritesAll) {
    testing::CheckAtEveryCommandPosition<RemovalRun>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Profiles, RemovalDuringTheWriteTest,
                         ::testing::Values(ProfileKind::Factory, ProfileKind::WithMacroButton),
                         testing::ProfileKindName);

} // namespace
} // namespace wgmouse
