/*
 * Implements the desktop mouse settings for sway by talking to its IPC socket. Each query or
 * command opens a fresh SwayConnection, sends one framed request and reads one JSON reply within
 * the desktop service timeout. SwayMouseSettings lists the inputs and keeps the pointer devices
 * whose vendor and product match the gaming mouse and whose identifier can be quoted. It reads
 * libinput values from the first of those devices that has the key, and writes by running an input
 * command on each of them. Acceleration maps to accel_profile (adaptive or flat) and speed to
 * pointer_accel on libinput's -1..1 scale.
 */
#include "platform/settings/desktop_backends.h"
#include "platform/settings/desktop_choice.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace wgmouse {
namespace {

using Clock = std::chrono::steady_clock;

// sway's IPC: "i3-ipc", the payload's length and the message type (both
// 32-bit in the host's order), then the payload.
constexpr char Magic[] = "i3-ipc";
// sizeof also counts the literal's terminating zero, which is dropped here: six magic bytes plus
// two 32-bit fields make a 14-byte header.
constexpr std::size_t MagicLength = sizeof(Magic) - 1;
constexpr std::size_t HeaderLength = MagicLength + 2 * sizeof(std::uint32_t);
// The IPC message types used here: run a command, and list the inputs.
constexpr std::uint32_t RunCommand = 0;
constexpr std::uint32_t GetInputs = 100;
// The input list of a seat with many devices stays far below this.
constexpr std::uint32_t LongestReply = 4 * 1024 * 1024;
// The thresholds the other platform uses by default; sway has none.
constexpr int DefaultThreshold1 = 6;
// These are only reported on reads; WriteMouseParameters ignores both thresholds.
constexpr int DefaultThreshold2 = 10;

// One request and its reply on a fresh connection, within the desktop
// service timeout. Only a socket of this user's own compositor is spoken to.
class SwayConnection {
public:
    // A path that is empty, or too long for sun_path with its terminating zero, leaves descriptor_
    // at -1, and every Ask then answers nothing.
    explicit SwayConnection(const QString& socketPath) {
        const QByteArray path = socketPath.toLocal8Bit();
        sockaddr_un address{};
        if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path)) {
            return;
        }
        // Non-blocking, so each send and recv only runs after Wait's poll reports the socket
        // ready, and the deadline bounds the whole exchange.
        descriptor_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (descriptor_ < 0) {
            return;
        }
        address.sun_family = AF_UNIX;
        // address was zero-filled and the path is shorter than sun_path, so the copied path stays
        // zero-terminated.
        std::memcpy(address.sun_path, path.constData(), path.size());
        // SO_PEERCRED gives the credentials of the process at the other end. A socket served under
        // another user's id is closed before anything is sent.
        ucred peer{};
        socklen_t peerLength = sizeof(peer);
        if (::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) !=
                0 ||
            ::getsockopt(descriptor_, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) != 0 ||
            peer.uid != ::geteuid()) {
            Close();
        }
    }
    ~SwayConnection() { Close(); }
    SwayConnection(const SwayConnection&) = delete;
    SwayConnection& operator=(const SwayConnection&) = delete;

    std::optional<QJsonDocument> Ask(std::uint32_t type, const QByteArray& payload) {
        if (descriptor_ < 0) {
            return std::nullopt;
        }
        // One deadline covers sending the request and receiving both the header and the payload.
        const Clock::time_point deadline = Clock::now() + DesktopServiceTimeout;
        QByteArray message(Magic, MagicLength);
        const auto length = static_cast<std::uint32_t>(payload.size());
        // The length and the type are copied in the host's byte order, as the protocol's framing
        // wants.
        message.append(reinterpret_cast<const char*>(&length), sizeof(length));
        message.append(reinterpret_cast<const char*>(&type), sizeof(type));
        message.append(payload);
        QByteArray header(HeaderLength, '\0');
        // A reply header that does not start with the magic ends the exchange.
        if (!Send(message, deadline) || !Receive(header.data(), header.size(), deadline) ||
            !header.startsWith(Magic)) {
            return std::nullopt;
        }
        std::uint32_t replyLength = 0;
        // Only the length is read from the header; it follows the magic directly.
        std::memcpy(&replyLength, header.constData() + MagicLength, sizeof(replyLength));
        // A length above 4 MiB gives up before any buffer is allocated.
        if (replyLength > LongestReply) {
            return std::nullopt;
        }
        QByteArray reply(static_cast<qsizetype>(replyLength), '\0');
        if (!Receive(reply.data(), reply.size(), deadline)) {
            return std::nullopt;
        }
        QJsonParseError error{};
        QJsonDocument document = QJsonDocument::fromJson(reply, &error);
        // Any parse error answers nothing rather than a partial document.
        if (error.error != QJsonParseError::NoError) {
            return std::nullopt;
        }
        return document;
    }

