#pragma once

// One program folder and device link for a profile write that goes wrong at
// a chosen command: the files saved by the write are kept for comparison. The
// link's clock is a manual one, so the settle and answer waits cost no time.

#include "device/device_link_fixture.h"
#include "device/profile_commands.h"

#include <map>

namespace wgmouse::testing {

// Which profile the write carries.
enum class ProfileKind { Factory, WithMacroButton };

inline std::string ProfileKindName(const ::testing::TestParamInfo<ProfileKind>& info) {
    return info.param == ProfileKind::Factory ? "factoryProfile" : "profileWithAMacroButton";
}

// A macro of twenty steps on button 4: its stream takes six chunks and the
// commit, so a fault can fall in the middle of a stream.
inline void PutMacroOnButtonFour(ProfileRecord& profile) {
    FunctionTemplate macro{};
    macro.kind = static_cast<std::uint8_t>(ActionKind::Macro);
    for (int step = 0; step < 20; ++step) {
        AppendStep(macro, step % 4 < 2 ? KeyCodes::A : KeyCodes::Escape,
                   step % 2 == 0 ? StepAction::Press : StepAction::Release);
    }
    profile.buttons[4].functionPart = macro;
}

class FaultWriteRun : public DeviceLinkRig {
public:
    explicit FaultWriteRun(ProfileKind kind) {
        if (kind == ProfileKind::WithMacroButton) {
            PutMacroOnButtonFour(Store().Profiles().Edited());
        }
        // The files are saved before the first command goes out; what is on
        // the disk then is what must still be there after the fault.
        mouse.OnOutputReport = [this](std::span<const std::uint8_t>) {
            if (savedFiles_.empty()) {
                savedFiles_ = ReadStoredFiles();
            }
        };
    }

    std::vector<DeviceCommand> PlannedCommands() {
        return ProfileCommands(Store().Profiles().Edited(), Store().Settings().dpiIndicator);
    }

    // The write stopped at command `position` (counting from 1) with
    // `failure`, announced its start and its failure once, and left the files as saved.
    void ExpectWriteStoppedAt(int position, SendFailure failure) {
        const std::vector<DeviceCommand> planned = PlannedCommands();
        ASSERT_LE(position, static_cast<int>(planned.size()));
        EXPECT_EQ(mouse.Model().CommandCount(), position);
        const ProfileWriteOutcome& outcome = link->Writer().LastOutcome();
        EXPECT_EQ(outcome.commandsAcknowledged, position - 1);
        ASSERT_TRUE(outcome.failedCommand.has_value());
        EXPECT_EQ(*outcome.failedCommand, planned[static_cast<std::size_t>(position - 1)]);
        EXPECT_EQ(outcome.failure, failure);

        EXPECT_EQ(recorder->events.count(QStringLiteral("write started")), 1);
        EXPECT_EQ(recorder->events.count(QStringLiteral("write failed")), 1);
        EXPECT_EQ(recorder->WritesEnded(), 1);
        EXPECT_GT(recorder->events.indexOf(QStringLiteral("write failed")),
                  recorder->events.indexOf(QStringLiteral("write started")));
        EXPECT_FALSE(link->Writing());
        ExpectFilesAsSaved();
    }

    void ExpectFilesAsSaved() const {
        ASSERT_FALSE(savedFiles_.empty());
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

    std::map<QString, QByteArray> savedFiles_;
};

// The number of commands of a write of that profile.
inline int CommandCountOf(ProfileKind kind) {
    FaultWriteRun probe(kind);
    return static_cast<int>(probe.PlannedCommands().size());
}

// Runs a fresh `Run(kind, position)` and its Check() for every command
// position of the write, stopping at the first fatal failure.
template <typename Run> void CheckAtEveryCommandPosition(ProfileKind kind) {
    const int commandCount = CommandCountOf(kind);
    ASSERT_GT(commandCount, 19);
    for (int position = 1; position <= commandCount; ++position) {
        SCOPED_TRACE(::testing::Message()
                     << "fault at command " << position << " of " << commandCount);
        Run run(kind, position);
        run.Check();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

} // namespace wgmouse::testing
