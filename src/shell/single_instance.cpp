#include "shell/single_instance.h"

#include "platform/process/runtime_folder.h"

#include <QMetaObject>
#include <cerrno>
#include <thread>

namespace wgmouse {

namespace {

const QString LockFileSuffix = QStringLiteral(".lock");

bool IsFileNameCharacter(QChar character) {
    return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z') ||
           (character >= u'0' && character <= u'9') || character == u'.' || character == u'-' ||
           character == u'_';
}

} // namespace

struct SingleInstance::Contact {
    ContactState state = ContactState::NoListener;
    std::unique_ptr<LocalMessageClient> channel;
    ProcessId processId = 0;
    // Connected, but nothing came back: a stopped or hung copy, unlike a
    // listener that answers with a process id not its own.
    bool silent = false;
};

QString SocketFileName(const QString& semaphoreName) {
    QString name = semaphoreName;
    for (QChar& character : name) {
        if (!IsFileNameCharacter(character)) {
            character = u'_';
        }
    }
    return name;
}

SingleInstance::SingleInstance(QString runtimeFolder, DebugOutput debugOutput)
    : folder_(std::move(runtimeFolder)), debugOutput_(std::move(debugOutput)) {
    if (folder_.isEmpty()) {
        folder_ = UserRuntimeFolder().value_or(QString());
    }
}

SingleInstance::~SingleInstance() {
    Release();
}

void SingleInstance::SetRequestHandler(RequestHandler handler) {
    requestHandler_ = std::move(handler);
}

QString SingleInstance::SocketPath() const {
    if (folder_.isEmpty()) {
        return {};
    }
    return folder_ + u'/' + SocketFileName(QString::fromLatin1(SingleInstanceSemaphoreName));
}

bool SingleInstance::IsListening() const {
    return server_ && server_->IsListening();
}

bool SingleInstance::RunningCopyListens() const {
    if (IsListening()) {
        return true;
    }
    if (folder_.isEmpty()) {
        return false;
    }
    LocalMessageClient probe(InstanceMessageSize);
    if (!probe.Connect(SocketPath(), IdentifyTimeout)) {
        return false;
    }
    const auto peer = probe.Peer();
    return peer && peer->userId == CurrentUserId();
}

void SingleInstance::Release() {
    server_.reset();
    lock_.reset();
}

StartOutcome SingleInstance::Start(StartMode mode) {
    if (folder_.isEmpty()) {
        // Without a private folder there is nowhere safe to meet another copy;
        // the program still runs, only unguarded.
        return mode == StartMode::Destroy ? StartOutcome::NoneRunning : StartOutcome::Unguarded;
    }
    if (mode == StartMode::Destroy) {
        return DestroyRunningCopy();
    }
    auto attempt = ExclusiveFileLock::Acquire(SocketPath() + LockFileSuffix,
                                              std::chrono::milliseconds::zero());
    switch (attempt.result) {
    case LockResult::Acquired:
        return BecomeRunningCopy(std::move(*attempt.lock));
    case LockResult::Unavailable:
        // Nothing marks a running copy, so the program runs unguarded
        // rather than not at all.
        return StartOutcome::Unguarded;
    case LockResult::HeldElsewhere:
        break;
    }
    auto contact = ContactRunningCopy();
    return contact.state == ContactState::Identified ? AskToShow(contact)
                                                     : StartOutcome::RunningCopyNotReached;
}

StartOutcome SingleInstance::DestroyRunningCopy() {
    // Only a copy that listens can be ended; no listener (none runs, or only
    // a dead copy's socket is left) means none runs.
    auto contact = ContactRunningCopy();
    switch (contact.state) {
    case ContactState::NoListener:
        break;
    case ContactState::Unidentified:
        // A copy that cannot answer still shows who it is: the system names
        // the process that listens. It is ended only when it is this user's
        // and holds the lock every running copy holds.
        if (contact.silent && contact.processId != 0 && RunningCopyHoldsLock()) {
            return EndRunningCopy(contact);
        }
        return StartOutcome::RunningCopyNotReached;
    case ContactState::Identified:
        return EndRunningCopy(contact);
    }
    return StartOutcome::NoneRunning;
}

bool SingleInstance::RunningCopyHoldsLock() const {
    const auto attempt = ExclusiveFileLock::Acquire(SocketPath() + LockFileSuffix,
                                                    std::chrono::milliseconds::zero());
    return attempt.result == LockResult::HeldElsewhere;
}

StartOutcome SingleInstance::BecomeRunningCopy(ExclusiveFileLock acquired) {
    lock_.emplace(std::move(acquired));
    server_ = std::make_unique<LocalMessageServer>(
        InstanceMessageSize, [this](const QByteArray& frame) { return AnswerMessage(frame); });
    // Holding the lock proves no other copy runs, so a socket file still
    // there was left by one that died.
    if (server_->Listen(SocketPath()) == LocalMessageServer::ListenResult::AddressInUse) {
        LocalMessageServer::RemoveSocketFile(SocketPath());
        server_->Listen(SocketPath());
    }
    return StartOutcome::FirstInstance;
}

std::optional<QByteArray> SingleInstance::AnswerMessage(const QByteArray& frame) {
    const auto message = DecodeInstanceMessage(frame);
    if (!message || !CarriesInstanceMarker(*message)) {
        return std::nullopt;
    }
    switch (message->code) {
    case IdentifyRequestMessage:
        return EncodeInstanceMessage({IdentifyReplyMessage,
                                      static_cast<std::uint32_t>(CurrentProcessId()),
                                      InstanceMarkerLParam});
    case ExitRequestMessage:
    case ShowRequestMessage: {
        const InstanceRequest request =
            message->code == ExitRequestMessage ? InstanceRequest::Exit : InstanceRequest::Show;
        QMetaObject::invokeMethod(
            server_.get(),
            [this, request] {
                if (requestHandler_) {
                    requestHandler_(request);
                }
            },
            Qt::QueuedConnection);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

SingleInstance::Contact SingleInstance::ContactRunningCopy() const {
    Contact contact{ContactState::NoListener,
                    std::make_unique<LocalMessageClient>(InstanceMessageSize), 0};
    if (!contact.channel->Connect(SocketPath(), IdentifyTimeout)) {
        return contact;
    }
    contact.state = ContactState::Unidentified;
    // The process id a peer tells must be the one the system saw listen, and
    // that process must be this user's: nothing else is ever ended.
    const auto peer = contact.channel->Peer();
    if (!peer || peer->userId != CurrentUserId()) {
        return contact;
    }
    const bool sent = contact.channel->Send(
        EncodeInstanceMessage(MarkedMessage(IdentifyRequestMessage)), IdentifyTimeout);
    const auto reply = sent ? contact.channel->Receive(IdentifyTimeout) : std::nullopt;
    if (!reply) {
        contact.silent = true;
        contact.processId = peer->processId;
        return contact;
    }
    const auto answer = DecodeInstanceMessage(*reply);
    if (!answer || answer->code != IdentifyReplyMessage || answer->lParam != InstanceMarkerLParam ||
        peer->processId != answer->wParam) {
        return contact;
    }
    contact.state = ContactState::Identified;
    contact.processId = peer->processId;
    return contact;
}

StartOutcome SingleInstance::EndRunningCopy(Contact& running) {
    // Opened before the request is sent, so the handle is of the copy that
    // was asked even if it ends at once.
    const auto process = ProcessHandle::Open(running.processId);
    const int openError = process ? 0 : errno;
    running.channel->Send(EncodeInstanceMessage(MarkedMessage(ExitRequestMessage)),
                          IdentifyTimeout);
    const ProcessWaitOutcome outcome =
        process ? process->WaitForEnd(ExitWait)
                : ProcessWaitOutcome{ProcessWaitResult::Failed, openError};
    for (const QString& line : ProcessWaitReport(outcome)) {
        debugOutput_(line);
    }
    if (process && outcome.result == ProcessWaitResult::TimedOut) {
        process->Terminate();
    }
    return StartOutcome::RunningCopyEnded;
}

StartOutcome SingleInstance::AskToShow(Contact& running) {
    running.channel->Send(EncodeInstanceMessage(MarkedMessage(ShowRequestMessage)),
                          IdentifyTimeout);
    std::this_thread::sleep_for(PauseAfterShowRequest);
    return StartOutcome::ShowRequested;
}

} // namespace wgmouse