private:
    bool Wait(short events, Clock::time_point deadline) const {
        // The time left is truncated to whole milliseconds, so with less than 1 ms remaining the
        // exchange counts as timed out.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd entry{descriptor_, events, 0};
        // Succeeds only when poll reports the descriptor ready for the requested event; a timeout,
        // an error or other revents bits alone fail.
        return ::poll(&entry, 1, static_cast<int>(left.count())) == 1 &&
               (entry.revents & events) != 0;
    }

    bool Send(const QByteArray& bytes, Clock::time_point deadline) const {
        qsizetype sent = 0;
        // This loops because send may take only part of the bytes. MSG_NOSIGNAL makes a closed
        // peer an error return instead of a SIGPIPE.
        while (sent < bytes.size()) {
            if (!Wait(POLLOUT, deadline)) {
                return false;
            }
            const ssize_t count =
                ::send(descriptor_, bytes.constData() + sent,
                       static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
            // A zero or negative count, including EAGAIN, ends the whole send.
            if (count <= 0) {
                return false;
            }
            sent += count;
        }
        return true;
    }

    bool Receive(char* into, qsizetype wanted, Clock::time_point deadline) const {
        qsizetype received = 0;
        while (received < wanted) {
            if (!Wait(POLLIN, deadline)) {
                return false;
            }
            const ssize_t count = ::recv(descriptor_, into + received,
                                         static_cast<std::size_t>(wanted - received), 0);
            // A recv of 0 means sway closed the connection before all the wanted bytes arrived.
            if (count <= 0) {
                return false;
            }
            received += count;
        }
        return true;
    }

    void Close() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
            descriptor_ = -1;
        }
    }

    int descriptor_ = -1;
};

// Whether sway's command parser takes an input identifier as one quoted word:
// sway makes spaces '_', so a quote, a backslash or a control character
// could only come from a device that names itself to break the command.
bool IsPlainIdentifier(const QString& identifier) {
    // A quote, a backslash, an apostrophe or a control character rejects the identifier. An empty
    // identifier fails too, since it names no device.
    for (const QChar character : identifier) {
        if (character == u'"' || character == u'\\' || character == u'\'' ||
            character.unicode() < 0x20) {
            return false;
        }
    }
    return !identifier.isEmpty();
}

// The pointer settings sway gives its pointer devices through libinput, for
// the gaming mouse's devices only (sway's "vendor:product:name" identifier):
// a touchpad, a TrackPoint or another mouse keeps what its user set. The
// reads take the gaming mouse's first pointer device. sway keeps them until
// its configuration is loaded again.
class SwayMouseSettings final : public PartialMouseSettings {
public:
    SwayMouseSettings(QString socketPath, PointerDeviceId mouse)
        : socketPath_(std::move(socketPath)), mouse_(mouse) {}

    // Reports what sway supports in general, even when its socket cannot be reached.
    bool Has(MouseSetting setting) const override { return DesktopHas(DesktopKind::Sway, setting); }

    std::optional<MouseAccelerationParameters> ReadMouseParameters() override {
        // Takes the accel_profile of the first matching device that has one; any other value, or
        // none at all, reads as nothing.
        const QJsonValue profile = FirstMouseValue(QStringLiteral("accel_profile"));
        if (profile == QLatin1String("flat") || profile == QLatin1String("adaptive")) {
            // adaptive reads as acceleration 1 and flat as 0, always with the fixed default
            // thresholds.
            const int acceleration = profile == QLatin1String("adaptive") ? 1 : 0;
            return MouseAccelerationParameters{DefaultThreshold1, DefaultThreshold2, acceleration};
        }
        return std::nullopt;
    }

    bool WriteMouseParameters(const MouseAccelerationParameters& parameters) override {
        // Any nonzero acceleration selects adaptive.
        return RunOnEachMouse(QStringLiteral("accel_profile %1")
                                  .arg(parameters.acceleration != 0 ? QStringLiteral("adaptive")
                                                                    : QStringLiteral("flat")));
    }

