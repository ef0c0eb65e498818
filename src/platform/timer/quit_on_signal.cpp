#include "platform/timer/quit_on_signal.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <csignal>

namespace wgmouse {
namespace {

std::atomic<bool> signalled{false};

extern "C" void NoteSignal(int) {
    signalled.store(true);
}

// How often the flag a signal sets is looked at; a signal handler itself may
// not touch the event loop.
constexpr int SignalPollMilliseconds = 100;

} // namespace

void QuitEventLoopOnSignal() {
    std::signal(SIGINT, NoteSignal);
    std::signal(SIGTERM, NoteSignal);
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [] {
        if (signalled.load()) {
            QCoreApplication::quit();
        }
    });
    poll->start(SignalPollMilliseconds);
}

} // namespace wgmouse
