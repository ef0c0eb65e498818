// The real wgmouse, offscreen with its emulated mouse (--simulate), on a
// private session bus: every property, method and signal of its interface as
// a script sees them, and wgmousectl beside it.

#include "bus_service/mouse_service_names.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace wgmouse {
namespace {

// Generous bounds that only a broken program reaches.
constexpr int ProcessTimeout = 120000;

// QString forms of the service's bus name, object path and interface, used for every call,
// property read and signal subscription below.
const QString Service = QString::fromLatin1(MouseServiceName);
const QString Path = QString::fromLatin1(MouseServicePath);
const QString Interface = QString::fromLatin1(MouseServiceInterface);

// Collects what the program announces on the bus.
class Announcements : public QObject {
    Q_OBJECT

public:
    // One WriteEnded signal, field by field in the signal's argument order.
    struct WriteEnd {
        bool complete;
        int acknowledged;
        int planned;
        QString failure;
    };
    // Filled in arrival order by the slots; SetUp clears both lists so each test sees only what
    // follows its own calls.
    std::vector<WriteEnd> writesEnded;
    std::vector<QVariantMap> propertiesChanged;

public slots:
    void OnWriteEnded(bool complete, int acknowledged, int planned, const QString& failure) {
        writesEnded.push_back({complete, acknowledged, planned, failure});
    }
    // The Properties signal is subscribed on the program's path for every interface, so changes of
    // any other interface are dropped here.
    void OnPropertiesChanged(const QString& interface, const QVariantMap& changed,
                             const QStringList&) {
        if (interface == Interface) {
            propertiesChanged.push_back(changed);
        }
    }
};

class MouseServiceTest : public ::testing::Test {
protected:
    // Each test gets its own bus daemon, home and runtime directory, and a fresh program, so no
    // state carries over between tests.
    void SetUp() override {
        ASSERT_TRUE(home_.isValid() && runtime_.isValid());
        // --print-address=1 makes the daemon write its address to its standard output, which the
        // next two lines wait for and read as one line.
        busDaemon_.start(QStringLiteral("dbus-daemon"),
                         {QStringLiteral("--session"), QStringLiteral("--nofork"),
                          QStringLiteral("--print-address=1")});
        ASSERT_TRUE(busDaemon_.waitForReadyRead(ProcessTimeout)) << "dbus-daemon did not start";
        address_ = QString::fromLocal8Bit(busDaemon_.readLine()).trimmed();
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address_, QStringLiteral("test")));
        ASSERT_TRUE(bus_->isConnected());
        // The signal subscriptions are made before the program starts, so the WriteEnded of the
        // write it does on arrival cannot be missed.
        bus_->connect(Service, Path, Interface, QStringLiteral("WriteEnded"), &announcements_,
                      SLOT(OnWriteEnded(bool, int, int, QString)));
        bus_->connect(Service, Path, QStringLiteral("org.freedesktop.DBus.Properties"),
                      QStringLiteral("PropertiesChanged"), &announcements_,
                      SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList)));

        // The environment is built only now, so a system-bus address set earlier by
        // StartLogindStandIn is passed on.
        program_.setProcessEnvironment(Environment());
        program_.start(QStringLiteral(WGMOUSE_PROGRAM), {QStringLiteral("--simulate")});
        ASSERT_TRUE(program_.waitForStarted(ProcessTimeout));
        // Property() returns an invalid QVariant, and so false, until the program is on the bus;
        // on timeout the program's error output is shown.
        ASSERT_TRUE(WaitUntil([this] { return Property("Connected").toBool(); }))
            << program_.readAllStandardError().constData();
        // The arrival's write has ended.
        ASSERT_TRUE(WaitUntil([this] { return !announcements_.writesEnded.empty(); }));
        // The arrival's write has ended by now, so the program should no longer be writing.
        ASSERT_FALSE(Property("Writing").toBool());
        announcements_.writesEnded.clear();
        announcements_.propertiesChanged.clear();
    }

    // The program is stopped first, while its buses still run; then the test's connection is
    // dropped by its name "test", and only then are the daemons killed.
    void TearDown() override {
        if (program_.state() != QProcess::NotRunning) {
            program_.terminate();
            program_.waitForFinished(ProcessTimeout);
        }
        bus_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("test"));
        // This runs for the system daemon and logind too, which only SleepAndResumeTest starts.
        for (QProcess* process : {&logind_, &systemBusDaemon_, &busDaemon_}) {
            process->kill();
            process->waitForFinished();
        }
    }

    // A stand-in for the system bus with python3-dbusmock's logind on it;
    // the program started after this finds it there.
    void StartLogindStandIn() {
        // A second daemon with the session configuration; only the address handed out as
        // DBUS_SYSTEM_BUS_ADDRESS makes it the system bus for logind and the program.
        systemBusDaemon_.start(QStringLiteral("dbus-daemon"),
                               {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        ASSERT_TRUE(systemBusDaemon_.waitForReadyRead(ProcessTimeout));
        systemAddress_ = QString::fromLocal8Bit(systemBusDaemon_.readLine()).trimmed();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemAddress_);
        logind_.setProcessEnvironment(environment);
        // Debian's interpreter: the one with the D-Bus bindings.
        logind_.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                       QStringLiteral("--template"), QStringLiteral("logind")});
        ASSERT_TRUE(logind_.waitForStarted(ProcessTimeout));
        systemBus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(systemAddress_, QStringLiteral("system stand-in")));
        ASSERT_TRUE(WaitUntil([this] {
            return systemBus_->interface()->isServiceRegistered(
                QStringLiteral("org.freedesktop.login1"));
        })) << logind_.readAllStandardError().constData();
    }

    QDBusMessage CallLogind(const QString& interface, const QString& method,
                            const QVariantList& arguments = {}) const {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            interface, method);
        call.setArguments(arguments);
        return systemBus_->call(call, QDBus::Block, ProcessTimeout);
    }

    // The machine is about to sleep (true) or woke up (false).
    void AnnounceSleep(bool start) const {
        // The mock's EmitSignal takes the interface, the signal name, the argument signature ("b"
        // for one boolean) and the argument list, and broadcasts the signal as logind would.
        const QDBusMessage reply = CallLogind(
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("EmitSignal"),
            {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
             QStringLiteral("b"), QVariantList{start}});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }

    // Whether the program holds its delay inhibitor now.
    bool ProgramInhibitsSleep() const {
        // A failed call counts as not inhibiting, so a wait on it simply runs until the limit.
        const QDBusMessage reply = CallLogind(QStringLiteral("org.freedesktop.login1.Manager"),
                                              QStringLiteral("ListInhibitors"));
        return reply.type() == QDBusMessage::ReplyMessage &&
               InhibitorWho(reply).contains(QStringLiteral("wgmouse"));
    }

    // Each inhibitor is a structure of four strings and two unsigned numbers; every field must be
    // read to move the argument past it, though only the second (who holds it) is kept.
    static QStringList InhibitorWho(const QDBusMessage& reply) {
        QStringList who;
        const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString what;
            QString name;
            QString why;
            QString mode;
            std::uint32_t user = 0;
            std::uint32_t process = 0;
            list.beginStructure();
            list >> what >> name >> why >> mode >> user >> process;
            list.endStructure();
            who << name;
        }
        list.endArray();
        return who;
    }

    // Points the program at this test's bus, temporary home and runtime directory, and shows its
    // windows offscreen.
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The home is passed with a trailing slash.
        environment.insert(QStringLiteral("WGMOUSE_HOME"), home_.path() + QLatin1Char('/'));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        if (!systemAddress_.isEmpty()) {
            environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemAddress_);
        }
        // A path under the temporary home that the test never creates.
        environment.insert(QStringLiteral("WGMOUSE_HID_ROOT"), home_.filePath("no-hid-root"));
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        environment.insert(QStringLiteral("WGMOUSE_DESKTOP"), QStringLiteral("none"));
        return environment;
    }

    // Runs the event loop until `done` holds or a generous limit passes.
    static bool WaitUntil(const std::function<bool()>& done) {
        const QDeadlineTimer deadline(ProcessTimeout);
        while (!done()) {
            if (deadline.hasExpired()) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(10);
        }
        return true;
    }

    // A new interface for each read, so every value comes from the running program and none from
    // an earlier read.
    QVariant Property(const char* name) const {
        QDBusInterface program(Service, Path, Interface, *bus_);
        return program.property(name);
    }

    // A blocking call with the long limit; callers check the reply's type or read its first
    // argument.
    QDBusMessage Call(const QString& method, const QVariantList& arguments = {}) const {
        QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, method);
        call.setArguments(arguments);
        return bus_->call(call, QDBus::Block, ProcessTimeout);
    }

    struct Outcome {
        int status;
        QString out;
        QString error;
    };
    // The exit code and both outputs of one wgmousectl run, started with the program's environment
    // so it reaches the same bus and home.
    Outcome RunCtl(const QStringList& arguments) const {
        QProcess ctl;
        ctl.setProcessEnvironment(Environment());
        ctl.start(QStringLiteral(WGMOUSECTL_PROGRAM), arguments);
        EXPECT_TRUE(ctl.waitForStarted(ProcessTimeout));
        // The program answers through this process's event loop too.
        EXPECT_TRUE(WaitUntil([&ctl] { return ctl.state() == QProcess::NotRunning; }));
        return {ctl.exitCode(), QString::fromLocal8Bit(ctl.readAllStandardOutput()),
                QString::fromLocal8Bit(ctl.readAllStandardError())};
    }

    // A profile as the program stores it under its home; empty when the file is missing or cannot
    // be opened.
    QByteArray StoredProfile(int number) const {
        QFile file(home_.filePath(QStringLiteral("config/Default%1.pro").arg(number)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir home_;
    QTemporaryDir runtime_;
    QProcess busDaemon_;
    QString address_;
    std::unique_ptr<QDBusConnection> bus_;
    Announcements announcements_;
    QProcess program_;
    QProcess systemBusDaemon_;
    QString systemAddress_;
    QProcess logind_;
    std::unique_ptr<QDBusConnection> systemBus_;
};

// The program with logind (python3-dbusmock's stand-in) on its system bus.
class SleepAndResumeTest : public MouseServiceTest {
protected:
    void SetUp() override {
        StartLogindStandIn();
        MouseServiceTest::SetUp();
    }
};

// The program holds a delay inhibitor while awake; at the sleep announcement it lets go, and while
// asleep Apply answers false instead of writing.
TEST_F(SleepAndResumeTest, theMouseGetsItsProfileOnceAfterResumeAndNothingWhileAsleep) {
    ASSERT_TRUE(WaitUntil([this] { return ProgramInhibitsSleep(); }));
    AnnounceSleep(true);
    // Ready at once (no write ran): the machine may sleep.
    ASSERT_TRUE(WaitUntil([this] { return !ProgramInhibitsSleep(); }));
    const QDBusMessage refused = Call(QStringLiteral("Apply"), {2});
    EXPECT_FALSE(refused.arguments().value(0).toBool());

    // On waking, exactly one write runs, that of the profile that was active before, so the
    // refused Apply(2) was not remembered for later.
    AnnounceSleep(false);
    ASSERT_TRUE(WaitUntil([this] { return announcements_.writesEnded.size() == 1; }));
    EXPECT_TRUE(announcements_.writesEnded.front().complete);
    EXPECT_EQ(Property("ActiveProfile").toInt(), 1);
    // Ready for the next sleep.
    EXPECT_TRUE(WaitUntil([this] { return ProgramInhibitsSleep(); }));
    // Still one once the inhibitor is back: nothing else was written after the resume.
    EXPECT_EQ(announcements_.writesEnded.size(), 1U);
}

// Before any Apply the emulated mouse reports profile 1, a device node, a DPI level from 1 and a
// positive DPI.
TEST_F(MouseServiceTest, applyWritesTheProfileAndAnnouncesTheEndAndTheNewProperties) {
    EXPECT_EQ(Property("ActiveProfile").toInt(), 1);
    EXPECT_FALSE(Property("Node").toString().isEmpty());
    EXPECT_GE(Property("DpiLevel").toInt(), 1);
    EXPECT_GT(Property("Dpi").toInt(), 0);

    const QDBusMessage reply = Call(QStringLiteral("Apply"), {3});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // The reply's true only means the write was started; its end comes later as WriteEnded.
    EXPECT_TRUE(reply.arguments().value(0).toBool());
    ASSERT_TRUE(WaitUntil([this] { return !announcements_.writesEnded.empty(); }));
    const Announcements::WriteEnd& end = announcements_.writesEnded.front();
    EXPECT_TRUE(end.complete);
    // A complete write has every planned step acknowledged and no failure text.
    EXPECT_EQ(end.acknowledged, end.planned);
    EXPECT_TRUE(end.failure.isEmpty());
    EXPECT_EQ(Property("ActiveProfile").toInt(), 3);

    // Writing went on and off, and the new active profile was announced.
    ASSERT_TRUE(WaitUntil([this] {
        return !announcements_.propertiesChanged.empty() &&
               announcements_.propertiesChanged.back().value("Writing") == QVariant(false);
    }));
    bool announcedProfile = false;
    bool announcedWriting = false;
    for (const QVariantMap& changed : announcements_.propertiesChanged) {
        announcedProfile = announcedProfile || changed.value("ActiveProfile") == QVariant(3);
        announcedWriting = announcedWriting || changed.value("Writing") == QVariant(true);
    }
    EXPECT_TRUE(announcedProfile);
    EXPECT_TRUE(announcedWriting);
}

// -1 is below the range and 6 is one past the five profiles. Both methods must answer with
// InvalidArgs, not false, and leave the active profile and the writing state as they were.
TEST_F(MouseServiceTest, aProfileNumberOutOfRangeIsAnErrorAndChangesNothing) {
    for (const int profile : {-1, 6, 100}) {
        for (const QString& method :
             {QStringLiteral("Apply"), QStringLiteral("SetActiveProfile")}) {
            const QDBusMessage reply = Call(method, {profile});
            EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << method.toStdString() << profile;
            EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        }
    }
    EXPECT_EQ(Property("ActiveProfile").toInt(), 1);
    EXPECT_FALSE(Property("Writing").toBool());
}

// Once a write has left profile 2 on the mouse, making 2 active again answers true without
// starting a write; the move to 4 does start one, so a second WriteEnded arrives.
TEST_F(MouseServiceTest, makingTheProfileTheMouseHoldsActiveWritesNothing) {
    ASSERT_EQ(Call(QStringLiteral("Apply"), {2}).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(WaitUntil([this] { return announcements_.writesEnded.size() == 1; }));
    const QDBusMessage reply = Call(QStringLiteral("SetActiveProfile"), {2});
    EXPECT_TRUE(reply.arguments().value(0).toBool());
    EXPECT_FALSE(Property("Writing").toBool());
    // Another one is written.
    EXPECT_TRUE(Call(QStringLiteral("SetActiveProfile"), {4}).arguments().value(0).toBool());
    ASSERT_TRUE(WaitUntil([this] { return announcements_.writesEnded.size() == 2; }));
    EXPECT_EQ(Property("ActiveProfile").toInt(), 4);
}

// Both calls must answer, and the program must still be running after them.
TEST_F(MouseServiceTest, showWindowAndReloadAnswer) {
    EXPECT_EQ(Call(QStringLiteral("ShowWindow")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Call(QStringLiteral("Reload")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(program_.state(), QProcess::Running);
}

// The description in the repository is what the program exports: the same
// methods, properties and signals.
TEST_F(MouseServiceTest, introspectionMatchesTheDescriptionInTheRepository) {
    // INTROSPECTION_FILE is the described interface's path, set when the test is built.
    QFile file(QStringLiteral(INTROSPECTION_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString described = QString::fromUtf8(file.readAll());
    const QDBusMessage reply = bus_->call(QDBusMessage::createMethodCall(
        Service, Path, QStringLiteral("org.freedesktop.DBus.Introspectable"),
        QStringLiteral("Introspect")));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    QString live = reply.arguments().value(0).toString();
    // Only our interface counts, not the standard ones around it.
    const qsizetype start = live.indexOf(QStringLiteral("<interface name=\"") + Interface);
    ASSERT_GE(start, 0) << live.toStdString();
    live = live.mid(start, live.indexOf(QStringLiteral("</interface>"), start) - start);
    const auto members = [](const QString& text) {
        std::set<QString> names;
        // Captures the kind, the name and, for properties, the type. `<property name="Dpi"
        // type="i"` becomes "property Dpi i", while methods and signals end in an empty type.
        // Arguments are not compared.
        static const QRegularExpression member(
            QStringLiteral("<(method|property|signal) name=\"([A-Za-z]+)\"( type=\"(\\w+)\")?"));
        for (const QRegularExpressionMatch& match : member.globalMatch(text)) {
            names.insert(match.captured(1) + ' ' + match.captured(2) + ' ' + match.captured(4));
        }
        return names;
    };
    // Comparing sets means that order and repeated names in either text do not matter.
    EXPECT_EQ(members(live), members(described));
}

TEST_F(MouseServiceTest, wgmousectlAppliesThroughTheRunningProgram) {
    // wgmousectl hands the write to the running program, which reports it in this message, and the
    // property shows the result.
    const Outcome outcome = RunCtl({QStringLiteral("apply"), QStringLiteral("5")});
    EXPECT_EQ(outcome.status, 0) << outcome.error.toStdString();
    EXPECT_TRUE(
        outcome.out.contains(QStringLiteral("Profile 5 written to the mouse by the running")))
        << outcome.out.toStdString();
    EXPECT_EQ(Property("ActiveProfile").toInt(), 5);
    // Listing devices must also succeed while the program holds the mouse.
    const Outcome devices = RunCtl({QStringLiteral("devices")});
    EXPECT_EQ(devices.status, 0) << devices.error.toStdString();
}

// A status bar's feed: the reports of the mouse the program holds, with the
// battery read as the program reads it.
TEST_F(MouseServiceTest, wgmousectlWatchFollowsTheMouseThroughTheProgram) {
    QProcess watch;
    watch.setProcessEnvironment(Environment());
    watch.start(QStringLiteral(WGMOUSECTL_PROGRAM), {QStringLiteral("watch")});
    ASSERT_TRUE(watch.waitForStarted(ProcessTimeout));
    QString printed;
    // Output comes in pieces, so each check adds what has arrived to `printed` and looks in all of
    // it; a later check can match text printed before it started.
    const auto shows = [&](const QString& text) {
        return WaitUntil([&] {
            printed += QString::fromLocal8Bit(watch.readAllStandardOutput());
            return printed.contains(text);
        });
    };
    EXPECT_TRUE(shows(QStringLiteral("mouse connected: "))) << printed.toStdString();
    // The emulated mouse keeps reporting its battery.
    EXPECT_TRUE(shows(QStringLiteral("report: battery "))) << printed.toStdString();
    EXPECT_TRUE(shows(QStringLiteral("battery: level "))) << printed.toStdString();
    // The watch must end on a plain terminate with exit code 0.
    watch.terminate();
    EXPECT_TRUE(watch.waitForFinished(ProcessTimeout));
    EXPECT_EQ(watch.exitCode(), 0) << watch.readAllStandardError().constData();
}

// wgmousectl load changes a stored profile; the program reads it again, so
// its next Apply (which saves all five) keeps the loaded one.
TEST_F(MouseServiceTest, aLoadFollowedByTheProgramsApplyLosesNothing) {
    // Profile 3 is reset to its default first, so that the loaded copy of profile 2 differs from
    // what was stored before.
    ASSERT_EQ(RunCtl({QStringLiteral("reset"), QStringLiteral("3")}).status, 0);
    // A profile file different from profile 3: profile 2 renamed.
    const QString exported = home_.filePath(QStringLiteral("exported.pro"));
    ASSERT_EQ(RunCtl({QStringLiteral("save"), QStringLiteral("2"), exported}).status, 0);
    const Outcome loaded = RunCtl({QStringLiteral("load"), exported, QStringLiteral("3")});
    ASSERT_EQ(loaded.status, 0) << loaded.error.toStdString();
    const QByteArray stored = StoredProfile(3);
    ASSERT_FALSE(stored.isEmpty());

    // The program's Apply stores all five profiles, so profile 3's file must still hold what the
    // load wrote, byte for byte.
    ASSERT_EQ(Call(QStringLiteral("Apply"), {1}).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(WaitUntil([this] { return !announcements_.writesEnded.empty(); }));
    EXPECT_EQ(StoredProfile(3), stored);
}

} // namespace
} // namespace wgmouse

#include "mouse_service_test.moc"
