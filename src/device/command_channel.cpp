/*
 * Sends one command at a time to the mouse. A send moves from idle to awaiting the answer, and
 * after some codes on to a settle time. A single alarm times both the wait for the answer and the
 * settle time. Every way a send can finish runs through End, which stops the alarm, clears the
 * awaited code and calls the send's handler exactly once. Sending() is true exactly while a
 * handler is stored.
 */
#include "device/command_channel.h"

#include <algorithm>

namespace wgmouse {
namespace {

// The report is built in a buffer of this size, zero-filled first.
constexpr std::size_t ReportBufferSize = 128;

} // namespace

QString DescribeSendFailure(SendFailure failure) {
    switch (failure) {
    case SendFailure::None:
        return QStringLiteral("acknowledged");
    case SendFailure::NoDevice:
        return QStringLiteral("no mouse connected");
    case SendFailure::WriteFailed:
        return QStringLiteral("the report could not be written");
    case SendFailure::ShortWrite:
        return QStringLiteral("the report was written only in part");
    case SendFailure::NoAcknowledgement:
        return QStringLiteral("no answer from the mouse within 3 s");
    case SendFailure::DeviceLost:
        return QStringLiteral("the mouse was removed");
    case SendFailure::Terminating:
        return QStringLiteral("the program is shutting down");
    case SendFailure::Busy:
        return QStringLiteral("another command was still awaiting its answer");
    }
    // Reached only for a value outside the enum's listed cases.
    return {};
}

CommandChannel::CommandChannel(DeviceLinkState& state, Clock& clock)
    : state_(state), alarm_(clock) {
    alarm_.OnTimer = [this](TTimer&) { AlarmDue(); };
}

void CommandChannel::Send(const DeviceCommand& command, SendEnded ended) {
    if (Sending()) {
        lastFailure_ = SendFailure::Busy;
        // Busy goes straight to the new caller's handler, not through End, so the send in progress
        // keeps its own handler and alarm.
        ended(SendFailure::Busy);
        return;
    }
    // The handler is stored before the checks, so even a send that cannot start is reported
    // through End.
    ended_ = std::move(ended);
    if (!state_.MouseUsable()) {
        End(SendFailure::NoDevice);
        return;
    }
    if (const SendFailure failure = Write(command); failure != SendFailure::None) {
        End(failure);
    }
}

SendFailure CommandChannel::Write(const DeviceCommand& command) {
    TJvHidDevice* const device = state_.MouseDevice;
    lastCommand_ = command;
    addressee_ = device;
    // The buffer is zero-filled: byte 0 is the report ID, the command follows from byte 1, and any
    // bytes after it stay zero.
    std::array<std::uint8_t, ReportBufferSize> buffer{};
    buffer[0] = MouseProtocol::ReportId;
    std::copy(command.begin(), command.end(), buffer.begin() + 1);
    // The alarm and phase are set before the write. A write that fails then returns to Send, which
    // calls End, and End stops the alarm again.
    StartAlarm(MouseProtocol::AcknowledgeTimeoutMilliseconds);
    phase_ = Phase::AwaitingAnswer;
    awaitedCode_.store(command[0]);

    const std::uint16_t length = device->GetCaps().OutputReportByteLength;
    // An accepted mouse has a 7-byte report; a longer one would run past the
    // buffer.
    if (length > buffer.size()) {
        return SendFailure::WriteFailed;
    }
    std::uint32_t written = 0;
    if (!device->WriteFile(buffer.data(), length, written)) {
        return SendFailure::WriteFailed;
    }
    if (written != length) {
        return SendFailure::ShortWrite;
    }
    return SendFailure::None;
}

void CommandChannel::AcknowledgeCode(const TJvHidDevice* device, std::uint8_t code) {
    // An answer is ignored if it comes from another device, carries another code, or arrives
    // outside the awaiting phase (including during the settle time).
    if (phase_ != Phase::AwaitingAnswer || device != addressee_ || code != lastCommand_[0]) {
        return;
    }
    awaitedCode_.store(-1);
    if (MouseProtocol::NeedsSettleTime(code)) {
        phase_ = Phase::Settling;
        StartAlarm(MouseProtocol::SettleMilliseconds);
        return;
    }
    End(SendFailure::None);
}

void CommandChannel::DeviceRemoved(const TJvHidDevice* device) {
    if (phase_ == Phase::AwaitingAnswer && device == addressee_) {
        End(SendFailure::DeviceLost);
    }
}

void CommandChannel::Abandon() {
    if (Sending()) {
        End(SendFailure::Terminating);
    }
}

void CommandChannel::AlarmDue() {
    if (phase_ == Phase::Settling) {
        End(SendFailure::None);
        return;
    }
    // The mouse counts as there only while it is the device the command went
    // to.
    const bool stillThere = state_.MouseDevice == addressee_ && state_.MouseUsable();
    // If a different mouse has been taken since the send, or the link is no longer usable, the
    // timeout counts as the mouse being lost rather than as silence.
    End(stillThere ? SendFailure::NoAcknowledgement : SendFailure::DeviceLost);
}

void CommandChannel::StartAlarm(int milliseconds) {
    alarm_.SetInterval(milliseconds);
    alarm_.SetEnabled(false);
    alarm_.SetEnabled(true);
}

void CommandChannel::End(SendFailure failure) {
    // Ended, the send has nothing left to time; a running alarm would wake
    // the idle program once more.
    alarm_.SetEnabled(false);
    phase_ = Phase::Idle;
    awaitedCode_.store(-1);
    lastFailure_ = failure;
    // The handler may start the next send.
    SendEnded ended = std::move(ended_);
    // The handler is moved out and cleared before it is called, so Sending() is already false
    // inside it and a Send made from there is accepted.
    ended_ = nullptr;
    if (ended) {
        ended(failure);
    }
}

} // namespace wgmouse
