#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wgmouse {

// The mouse as the program meets it through its receiver, reduced to what can
// be observed: it answers every command in output report 5 with input report 5
// repeating the command code, assembles what it is sent into its
// configuration, and reports its battery and DPI level on request. Faults make
// it misbehave in the ways a real mouse out of range or low on battery does.
//
// The model is plain data: it decides what to answer, and the code that serves
// it (in the same process or on an emulated HID root) carries the answer.
class MouseModel {
public:
    struct DpiLevelSetting {
        bool received = false;
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        std::uint8_t dpiCode = 0;
    };

    struct LightingSetting {
        bool received = false;
        std::uint8_t reportRate = 0;
        std::uint8_t light = 0;
        std::uint8_t breath = 0;
    };

    enum class ButtonKind { NotSet, SingleCode, Stream, Nothing };
    struct ButtonSetting {
        ButtonKind kind = ButtonKind::NotSet;
        std::uint8_t deviceKeyCode = 0;   // SingleCode
        std::vector<std::uint8_t> stream; // Stream: header and steps as committed
    };

    enum class AnswerMode { Immediately, Delayed, Never };
    struct Faults {
        AnswerMode answerMode = AnswerMode::Immediately;
        int answerDelayMilliseconds = 0;
        // Answers only commands 1..answerLimit (counting from 1); -1: all.
        int answerLimit = -1;
        // Disappears once, on receiving this command (counting from 1); -1: never.
        int vanishAtCommand = -1;
    };

    // What the model does about one output report.
    struct Reaction {
        std::optional<std::vector<std::uint8_t>> answer;
        int delayMilliseconds = 0;
        bool vanish = false;
    };

    static constexpr int ButtonCount = 12;
    // Report ID 1 of the receiver's mouse collection: buttons, X, Y, wheel.
    static constexpr std::uint8_t MotionReportId = 1;
    static constexpr std::size_t MotionReportSize = 5;
    static constexpr int DpiLevelCount = 6;

    Reaction ReceiveOutputReport(std::span<const std::uint8_t> report);

    // Input reports the mouse sends on its own.
    static std::vector<std::uint8_t> BatteryReport(std::uint8_t value);
    std::vector<std::uint8_t> SelectDpiLevel(std::uint8_t level);
    // The `step`-th report of the mouse moving to and fro by one count, no
    // button held: the pointer ends where it started.
    static std::array<std::uint8_t, MotionReportSize> MotionReport(std::uint32_t step);

    Faults& InjectedFaults() { return faults_; }
    const Faults& InjectedFaults() const { return faults_; }

    // Every output report received, as sent (report ID first).
    const std::vector<std::vector<std::uint8_t>>& ReceivedReports() const { return received_; }
    int AnsweredCount() const { return answered_; }
    // Commands received: output reports 5 of full length.
    int CommandCount() const { return commandCount_; }
    const DpiLevelSetting& DpiLevel(int level) const { return dpiLevels_.at(level); }
    const LightingSetting& Lighting() const { return lighting_; }
    const ButtonSetting& Button(int button) const { return buttons_.at(button); }
    // The level named by the last DPI-level command, or chosen on the mouse.
    int CurrentDpiLevel() const { return currentDpiLevel_; }
    // Stream bytes sent but not committed yet.
    const std::vector<std::uint8_t>& PendingStream() const { return pendingStream_; }

    // Several readable lines: faults, counters and the whole configuration.
    QString StateDump() const;

private:
    void Apply(std::span<const std::uint8_t> command);
    void CommitStream();

    Faults faults_;
    std::vector<std::vector<std::uint8_t>> received_;
    int commandCount_ = 0;
    int answered_ = 0;
    std::array<DpiLevelSetting, DpiLevelCount> dpiLevels_{};
    LightingSetting lighting_;
    std::array<ButtonSetting, ButtonCount> buttons_{};
    std::vector<std::uint8_t> pendingStream_;
    int currentDpiLevel_ = -1;
};

} // namespace wgmouse
