#include "device/device_link_fixture.h"
#include "device/profile_commands.h"
#include "platform/timer/ttimer.h"
#include "profiles/factory_profile.h"

#include <gtest/gtest.h>
#include <map>

namespace wgmouse {
namespace {

// Which profile the arrival write carries.
enum class ProfileKind { Factory, WithMacroButton };

// A macro of twenty steps on button 4: its stream takes six chunks and the
// commit, so a removal can fall in the middle of a stream.
void PutMacroOnButtonFour(ProfileRecord& profile) {
    FunctionTemplate macro{};
    macro.kind = static_cast<std::uint8_t>(ActionKind::Macro);
    for (int step = 0; step < 20; ++step) {
        AppendStep(macro, step % 4 < 2 ? KeyCodes::A : KeyCodes::Escape,
                   step % 2 == 0 ? StepAction::Press : StepAction::Release);
    }
    profile.buttons[4].functionPart = macro;
}

// One program folder and device link whose mouse leaves on receiving command
// `vanishAt` of the arrival write, and then comes back.
class RemovalRun : public testing::DeviceLinkFixture {
public:
    RemovalRun(ProfileKind kind, int vanishAt) : vanishAt_(vanishAt) {
        if (kind == ProfileKind::WithMacroButton) {
            PutMacroOnButtonFour(Store().Profiles().Edited());
        }
        mouse.Model().faults().vanishAtCommand = vanishAt;
        // The files are saved before the first command goes out; what is on
        // the disk then is what must still be there after the removal.
        mouse.OnOutputReport = [this](std::span<const uint8_t>) {
            if (savedFiles_.empty()) {
                savedFiles_ = ReadStoredFiles();
            }
        };
        // The mouse's settle time after lighting, commit and button commands
        // is not what these runs are about: its timer is run out at once.
        settleSkipper_.SetInterval(1);
        settleSkipper_.OnTimer = [this](TTimer&) {
            TTimer& wait = link->Channel().TimerDevAck();
            if (!link->Channel().AckPending() && wait.Enabled() &&
                wait.Interval() == MouseProtocol::SettleMilliseconds) {
                link->Channel().TimerDevAckTimer();
            }
        };
        settleSkipper_.SetEnabled(true);
    }

    void TestBody() override {}

    std::vector<DeviceCommand> PlannedCommands() {
        return ProfileCommands(Store().Profiles().Edited(), Store().Settings().dpiIndicator);
    }

    void Check() {
        const std::vector<DeviceCommand> planned = PlannedCommands();
        ASSERT_LE(vanishAt_, static_cast<int>(planned.size()));
        // The mouse leaves inside the handling of its own arrival.
        bus->Plug(mouse, Receiver());
        ASSERT_TRUE(WaitUntil([this] {
            return mouse.Model().CommandCount() == vanishAt_ && link->MouseDevice() == nullptr &&
                   !HasNode(QStringLiteral("hidraw0"));
        }));

        // The write stopped at the command the mouse left on, nothing after it.
        EXPECT_EQ(mouse.Model().CommandCount(), vanishAt_);
        const ProfileWriteOutcome& outcome = link->Writer().LastOutcome();
        EXPECT_EQ(outcome.commandsAcknowledged, vanishAt_ - 1);
        ASSERT_TRUE(outcome.failedCommand.has_value());
        EXPECT_EQ(*outcome.failedCommand, planned[static_cast<std::size_t>(vanishAt_ - 1)]);
        EXPECT_NE(outcome.failure, SendFailure::None);
        EXPECT_EQ(link->MouseDevice(), nullptr);

        // The interface is given back, exactly once for the one lock.
        EXPECT_EQ(host.events.count(QStringLiteral("lock")), 1);
        EXPECT_EQ(host.events.count(QStringLiteral("unlock")), 1);
        EXPECT_GT(host.events.indexOf(QStringLiteral("unlock")),
                  host.events.indexOf(QStringLiteral("lock")));
        EXPECT_FALSE(Store().Profiles().Busy().IsSet());
        // No window opens for a mouse that is gone again.
        EXPECT_EQ(host.events.filter(QStringLiteral("open")), QStringList{});
        EXPECT_EQ(host.events.last(), QStringLiteral("hide"));

        ASSERT_FALSE(savedFiles_.empty());
        EXPECT_EQ(ReadStoredFiles(), savedFiles_);

        // The mouse comes back and is given the whole profile again.
        host.events.clear();
        PlugAndWait(otherMouse, Receiver());
        EXPECT_EQ(CommandsReceivedBy(otherMouse), planned);
        EXPECT_TRUE(link->Writer().LastOutcome().Complete());
        EXPECT_EQ(host.events.count(QStringLiteral("unlock")), 1);
        EXPECT_NE(link->MouseDevice(), nullptr);
        EXPECT_EQ(ReadStoredFiles(), savedFiles_);
    }

private:
    std::map<QString, QByteArray> ReadStoredFiles() const {
        std::map<QString, QByteArray> files;
        QStringList names{QStringLiteral("config.ini")};
        for (int profile = 0; profile < ProfileCount; ++profile) {
            names << ProfileFile(profile);
        }
        for (const QString& name : names) {
            files[name] = folder_.ReadFile(name).value_or(QByteArray("(missing)"));
        }
        return files;
    }

    int vanishAt_;
    TTimer settleSkipper_;
    std::map<QString, QByteArray> savedFiles_;
};

int CommandCountOf(ProfileKind kind) {
    RemovalRun probe(kind, -1);
    return static_cast<int>(probe.PlannedCommands().size());
}

class RemovalDuringTheWriteTest : public ::testing::TestWithParam<ProfileKind> {};

// Every position of the write, each in a folder and link of its own.
TEST_P(RemovalDuringTheWriteTest, endsTheWriteUnlocksKeepsTheFilesAndTheNextArrivalWritesAll) {
    const int commandCount = CommandCountOf(GetParam());
    ASSERT_GT(commandCount, 19);
    for (int vanishAt = 1; vanishAt <= commandCount; ++vanishAt) {
        SCOPED_TRACE(::testing::Message()
                     << "mouse leaves at command " << vanishAt << " of " << commandCount);
        RemovalRun run(GetParam(), vanishAt);
        run.Check();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, RemovalDuringTheWriteTest,
                         ::testing::Values(ProfileKind::Factory, ProfileKind::WithMacroButton),
                         [](const ::testing::TestParamInfo<ProfileKind>& info) {
                             return info.param == ProfileKind::Factory
                                        ? std::string("factoryProfile")
                                        : std::string("profileWithAMacroButton");
                         });

} // namespace
} // namespace wgmouse
