/*
 * Runs the wgmousectl tool as a separate process against wgmouse-sim, an emulated receiver served
 * under a test root, and checks the tool's output, its exit status and the reports the emulator
 * received. Start points the tool at a temporary data folder, the emulated root and a runtime
 * folder through the environment. EmulatorProcess takes orders on its standard input and prints
 * each output report as a line of hexadecimal bytes. The tests compare those lines with what
 * ProfileCommands builds for the same factory profile. WatchProcess keeps `wgmousectl watch`
 * running beside the emulator so its output can be read as it comes.
 */
#include "device/hex_text.h"
#include "device/profile_commands.h"
#include "json_schema_check.h"
#include "platform/files_test_support.h"
#include "profiles/factory_profile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace wgmouse {
namespace {

using testing::JsonLine;
using testing::MatchesSchema;
using testing::TemporaryFolder;

// Finish sets -1 when the process did not end normally, so a crash is never read as an exit
// status.
struct Outcome {
    int status = -1;
    QString out;
    QString error;
};

// wgmouse-sim serving a receiver on the emulated root of the test.
class EmulatorProcess {
public:
    // The test root goes to --root and any options follow it. A start that fails within 20 s fails
    // the test, but the object is still built.
    EmulatorProcess(const QString& root, const QStringList& options = {}) {
        process_.start(QStringLiteral(WGMOUSE_SIM_PATH),
                       QStringList{QStringLiteral("--root"), root} + options);
        EXPECT_TRUE(process_.waitForStarted(20000));
    }
    // Asks the emulator to quit, and kills it only when it has not ended within 20 s.
    ~EmulatorProcess() {
        if (process_.state() != QProcess::NotRunning) {
            Send(QStringLiteral("quit"));
            if (!process_.waitForFinished(20000)) {
                process_.kill();
                process_.waitForFinished(5000);
            }
        }
    }

    // Each order is one line on the emulator's standard input.
    void Send(const QString& order) {
        process_.write((order + QLatin1Char('\n')).toUtf8());
        process_.waitForBytesWritten(5000);
    }

    // Waits until the emulator said `text` on its error stream (its notices).
    bool WaitForNotice(const QString& text) {
        // waitForReadyRead wakes only for the current read channel, so the channel is set to the
        // error stream while waiting and put back afterwards for Reports and StateLines. Notices
        // pile up for the process's whole life, so a text seen earlier returns at once.
        process_.setReadChannel(QProcess::StandardError);
        bool seen = true;
        while (!notices_.contains(text)) {
            if (!process_.waitForReadyRead(30000)) {
                seen = false;
                break;
            }
            Collect();
        }
        process_.setReadChannel(QProcess::StandardOutput);
        return seen;
    }

    // Every line of hexadecimal bytes printed so far: one per output report.
    QStringList Reports() {
        // Lines are kept from the start, so the list holds every report since the emulator
        // started. The pattern keeps only lines made wholly of two-digit uppercase bytes separated
        // by single spaces, which leaves out state answers and other text.
        process_.waitForReadyRead(200);
        Collect();
        static const QRegularExpression hex(QStringLiteral("^([0-9A-F]{2} )*[0-9A-F]{2}$"));
        QStringList reports;
        for (const QString& line : lines_) {
            if (hex.match(line).hasMatch()) {
                reports << line;
            }
        }
        return reports;
    }

    // Sends state and reads until a line after `before` mentions button 11, which the tests take
    // as the end of the answer. Only the lines after the order are returned, and after a 30 s
    // timeout only what has come so far.
    QStringList StateLines() {
        const qsizetype before = lines_.size();
        Send(QStringLiteral("state"));
        while (!lines_.mid(before).join(QLatin1Char('\n')).contains(QStringLiteral("button 11:"))) {
            if (!process_.waitForReadyRead(30000)) {
                break;
            }
            Collect();
        }
        return lines_.mid(before);
    }

private:
    // Standard output is held back until a newline, so a line that arrives in two reads is never
    // taken as two lines, and text after the last newline waits for the next call. The error
    // stream is kept whole, because WaitForNotice only searches it.
    void Collect() {
        stdoutBuffer_ += QString::fromUtf8(process_.readAllStandardOutput());
        notices_ += QString::fromUtf8(process_.readAllStandardError());
        qsizetype end = 0;
        while ((end = stdoutBuffer_.indexOf(QLatin1Char('\n'))) >= 0) {
            lines_ << stdoutBuffer_.left(end);
            stdoutBuffer_.remove(0, end + 1);
        }
    }

