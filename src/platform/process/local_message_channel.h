#pragma once

#include "platform/process/process_handle.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace wgmouse {

// Who is at the other end of a local socket, as the system recorded it when
// the connection was made (not what the peer claims).
struct PeerCredentials {
    ProcessId processId = 0;
    UserId userId = 0;
};

// The sending end of a local socket that carries frames of one fixed size.
// Every call blocks for at most its timeout, so it needs no event loop.
class LocalMessageClient {
public:
    explicit LocalMessageClient(qsizetype frameSize);
    ~LocalMessageClient();
    LocalMessageClient(const LocalMessageClient&) = delete;
    LocalMessageClient& operator=(const LocalMessageClient&) = delete;

    bool Connect(const QString& socketPath, std::chrono::milliseconds timeout);
    bool Send(const QByteArray& frame, std::chrono::milliseconds timeout);
    // The next whole frame from the peer, or nothing when none came in time.
    std::optional<QByteArray> Receive(std::chrono::milliseconds timeout);
    std::optional<PeerCredentials> Peer() const;

private:
    qsizetype frameSize_;
    std::unique_ptr<QLocalSocket> socket_;
};

// The listening end: a local socket only this user may connect to. Each whole
// frame a peer sends goes to the handler on the thread's event loop; a frame
// the handler returns is sent back to that peer. Peers of another user are
// cut off before they are heard.
class LocalMessageServer : public QObject {
    Q_OBJECT

public:
    using FrameHandler = std::function<std::optional<QByteArray>(const QByteArray& frame)>;
    enum class ListenResult { Listening, AddressInUse, Failed };

    LocalMessageServer(qsizetype frameSize, FrameHandler handler, QObject* parent = nullptr);
    ~LocalMessageServer() override;

    ListenResult Listen(const QString& socketPath);
    bool IsListening() const;
    // Stops listening and removes the socket file.
    void Close();

    // Removes a socket file left behind by a process that ended without
    // closing its server.
    static bool RemoveSocketFile(const QString& socketPath);

private:
    void AcceptConnections();
    void ReadFrames(QLocalSocket& connection);

    qsizetype frameSize_;
    FrameHandler handler_;
    std::unique_ptr<QLocalServer> server_;
};

std::optional<PeerCredentials> PeerCredentialsOf(const QLocalSocket& socket);

} // namespace wgmouse
