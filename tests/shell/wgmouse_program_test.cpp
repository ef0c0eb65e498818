// The real wgmouse program as a user starts it: its options, its settings
// check, and two copies meeting (the second asks the first to show, "Destroy"
// ends the first). The copies run on the offscreen platform with their own
// program folder, runtime folder and no HID devices.

#include "platform/process/local_message_channel.h"
#include "shell/instance_message.h"
#include "shell/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <list>

namespace wgmouse {
namespace {

// Generous bounds that only a broken program reaches.
constexpr int ProcessTimeout = 180000;

class WgmouseProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(runtime_.isValid());
    }

    ~WgmouseProgramTest() override {
        for (QProcess& process : processes_) {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished();
            }
        }
    }

    QProcess& Launch(const QStringList& arguments) {
        QProcess& process = processes_.emplace_back();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("WGMOUSE_HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.insert(QStringLiteral("WGMOUSE_HID_ROOT"), home_.filePath("no-hid-root"));
        // A desktop without mouse settings: profiles never touch the real ones.
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        environment.insert(QStringLiteral("WGMOUSE_DESKTOP"), QStringLiteral("none"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(WGMOUSE_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForStarted(ProcessTimeout));
        return process;
    }

    // Runs a copy that is expected to end by itself.
    QProcess& RunToEnd(const QStringList& arguments) {
        QProcess& process = Launch(arguments);
        EXPECT_TRUE(process.waitForFinished(ProcessTimeout));
        return process;
    }

    QString SocketPath() const {
        return runtime_.filePath(SocketFileName(QString::fromLatin1(SingleInstanceSemaphoreName)));
    }

    // Whether a running copy answers who it is: its event loop runs, so it has
    // finished starting.
    bool RunningCopyAnswers() const {
        LocalMessageClient client(InstanceMessageSize);
        if (!client.Connect(SocketPath(), std::chrono::milliseconds(1000)) ||
            !client.Send(EncodeInstanceMessage(MarkedMessage(IdentifyRequestMessage)),
                         std::chrono::milliseconds(1000))) {
            return false;
        }
        return client.Receive(std::chrono::milliseconds(ProcessTimeout)).has_value();
    }

    // The running copy: started, and answering later copies.
    QProcess& StartRunningCopy(const QStringList& arguments = {}) {
        QProcess& running = Launch(arguments);
        while (!QFileInfo::exists(SocketPath()) && running.state() == QProcess::Running) {
            running.waitForFinished(10);
        }
        EXPECT_TRUE(RunningCopyAnswers());
        EXPECT_EQ(running.state(), QProcess::Running);
        return running;
    }

    QTemporaryDir home_;
    QTemporaryDir runtime_;
    std::list<QProcess> processes_;
};

TEST_F(WgmouseProgramTest, versionAndHelpAnswerWithoutStarting) {
    QProcess& version = RunToEnd({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode(), 0);
    EXPECT_TRUE(version.readAllStandardOutput().startsWith("wgmouse "));

    QProcess& help = RunToEnd({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(help.readAllStandardOutput().contains("Destroy"));
    EXPECT_FALSE(QFileInfo::exists(home_.filePath("config.ini")));
}

TEST_F(WgmouseProgramTest, anUnknownOptionIsAUsageError) {
    QProcess& process = RunToEnd({QStringLiteral("--frobnicate")});
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("--frobnicate"));
}

TEST_F(WgmouseProgramTest, aSettingThatIsNoNumberEndsTheProgramWithAClearError) {
    QFile config(home_.filePath("config.ini"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[Setting]\r\nVID=12G9\r\n");
    config.close();

    QProcess& process = RunToEnd({});

    EXPECT_EQ(process.exitCode(), 1);
    const QByteArray error = process.readAllStandardError();
    EXPECT_TRUE(error.contains("VID")) << error.constData();
    EXPECT_TRUE(error.contains("12G9")) << error.constData();
}

TEST_F(WgmouseProgramTest, destroyWithNoCopyRunningJustEnds) {
    QProcess& process = RunToEnd({QStringLiteral("Destroy")});
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

TEST_F(WgmouseProgramTest, aSecondCopyAsksTheFirstToShowAndEnds) {
    QProcess& running = StartRunningCopy();

    QProcess& second = RunToEnd({});

    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(running.state(), QProcess::Running);
}

TEST_F(WgmouseProgramTest, destroyEndsTheRunningCopyAndReportsTheWait) {
    QProcess& running = StartRunningCopy();

    QProcess& destroy = RunToEnd({QStringLiteral("Destroy")});

    EXPECT_EQ(destroy.exitCode(), 0);
    EXPECT_TRUE(running.waitForFinished(ProcessTimeout));
    // The running copy ended by itself, on the request, before the wait ran out.
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0);
    EXPECT_TRUE(
        destroy.readAllStandardError().contains("KivWindow_IsProcessExist---return WAIT_OBJECT_0"));
}

// Without a session bus the running program cannot be asked: the device
// commands leave its mouse alone. (On a session bus they go through the
// program: tests/bus_service.)
TEST_F(WgmouseProgramTest, theDeviceCommandsOfWgmousectlRefuseWhileTheProgramRunsUnreachable) {
    StartRunningCopy();

    for (const char* command : {"devices", "apply", "watch"}) {
        QProcess& control = processes_.emplace_back();
        control.setProcessEnvironment(processes_.front().processEnvironment());
        control.start(QStringLiteral(WGMOUSECTL_PROGRAM), {QString::fromLatin1(command)});
        ASSERT_TRUE(control.waitForFinished(ProcessTimeout)) << command;
        EXPECT_EQ(control.exitCode(), 1) << command;
        EXPECT_TRUE(control.readAllStandardError().contains("wgmouse is running")) << command;
    }
}

TEST_F(WgmouseProgramTest, twoWordsAreIgnoredAndTheCopyRuns) {
    // "Destroy Hide" is not "Destroy": this copy becomes the running one.
    QProcess& running = StartRunningCopy({QStringLiteral("Destroy"), QStringLiteral("Hide")});

    RunToEnd({QStringLiteral("Destroy")});
    EXPECT_TRUE(running.waitForFinished(ProcessTimeout));
}

} // namespace
} // namespace wgmouse