    QProcess process_;
    QString stdoutBuffer_;
    QString notices_;
    QStringList lines_;
};

class DeviceCommandsTest : public ::testing::Test {
protected:
    // The emulated HID root: WGMOUSE_HID_ROOT for the tool and --root for the emulator.
    QString Root() const { return folder_.Path(QStringLiteral("hid")); }

    Outcome Run(const QStringList& arguments) {
        QProcess process;
        Start(process, arguments);
        return Finish(process);
    }

    // The user's private runtime folder of the test, where the writers of
    // the receiver meet.
    QString Runtime() const {
        // Created if missing and limited to owner read, write and search on every call.
        const QString path = folder_.Path(QStringLiteral("runtime"));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    void Start(QProcess& process, const QStringList& arguments) {
        // Starting from the system environment keeps everything else, while the data folder, HID
        // root and runtime folder are replaced by the test's own, so all runs in one test share
        // them.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WGMOUSE_HOME"), folder_.Path(QStringLiteral("data/")));
        environment.insert(QStringLiteral("WGMOUSE_HID_ROOT"), Root());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime());
        // The desktop settings stay in memory, whatever the machine has.
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        environment.insert(QStringLiteral("WGMOUSE_DESKTOP"), QStringLiteral("none"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(WGMOUSECTL_PATH), arguments);
    }

    // Waits up to 60 s, then reads both streams whole.
    static Outcome Finish(QProcess& process) {
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Each command is prefixed with 0x05, the report 5 that devices lists, and turned into the
    // same text form the emulator prints.
    static QStringList ExpectedReports(const ProfileRecord& profile) {
        QStringList reports;
        for (const DeviceCommand& command : ProfileCommands(profile, 0)) {
            std::vector<std::uint8_t> report{0x05};
            report.insert(report.end(), command.begin(), command.end());
            reports << HexText(report);
        }
        return reports;
    }

    TemporaryFolder folder_;
};

// The argument counts from 1 and profiles from 0: apply 2 sends FactoryProfile(1) and writes
// CurrentProfile=1, as apply 3 sends FactoryProfile(2) and apply 1 sends FactoryProfile(0) below.
// The state then shows what the emulator holds after the 35 commands.
TEST_F(DeviceCommandsTest, applySendsTheWholeProfileInOrderAndMakesItActive) {
    EmulatorProcess mouse(Root());
    ASSERT_TRUE(mouse.WaitForNotice(QStringLiteral("serving")));
    const Outcome outcome = Run({QStringLiteral("apply"), QStringLiteral("2")});
    EXPECT_EQ(outcome.status, 0) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.out.contains(QStringLiteral("35 commands acknowledged")))
        << outcome.out.toStdString();
    EXPECT_EQ(mouse.Reports(), ExpectedReports(FactoryProfile(1)));
    EXPECT_TRUE(folder_.ReadFile(QStringLiteral("data/config.ini"))->contains("CurrentProfile=1"));
    const QStringList state = mouse.StateLines();
    EXPECT_TRUE(state.contains(QStringLiteral("button 0: code 181")))
        << state.join('\n').toStdString();
    EXPECT_TRUE(state.contains(QStringLiteral("dpi level 5: colour 0,9,0 code 3 (4800 dpi)")));
}

// Two writers started at once: the second waits for the first, so the mouse
// gets two whole profiles one after the other, never their commands mixed.
TEST_F(DeviceCommandsTest, twoApplyProcessesStartedTogetherNeverInterleave) {
    EmulatorProcess mouse(Root());
    ASSERT_TRUE(mouse.WaitForNotice(QStringLiteral("serving")));
    ASSERT_EQ(Run({QStringLiteral("init")}).status, 0);
    QProcess second;
    QProcess third;
    // Both writers start before either is waited on. Either order is accepted, but the reports
    // must be one whole profile followed by the other.
    Start(second, {QStringLiteral("apply"), QStringLiteral("2")});
    Start(third, {QStringLiteral("apply"), QStringLiteral("3")});
    const Outcome secondOutcome = Finish(second);
    const Outcome thirdOutcome = Finish(third);
    ASSERT_EQ(secondOutcome.status, 0) << secondOutcome.error.toStdString();
    ASSERT_EQ(thirdOutcome.status, 0) << thirdOutcome.error.toStdString();
    const QStringList two = ExpectedReports(FactoryProfile(1));
    const QStringList three = ExpectedReports(FactoryProfile(2));
    const QStringList received = mouse.Reports();
    EXPECT_TRUE(received == two + three || received == three + two)
        << received.join('\n').toStdString();
}

// After limit 2 the emulator stops answering. The third command is received but not answered, so
// the tool gives up with status 1, naming the command's position and its bytes, and three reports
// arrive.
TEST_F(DeviceCommandsTest, applyToAMouseThatStopsAnsweringEndsAfterThreeSecondsWithStatusOne) {
    EmulatorProcess mouse(Root());
    ASSERT_TRUE(mouse.WaitForNotice(QStringLiteral("serving")));
    mouse.Send(QStringLiteral("limit 2"));
    const Outcome outcome = Run({QStringLiteral("apply")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(
        outcome.error.contains(QStringLiteral("stopped at command 3 of 35 (B2 02 09 09 00 00)")))
        << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("no answer from the mouse within 3 s")));
    EXPECT_EQ(mouse.Reports().size(), 3);
}

// The ninth command is the last one received, and the error names that command and the removal.
TEST_F(DeviceCommandsTest, mouseRemovedDuringApplyEndsTheWriteAtThatCommand) {
    EmulatorProcess mouse(Root());
    ASSERT_TRUE(mouse.WaitForNotice(QStringLiteral("serving")));
    mouse.Send(QStringLiteral("vanish 9"));
    const Outcome outcome = Run({QStringLiteral("apply")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("stopped at command 9 of 35")))
        << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("the mouse was removed")));
    EXPECT_EQ(mouse.Reports().size(), 9);
}

