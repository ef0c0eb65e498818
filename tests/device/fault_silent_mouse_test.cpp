#include "device/fault_write_run.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::ProfileKind;

// The mouse answers the commands before `silentFrom` and no command from
// there on; 1 is a mouse that never answers.
class SilentMouseRun : public testing::FaultWriteRun {
public:
    SilentMouseRun(ProfileKind kind, int silentFrom)
        : FaultWriteRun(kind), silentFrom_(silentFrom) {
        if (silentFrom == 1) {
            mouse.Model().InjectedFaults().answerMode = MouseModel::AnswerMode::Never;
        } else {
            mouse.Model().InjectedFaults().answerLimit = silentFrom - 1;
        }
    }

    void Check() {
        PlugAndTakeUp(mouse, Receiver());
        ExpectWriteStoppedAt(silentFrom_, SendFailure::NoAcknowledgement);
        // A mouse that does not answer is still there: it stays the mouse.
        EXPECT_NE(link->MouseDevice(), nullptr);
        EXPECT_EQ(recorder->events.last(), QStringLiteral("arrived"));
    }

private:
    int silentFrom_;
};

class SilentMouseTest : public ::testing::TestWithParam<ProfileKind> {};

TEST_P(SilentMouseTest, writeEndsAtTheFirstUnansweredCommandUnlockedWithTheFilesKept) {
    testing::CheckAtEveryCommandPosition<SilentMouseRun>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Profiles, SilentMouseTest,
                         ::testing::Values(ProfileKind::Factory, ProfileKind::WithMacroButton),
                         testing::ProfileKindName);

} // namespace
} // namespace wgmouse
