#include "profiles/profile_files.h"
#include "profiles/profile_store_fixture.h"

#include <QRegularExpression>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wgmouse {
namespace {

QString RoundName(int round) {
    return QStringLiteral("Round %1").arg(round);
}

// What a round of saving leaves behind: every profile named after the round,
// the round's profile (round modulo five) the active one, and the DPI
// indicator on in odd rounds.
int ActiveProfileOfRound(int round) {
    return round % ProfileCount;
}

int DpiIndicatorOfRound(int round) {
    return round % 2;
}

// The two values of config.ini a round saves together.
struct RoundSettings {
    int currentProfile = -1;
    int dpiIndicator = -1;
    friend bool operator==(const RoundSettings&, const RoundSettings&) = default;
};

RoundSettings SettingsOfRound(int round) {
    return {ActiveProfileOfRound(round), DpiIndicatorOfRound(round)};
}

// config.ini with the values a round saves taken out, to compare the rest.
QByteArray WithoutRoundSettings(QByteArray config, RoundSettings& settings) {
    static const QRegularExpression profileLine(QStringLiteral("CurrentProfile=(\\d+)"));
    static const QRegularExpression indicatorLine(QStringLiteral("DPI Indicator=(\\d+)"));
    const QRegularExpressionMatch profile = profileLine.match(QString::fromUtf8(config));
    const QRegularExpressionMatch indicator = indicatorLine.match(QString::fromUtf8(config));
    settings.currentProfile = profile.hasMatch() ? profile.captured(1).toInt() : -1;
    settings.dpiIndicator = indicator.hasMatch() ? indicator.captured(1).toInt() : -1;
    return config.replace(profile.captured(0).toUtf8(), "CurrentProfile=?")
        .replace(indicator.captured(0).toUtf8(), "DPI Indicator=?");
}

// A program that saves all its files over and over, killed at many points: a
// save is either complete or not visible at all, file by file.
class KilledSaveTest : public testing::ProfileStoreTest {
protected:
    void SetUp() override {
        ASSERT_EQ(Store().LoadAtStartup(), std::nullopt);
        // Round 0: the files every later round replaces.
        SaveRound(0);
        ASSERT_TRUE(folder_.Exists(QStringLiteral("config.ini")));
        RoundSettings ignored;
        configRest_ =
            WithoutRoundSettings(*folder_.ReadFile(QStringLiteral("config.ini")), ignored);
    }

    // Saves the five profiles and config.ini as one round; true when every
    // file was written.
    bool SaveRound(int round) {
        ProfileTable& profiles = Store().Profiles();
        for (int profile = 0; profile < ProfileCount; ++profile) {
            profiles.Profile(profile).profileName.SetText(RoundName(round));
            profiles.Profile(profile).pointerSpeed.Set(round % 20 + 1);
        }
        profiles.SetActiveProfile(ActiveProfileOfRound(round));
        Store().Settings().dpiIndicator = DpiIndicatorOfRound(round);
        const bool settingSaved = Store().SettingsFiles().SaveActiveProfileSetting();
        return Store().Files().SaveProfiles(AllProfiles) && settingSaved;
    }

    // Starts a child that saves rounds first, first + 1, … and writes one byte
    // to the pipe after each; returns its process id.
    pid_t StartSaver(int first, int writeEnd) {
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (int round = first;; ++round) {
                if (!SaveRound(round)) {
                    _exit(2);
                }
                const char done = 1;
                if (write(writeEnd, &done, 1) != 1) {
                    _exit(3);
                }
            }
        }
        return child;
    }

    // The saver's exit status when the system refuses to let it be traced.
    static constexpr int CannotBeTracedExit = 4;

    // Starts a child that stops before saving round `round` once, under the
    // control of this process, which then lets it run system call by system
    // call.
    pid_t StartTracedRound(int round) {
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
                _exit(CannotBeTracedExit);
            }
            raise(SIGSTOP);
            _exit(SaveRound(round) ? 0 : 2);
        }
        return child;
    }

    // Every profile file is a whole profile of round `older` or `newer`;
    // config.ini holds the active profile and DPI indicator of one of them
    // (never one of each) and is otherwise unchanged.
    void ExpectEveryFileWhole(int older, int newer) {
        for (int profile = 0; profile < ProfileCount; ++profile) {
            const QString path = Store().Files().ProfilePath(profile);
            ProfileRecord record{};
            ASSERT_EQ(ReadProfileFile(path, record), ProfileFileStatus::Valid)
                << DescribeProfileFileStatus(path, ReadProfileFile(path, record)).toStdString();
            const QString name = record.profileName.Text();
            EXPECT_TRUE(name == RoundName(older) || name == RoundName(newer))
                << path.toStdString() << ": " << name.toStdString();
        }
        RoundSettings saved;
        const QByteArray rest =
            WithoutRoundSettings(*folder_.ReadFile(QStringLiteral("config.ini")), saved);
        EXPECT_EQ(rest, configRest_);
        EXPECT_TRUE(saved == SettingsOfRound(older) || saved == SettingsOfRound(newer))
            << "CurrentProfile " << saved.currentProfile << ", DPI Indicator "
            << saved.dpiIndicator;
    }

    // A new start of the program reads the five profile files as they are:
    // none is replaced by the factory profile, no left-over temporary file is
    // read in their place, and the killed savers' temporary files are gone.
    void ExpectNewStartLoadsTheFiles() {
        std::array<ProfileRecord, ProfileCount> onDisk{};
        for (int profile = 0; profile < ProfileCount; ++profile) {
            ASSERT_EQ(ReadProfileFile(Store().Files().ProfilePath(profile),
                                      onDisk[static_cast<std::size_t>(profile)]),
                      ProfileFileStatus::Valid);
        }
        ProfileStore& restarted = NewStore();
        ASSERT_EQ(restarted.LoadAtStartup(), std::nullopt);
        for (int profile = 0; profile < ProfileCount; ++profile) {
            EXPECT_EQ(restarted.Profiles().Profile(profile).profileName.Text(),
                      onDisk[static_cast<std::size_t>(profile)].profileName.Text());
        }
        for (const QString& entry : folder_.Entries(QStringLiteral("config"))) {
            EXPECT_TRUE(
                QRegularExpression(QStringLiteral("^Default[1-5]\\.pro$")).match(entry).hasMatch())
                << entry.toStdString();
        }
        for (const QString& entry : folder_.Entries()) {
            EXPECT_FALSE(entry.contains(QStringLiteral(".tmp-"))) << entry.toStdString();
        }
    }

    QByteArray configRest_;
};

