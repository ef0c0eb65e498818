/*
 * Tests the sway backend against a scripted sway on a Unix socket in a temporary folder.
 * ScriptedSway's thread accepts one connection at a time and reads one i3-ipc message. It answers
 * a command with a success flag, applying it to its per-device state, and any other request with a
 * list of three input devices; it records every command it receives. The tests check that only the
 * device with the given vendor and product is read or changed. A missing device, a refused
 * command, or a silent or absent compositor all count as failure. Every speed reads back as
 * written, so reapplying an unchanged profile sends nothing. The last test goes through the
 * session's desktop choice, saving the originals and restoring them.
 */
#include "platform/settings/desktop_backends.h"
#include "platform/settings/desktop_mouse_settings.h"
#include "profile_sync/apply_system_mouse_settings.h"
#include "profiles/factory_profile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace wgmouse {
namespace {

// Vendor and product of the receiver in the scripted input list.
constexpr PointerDeviceId GamingMouse{4617, 1};

// sway's side of the IPC socket, scripted: its input list holds a touchpad,
// another mouse and the gaming mouse (the receiver's IDs, 4617:1) with
// libinput's settings, which the commands change per device as sway would;
// every command is kept.
class ScriptedSway {
public:
    // AsSway applies commands, Refusing records them but answers failure, and Silent never
    // answers.
    enum class Answer { AsSway, Refusing, Silent };

    explicit ScriptedSway(Answer answer = Answer::AsSway) : answer_(answer) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = Path().toLocal8Bit();
        // The path must fit sun_path; the zeroed address supplies the terminating null.
        std::memcpy(address.sun_path, path.constData(), path.size());
        listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(listening_, 8), 0);
        // The thread starts after listen, so a client can connect as soon as the constructor
        // returns.
        server_ = std::thread([this] { Serve(); });
    }
    ~ScriptedSway() {
        // Serve checks stop_ between polls, so the join waits for at most one 20 ms poll plus any
        // reply in progress.
        stop_ = true;
        server_.join();
        ::close(listening_);
    }
    ScriptedSway(const ScriptedSway&) = delete;
    ScriptedSway& operator=(const ScriptedSway&) = delete;

    QString Path() const { return folder_.filePath(QStringLiteral("sway-ipc.sock")); }
    QStringList Commands() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return commands_;
    }

    double accelSpeed = 0.5;
    QString accelProfile = QStringLiteral("flat");
    // The other mouse's own settings, which no command may change.
    double otherSpeed = -0.3;
    QString otherProfile = QStringLiteral("adaptive");

