/*
 * Tests the receiver probe in two layers: the pure checks JudgeReportDescriptor and
 * IsHidrawKernelName on fixed input, and the built helper program started as a child process. For
 * the program tests, the fixture writes report descriptors into a temporary folder laid out like
 * sysfs (class/hidraw/<name>/device/report_descriptor) and opens every folder on the way down.
 * Probe then runs the helper with "--sys", that folder and a node name, and returns its exit code
 * and standard output. A receiver node must print one WGMOUSE_RECEIVER_INTERFACE=1 line and any
 * other node nothing, and a separate ldd check covers the program's linked libraries.
 */
#include "platform/files_test_support.h"
#include "platform/hid/usb_hid_gadget.h"
#include "receiver_probe.h"
#include "sim/receiver_descriptor.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace wgmouse {
namespace {

// The range constructor converts each char to std::uint8_t, so bytes above 0x7F keep their value
// rather than a sign.
std::vector<std::uint8_t> Bytes(const QByteArray& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Concatenates before converting, so the result is one descriptor with the first collections
// followed by the second.
std::vector<std::uint8_t> Joined(const QByteArray& first, const QByteArray& second) {
    return Bytes(first + second);
}

TEST(HidrawProbeTest, opensOnlyTheReceiverNodeThatCarriesNoKeys) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> descriptor;
        ProbeVerdict verdict;
    };
    // Dropping the last 12 bytes of the full receiver descriptor leaves its vendor collection
    // incomplete.
    std::vector<std::uint8_t> truncated = Bytes(ReceiverReportDescriptor());
    truncated.resize(truncated.size() - 12);
    // A key collection before or after the receiver's collections gives CarriesKeys, but a
    // keyboard on its own gives NotTheReceiver. The receiver layout is still recognised when its
    // vendor output report has another length, as with ReceiverReportDescriptor(8).
    const std::vector<Case> cases = {
        {"the receiver: mouse, consumer control and vendor collections",
         Bytes(ReceiverReportDescriptor()), ProbeVerdict::ReceiverInterface},
        {"a receiver whose vendor output report has another length",
         Bytes(ReceiverReportDescriptor(8)), ProbeVerdict::ReceiverInterface},
        {"the receiver's boot keyboard interface", Bytes(UsbHidGadget::BootKeyboardDescriptor()),
         ProbeVerdict::NotTheReceiver},
        {"a keyboard before the receiver's collections",
         Joined(KeyboardCollection(), ReceiverReportDescriptor()), ProbeVerdict::CarriesKeys},
        {"a keypad after the receiver's collections",
         Joined(ReceiverReportDescriptor(), KeyboardCollection(0x07)), ProbeVerdict::CarriesKeys},
        {"a keyboard with report IDs alone", Bytes(KeyboardCollection()),
         ProbeVerdict::NotTheReceiver},
        {"the vendor collection cut short", truncated, ProbeVerdict::NotTheReceiver},
        {"no descriptor at all", {}, ProbeVerdict::NotTheReceiver},
        {"bytes that are no descriptor",
         {0xFF, 0xFF, 0xFF, 0x06, 0xF2},
         ProbeVerdict::NotTheReceiver},
    };
    for (const Case& testCase : cases) {
        // The description is streamed into the failure message, so a failing row can be told apart
        // from the others in the loop.
        EXPECT_EQ(JudgeReportDescriptor(testCase.descriptor), testCase.verdict) << testCase.what;
    }
}

TEST(HidrawProbeTest, takesOnlyAHidrawNodeNameAsItsArgument) {
    struct Case {
        std::string name;
        bool accepted;
    };
    // The rows bound the accepted form: "hidraw" plus one to nine digits. Nine digits pass and ten
    // fail, as do no digits, path separators, a sign, upper case and the empty string.
    const std::vector<Case> cases = {
        {"hidraw0", true},       {"hidraw123456789", true},
        {"hidraw", false},       {"hidraw1234567890", false},
        {"hidraw1/../x", false}, {"../hidraw1", false},
        {"hidraw-1", false},     {"", false},
        {"HIDRAW1", false},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(IsHidrawKernelName(testCase.name), testCase.accepted) << testCase.name;
    }
}

// Readable on the way down for every user.
constexpr QFile::Permissions OpenFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::ExeOther;

// The helper as udev runs it, on a sysfs folder of the test's making.
class HidrawProbeProgramTest : public ::testing::Test {
protected:
    // Each test starts with the root of the fake sysfs traversable by every user.
    void SetUp() override {
        // Readable on the way down for the unprivileged user the helper
        // becomes when it runs as root.
        ASSERT_TRUE(QFile::setPermissions(sysfs_.Folder(), OpenFolder));
    }

