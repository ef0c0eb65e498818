/*
 * Carries out a MouseModel's reactions through the current MouseEndpoint. Each output report goes
 * to the model first, then to OnOutputReport. The reaction then makes the endpoint disappear,
 * sends an answer at once, or arms a TTimer on the clock to send it later. Reports go nowhere
 * while no endpoint is set. Delayed answers live in pendingAnswers_ until they fire or the
 * endpoint is cleared, which destroys them unsent.
 */
#include "sim/simulated_mouse.h"

#include "platform/timer/ttimer.h"

#include <QMetaObject>

namespace wgmouse {

SimulatedMouse::SimulatedMouse(Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {}

SimulatedMouse::~SimulatedMouse() = default;

void SimulatedMouse::SetEndpoint(MouseEndpoint* endpoint) {
    endpoint_ = endpoint;
    if (endpoint_ == nullptr) {
        // Answers still on their way are lost with the connection.
        pendingAnswers_.clear();
    }
}

void SimulatedMouse::ReleaseEndpoint(MouseEndpoint* endpoint) {
    if (endpoint_ == endpoint) {
        SetEndpoint(nullptr);
    }
}

void SimulatedMouse::ReceiveOutputReport(std::span<const std::uint8_t> report) {
    const MouseModel::Reaction reaction = model_.ReceiveOutputReport(report);
    if (OnOutputReport) {
        OnOutputReport(report);
    }
    // A vanishing reaction returns here, so no answer is sent even if the model gave one.
    if (reaction.vanish) {
        // Not from inside the write that brought the command: the program is
        // still in the middle of that call.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked again when the queued call runs: an unplug in between may have released
                // the endpoint.
                if (endpoint_ != nullptr) {
                    endpoint_->Disappear();
                }
            },
            Qt::QueuedConnection);
        return;
    }
    if (!reaction.answer) {
        return;
    }
    // A delay of 0 or less answers within the write that brought the command.
    if (reaction.delayMilliseconds > 0) {
        SendLater(*reaction.answer, reaction.delayMilliseconds);
    } else {
        Send(*reaction.answer);
    }
}

void SimulatedMouse::ReportBattery(std::uint8_t value) {
    Send(MouseModel::BatteryReport(value));
}

void SimulatedMouse::SelectDpiLevel(std::uint8_t level) {
    Send(model_.SelectDpiLevel(level));
}

void SimulatedMouse::Send(const std::vector<std::uint8_t>& report) {
    if (endpoint_ != nullptr) {
        endpoint_->SendInputReport(report);
    }
}

void SimulatedMouse::SendLater(std::vector<std::uint8_t> report, int delayMilliseconds) {
    auto timer = std::make_unique<TTimer>(clock_);
    TTimer* raw = timer.get();
    raw->SetInterval(delayMilliseconds);
    // The report is moved into the handler, so each timer owns the bytes it sends; disabling first
    // makes it fire only once.
    raw->OnTimer = [this, raw, report = std::move(report)](TTimer&) {
        raw->SetEnabled(false);
        Send(report);
        // The timer's own handler is running: it is released afterwards.
        QMetaObject::invokeMethod(
            this,
            [this, raw] {
                // Finds the timer by address; if SetEndpoint(nullptr) already emptied the list,
                // nothing matches and nothing happens.
                std::erase_if(pendingAnswers_,
                              [raw](const auto& timer) { return timer.get() == raw; });
            },
            Qt::QueuedConnection);
    };
    raw->SetEnabled(true);
    // The unique_ptr in the list keeps raw valid for the handler until the timer is erased.
    pendingAnswers_.push_back(std::move(timer));
}

} // namespace wgmouse
