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
    return {};
}

CommandChannel::CommandChannel(DeviceLinkState& state, DeviceLinkHost& host, Clock& clock)
    : state_(state), host_(host), clock_(clock), timerDevAck_(clock) {
    timerDevAck_.SetInterval(MouseProtocol::AcknowledgeTimeoutMilliseconds);
    timerDevAck_.OnTimer = [this](TTimer&) { TimerDevAckTimer(); };
}

bool CommandChannel::SendDeviceCommand(std::uint8_t code, std::uint8_t a1, std::uint8_t a2,
                                       std::uint8_t a3, std::uint8_t a4, std::uint8_t a5) {
    return SendDeviceCommand(DeviceCommand{code, a1, a2, a3, a4, a5});
}

bool CommandChannel::SendDeviceCommand(const DeviceCommand& command) {
    if (sending_) {
        return Fail(SendFailure::Busy);
    }
    if (!state_.MouseUsable()) {
        return Fail(SendFailure::NoDevice);
    }
    sending_ = true;
    const bool sent = SendAndAwait(command);
    // However the wait ended, nothing is awaited any more.
    awaitedCode_.store(-1);
    sending_ = false;
    return sent;
}

bool CommandChannel::SendAndAwait(const DeviceCommand& command) {
    TJvHidDevice* const device = state_.MouseDevice;
    // The mouse counts as there only while it is this same device.
    const auto stillThere = [this, device] {
        return state_.MouseDevice == device && state_.MouseUsable();
    };
    lastCommand_ = command;
    addressee_ = device;
    std::array<std::uint8_t, ReportBufferSize> buffer{};
    buffer[0] = MouseProtocol::ReportId;
    std::copy(command.begin(), command.end(), buffer.begin() + 1);
    RestartTimer(MouseProtocol::AcknowledgeTimeoutMilliseconds);
    ackPending_ = true;
    awaitedCode_.store(command[0]);

    const std::uint16_t length = device->GetCaps().OutputReportByteLength;
    // An accepted mouse has a 7-byte report; a longer one would run past the
    // buffer.
    if (length > buffer.size()) {
        return Fail(SendFailure::WriteFailed);
    }
    std::uint32_t written = 0;
    if (!device->WriteFile(buffer.data(), length, written)) {
        return Fail(SendFailure::WriteFailed);
    }
    if (written != length) {
        return Fail(SendFailure::ShortWrite);
    }
    clock_.RunEventsWhile([&] {
        return !host_.ApplicationTerminating() && stillThere() && ackPending_ &&
               timerDevAck_.Enabled();
    });
    if (ackPending_) {
        if (host_.ApplicationTerminating()) {
            return Fail(SendFailure::Terminating);
        }
        return Fail(stillThere() ? SendFailure::NoAcknowledgement : SendFailure::DeviceLost);
    }
    if (MouseProtocol::NeedsSettleTime(command[0])) {
        RestartTimer(MouseProtocol::SettleMilliseconds);
        clock_.RunEventsWhile(
            [this] { return !host_.ApplicationTerminating() && timerDevAck_.Enabled(); });
    }
    // Answered in time: the timeout has nothing left to end, and left running
    // it would wake the idle program once more.
    timerDevAck_.SetEnabled(false);
    lastFailure_ = SendFailure::None;
    return true;
}

void CommandChannel::AcknowledgeCode(const TJvHidDevice* device, std::uint8_t code) {
    if (ackPending_ && device == addressee_ && code == lastCommand_[0]) {
        ackPending_ = false;
        awaitedCode_.store(-1);
    }
}

void CommandChannel::TimerDevAckTimer() {
    timerDevAck_.SetEnabled(false);
}

void CommandChannel::RestartTimer(int milliseconds) {
    timerDevAck_.SetInterval(milliseconds);
    timerDevAck_.SetEnabled(false);
    timerDevAck_.SetEnabled(true);
}

bool CommandChannel::Fail(SendFailure failure) {
    lastFailure_ = failure;
    return false;
}

} // namespace wgmouse
