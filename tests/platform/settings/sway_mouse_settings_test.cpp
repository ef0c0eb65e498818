#include "platform/settings/desktop_backends.h"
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

// sway's side of the IPC socket, scripted: its input list holds a touchpad
// and a mouse with libinput's settings, which the commands change as sway
// would; every command is kept.
class ScriptedSway {
public:
    enum class Answer { AsSway, Refusing, Silent };

    explicit ScriptedSway(Answer answer = Answer::AsSway) : answer_(answer) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = Path().toLocal8Bit();
        std::memcpy(address.sun_path, path.constData(), path.size());
        listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(listening_, 8), 0);
        server_ = std::thread([this] { Serve(); });
    }
    ~ScriptedSway() {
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

private:
    void Serve() {
        while (!stop_) {
            pollfd entry{listening_, POLLIN, 0};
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
        if (::recv(client, header, sizeof(header), MSG_WAITALL) != sizeof(header)) {
            return;
        }
        std::uint32_t length = 0;
        std::uint32_t type = 0;
        std::memcpy(&length, header + 6, 4);
        std::memcpy(&type, header + 10, 4);
        QByteArray payload(static_cast<qsizetype>(length), '\0');
        if (length > 0 && ::recv(client, payload.data(), length, MSG_WAITALL) != length) {
            return;
        }
        if (answer_ == Answer::Silent) {
            // Holds the connection open past the client's patience.
            ::usleep(1500 * 1000);
            return;
        }
        QJsonDocument reply;
        if (type == 0) {
            reply = QJsonDocument(QJsonArray{QJsonObject{{"success", Run(payload)}}});
        } else {
            const std::lock_guard<std::mutex> lock(mutex_);
            reply = QJsonDocument(QJsonArray{
                QJsonObject{{"type", "touchpad"},
                            {"libinput",
                             QJsonObject{{"accel_speed", -0.9}, {"accel_profile", "adaptive"}}}},
                QJsonObject{{"type", "pointer"},
                            {"libinput", QJsonObject{{"accel_speed", accelSpeed},
                                                     {"accel_profile", accelProfile}}}}});
        }
        const QByteArray body = reply.toJson(QJsonDocument::Compact);
        QByteArray message("i3-ipc");
        const auto bodyLength = static_cast<std::uint32_t>(body.size());
        message.append(reinterpret_cast<const char*>(&bodyLength), 4);
        message.append(reinterpret_cast<const char*>(&type), 4);
        message.append(body);
        ::send(client, message.constData(), message.size(), MSG_NOSIGNAL);
    }

    bool Run(const QByteArray& payload) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const QString command = QString::fromUtf8(payload);
        commands_ << command;
        if (answer_ == Answer::Refusing) {
            return false;
        }
        const QStringList words = command.split(u' ');
        if (words.value(2) == QLatin1String("pointer_accel")) {
            accelSpeed = words.value(3).toDouble();
        } else if (words.value(2) == QLatin1String("accel_profile")) {
            accelProfile = words.value(3);
        }
        return true;
    }

    QTemporaryDir folder_;
    Answer answer_;
    int listening_ = -1;
    std::atomic<bool> stop_ = false;
    std::thread server_;
    mutable std::mutex mutex_;
    QStringList commands_;
};

TEST(SwayMouseSettings, readsTheMouseNotTheTouchpad) {
    ScriptedSway sway;
    const auto settings = MakeSwayMouseSettings(sway.Path());
    EXPECT_EQ(settings->ReadMouseSpeed(), 15);
    ASSERT_TRUE(settings->ReadMouseParameters().has_value());
    EXPECT_EQ(settings->ReadMouseParameters()->acceleration, 0);
    EXPECT_FALSE(settings->ReadDoubleClickTime().has_value());
    EXPECT_FALSE(settings->ReadWheelScrollLines().has_value());
}

TEST(SwayMouseSettings, writesEveryMouseThroughSwaysInputCommand) {
    ScriptedSway sway;
    const auto settings = MakeSwayMouseSettings(sway.Path());
    EXPECT_TRUE(settings->WriteMouseSpeed(4));
    EXPECT_TRUE(settings->WriteMouseParameters({6, 10, 1}));
    EXPECT_EQ(sway.Commands(),
              (QStringList{QStringLiteral("input type:pointer pointer_accel -0.666667"),
                           QStringLiteral("input type:pointer accel_profile adaptive")}));
    EXPECT_EQ(settings->ReadMouseSpeed(), 4);
}

TEST(SwayMouseSettings, everySpeedReadsBackAsWrittenSoAnUnchangedProfileSendsNothing) {
    ScriptedSway sway;
    const auto settings = MakeSwayMouseSettings(sway.Path());
    for (int speed = 1; speed <= 20; ++speed) {
        ASSERT_TRUE(settings->WriteMouseSpeed(speed));
        EXPECT_EQ(settings->ReadMouseSpeed(), speed);
    }
    ProfileRecord profile = FactoryProfile(0);
    profile.pointerSpeed.Set(7);
    profile.enhancePointerPrecision = 1;
    ApplySystemMouseSettings(profile, *settings);
    const qsizetype sent = sway.Commands().size();
    ApplySystemMouseSettings(profile, *settings);
    EXPECT_EQ(sway.Commands().size(), sent);
}

TEST(SwayMouseSettings, aRefusedCommandIsAFailedWrite) {
    ScriptedSway sway(ScriptedSway::Answer::Refusing);
    EXPECT_FALSE(MakeSwayMouseSettings(sway.Path())->WriteMouseSpeed(12));
}

TEST(SwayMouseSettings, aSilentOrMissingCompositorIsAFailedRead) {
    ScriptedSway sway(ScriptedSway::Answer::Silent);
    EXPECT_FALSE(MakeSwayMouseSettings(sway.Path())->ReadMouseSpeed().has_value());
    EXPECT_FALSE(
        MakeSwayMouseSettings(sway.Path() + QStringLiteral(".gone"))->ReadMouseSpeed().has_value());
    EXPECT_FALSE(MakeSwayMouseSettings(QString())->WriteMouseSpeed(12));
}

} // namespace
} // namespace wgmouse
