/*
 * Drives SessionBusNotifier against a real dunst on a private bus, and once against a server made
 * by the test that holds its replies. Each test gets a fresh PrivateSessionBus; SetUp stops a test
 * whose bus did not start, and each test starts dunst itself except the ones about a missing
 * server. The notifier and the reader use the named connections "notifier" and "reader", which
 * TearDown removes. Results are read two ways: the notifier's Answered and Withdrawn signals
 * through QSignalSpy, and dunst's own state through DunstReader. Together the tests expect one
 * call in flight per slot, with only the newest waiting notification of that slot sent next.
 */
#include "platform/notifications/session_bus_notifier.h"
#include "private_session_bus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::PrivateSessionBus;

// One timeout for every wait here; the waits end at the event, so a large value costs nothing when
// things work.
constexpr int AnswerTimeoutMilliseconds = 30000;

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
// Dunst's control interface, which carries displayedLength, NotificationCloseAll and
// NotificationListHistory.
const QString DunstInterface = QStringLiteral("org.dunstproject.cmd0");

DesktopNotification Notification(const QString& slot, const QString& summary) {
    DesktopNotification notification;
    notification.slot = slot;
    notification.summary = summary;
    // The body follows the summary so history checks can match both, e.g. "20" gives "20 body".
    notification.body = summary + QStringLiteral(" body");
    return notification;
}

// What dunst was asked to show, read back through its own interface.
class DunstReader {
public:
    explicit DunstReader(QDBusConnection connection) : connection_(std::move(connection)) {
        // Registers the list-of-maps type so qdbus_cast can turn the history reply into
        // QVariantMaps.
        qDBusRegisterMetaType<QList<QVariantMap>>();
    }

    // Returns once dunst has handled every call sent to it before, on any
    // connection of this process to the bus: calls to one destination are
    // handled in order.
    std::uint32_t Displayed() const { return Property(QStringLiteral("displayedLength")); }

    // Closes every notification on screen and lists the history, newest
    // first: what was on screen, with what dunst made of the hints.
    QList<QVariantMap> CloseAllAndListHistory() const {
        // The reply is not checked; the blocking call only ensures dunst has closed everything
        // before the history is asked for.
        Call(QStringLiteral("NotificationCloseAll"));
        const QDBusMessage reply = Call(QStringLiteral("NotificationListHistory"));
        // An error or an empty reply records a failure and returns an empty list, so callers' size
        // assertions fail instead of reading a missing argument.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            ADD_FAILURE() << "no history: " << reply.errorMessage().toStdString();
            return {};
        }
        return qdbus_cast<QList<QVariantMap>>(reply.arguments().front());
    }

    void CloseNotification(std::uint32_t id) const {
        QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Service,
                                                           QStringLiteral("CloseNotification"));
        // The cast makes the argument go out as an unsigned 32-bit D-Bus value.
        call << static_cast<uint>(id);
        // The reply is ignored; tests wait for the notifier's Withdrawn signal instead.
        connection_.call(call);
    }

private:
    QDBusMessage Call(const QString& method) const {
        return connection_.call(
            QDBusMessage::createMethodCall(Service, Path, DunstInterface, method), QDBus::Block,
            AnswerTimeoutMilliseconds);
    }

    std::uint32_t Property(const QString& name) const {
        QDBusMessage call = QDBusMessage::createMethodCall(
            Service, Path, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        // Properties.Get takes the interface, then the property name; the value comes back wrapped
        // in a QDBusVariant, unwrapped below.
        call << DunstInterface << name;
        const QDBusMessage reply = connection_.call(call, QDBus::Block, AnswerTimeoutMilliseconds);
        if (reply.arguments().isEmpty()) {
            ADD_FAILURE() << "no property " << name.toStdString();
            // Zero after a recorded failure, so the comparison in the test fails as well.
            return 0;
        }
        return reply.arguments().front().value<QDBusVariant>().variant().toUInt();
    }

    QDBusConnection connection_;
};

class SessionBusNotifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops the test when Xvfb or dbus-daemon could not start, printing the reason
        // PrivateSessionBus recorded.
        ASSERT_FALSE(bus_.Address().isEmpty()) << bus_.Failure().toStdString();
    }

    void TearDown() override {
        // Named connections outlive the test; without this the next test's Connect would get the
        // old connection to the previous bus.
        QDBusConnection::disconnectFromBus(QStringLiteral("notifier"));
        QDBusConnection::disconnectFromBus(QStringLiteral("reader"));
    }

    void StartDunst() { ASSERT_TRUE(bus_.StartDunst()) << bus_.Failure().toStdString(); }

    // Waits for the next `count` answers of the notifier.
    static void AwaitAnswers(QSignalSpy& answered, int count) {
        // count() is a total since the spy was made; one wait may return after a single emission,
        // so it loops until the total is reached.
        while (answered.count() < count) {
            ASSERT_TRUE(answered.wait(AnswerTimeoutMilliseconds))
                << answered.count() << " of " << count << " answers";
        }
    }

    PrivateSessionBus bus_;
};

TEST_F(SessionBusNotifierTest, aBurstOfOneSlotLeavesItsNewestNotificationOnScreen) {
    StartDunst();
    SessionBusNotifier notifier(bus_.Connect(QStringLiteral("notifier")));
    QSignalSpy answered(&notifier, &SessionBusNotifier::Answered);
    for (int level = 1; level <= 20; ++level) {
        DesktopNotification notification =
            Notification(QStringLiteral("dpi"), QString::number(level));
        notification.onScreenDisplay = true;
        // Levels 1 to 20 give gauges 5 to 100; the last, 100, is expected as dunst's progress.
        notification.gauge = level * 5;
        notifier.Show(notification);
    }
    // The first call goes out at once; of the nineteen shown while it was
    // unanswered only the newest follows, replacing it.
    AwaitAnswers(answered, 2);
    const DunstReader dunst(bus_.Connect(QStringLiteral("reader")));
    // Displayed also makes sure dunst handled every earlier call; processEvents then delivers any
    // pending answers, so a count of 2 shows no third call went out.
    EXPECT_EQ(dunst.Displayed(), 1U);
    QCoreApplication::processEvents();
    EXPECT_EQ(answered.count(), 2);
    // Both answers carry the same second argument.
    EXPECT_EQ(answered.at(0).at(1), answered.at(1).at(1)) << "the second replaced the first";
    const QList<QVariantMap> history = dunst.CloseAllAndListHistory();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.front().value(QStringLiteral("summary")), QStringLiteral("20"));
    EXPECT_EQ(history.front().value(QStringLiteral("body")), QStringLiteral("20 body"));
    EXPECT_EQ(history.front().value(QStringLiteral("progress")), 100);
    EXPECT_EQ(history.front().value(QStringLiteral("appname")), QStringLiteral("wgmouse"));
}

TEST_F(SessionBusNotifierTest, slotsStandSideBySideAndEachIsReplacedInPlace) {
    StartDunst();
    SessionBusNotifier notifier(bus_.Connect(QStringLiteral("notifier")));
    QSignalSpy answered(&notifier, &SessionBusNotifier::Answered);
    const QStringList shown = {QStringLiteral("battery"), QStringLiteral("dpi"),
                               QStringLiteral("battery"), QStringLiteral("dpi")};
    // Waiting for each answer before the next Show avoids coalescing: battery0, dpi1, battery2,
    // dpi3 go out in turn, and each slot's second replaces its first, leaving battery2 and dpi3.
    for (int index = 0; index < shown.size(); ++index) {
        notifier.Show(Notification(shown[index], shown[index] + QString::number(index)));
        AwaitAnswers(answered, index + 1);
    }
    const DunstReader dunst(bus_.Connect(QStringLiteral("reader")));
    EXPECT_EQ(dunst.Displayed(), 2U);
    EXPECT_NE(notifier.ShownId(QStringLiteral("battery")), notifier.ShownId(QStringLiteral("dpi")));
    QStringList summaries;
    for (const QVariantMap& entry : dunst.CloseAllAndListHistory()) {
        summaries.append(entry.value(QStringLiteral("summary")).toString());
    }
    // Sorting makes the check independent of the newest-first order of the history.
    summaries.sort();
    EXPECT_EQ(summaries, (QStringList{QStringLiteral("battery2"), QStringLiteral("dpi3")}));
}