// Two receivers serve hidraw0 and hidraw1 under one root. The first vanishes at command 10. The
// tool reports the interrupted write, and the second receiver must receive FactoryProfile(0)
// exactly once, all 35 commands.
TEST_F(DeviceCommandsTest, secondReceiverWaitsForTheInterruptedWriteThenGetsTheProfileOnce) {
    EmulatorProcess first(Root(), {QStringLiteral("--node"), QStringLiteral("hidraw0")});
    ASSERT_TRUE(first.WaitForNotice(QStringLiteral("serving")));
    EmulatorProcess second(Root(), {QStringLiteral("--node"), QStringLiteral("hidraw1")});
    ASSERT_TRUE(second.WaitForNotice(QStringLiteral("serving")));
    first.Send(QStringLiteral("vanish 10"));
    // The order has to be in force before the tool starts.
    first.StateLines();
    const Outcome outcome = Run({QStringLiteral("apply"), QStringLiteral("1")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("stopped at command 10 of 35 (")))
        << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("the mouse was removed")));
    EXPECT_TRUE(outcome.error.contains(
        QStringLiteral("a mouse that arrived meanwhile got the profile: 35 of 35 commands")))
        << outcome.error.toStdString();
    EXPECT_EQ(first.Reports().size(), 10);
    EXPECT_EQ(second.Reports(), ExpectedReports(FactoryProfile(0)));
}

// Without an emulator there is no node, so the status is 2, unlike the 1 of a failed write. The
// message names the vendor and product IDs looked for.
TEST_F(DeviceCommandsTest, applyWithoutAMouseIsStatusTwo) {
    const Outcome outcome = Run({QStringLiteral("apply"), QStringLiteral("1")});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("no mouse (1209:0001) found")));
}

