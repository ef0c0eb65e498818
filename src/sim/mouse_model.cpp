/*
 * Plays the mouse's side of the protocol. Each output report is logged and checked for a full
 * report-5 command, tested against the injected faults, applied to the stored configuration, and
 * answered with a six-byte report that echoes the command code. Stream chunks gather in a pending
 * buffer until a commit moves them to a button. Battery, DPI-level and motion input reports are
 * built separately, and StateDump renders the counters and the configuration as text.
 */
#include "sim/mouse_model.h"

#include "device/hex_text.h"
#include "device/mouse_protocol.h"
#include "profiles/profile_record.h"

#include <QStringList>
#include <algorithm>

namespace wgmouse {
namespace {

namespace Protocol = MouseProtocol;

// The DPI a resolution code stands for, found through the sender's own table.
int DpiOfCode(std::uint8_t code) {
    // The position of the code in DeviceDpiCode is used as the index into DpiValues. A code that
    // is not in the table shows as 0 dpi.
    const auto found =
        std::find(Protocol::DeviceDpiCode.begin(), Protocol::DeviceDpiCode.end(), code);
    return found == Protocol::DeviceDpiCode.end()
               ? 0
               : DpiValues[static_cast<std::size_t>(found - Protocol::DeviceDpiCode.begin())];
}

} // namespace

MouseModel::Reaction MouseModel::ReceiveOutputReport(std::span<const std::uint8_t> report) {
    // Every report is logged, including those that turn out not to be commands.
    received_.emplace_back(report.begin(), report.end());
    Reaction reaction;
    // Only report 5 carrying a whole command is a command; anything else the
    // receiver ignores.
    if (report.size() < 1 + std::tuple_size_v<DeviceCommand> || report[0] != Protocol::ReportId) {
        return reaction;
    }
    // The count includes the command at which the mouse vanishes, so both fault limits count over
    // every full command, starting from 1.
    ++commandCount_;
    // With vanishAtCommand 3, the third command is neither applied nor answered, and the fault is
    // then disarmed.
    if (faults_.vanishAtCommand > 0 && commandCount_ == faults_.vanishAtCommand) {
        // Once: plugged in again, the mouse answers as before.
        faults_.vanishAtCommand = -1;
        reaction.vanish = true;
        return reaction;
    }
    const std::span<const std::uint8_t> command =
        report.subspan(1, std::tuple_size_v<DeviceCommand>);
    Apply(command);
    // Apply has already run, so with answerLimit 2 commands 1 and 2 are answered, and later
    // commands still change the configuration but get no answer.
    const bool withinLimit = faults_.answerLimit < 0 || commandCount_ <= faults_.answerLimit;
    if (faults_.answerMode == AnswerMode::Never || !withinLimit) {
        return reaction;
    }
    reaction.answer = std::vector<std::uint8_t>{Protocol::ReportId, command[0], 0, 0, 0, 0};
    // The model only names the delay. The code serving the model does the waiting.
    reaction.delayMilliseconds =
        faults_.answerMode == AnswerMode::Delayed ? faults_.answerDelayMilliseconds : 0;
    ++answered_;
    return reaction;
}

void MouseModel::Apply(std::span<const std::uint8_t> command) {
    switch (command[0]) {
    case Protocol::Command::DpiLevel:
        // An out-of-range level is ignored. A valid one stores bytes 2 to 5 as red, green, blue
        // and DPI code, and also becomes the current level.
        if (command[1] < DpiLevelCount) {
            dpiLevels_[command[1]] = {true, command[2], command[3], command[4], command[5]};
            currentDpiLevel_ = command[1];
        }
        break;
    case Protocol::Command::Lighting:
        lighting_ = {true, command[1], command[2], command[3]};
        break;
    case Protocol::Command::StreamChunk: {
        // Byte 1 is the offset into the stream, and the data starts at byte 2. An offset at or
        // past the longest possible stream drops the chunk.
        const std::size_t offset = command[1];
        constexpr std::size_t Longest = Protocol::StreamHeaderSize + Protocol::MaximumStreamSteps;
        if (offset >= Longest) {
            break;
        }
        // The buffer grows, zero-filled, to the offset plus StreamChunkSize. Chunks may therefore
        // come in any order, and gaps never sent read as 0.
        if (pendingStream_.size() < offset + Protocol::StreamChunkSize) {
            pendingStream_.resize(offset + Protocol::StreamChunkSize, 0);
        }
        std::copy(command.begin() + 2, command.end(),
                  pendingStream_.begin() + static_cast<long>(offset));
        break;
    }
    case Protocol::Command::StreamCommit:
        CommitStream();
        break;
    case Protocol::Command::ButtonCode:
        // The button gets a single code only when bytes 2 and 3 match the marker and the check.
        // Any other form sets it to Nothing. Either way, a stream it held is dropped.
        if (command[1] < ButtonCount) {
            ButtonSetting& button = buttons_[command[1]];
            const bool single =
                command[2] == Protocol::SingleCodeMarker && command[3] == Protocol::SingleCodeCheck;
            button.kind = single ? ButtonKind::SingleCode : ButtonKind::Nothing;
            button.deviceKeyCode = single ? command[4] : 0;
            button.stream.clear();
        }
        break;
    default:
        break;
    }
}

void MouseModel::CommitStream() {
    // The pending buffer ends up empty whether or not the stream is accepted, so a rejected commit
    // never carries over into the next stream.
    std::vector<std::uint8_t> stream = std::move(pendingStream_);
    pendingStream_.clear();
    // Header byte 0 names the button. A stream shorter than the header, or one naming a button
    // past ButtonCount, is dropped.
    if (stream.size() < static_cast<std::size_t>(Protocol::StreamHeaderSize) ||
        stream[0] >= ButtonCount) {
        return;
    }
    // The stream is as long as its header says; the rest of the last chunk is
    // filler.
    const std::size_t steps = std::min<std::size_t>(stream[1], Protocol::MaximumStreamSteps);
    // Header byte 1 is the step count. For example, a count of 4 keeps StreamHeaderSize + 4 bytes.
    // A count above MaximumStreamSteps is cut to that maximum, and a buffer shorter than the
    // header claims keeps its own length.
    stream.resize(std::min(stream.size(), Protocol::StreamHeaderSize + steps));
    ButtonSetting& button = buttons_[stream[0]];
    button.kind = ButtonKind::Stream;
    button.deviceKeyCode = 0;
    button.stream = std::move(stream);
}

std::vector<std::uint8_t> MouseModel::BatteryReport(std::uint8_t value) {
    return {Protocol::ReportId, Protocol::Report::Battery, value, 0, 0, 0};
}

// An out-of-range level is still reported, but the current level stays unchanged.
std::vector<std::uint8_t> MouseModel::SelectDpiLevel(std::uint8_t level) {
    if (level < DpiLevelCount) {
        currentDpiLevel_ = level;
    }
    return {Protocol::ReportId, Protocol::Report::DpiLevel, level, 0, 0, 0};
}

std::array<std::uint8_t, MouseModel::MotionReportSize>
MouseModel::MotionReport(std::uint32_t step) {
    // X and Y are signed bytes: one count right and down, then back.
    const std::uint8_t delta = step % 2 == 0 ? 0x01 : 0xFF;
    // Bytes are report ID, buttons, X, Y and wheel. Step 0 gives X = Y = +1 and step 1 gives X = Y
    // = -1 (0xFF), so each pair of reports cancels out.
    return {MotionReportId, 0, delta, delta, 0};
}

QString MouseModel::StateDump() const {
    QStringList lines;
    QString faults = QStringLiteral("answers: ");
    switch (faults_.answerMode) {
    case AnswerMode::Immediately:
        faults += QStringLiteral("at once");
        break;
    case AnswerMode::Delayed:
        faults += QStringLiteral("after %1 ms").arg(faults_.answerDelayMilliseconds);
        break;
    case AnswerMode::Never:
        faults += QStringLiteral("never");
        break;
    }
    // A limit of -1 is left out of the text. A vanish fault that has fired is also -1 by then, so
    // it no longer shows.
    if (faults_.answerLimit >= 0) {
        faults += QStringLiteral(", only the first %1").arg(faults_.answerLimit);
    }
    if (faults_.vanishAtCommand > 0) {
        faults += QStringLiteral(", disappears at command %1").arg(faults_.vanishAtCommand);
    }
    lines << faults;
    lines << QStringLiteral("commands: %1 received, %2 answered").arg(commandCount_).arg(answered_);
    lines << QStringLiteral("current dpi level: %1").arg(currentDpiLevel_);
    for (int level = 0; level < DpiLevelCount; ++level) {
        const DpiLevelSetting& setting = dpiLevels_[static_cast<std::size_t>(level)];
        lines << (setting.received
                      ? QStringLiteral("dpi level %1: colour %2,%3,%4 code %5 (%6 dpi)")
                            .arg(level)
                            .arg(setting.red)
                            .arg(setting.green)
                            .arg(setting.blue)
                            .arg(setting.dpiCode)
                            .arg(DpiOfCode(setting.dpiCode))
                      : QStringLiteral("dpi level %1: not set").arg(level));
    }
    lines << (lighting_.received ? QStringLiteral("lighting: rate %1 (%2 Hz) light %3 breath %4")
                                       .arg(lighting_.reportRate)
                                       .arg(lighting_.reportRate * 125)
                                       .arg(HexText(std::span(&lighting_.light, 1)))
                                       .arg(HexText(std::span(&lighting_.breath, 1)))
                                 : QStringLiteral("lighting: not set"));
    for (int index = 0; index < ButtonCount; ++index) {
        const ButtonSetting& button = buttons_[static_cast<std::size_t>(index)];
        QString text;
        switch (button.kind) {
        case ButtonKind::NotSet:
            text = QStringLiteral("not set");
            break;
        case ButtonKind::Nothing:
            text = QStringLiteral("nothing");
            break;
        case ButtonKind::SingleCode:
            text = QStringLiteral("code %1").arg(button.deviceKeyCode);
            break;
        case ButtonKind::Stream: {
            // The third stream byte must equal the step count XOR StreamCheckMask. A stream of two
            // bytes or fewer always shows as a wrong check.
            const bool checkMatches =
                button.stream.size() > 2 &&
                button.stream[2] == (button.stream[1] ^ Protocol::StreamCheckMask);
            text =
                QStringLiteral("stream %1 (%2)")
                    .arg(HexText(button.stream))
                    .arg(checkMatches ? QStringLiteral("check ok") : QStringLiteral("check wrong"));
            break;
        }
        }
        lines << QStringLiteral("button %1: %2").arg(index).arg(text);
    }
    // Chunks sent without a commit are listed last, only when there are any.
    if (!pendingStream_.empty()) {
        lines << QStringLiteral("uncommitted stream: %1").arg(HexText(pendingStream_));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace wgmouse
