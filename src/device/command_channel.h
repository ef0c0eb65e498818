#pragma once

#include "device/device_link_state.h"
#include "device/mouse_protocol.h"
#include "platform/timer/ttimer.h"

#include <atomic>
#include <functional>

namespace wgmouse {

// Why the last command did not go through; for people, never shown by the
// program itself.
enum class SendFailure {
    None,
    NoDevice,          // nothing was written
    WriteFailed,       // the node refused the report
    ShortWrite,        // fewer bytes went out than the report has
    NoAcknowledgement, // the mouse did not answer within 3 s
    DeviceLost,        // the mouse went away while the answer was awaited
    Terminating,       // the program is shutting down
    Busy,              // another command is still awaiting its answer
};

QString DescribeSendFailure(SendFailure failure);

// Sends one command at a time to the mouse in output report 5. The mouse
// answers by repeating the command code in an input report; after 0x31, 0x52
// and 0x53 it also needs its settle time before the next command. A send
// returns at once: its end (answered and settled, timed out, the mouse gone)
// is told to its handler later, from the event loop, by the answer or an
// alarm of the clock; nothing waits in between.
class CommandChannel {
public:
    // Called once per send with SendFailure::None when the command went
    // through.
    using SendEnded = std::function<void(SendFailure)>;

    CommandChannel(DeviceLinkState& state, Clock& clock);

    // Writes the command and awaits its answer. A send that cannot start
    // (no usable mouse, another send in progress, the write refused) ends at
    // once, before this returns.
    void Send(const DeviceCommand& command, SendEnded ended);

    // An input report with this code arrived from `device`: it acknowledges
    // the awaited command when it came from the device the command went to
    // and the codes match.
    void AcknowledgeCode(const TJvHidDevice* device, std::uint8_t code);
    // Whether a report with this code would acknowledge the command awaited
    // now. Safe on any thread: the HID reading thread asks it to drop what
    // nobody waits for.
    bool Awaits(std::uint8_t code) const { return awaitedCode_.load() == code; }

    // `device` left: a send awaiting its answer from it ends as lost. A
    // settle already begun runs to its end.
    void DeviceRemoved(const TJvHidDevice* device);
    // The program ends: the send in progress, if any, ends now.
    void Abandon();

    bool Sending() const { return static_cast<bool>(ended_); }
    const DeviceCommand& LastCommand() const { return lastCommand_; }
    SendFailure LastFailure() const { return lastFailure_; }

private:
    enum class Phase { Idle, AwaitingAnswer, Settling };

    SendFailure Write(const DeviceCommand& command);
    void AlarmDue();
    void StartAlarm(int milliseconds);
    void End(SendFailure failure);

    DeviceLinkState& state_;
    DeviceCommand lastCommand_{};
    // The device the awaited command went to.
    const TJvHidDevice* addressee_ = nullptr;
    Phase phase_ = Phase::Idle;
    // The code of the awaited command while its answer is awaited, else -1;
    // set before the command is written, so its answer is never turned away.
    std::atomic<int> awaitedCode_{-1};
    // The answer's time-out, then the settle time.
    TTimer alarm_;
    SendEnded ended_;
    SendFailure lastFailure_ = SendFailure::None;
};

} // namespace wgmouse