// The emulated receiver shows several collections on hidraw0. Collection 0 is turned away for its
// usage page, and collection 2 is accepted. Each line gives the IDs, the usage, both report
// lengths and whether report 5 exists in each direction.
TEST_F(DeviceCommandsTest, devicesAcceptsTheVendorCollectionOfAReceiver) {
    EmulatorProcess mouse(Root());
    ASSERT_TRUE(mouse.WaitForNotice(QStringLiteral("serving")));
    const Outcome outcome = Run({QStringLiteral("devices")});
    EXPECT_EQ(outcome.status, 0);
    const QString node = Root() + QStringLiteral("/dev/hidraw0");
    EXPECT_TRUE(
        outcome.out.contains(node + QStringLiteral(" #0  1209:0001  usage 0001:0002  in 5  out 0  "
                                                   "report 5 in/out no/no  not the mouse: usage "
                                                   "page is not F1F2")))
        << outcome.out.toStdString();
    EXPECT_TRUE(outcome.out.contains(
        node + QStringLiteral(" #2  1209:0001  usage F1F2:F1F2  in 6  out 7  "
                              "report 5 in/out yes/yes  accepted as the mouse")));
}

// The JSON must match the devices schema. Collections 0 and 2 are then compared field by field:
// IDs and usages as four-digit hexadecimal strings, lengths as numbers, and a null reason for the
// accepted collection. unusableNodes stays empty when every node opened.
TEST_F(DeviceCommandsTest, devicesJsonTellsEachCollectionsStateAndMatchesItsSchema) {
    EmulatorProcess mouse(Root());
    ASSERT_TRUE(mouse.WaitForNotice(QStringLiteral("serving")));
    const Outcome outcome = Run({QStringLiteral("devices"), QStringLiteral("--json")});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    EXPECT_TRUE(MatchesSchema(outcome.out, QStringLiteral("devices")));
    const QJsonObject document = JsonLine(outcome.out);
    EXPECT_EQ(document["lookingFor"].toObject(),
              (QJsonObject{{"vendorId", "1209"}, {"productId", "0001"}}));
    const QString node = Root() + QStringLiteral("/dev/hidraw0");
    const QJsonArray collections = document["collections"].toArray();
    ASSERT_GE(collections.size(), 3) << outcome.out.toStdString();
    EXPECT_EQ(collections[0].toObject(),
              (QJsonObject{{"node", node},
                           {"collection", 0},
                           {"vendorId", "1209"},
                           {"productId", "0001"},
                           {"usagePage", "0001"},
                           {"usage", "0002"},
                           {"inputReportLength", 5},
                           {"outputReportLength", 0},
                           {"report5", QJsonObject{{"input", false}, {"output", false}}},
                           {"state", "notTheMouse"},
                           {"reason", "usage page is not F1F2"}}))
        << outcome.out.toStdString();
    EXPECT_EQ(collections[2].toObject(),
              (QJsonObject{{"node", node},
                           {"collection", 2},
                           {"vendorId", "1209"},
                           {"productId", "0001"},
                           {"usagePage", "F1F2"},
                           {"usage", "F1F2"},
                           {"inputReportLength", 6},
                           {"outputReportLength", 7},
                           {"report5", QJsonObject{{"input", true}, {"output", true}}},
                           {"state", "mouse"},
                           {"reason", QJsonValue()}}))
        << outcome.out.toStdString();
    EXPECT_EQ(document["unusableNodes"], QJsonArray());
}

TEST_F(DeviceCommandsTest, devicesRefusesAnEightByteOutputReportAndApplyFindsNoMouse) {
    // With --output-bytes 7 the listing shows out 8, and the collection is refused. apply then
    // finds no mouse, so it ends with status 2 and sends nothing.
    EmulatorProcess mouse(Root(), {QStringLiteral("--output-bytes"), QStringLiteral("7")});
    ASSERT_TRUE(mouse.WaitForNotice(QStringLiteral("serving")));
    const Outcome devices = Run({QStringLiteral("devices")});
    EXPECT_TRUE(devices.out.contains(
        QStringLiteral("usage F1F2:F1F2  in 6  out 8  report 5 in/out "
                       "yes/yes  not the mouse: output report length is not 7")))
        << devices.out.toStdString();
    EXPECT_EQ(Run({QStringLiteral("apply")}).status, 2);
    EXPECT_TRUE(mouse.Reports().isEmpty());
}

