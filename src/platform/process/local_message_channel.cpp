/*
 * Carries fixed-size frames over a local socket. A blocking client connects, sends and receives
 * whole frames. An event-driven server accepts connections, drops any whose system-recorded peer
 * user differs from the current effective user, and passes each complete frame to a handler whose
 * same-sized reply is written back. Both ends work only in the frame size given at construction.
 */
#include "platform/process/local_message_channel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <sys/socket.h>

namespace wgmouse {

namespace {

// Qt's wait calls take an int of milliseconds, and a negative duration becomes 0: for example, -5
// ms waits 0 ms.
int ToMilliseconds(std::chrono::milliseconds duration) {
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, duration.count()));
}

} // namespace

std::optional<PeerCredentials> PeerCredentialsOf(const QLocalSocket& socket) {
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0) {
        return std::nullopt;
    }
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // SO_PEERCRED yields the credentials the system recorded when the connection was made. An
    // answer shorter than the whole structure counts as no answer.
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                     &length) != 0 ||
        length != sizeof credentials) {
        return std::nullopt;
    }
    return PeerCredentials{credentials.pid, credentials.uid};
}

LocalMessageClient::LocalMessageClient(qsizetype frameSize)
    : frameSize_(frameSize), socket_(std::make_unique<QLocalSocket>()) {}

LocalMessageClient::~LocalMessageClient() = default;

bool LocalMessageClient::Connect(const QString& socketPath, std::chrono::milliseconds timeout) {
    socket_->connectToServer(socketPath);
    return socket_->waitForConnected(ToMilliseconds(timeout));
}

bool LocalMessageClient::Send(const QByteArray& frame, std::chrono::milliseconds timeout) {
    // A frame of any other size is refused before writing. write only queues bytes, so the loop
    // waits until the queue is empty, and each of its waits may take up to the whole timeout.
    if (frame.size() != frameSize_ || socket_->write(frame) != frameSize_) {
        return false;
    }
    while (socket_->bytesToWrite() > 0) {
        if (!socket_->waitForBytesWritten(ToMilliseconds(timeout))) {
            return false;
        }
    }
    return true;
}

std::optional<QByteArray> LocalMessageClient::Receive(std::chrono::milliseconds timeout) {
    // One deadline covers every wait, so several small arrivals cannot stretch the call past the
    // timeout. Bytes beyond one frame stay buffered for the next call.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (socket_->bytesAvailable() < frameSize_) {
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (remaining.count() <= 0 || !socket_->waitForReadyRead(ToMilliseconds(remaining))) {
            return std::nullopt;
        }
    }
    return socket_->read(frameSize_);
}

std::optional<PeerCredentials> LocalMessageClient::Peer() const {
    return PeerCredentialsOf(*socket_);
}

LocalMessageServer::LocalMessageServer(qsizetype frameSize, FrameHandler handler, QObject* parent)
    : QObject(parent), frameSize_(frameSize), handler_(std::move(handler)),
      server_(std::make_unique<QLocalServer>()) {
    // Limits the socket file's access rights to the current user; the peer check in
    // AcceptConnections applies on top of this.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this,
            &LocalMessageServer::AcceptConnections);
}

LocalMessageServer::~LocalMessageServer() {
    Close();
}

LocalMessageServer::ListenResult LocalMessageServer::Listen(const QString& socketPath) {
    if (server_->listen(socketPath)) {
        return ListenResult::Listening;
    }
    // AddressInUse is reported apart so a caller can tell a taken address, such as a socket file
    // left behind, from other failures.
    return server_->serverError() == QAbstractSocket::AddressInUseError ? ListenResult::AddressInUse
                                                                        : ListenResult::Failed;
}

bool LocalMessageServer::IsListening() const {
    return server_->isListening();
}

void LocalMessageServer::Close() {
    server_->close();
}

bool LocalMessageServer::RemoveSocketFile(const QString& socketPath) {
    return QLocalServer::removeServer(socketPath);
}

void LocalMessageServer::AcceptConnections() {
    while (QLocalSocket* connection = server_->nextPendingConnection()) {
        // Connected first so that every accepted connection is freed once its peer goes away.
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        const auto peer = PeerCredentialsOf(*connection);
        if (!peer || peer->userId != CurrentUserId()) {
            // The connection is dropped without reading anything, so the handler never sees this
            // peer's bytes.
            connection->abort();
            connection->deleteLater();
            continue;
        }
        connect(connection, &QLocalSocket::readyRead, this,
                [this, connection] { ReadFrames(*connection); });
        // Data can arrive before readyRead is connected, so whatever is already buffered is read
        // at once.
        ReadFrames(*connection);
    }
}

void LocalMessageServer::ReadFrames(QLocalSocket& connection) {
    // Only whole frames are taken, and a partial frame waits for more bytes. No reply, or a reply
    // of another size than the frame size, sends nothing back.
    while (connection.bytesAvailable() >= frameSize_) {
        const QByteArray frame = connection.read(frameSize_);
        if (const auto reply = handler_(frame); reply && reply->size() == frameSize_) {
            connection.write(*reply);
        }
    }
}

} // namespace wgmouse
