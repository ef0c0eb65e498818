#pragma once

#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <functional>

namespace wgmouse {

// Follows the machine's suspend and resume through logind on the system bus.
// While the program runs it holds a delay inhibitor, so the machine waits
// (as long as logind allows) until the program says it is ready to sleep:
// a profile write in progress can end first. Without logind (other init
// systems, no system bus) nothing happens and nothing breaks.
class SleepWatch final : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        // The machine is about to sleep; call ReadyToSleep() once nothing
        // more is to be sent (at once or later).
        std::function<void()> goingToSleep;
        // The machine woke up.
        std::function<void()> resumed;
    };

    explicit SleepWatch(Handlers handlers);
    ~SleepWatch() override;
    SleepWatch(const SleepWatch&) = delete;
    SleepWatch& operator=(const SleepWatch&) = delete;

    // Whether logind answered and its signal is followed.
    bool Following() const { return following_; }
    // Lets the machine go to sleep: the inhibitor is dropped.
    void ReadyToSleep();

private slots:
    void OnPrepareForSleep(bool start);

private:
    void TakeInhibitor();

    Handlers handlers_;
    bool following_ = false;
    QDBusUnixFileDescriptor inhibitor_;
};

} // namespace wgmouse