    std::optional<int> ReadMouseSpeed() override {
        const std::optional<double> value = ReadDesktopSpeed();
        if (!value) {
            return std::nullopt;
        }
        // Maps onto 1..20; for example, libinput's 0.5 gives 10 + 0.5 / 0.1 = 15.
        return PointerSpeedFromDesktopSpeed(LibinputSpeedScale, *value);
    }

    bool WriteMouseSpeed(int speed) override {
        // For example, speed 15 becomes 0.5, and speed 10 becomes 0, libinput's default.
        return WriteDesktopSpeed(DesktopSpeedFromPointerSpeed(LibinputSpeedScale, speed));
    }

    std::optional<double> ReadDesktopSpeed() override {
        const QJsonValue speed = FirstMouseValue(QStringLiteral("accel_speed"));
        // A missing accel_speed, or one that is not a number, reads as nothing.
        return speed.isDouble() ? std::optional<double>(speed.toDouble()) : std::nullopt;
    }

    bool WriteDesktopSpeed(double value) override {
        // Fixed notation with six decimals, e.g. "pointer_accel 0.500000", keeps the number in
        // plain digits.
        return RunOnEachMouse(
            QStringLiteral("pointer_accel %1").arg(QString::number(value, 'f', 6)));
    }

private:
    // The gaming mouse's pointer devices as sway lists them now.
    std::vector<QJsonObject> Mice() const {
        // Each call asks sway again, so devices plugged in or removed since the last call are
        // taken into account.
        SwayConnection connection(socketPath_);
        const std::optional<QJsonDocument> inputs = connection.Ask(GetInputs, {});
        std::vector<QJsonObject> mice;
        // No reply, or a reply that is not an array, gives an empty list.
        if (!inputs || !inputs->isArray()) {
            return mice;
        }
        for (const QJsonValue device : inputs->array()) {
            const QJsonObject input = device.toObject();
            // vendor and product default to -1 when missing, which no 16-bit ID can equal.
            if (input.value(QStringLiteral("type")) == QLatin1String("pointer") &&
                input.value(QStringLiteral("vendor")).toInt(-1) == mouse_.vendorId &&
                input.value(QStringLiteral("product")).toInt(-1) == mouse_.productId &&
                IsPlainIdentifier(input.value(QStringLiteral("identifier")).toString())) {
                mice.push_back(input);
            }
        }
        return mice;
    }

    // Goes through the devices in sway's order and returns the first defined libinput value; when
    // none has it, the result is an undefined QJsonValue.
    QJsonValue FirstMouseValue(const QString& key) const {
        for (const QJsonObject& input : Mice()) {
            const QJsonValue value = input.value(QStringLiteral("libinput")).toObject().value(key);
            if (!value.isUndefined()) {
                return value;
            }
        }
        return {};
    }

    bool RunOnEachMouse(const QString& setting) const {
        const std::vector<QJsonObject> mice = Mice();
        // Having no matching device counts as not taken.
        bool taken = !mice.empty();
        for (const QJsonObject& input : mice) {
            // Run comes before "&& taken", so every device is still tried after an earlier
            // failure, while a single failure makes the result false.
            taken = Run(QStringLiteral("input \"%1\" %2")
                            .arg(input.value(QStringLiteral("identifier")).toString(), setting)) &&
                    taken;
        }
        return taken;
    }

    // sway answers each command of the line with its own success.
    bool Run(const QString& command) const {
        // Each command gets its own connection and is sent as UTF-8.
        SwayConnection connection(socketPath_);
        const std::optional<QJsonDocument> reply = connection.Ask(RunCommand, command.toUtf8());
        // A missing reply, or an empty one, counts as failure.
        if (!reply || !reply->isArray() || reply->array().isEmpty()) {
            return false;
        }
        // Every command of the line must report success.
        for (const QJsonValue result : reply->array()) {
            if (!result.toObject().value(QStringLiteral("success")).toBool()) {
                return false;
            }
        }
        return true;
    }

    QString socketPath_;
    PointerDeviceId mouse_;
};

} // namespace

// Construction contacts nothing: the socket is only opened when a read or a write asks sway.
std::unique_ptr<SystemMouseSettings> MakeSwayMouseSettings(const QString& socketPath,
                                                           PointerDeviceId mouse) {
    return std::make_unique<SwayMouseSettings>(socketPath, mouse);
}

} // namespace wgmouse