// A receiver with other IDs is refused until config.ini names them as VID and PID under [Setting].
// The next devices run reads the file and accepts it.
TEST_F(DeviceCommandsTest, devicesFollowsTheConfiguredIds) {
    EmulatorProcess mouse(Root(), {QStringLiteral("--vid"), QStringLiteral("258A"),
                                   QStringLiteral("--pid"), QStringLiteral("1007")});
    ASSERT_TRUE(mouse.WaitForNotice(QStringLiteral("serving")));
    EXPECT_TRUE(Run({QStringLiteral("devices")})
                    .out.contains(QStringLiteral(
                        "not the mouse: vendor or product ID differs from config.ini")));
    folder_.WriteFile(QStringLiteral("data/config.ini"), "[Setting]\nVID=258A\nPID=1007\n");
    EXPECT_TRUE(
        Run({QStringLiteral("devices")}).out.contains(QStringLiteral("accepted as the mouse")));
}

// The sysfs entries for hidraw4 are written by hand, while its dev node is a Unix socket that is
// bound and then closed with no listener. The collection is therefore described from sysfs, but
// opening the node fails with Connection refused.
TEST_F(DeviceCommandsTest, devicesSaysWhyANodeCannotBeOpened) {
    // The node of a device program that ended without cleaning up.
    folder_.WriteFile(QStringLiteral("hid/sys/class/hidraw/hidraw4/device/uevent"),
                      "HID_ID=0003:00001209:00000001\n");
    folder_.WriteFile(
        QStringLiteral("hid/sys/class/hidraw/hidraw4/device/report_descriptor"),
        QByteArray("\x06\xF2\xF1\x0A\xF2\xF1\xA1\x01\x85\x05\x09\x01\x75\x08\x95\x05\x81\x02"
                   "\x09\x02\x95\x06\x91\x02\xC0",
                   25));
    QDir().mkpath(Root() + QStringLiteral("/dev"));
    const QByteArray path = QFile::encodeName(Root() + QStringLiteral("/dev/hidraw4"));
    const int stale = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zero-initialised, so the copied path stays terminated as long as it is
    // shorter than sun_path.
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);

    // The collection still appears with the IDs and usage read from sysfs, but marked not usable.
    // The node's own error is printed separately.
    const Outcome outcome = Run({QStringLiteral("devices")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(
        outcome.out.contains(QStringLiteral("#0  1209:0001  usage F1F2:F1F2  in 6  out 7  report 5 "
                                            "in/out yes/yes  not usable")))
        << outcome.out.toStdString();
    EXPECT_TRUE(outcome.out.contains(QStringLiteral("cannot open ") + QString::fromUtf8(path) +
                                     QStringLiteral(": Connection refused")));

    const Outcome json = Run({QStringLiteral("devices"), QStringLiteral("--json")});
    EXPECT_EQ(json.status, 0);
    EXPECT_TRUE(MatchesSchema(json.out, QStringLiteral("devices")));
    const QJsonObject document = JsonLine(json.out);
    const QJsonArray collections = document["collections"].toArray();
    // In JSON the collection's state is notUsable, and the node is listed under unusableNodes with
    // the error at the end of its reason and a null hint.
    ASSERT_EQ(collections.size(), 1) << json.out.toStdString();
    EXPECT_EQ(collections[0]["state"], "notUsable");
    EXPECT_EQ(collections[0]["usagePage"], "F1F2");
    const QJsonArray nodes = document["unusableNodes"].toArray();
    ASSERT_EQ(nodes.size(), 1) << json.out.toStdString();
    EXPECT_EQ(nodes[0]["node"], QString::fromUtf8(path));
    EXPECT_TRUE(nodes[0]["reason"].toString().endsWith(QStringLiteral(": Connection refused")))
        << json.out.toStdString();
    EXPECT_EQ(nodes[0]["hint"], QJsonValue());
}

// `wgmousectl watch` running beside the test, its output collected as it
// comes.
class WatchProcess {
public:
    // Only the data folder and HID root are set here. Unlike Start, the runtime folder and desktop
    // settings are left as the system has them.
    WatchProcess(const QString& data, const QString& root, const QStringList& options = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WGMOUSE_HOME"), data);
        environment.insert(QStringLiteral("WGMOUSE_HID_ROOT"), root);
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral(WGMOUSECTL_PATH),
                       QStringList{QStringLiteral("watch")} + options);
    }
    // Kills outright; Interrupt is the way to check for a clean end.
    ~WatchProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(30000);
        }
    }

    // Waits until the output holds `text`.
    bool WaitFor(const QString& text) {
        // printed_ keeps all output so far, so text printed before the call is found at once. Each
        // read waits up to 30 s.
        while (!printed_.contains(text)) {
            if (!process_.waitForReadyRead(30000)) {
                return false;
            }
            printed_ += QString::fromUtf8(process_.readAllStandardOutput());
        }
        return true;
    }
    const QString& Printed() const { return printed_; }

    // Ends it as Ctrl+C would; true when it ended normally with status 0.
    bool Interrupt() {
        // True only when it ends within 30 s, normally and with status 0, so a crash on the signal
        // fails the check.
        process_.terminate();
        return process_.waitForFinished(30000) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }

