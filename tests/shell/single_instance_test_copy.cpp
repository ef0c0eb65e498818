// Plays a copy of the program for the single-instance tests. It starts the way
// wgmouse starts and reports on standard output, one line each, how the start
// ended ("outcome ..."), that it listens ("listening") and every request it
// receives ("show", "exit").
//   --ignore-exit      receive the exit request but keep running
//   --claim-other-pid  instead of a real running copy, listen on the socket
//                      and answer "who are you" with a process id not its own
#include "platform/process/local_message_channel.h"
#include "shell/command_line.h"
#include "shell/single_instance.h"

#include <QCoreApplication>
#include <cstdio>

namespace wgmouse {
namespace {

const char* OutcomeName(StartOutcome outcome) {
    switch (outcome) {
    case StartOutcome::FirstInstance:
        return "FirstInstance";
    case StartOutcome::Unguarded:
        return "Unguarded";
    case StartOutcome::ShowRequested:
        return "ShowRequested";
    case StartOutcome::RunningCopyEnded:
        return "RunningCopyEnded";
    case StartOutcome::NoneRunning:
        return "NoneRunning";
    case StartOutcome::RunningCopyNotReached:
        return "RunningCopyNotReached";
    }
    return "?";
}

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

int ClaimOtherProcessId(QCoreApplication& application) {
    LocalMessageServer server(InstanceMessageSize, [](const QByteArray& frame) {
        const auto message = DecodeInstanceMessage(frame);
        if (message && message->code == IdentifyRequestMessage) {
            return std::optional(EncodeInstanceMessage(
                {IdentifyReplyMessage, static_cast<std::uint32_t>(CurrentProcessId() + 1),
                 InstanceMarkerLParam}));
        }
        Say("request");
        return std::optional<QByteArray>();
    });
    if (server.Listen(SingleInstance().SocketPath()) !=
        LocalMessageServer::ListenResult::Listening) {
        return 1;
    }
    Say("listening");
    return application.exec();
}

int Run(QCoreApplication& application) {
    const CommandLine commandLine = ParseCommandLine(application.arguments().mid(1));
    if (commandLine.unknownOptions.contains(QStringLiteral("--claim-other-pid"))) {
        return ClaimOtherProcessId(application);
    }
    const bool ignoreExit = commandLine.unknownOptions.contains(QStringLiteral("--ignore-exit"));

    SingleInstance instance;
    const StartOutcome outcome = instance.Start(
        commandLine.startWord == StartWord::Destroy ? StartMode::Destroy : StartMode::Run);
    std::printf("outcome %s\n", OutcomeName(outcome));
    std::fflush(stdout);
    if (outcome != StartOutcome::FirstInstance) {
        return 0;
    }
    instance.SetRequestHandler([&](InstanceRequest request) {
        if (request == InstanceRequest::Show) {
            Say("show");
            return;
        }
        Say("exit");
        if (!ignoreExit) {
            application.quit();
        }
    });
    Say(instance.IsListening() ? "listening" : "not listening");
    return application.exec();
}

} // namespace
} // namespace wgmouse

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return wgmouse::Run(application);
}