private:
    void Serve() {
        while (!stop_) {
            pollfd entry{listening_, POLLIN, 0};
            // A 20 ms timeout lets the loop notice stop_ even when no client comes.
            if (::poll(&entry, 1, 20) != 1) {
                continue;
            }
            const int client = ::accept(listening_, nullptr, nullptr);
            Reply(client);
            ::close(client);
        }
    }

    void Reply(int client) {
        char header[14];
        // An i3-ipc header is the six magic bytes, then a 4-byte payload length at offset 6 and a
        // 4-byte type at offset 10, in native byte order.
        if (::recv(client, header, sizeof(header), MSG_WAITALL) != sizeof(header)) {
            return;
        }
        std::uint32_t length = 0;
        std::uint32_t type = 0;
        std::memcpy(&length, header + 6, 4);
        std::memcpy(&type, header + 10, 4);
        QByteArray payload(static_cast<qsizetype>(length), '\0');
        // A short read drops the connection without a reply.
        if (length > 0 && ::recv(client, payload.data(), length, MSG_WAITALL) != length) {
            return;
        }
        if (answer_ == Answer::Silent) {
            // Holds the connection open past the client's patience.
            ::usleep(1500 * 1000);
            return;
        }
        QJsonDocument reply;
        // Type 0 is a command; any other type gets the input list.
        if (type == 0) {
            // One result object per command, whose success flag comes from Run.
            reply = QJsonDocument(QJsonArray{QJsonObject{{"success", Run(payload)}}});
        } else {
            const std::lock_guard<std::mutex> lock(mutex_);
            reply = QJsonDocument(QJsonArray{
                Input("1739:52619:Touchpad", "touchpad", 1739, 52619, -0.9, "adaptive"),
                Input("1133:16495:Other_Mouse", "pointer", 1133, 16495, otherSpeed, otherProfile),
                Input("4617:1:Gaming_Receiver", "pointer", 4617, 1, accelSpeed, accelProfile)});
        }
        const QByteArray body = reply.toJson(QJsonDocument::Compact);
        QByteArray message("i3-ipc");
        const auto bodyLength = static_cast<std::uint32_t>(body.size());
        // The reply repeats the request's type and uses the same native-order layout as the header
        // read above.
        message.append(reinterpret_cast<const char*>(&bodyLength), 4);
        message.append(reinterpret_cast<const char*>(&type), 4);
        message.append(body);
        ::send(client, message.constData(), message.size(), MSG_NOSIGNAL);
    }

    // Each command is recorded before anything else, so even refused commands show up in
    // Commands().
    bool Run(const QByteArray& payload) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const QString command = QString::fromUtf8(payload);
        commands_ << command;
        if (answer_ == Answer::Refusing) {
            return false;
        }
        // input "IDENTIFIER" SETTING VALUE
        const QStringList words = command.split(u' ');
        // The command is split on spaces, so the quoted identifier is the second word and the
        // value the fourth; the identifiers use underscores so they stay one word.
        const bool gaming = words.value(1) == QLatin1String("\"4617:1:Gaming_Receiver\"");
        const bool other = words.value(1) == QLatin1String("\"1133:16495:Other_Mouse\"");
        // A command naming any other device, such as the touchpad, fails.
        if (!gaming && !other) {
            return false;
        }
        if (words.value(2) == QLatin1String("pointer_accel")) {
            (gaming ? accelSpeed : otherSpeed) = words.value(3).toDouble();
        } else if (words.value(2) == QLatin1String("accel_profile")) {
            (gaming ? accelProfile : otherProfile) = words.value(3);
        }
        return true;
    }

    // The input list entry the backend reads: identifier, type, vendor, product and a libinput
    // object with accel_speed and accel_profile.
    static QJsonObject Input(const char* identifier, const char* type, int vendor, int product,
                             double speed, const QString& profile) {
        return QJsonObject{
            {"identifier", identifier},
            {"type", type},
            {"vendor", vendor},
            {"product", product},
            {"libinput", QJsonObject{{"accel_speed", speed}, {"accel_profile", profile}}}};
    }

    QTemporaryDir folder_;
    Answer answer_;
    int listening_ = -1;
    // Atomic because the destructor writes it while the server thread reads it.
    std::atomic<bool> stop_ = false;
    std::thread server_;
    mutable std::mutex mutex_;
    QStringList commands_;
};

// accel_speed 0.5 maps to pointer speed 15 on the libinput scale, and the "flat" profile to
// acceleration 0. Sway offers neither a double-click time nor wheel lines.
TEST(SwayMouseSettings, readsTheGamingMouseNotTheOtherPointers) {
    ScriptedSway sway;
    const auto settings = MakeSwayMouseSettings(sway.Path(), GamingMouse);
    EXPECT_EQ(settings->ReadMouseSpeed(), 15);
    ASSERT_TRUE(settings->ReadMouseParameters().has_value());
    EXPECT_EQ(settings->ReadMouseParameters()->acceleration, 0);
    EXPECT_FALSE(settings->ReadDoubleClickTime().has_value());
    EXPECT_FALSE(settings->ReadWheelScrollLines().has_value());
}

// Speed 4 goes out as accel_speed -6/9 and reads back as 4. The other mouse's speed and profile
// must be unchanged.
TEST(SwayMouseSettings, writesOnlyTheGamingMouseByItsIdentifier) {
    ScriptedSway sway;
    const auto settings = MakeSwayMouseSettings(sway.Path(), GamingMouse);
    EXPECT_TRUE(settings->WriteMouseSpeed(4));
    EXPECT_TRUE(settings->WriteMouseParameters({6, 10, 1}));
    EXPECT_EQ(settings->ReadMouseSpeed(), 4);
    EXPECT_EQ(settings->ReadMouseParameters()->acceleration, 1);
    EXPECT_EQ(sway.otherSpeed, -0.3);
    EXPECT_EQ(sway.otherProfile, QStringLiteral("adaptive"));
}

// 4617:2 is not in the input list, so the write fails before any command is sent.
TEST(SwayMouseSettings, withoutTheGamingMouseNothingIsReadOrWritten) {
    ScriptedSway sway;
    const auto settings = MakeSwayMouseSettings(sway.Path(), PointerDeviceId{4617, 2});
    EXPECT_FALSE(settings->ReadMouseSpeed().has_value());
    EXPECT_FALSE(settings->WriteMouseSpeed(4));
    EXPECT_TRUE(sway.Commands().isEmpty());
}