private:
    QProcess process_;
    QString printed_;
};

// battery 240 gives level 240 and picture 5. battery 200 then gives level 220, halfway between the
// two reports, with picture 2. dpi 3 is printed as a plain report.
TEST_F(DeviceCommandsTest, watchPrintsBatteryAndDpiReportsWithTheDerivedState) {
    EmulatorProcess mouse(Root());
    ASSERT_TRUE(mouse.WaitForNotice(QStringLiteral("serving")));
    WatchProcess watch(folder_.Path(QStringLiteral("data/")), Root());
    ASSERT_TRUE(watch.WaitFor(QStringLiteral("mouse connected"))) << watch.Printed().toStdString();
    // The program's connection can still wait in the node's backlog; a
    // report sent before the emulator took it would reach nobody.
    ASSERT_TRUE(mouse.WaitForNotice(QStringLiteral("readers: 1")));
    mouse.Send(QStringLiteral("battery 240"));
    mouse.Send(QStringLiteral("battery 200"));
    mouse.Send(QStringLiteral("dpi 3"));
    EXPECT_TRUE(watch.WaitFor(QStringLiteral("report: dpi level 3")))
        << watch.Printed().toStdString();
    EXPECT_TRUE(watch.Printed().contains(
        QStringLiteral("report: battery 240\nbattery: level 240 (empty 212, full "
                       "255), picture 5 BatteryState4.bmp, low mark 15%")));
    EXPECT_TRUE(watch.Printed().contains(
        QStringLiteral("battery: level 220 (empty 212, full 255), picture 2")));
    // After unplug and the interrupt, the checks show that no report reached the emulator and no
    // data folder was made.
    mouse.Send(QStringLiteral("unplug"));
    EXPECT_TRUE(watch.WaitFor(QStringLiteral("mouse removed")));
    EXPECT_TRUE(watch.Interrupt());
    // Watching writes nothing to the mouse, nor any file: not even the
    // reported DPI level or a first config.ini.
    EXPECT_TRUE(mouse.Reports().isEmpty());
    EXPECT_FALSE(folder_.Exists(QStringLiteral("data")));
}

