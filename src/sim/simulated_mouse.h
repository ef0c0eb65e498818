#pragma once

#include "platform/timer/clock.h"
#include "sim/mouse_model.h"

#include <QObject>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace wgmouse {

class TTimer;

// How a served mouse reaches the program: in the same process or through a
// socket of an emulated HID root.
class MouseEndpoint {
public:
    virtual ~MouseEndpoint() = default;
    // One input report, report ID first.
    virtual void SendInputReport(std::span<const std::uint8_t> report) = 0;
    // The mouse leaves: its node goes away.
    virtual void Disappear() = 0;
};

// The mouse model put to work: it carries out the model's reactions (answers
// at once or later, disappearing) through an endpoint, and sends the reports a
// person would cause by using the mouse.
class SimulatedMouse final : public QObject {
    Q_OBJECT

public:
    // Later answers fall due by `clock`.
    explicit SimulatedMouse(Clock& clock, QObject* parent = nullptr);
    ~SimulatedMouse() override;

    MouseModel& Model() { return model_; }
    const MouseModel& Model() const { return model_; }

    // Where answers and reports go; none while the mouse is unplugged.
    void SetEndpoint(MouseEndpoint* endpoint);
    // Forgets `endpoint` when it is the current one, so an endpoint going away
    // never cuts off the mouse's newer connection.
    void ReleaseEndpoint(MouseEndpoint* endpoint);

    // Called by the endpoint with every output report the program writes.
    void ReceiveOutputReport(std::span<const std::uint8_t> report);

    void ReportBattery(std::uint8_t value);
    void ReportCharging() { ReportBattery(0); }
    void SelectDpiLevel(std::uint8_t level);
    // Any input report at all, for exercising what the program ignores.
    void SendRawReport(const std::vector<std::uint8_t>& report) { Send(report); }

    // Called with each received output report, after the model took it.
    std::function<void(std::span<const std::uint8_t>)> OnOutputReport;

private:
    void Send(const std::vector<std::uint8_t>& report);
    void SendLater(std::vector<std::uint8_t> report, int delayMilliseconds);

    Clock& clock_;
    MouseModel model_;
    MouseEndpoint* endpoint_ = nullptr;
    std::vector<std::unique_ptr<TTimer>> pendingAnswers_;
};

} // namespace wgmouse
