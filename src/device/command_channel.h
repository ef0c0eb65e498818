#pragma once

#include "device/device_link_host.h"
#include "device/device_link_state.h"
#include "device/mouse_protocol.h"
#include "platform/timer/ttimer.h"

#include <atomic>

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

// Sends one command at a time to the mouse in output report 5 and waits for
// the mouse to repeat the command code in an input report. While it waits it
// runs the event loop through its clock, which sleeps until something happens
// (the answer, the timer, a removal), so a long write costs next to no
// processor time.
class CommandChannel {
public:
    CommandChannel(DeviceLinkState& state, DeviceLinkHost& host, Clock& clock);

    // True once the command was written and acknowledged by the device it
    // went to, and after 0x31, 0x52 and 0x53 the mouse's settle time has
    // passed. One command at a time: a send from inside the wait of another
    // fails at once.
    [[nodiscard]] bool SendDeviceCommand(std::uint8_t code, std::uint8_t a1, std::uint8_t a2,
                                         std::uint8_t a3, std::uint8_t a4, std::uint8_t a5);
    [[nodiscard]] bool SendDeviceCommand(const DeviceCommand& command);

    // An input report with this code arrived from `device`: it acknowledges
    // the awaited command when it came from the device the command went to
    // and the codes match.
    void AcknowledgeCode(const TJvHidDevice* device, std::uint8_t code);
    // Whether a report with this code would acknowledge the command awaited
    // now. Safe on any thread: the HID reading thread asks it to drop what
    // nobody waits for.
    bool Awaits(std::uint8_t code) const { return awaitedCode_.load() == code; }

    const DeviceCommand& LastCommand() const { return lastCommand_; }
    SendFailure LastFailure() const { return lastFailure_; }

private:
    void TimerDevAckTimer();
    bool SendAndAwait(const DeviceCommand& command);
    void RestartTimer(int milliseconds);
    bool Fail(SendFailure failure);

    DeviceLinkState& state_;
    DeviceLinkHost& host_;
    Clock& clock_;
    DeviceCommand lastCommand_{};
    // The device the awaited command went to.
    const TJvHidDevice* addressee_ = nullptr;
    bool ackPending_ = false;
    // The code of the awaited command while ackPending_, else -1; set before
    // the command is written, so its answer is never turned away.
    std::atomic<int> awaitedCode_{-1};
    bool sending_ = false;
    TTimer timerDevAck_;
    SendFailure lastFailure_ = SendFailure::None;
};

} // namespace wgmouse