TEST(SwayMouseSettings, everySpeedReadsBackAsWrittenSoAnUnchangedProfileSendsNothing) {
    ScriptedSway sway;
    const auto settings = MakeSwayMouseSettings(sway.Path(), GamingMouse);
    for (int speed = 1; speed <= 20; ++speed) {
        ASSERT_TRUE(settings->WriteMouseSpeed(speed));
        EXPECT_EQ(settings->ReadMouseSpeed(), speed);
    }
    ProfileRecord profile = FactoryProfile(0);
    profile.pointerSpeed.Set(7);
    profile.enhancePointerPrecision = 1;
    // The first apply may send commands; only the count after it matters.
    ApplySystemMouseSettings(profile, *settings);
    const qsizetype sent = sway.Commands().size();
    ApplySystemMouseSettings(profile, *settings);
    EXPECT_EQ(sway.Commands().size(), sent);
}

TEST(SwayMouseSettings, aRefusedCommandIsAFailedWrite) {
    ScriptedSway sway(ScriptedSway::Answer::Refusing);
    EXPECT_FALSE(MakeSwayMouseSettings(sway.Path(), GamingMouse)->WriteMouseSpeed(12));
}

TEST(SwayMouseSettings, aSilentOrMissingCompositorIsAFailedRead) {
    ScriptedSway sway(ScriptedSway::Answer::Silent);
    EXPECT_FALSE(MakeSwayMouseSettings(sway.Path(), GamingMouse)->ReadMouseSpeed().has_value());
    // No socket at this path, and below an empty path: both fail rather than block.
    EXPECT_FALSE(MakeSwayMouseSettings(sway.Path() + QStringLiteral(".gone"), GamingMouse)
                     ->ReadMouseSpeed()
                     .has_value());
    EXPECT_FALSE(MakeSwayMouseSettings(QString(), GamingMouse)->WriteMouseSpeed(12));
}

// The whole way as the program goes it: the desktop chosen from the session,
// the user's own values kept before the first change and put back by a
// restore, the other mouse untouched throughout.
TEST(SwayMouseSettings, restorePutsBackTheGamingMousesOwnValues) {
    // The gaming mouse starts at speed -0.5 with the "adaptive" profile, which the restore must
    // bring back.
    ScriptedSway sway;
    sway.accelSpeed = -0.5;
    sway.accelProfile = QStringLiteral("adaptive");
    QTemporaryDir data;
    const QString originals = data.filePath(QLatin1String(DesktopOriginalsFileName));
    // These variables choose the sway desktop and its socket for MakeDesktopMouseSettings.
    qputenv("WGMOUSE_DESKTOP", "sway");
    qputenv("SWAYSOCK", sway.Path().toLocal8Bit());
    ProfileRecord profile = FactoryProfile(0);
    profile.pointerSpeed.Set(15);
    profile.enhancePointerPrecision = 0;
    {
        // Destroyed at the end of the scope, so the second object below can find the originals
        // only in the file.
        const auto desktop = MakeDesktopMouseSettings(GamingMouse, originals);
        ApplySystemMouseSettings(profile, *desktop);
        // The second change must not replace the saved originals: KeepFirst keeps the values from
        // before the first change.
        profile.pointerSpeed.Set(18);
        ApplySystemMouseSettings(profile, *desktop);
    }
    EXPECT_EQ(sway.accelProfile, QStringLiteral("flat"));
    EXPECT_NE(sway.accelSpeed, -0.5);

    const auto desktop = MakeDesktopMouseSettings(GamingMouse, originals);
    // Acceleration is restored before speed, and both steps report Written.
    EXPECT_EQ(desktop->RestoreOriginalValues(),
              (DesktopSteps{{MouseSetting::Acceleration, DesktopStepResult::Written},
                            {MouseSetting::PointerSpeed, DesktopStepResult::Written}}));
    EXPECT_EQ(sway.accelProfile, QStringLiteral("adaptive"));
    EXPECT_DOUBLE_EQ(sway.accelSpeed, -0.5);
    EXPECT_EQ(sway.otherSpeed, -0.3);
    EXPECT_EQ(sway.otherProfile, QStringLiteral("adaptive"));
    // Once back in place the values are forgotten: a second restore has none.
    EXPECT_TRUE(desktop->RestoreOriginalValues().empty());
    // Cleared so later tests in the process do not pick up the sway desktop.
    qunsetenv("WGMOUSE_DESKTOP");
    qunsetenv("SWAYSOCK");
}

} // namespace
} // namespace wgmouse