// The events must come in a fixed order: connected, raw report, derived battery state, raw report,
// derived state, DPI level, charging report, charging state, and then removal somewhere after.
TEST_F(DeviceCommandsTest, watchJsonPrintsAnObjectALineForEachEventThatMatchesItsSchema) {
    EmulatorProcess mouse(Root());
    ASSERT_TRUE(mouse.WaitForNotice(QStringLiteral("serving")));
    WatchProcess watch(folder_.Path(QStringLiteral("data/")), Root(), {QStringLiteral("--json")});
    ASSERT_TRUE(watch.WaitFor(QStringLiteral("\"event\":\"mouseConnected\"")))
        << watch.Printed().toStdString();
    ASSERT_TRUE(mouse.WaitForNotice(QStringLiteral("readers: 1")));
    mouse.Send(QStringLiteral("battery 240"));
    mouse.Send(QStringLiteral("battery 200"));
    mouse.Send(QStringLiteral("dpi 3"));
    // A charging report; the charging animation's first frame tells the state
    // (members come in the order of their names: only a battery event has
    // this pair).
    mouse.Send(QStringLiteral("battery 0"));
    EXPECT_TRUE(watch.WaitFor(QStringLiteral("\"charging\":true,\"emptyValue\"")))
        << watch.Printed().toStdString();
    mouse.Send(QStringLiteral("unplug"));
    EXPECT_TRUE(watch.WaitFor(QStringLiteral("\"event\":\"mouseRemoved\"")));
    EXPECT_TRUE(watch.Interrupt());

    // Every line whole, each a JSON object the schema describes; nothing else.
    const QString printed = watch.Printed();
    // A final newline shows that the last line was written whole before the process ended.
    ASSERT_TRUE(printed.endsWith('\n'));
    EXPECT_TRUE(MatchesSchema(printed, QStringLiteral("watch")));
    QList<QJsonObject> events;
    for (const QString& line : printed.split('\n', Qt::SkipEmptyParts)) {
        events << JsonLine(line);
    }
    ASSERT_GE(events.size(), 8) << printed.toStdString();
    // percent 65 is (240 − 212) / (255 − 212) = 28 / 43 ≈ 0.651, taken down to a whole number.
    const QJsonObject battery240{{"version", 1},
                                 {"event", "battery"},
                                 {"level", 240},
                                 {"emptyValue", 212},
                                 {"fullValue", 255},
                                 {"pictureIndex", 5},
                                 {"pictureFile", "BatteryState4.bmp"},
                                 {"lowMarkPercent", 15},
                                 {"charging", false},
                                 {"percent", 65}};
    const QList<QJsonObject> expectedStart = {
        {{"version", 1},
         {"event", "mouseConnected"},
         {"node", Root() + QStringLiteral("/dev/hidraw0")}},
        {{"version", 1}, {"event", "batteryReport"}, {"value", 240}, {"charging", false}},
        battery240,
        {{"version", 1}, {"event", "batteryReport"}, {"value", 200}, {"charging", false}},
    };
    EXPECT_EQ(events.mid(0, 4), expectedStart) << printed.toStdString();
    EXPECT_EQ(events[4]["level"], 220);
    // Level 220 gives (220 − 212) / 43 = 8 / 43 ≈ 0.186, so 18, again rounded down.
    EXPECT_EQ(events[4]["percent"], 18);
    EXPECT_EQ(events[4]["pictureIndex"], 2);
    EXPECT_EQ(events[5], (QJsonObject{{"version", 1}, {"event", "dpiLevelReport"}, {"level", 3}}));
    EXPECT_EQ(events[6],
              (QJsonObject{
                  {"version", 1}, {"event", "batteryReport"}, {"value", 0}, {"charging", true}}));
    EXPECT_EQ(events[7]["event"], "battery");
    EXPECT_EQ(events[7]["charging"], true);
    // The charging animation may still tick around the removal.
    EXPECT_TRUE(events.contains(QJsonObject{{"version", 1}, {"event", "mouseRemoved"}}));
    EXPECT_TRUE(mouse.Reports().isEmpty());
}

TEST_F(DeviceCommandsTest, emulatorComesAndGoesOnOrder) {
    // With --unplugged there is no node until plug. StateLines confirms each order is in force
    // before the next devices run, and after unplug the dev node file is gone.
    EmulatorProcess mouse(Root(), {QStringLiteral("--unplugged")});
    EXPECT_TRUE(
        Run({QStringLiteral("devices")}).out.contains(QStringLiteral("No HID devices found.")));
    mouse.Send(QStringLiteral("plug"));
    ASSERT_TRUE(mouse.StateLines().contains(QStringLiteral("plugged: yes")));
    EXPECT_TRUE(
        Run({QStringLiteral("devices")}).out.contains(QStringLiteral("accepted as the mouse")));
    mouse.Send(QStringLiteral("unplug"));
    ASSERT_TRUE(mouse.StateLines().contains(QStringLiteral("plugged: no")));
    EXPECT_FALSE(QFile::exists(Root() + QStringLiteral("/dev/hidraw0")));
}

} // namespace
} // namespace wgmouse