TEST_F(SessionBusNotifierTest, aCriticalNotificationCarriesItsPictureAndStaysUntilClosed) {
    StartDunst();
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("BatteryState1.bmp"));
    // A small picture saved as BMP; its path is expected back unchanged as dunst's icon_path.
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "BMP"));

    SessionBusNotifier notifier(bus_.Connect(QStringLiteral("notifier")));
    QSignalSpy answered(&notifier, &SessionBusNotifier::Answered);
    DesktopNotification notification =
        Notification(QStringLiteral("battery"), QStringLiteral("4 %"));
    notification.urgency = NotificationUrgency::Critical;
    notification.imagePath = picture;
    notifier.Show(notification);
    AwaitAnswers(answered, 1);

    const QList<QVariantMap> history =
        DunstReader(bus_.Connect(QStringLiteral("reader"))).CloseAllAndListHistory();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.front().value(QStringLiteral("icon_path")), picture);
    // dunst keeps critical notifications until they are closed.
    EXPECT_EQ(history.front().value(QStringLiteral("timeout")).toLongLong(), 0);
}

TEST_F(SessionBusNotifierTest, aNotificationTheUserClosedIsFollowedByANewOne) {
    StartDunst();
    SessionBusNotifier notifier(bus_.Connect(QStringLiteral("notifier")));
    QSignalSpy answered(&notifier, &SessionBusNotifier::Answered);
    QSignalSpy withdrawn(&notifier, &SessionBusNotifier::Withdrawn);
    notifier.Show(Notification(QStringLiteral("battery"), QStringLiteral("first")));
    AwaitAnswers(answered, 1);
    const std::uint32_t first = notifier.ShownId(QStringLiteral("battery"));
    // Zero stands for "nothing shown" in ShownId, so a shown notification must have a nonzero id.
    ASSERT_NE(first, 0U);

    const DunstReader dunst(bus_.Connect(QStringLiteral("reader")));
    // Closing through the server plays the part of the user closing it; the notifier is expected
    // to report Withdrawn and forget the id.
    dunst.CloseNotification(first);
    ASSERT_TRUE(withdrawn.wait(AnswerTimeoutMilliseconds));
    EXPECT_EQ(notifier.ShownId(QStringLiteral("battery")), 0U);

    notifier.Show(Notification(QStringLiteral("battery"), QStringLiteral("second")));
    AwaitAnswers(answered, 2);
    EXPECT_NE(notifier.ShownId(QStringLiteral("battery")), first)
        << "a forgotten id is not asked for again";
    // Only the second notification is on screen.
    EXPECT_EQ(dunst.Displayed(), 1U);
}

TEST_F(SessionBusNotifierTest, aServerThatRestartedGetsNewNotifications) {
    StartDunst();
    SessionBusNotifier notifier(bus_.Connect(QStringLiteral("notifier")));
    QSignalSpy answered(&notifier, &SessionBusNotifier::Answered);
    QSignalSpy withdrawn(&notifier, &SessionBusNotifier::Withdrawn);
    notifier.Show(Notification(QStringLiteral("dpi"), QStringLiteral("before")));
    AwaitAnswers(answered, 1);
    bus_.StopDunst();
    // The count check covers a Withdrawn already emitted, since wait only sees later emissions.
    ASSERT_TRUE(withdrawn.count() > 0 || withdrawn.wait(AnswerTimeoutMilliseconds));
    StartDunst();
    notifier.Show(Notification(QStringLiteral("dpi"), QStringLiteral("after")));
    AwaitAnswers(answered, 2);
    EXPECT_NE(notifier.ShownId(QStringLiteral("dpi")), 0U);
    // A fresh reader on the restarted dunst sees only the notification sent after the restart.
    EXPECT_EQ(DunstReader(bus_.Connect(QStringLiteral("reader"))).Displayed(), 1U);
}