    // The descriptor file is written first, so the folders exist before their permissions are set.
    // The default rights make the file 0644; a test can pass narrower rights, such as owner-only
    // read.
    void AddNode(const char* name, const std::vector<std::uint8_t>& descriptor,
                 QFile::Permissions rights = QFile::ReadOwner | QFile::WriteOwner |
                                             QFile::ReadGroup | QFile::ReadOther) {
        const QString relative =
            QStringLiteral("class/hidraw/%1/device/report_descriptor").arg(name);
        // QByteArray takes char data and a qsizetype length, hence the casts.
        sysfs_.WriteFile(relative, QByteArray(reinterpret_cast<const char*>(descriptor.data()),
                                              static_cast<qsizetype>(descriptor.size())));
        for (const QString& folder : {QStringLiteral("class"), QStringLiteral("class/hidraw"),
                                      QStringLiteral("class/hidraw/%1").arg(name),
                                      QStringLiteral("class/hidraw/%1/device").arg(name)}) {
            ASSERT_TRUE(QFile::setPermissions(sysfs_.Path(folder), OpenFolder));
        }
        // The file's rights are set last and apart from the folders, so only the file itself
        // differs between nodes.
        ASSERT_TRUE(QFile::setPermissions(sysfs_.Path(relative), rights));
    }

    // exitCode stays -1 when the helper times out or crashes.
    struct Run {
        int exitCode = -1;
        QByteArray output;
    };
    Run Probe(const char* name) {
        QProcess probe;
        // Standard error is kept apart, so output holds only what the helper prints for udev.
        probe.setProcessChannelMode(QProcess::SeparateChannels);
        // The leak checker of a sanitized build attaches to the process, which
        // the kernel refuses once the process has changed its user.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(WGMOUSE_HIDRAW_PROBE),
                    {QStringLiteral("--sys"), sysfs_.Folder(), QString::fromLatin1(name)});
        // On a timeout the default Run comes back, with -1 and no output, so every expectation of
        // exit code 0 fails.
        if (!probe.waitForFinished(30000)) {
            return {};
        }
        // A crash also maps to -1, which no test expects.
        return {probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1,
                probe.readAllStandardOutput()};
    }

    testing::TemporaryFolder sysfs_;
};

// hidraw3 is the receiver, hidraw4 puts a keyboard before it, and hidraw5 is the boot keyboard.
TEST_F(HidrawProbeProgramTest, tagsOnlyTheReceiverNodeWithoutKeys) {
    AddNode("hidraw3", Bytes(ReceiverReportDescriptor()));
    AddNode("hidraw4", Joined(KeyboardCollection(), ReceiverReportDescriptor()));
    AddNode("hidraw5", Bytes(UsbHidGadget::BootKeyboardDescriptor()));
    const Run receiver = Probe("hidraw3");
    EXPECT_EQ(receiver.exitCode, 0);
    EXPECT_EQ(receiver.output, QByteArray("WGMOUSE_RECEIVER_INTERFACE=1\n"));
    for (const char* refused : {"hidraw4", "hidraw5"}) {
        const Run run = Probe(refused);
        // A refused node is not an error: the helper exits 0 and simply prints no tag.
        EXPECT_EQ(run.exitCode, 0) << refused;
        EXPECT_TRUE(run.output.isEmpty()) << refused;
    }
}

TEST_F(HidrawProbeProgramTest, readsAsAnUnprivilegedUserWhenStartedAsRoot) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root has privileges to drop";
    }
    // The same descriptor twice: readable by all, and by root alone. Only a
    // helper that is no longer root fails to read the second.
    AddNode("hidraw6", Bytes(ReceiverReportDescriptor()));
    AddNode("hidraw7", Bytes(ReceiverReportDescriptor()), QFile::ReadOwner);
    EXPECT_EQ(Probe("hidraw6").output, QByteArray("WGMOUSE_RECEIVER_INTERFACE=1\n"));
    const Run rootOnly = Probe("hidraw7");
    // Exit code 1 with no output marks a read that failed, unlike a refusal, which exits 0.
    EXPECT_EQ(rootOnly.exitCode, 1);
    EXPECT_TRUE(rootOnly.output.isEmpty());
}

// Requiring libc.so first shows that ldd produced a listing, so the two absence checks cannot pass
// on empty output.
TEST_F(HidrawProbeProgramTest, linksNoQtLibrary) {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(WGMOUSE_HIDRAW_PROBE)});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QByteArray libraries = ldd.readAllStandardOutput();
    ASSERT_TRUE(libraries.contains("libc.so")) << libraries.toStdString();
    EXPECT_FALSE(libraries.contains("libQt")) << libraries.toStdString();
    EXPECT_FALSE(libraries.contains("libudev")) << libraries.toStdString();
}

} // namespace
} // namespace wgmouse