TEST_F(KilledSaveTest, everyFileIsTheOldOrTheNewVersionWhereverTheSaverIsKilled) {
    int lastComplete = 0;
    // Kills after 0 to 3 complete rounds, thirty times, so that they land in
    // every part of a round over the runs.
    for (int run = 0; run < 30; ++run) {
        const int roundsBeforeKill = run % 4;
        SCOPED_TRACE(::testing::Message() << "killed after " << roundsBeforeKill << " rounds");
        std::array<int, 2> pipeEnds{};
        ASSERT_EQ(pipe2(pipeEnds.data(), O_CLOEXEC), 0);
        const pid_t saver = StartSaver(lastComplete + 1, pipeEnds[1]);
        ASSERT_GT(saver, 0);
        close(pipeEnds[1]);

        int roundsSaved = 0;
        char done = 0;
        while (roundsSaved < roundsBeforeKill && read(pipeEnds[0], &done, 1) == 1) {
            ++roundsSaved;
        }
        ASSERT_EQ(kill(saver, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself with " << status;
        // Rounds that were complete before the kill arrived.
        while (read(pipeEnds[0], &done, 1) == 1) {
            ++roundsSaved;
        }
        close(pipeEnds[0]);
        ASSERT_GE(roundsSaved, roundsBeforeKill);

        lastComplete += roundsSaved;
        ExpectEveryFileWhole(lastComplete, lastComplete + 1);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        // A complete round of this process's own makes a clean start for the
        // next saver, whatever the killed one left half done.
        lastComplete += 2;
        ASSERT_TRUE(SaveRound(lastComplete));
    }
    ExpectNewStartLoadsTheFiles();
}

// The saver is killed just before each of its system calls in turn, so every
// point between two steps of the save is one run.
TEST_F(KilledSaveTest, everyFileIsTheOldOrTheNewVersionBeforeEverySystemCallOfTheSave) {
    int lastComplete = 0;
    int killedRuns = 0;
    for (int callsBeforeKill = 0;; ++callsBeforeKill) {
        SCOPED_TRACE(::testing::Message() << "killed before system call " << callsBeforeKill + 1);
        const pid_t saver = StartTracedRound(lastComplete + 1);
        ASSERT_GT(saver, 0);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        if (WIFEXITED(status) && WEXITSTATUS(status) == CannotBeTracedExit) {
            // A container that forbids tracing; the forked-saver test still runs.
            GTEST_SKIP() << "this system does not let a process be traced";
        }
        ASSERT_TRUE(WIFSTOPPED(status)) << "the saver could not be traced: " << status;

        bool finished = false;
        // Each system call stops the saver twice, on entry and on exit; the
        // kill comes at the entry of the next call.
        for (int stop = 0; stop < 2 * callsBeforeKill + 1 && !finished; ++stop) {
            ASSERT_EQ(ptrace(PTRACE_SYSCALL, saver, nullptr, nullptr), 0);
            ASSERT_EQ(waitpid(saver, &status, 0), saver);
            finished = WIFEXITED(status) || WIFSIGNALED(status);
        }
        if (finished) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            ExpectEveryFileWhole(lastComplete + 1, lastComplete + 1);
            break;
        }
        ASSERT_EQ(kill(saver, SIGKILL), 0);
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        ++killedRuns;

        ExpectEveryFileWhole(lastComplete, lastComplete + 1);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        lastComplete += 2;
        ASSERT_TRUE(SaveRound(lastComplete));
    }
    // A round takes a few system calls for each of its six files.
    EXPECT_GT(killedRuns, 6 * 4);
    ExpectNewStartLoadsTheFiles();
}

} // namespace
} // namespace wgmouse