TEST_F(SessionBusNotifierTest, withoutAServerNotificationsAreDroppedWithOneLineForTheRun) {
    // No dunst is started and the bus has no service directories, so the notification name stays
    // unowned.
    SessionBusNotifier notifier(bus_.Connect(QStringLiteral("notifier")));
    QSignalSpy answered(&notifier, &SessionBusNotifier::Answered);
    ::testing::internal::CaptureStderr();
    // Fifty reports alternate battery on even and dpi on odd numbers; four answers are expected:
    // each slot's first call and its newest, 48 and 49.
    for (int report = 0; report < 50; ++report) {
        notifier.Show(
            Notification(report % 2 == 0 ? QStringLiteral("battery") : QStringLiteral("dpi"),
                         QString::number(report)));
    }
    // Each slot: its first call, then its newest notification.
    AwaitAnswers(answered, 4);
    const std::string told = ::testing::internal::GetCapturedStderr();
    // Exactly one newline means one logged line for the whole run, not one per dropped
    // notification.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_EQ(notifier.ShownId(QStringLiteral("battery")), 0U);
    EXPECT_EQ(answered.count(), 4);
}

TEST(SessionBusNotifierWithoutBusTest, withoutABusShowDoesNothing) {
    // The address points at no socket, so the connection never works; two Show calls are still
    // expected to log only one line.
    SessionBusNotifier notifier(QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus")));
    ::testing::internal::CaptureStderr();
    notifier.Show(Notification(QStringLiteral("battery"), QStringLiteral("1")));
    notifier.Show(Notification(QStringLiteral("battery"), QStringLiteral("2")));
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    // No fixture here, so the named connection is removed by hand.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

// A notification server made by the test that answers only when told, as a
// hung or slow one would.
class HeldServer final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        if (message.member() != QStringLiteral("Notify")) {
            // Any other method returns false and is left to QtDBus to answer.
            return false;
        }
        // The message is kept without a reply, so the notifier's call stays pending until the test
        // answers it.
        calls.append(message);
        return true;
    }
    QList<QDBusMessage> calls;
};

TEST_F(SessionBusNotifierTest, anUnansweredCallHoldsOnlyTheNewestOfItsSlot) {
    QDBusConnection serverConnection = bus_.Connect(QStringLiteral("held-server"));
    HeldServer server;
    // Registering the object at the notification path and owning the service name puts this server
    // where the notifier sends its calls.
    ASSERT_TRUE(serverConnection.registerVirtualObject(Path, &server));
    ASSERT_TRUE(serverConnection.registerService(Service));

    SessionBusNotifier notifier(bus_.Connect(QStringLiteral("notifier")));
    QSignalSpy answered(&notifier, &SessionBusNotifier::Answered);
    for (int level = 1; level <= 5; ++level) {
        notifier.Show(Notification(QStringLiteral("dpi"), QString::number(level)));
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&server] { return !server.calls.isEmpty(); }, AnswerTimeoutMilliseconds));
    // Only one call arrives although five were shown; the rest wait behind the unanswered one.
    ASSERT_EQ(server.calls.size(), 1);
    // Argument 1 of Notify is replaces_id in the freedesktop notification interface; zero asks for
    // a new notification.
    EXPECT_EQ(server.calls[0].arguments().at(1).toUInt(), 0U) << "nothing to replace yet";
    // Answers the held call with 41 as the id of the new notification.
    serverConnection.send(server.calls[0].createReply(QVariant::fromValue(41U)));
    AwaitAnswers(answered, 1);
    ASSERT_TRUE(
        QTest::qWaitFor([&server] { return server.calls.size() >= 2; }, AnswerTimeoutMilliseconds));
    // The second call replaces 41 and carries summary "5" (argument 3); levels 2 to 4 were
    // dropped.
    EXPECT_EQ(server.calls[1].arguments().at(1).toUInt(), 41U) << "replaces the first";
    EXPECT_EQ(server.calls[1].arguments().at(3).toString(), QStringLiteral("5"));
    serverConnection.send(server.calls[1].createReply(QVariant::fromValue(41U)));
    AwaitAnswers(answered, 2);
    // No third call follows once the newest was sent and answered.
    EXPECT_EQ(server.calls.size(), 2);

    // The server object lives on the stack, so it is unregistered and its named connection removed
    // before it goes away.
    serverConnection.unregisterService(Service);
    serverConnection.unregisterObject(Path);
    QDBusConnection::disconnectFromBus(QStringLiteral("held-server"));
}

} // namespace
} // namespace wgmouse
