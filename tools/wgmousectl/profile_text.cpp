/*
 * Renders a stored profile and macro steps as readable lines for the command line. DescribeProfile
 * writes one item per line into a string through a QTextStream, with small helpers for on/off,
 * colours, DPI values and polling rates. Codes with no known meaning are shown with their raw
 * number instead of being dropped. StepKeyName is shared with the JSON output, so both forms name
 * keys the same way.
 */
#include "profile_text.h"

#include "macros/key_names.h"
#include "profiles/report_rates.h"
#include "window_parts/button_function_text.h"

#include <QStringList>
#include <QTextStream>

namespace wgmouse::ctl {
namespace {

// Any non-zero value counts as on.
QString OnOff(int value) {
    return value != 0 ? QStringLiteral("on") : QStringLiteral("off");
}

QString Colour(const ColourLevels& colour) {
    return QStringLiteral("%1,%2,%3 (levels 0-9)")
        .arg(colour.red)
        .arg(colour.green)
        .arg(colour.blue);
}

// An index outside 0 to DpiLevelCount-1 is shown with its number, not looked up in DpiValues.
QString DpiValueText(int dpiIndex) {
    if (dpiIndex < 0 || dpiIndex >= DpiLevelCount) {
        return QStringLiteral("unknown DPI value %1").arg(dpiIndex);
    }
    return QStringLiteral("%1 DPI").arg(DpiValues[static_cast<std::size_t>(dpiIndex)]);
}

QString PollingRateText(int code) {
    if (IsReportRateCode(code)) {
        return QStringLiteral("%1 Hz").arg(ReportRateHz(static_cast<std::uint8_t>(code)));
    }
    return QStringLiteral("unknown rate code %1").arg(code);
}

} // namespace

QString StepKeyName(KeyCode code) {
    static const char* const MouseButtons[] = {"mouse left", "mouse right", "mouse middle",
                                               "mouse backward", "mouse forward"};
    // The five mouse-button codes are handled by their offset from MouseLeft, so the names array
    // must follow the code order. For example, MouseLeft + 2 gives "mouse middle".
    if (code >= KeyCodes::MouseLeft && code <= KeyCodes::MouseForward) {
        return QString::fromLatin1(MouseButtons[code - KeyCodes::MouseLeft]);
    }
    const QString name = KeyCodeName(code);
    // A code with no key name is shown in hex, padded to at least two digits. For example, 7
    // becomes "code 0x07".
    return name.isEmpty() ? QStringLiteral("code 0x%1").arg(code, 2, 16, QLatin1Char('0')) : name;
}

QString DescribeSteps(const FunctionTemplate& function) {
    QStringList steps;
    // The count is capped at MaximumSteps so that only array slots are read. A count of zero or
    // less gives "(no steps)".
    const int count = std::min<int>(function.stepCount, MaximumSteps);
    for (int step = 0; step < count; ++step) {
        steps.append(
            StepKeyName(function.stepCodes[static_cast<std::size_t>(step)]) +
            (function.StepPresses(step) ? QStringLiteral(" down") : QStringLiteral(" up")));
    }
    return steps.isEmpty() ? QStringLiteral("(no steps)") : steps.join(QStringLiteral(", "));
}

QString DescribeProfile(const ProfileRecord& profile) {
    QString text;
    QTextStream out(&text);
    out << "Name: " << profile.profileName.Text() << '\n';
    // Both checksums are shown only when they differ, each as four zero-padded hex digits.
    out << "Checksum: "
        << (HasValidChecksum(profile) ? QStringLiteral("valid")
                                      : QStringLiteral("invalid (stored 0x%1, computed 0x%2)")
                                            .arg(profile.checksum.Value(), 4, 16, QLatin1Char('0'))
                                            .arg(ProfileChecksum(profile), 4, 16, QLatin1Char('0')))
        << '\n';
    out << "Polling rate: " << PollingRateText(profile.reportRate) << '\n';
    const int active = profile.activeDpiLevel;
    out << "Active DPI level: " << active + 1;
    // The DPI value is added only when the active level indexes into dpiLevels. Otherwise only the
    // 1-based number is printed.
    if (active < DpiLevelCount) {
        out << " (" << DpiValueText(profile.dpiLevels[static_cast<std::size_t>(active)].dpiIndex)
            << ')';
    }
    out << '\n' << "DPI levels:\n";
    for (int level = 0; level < DpiLevelCount; ++level) {
        const DpiLevel& dpi = profile.dpiLevels[static_cast<std::size_t>(level)];
        out << "  " << level + 1 << ": " << (dpi.inUse != 0 ? "in use" : "not in use") << ", "
            << DpiValueText(dpi.dpiIndex) << ", colour " << Colour(dpi.colour) << '\n';
    }
    out << "Light mode: " << (profile.breathMode != 0 ? "breathing" : "standard") << '\n';
    out << "Brightness: " << profile.lightLevel << " (0-3)\n";
    out << "Breathing speed: " << profile.breathSpeed << " (0-3)\n";
    out << "Profile colour: " << Colour(profile.profileColor) << '\n';
    out << "Buttons:\n";
    const LanguageTable english = LanguageTable::Of(Language::English);
    for (int button = 0; button < ButtonCount; ++button) {
        const ActionRecord& record = profile.buttons[static_cast<std::size_t>(button)];
        QString function = ButtonFunctionText(record, english);
        // A record without a readable function still shows its raw function index.
        if (function.isEmpty()) {
            function = QStringLiteral("(function %1)").arg(record.functionPart.functionIndex);
        }
        out << "  " << button + 1 << ": " << function << '\n';
    }
    out << "Desktop mouse settings:\n";
    out << "  Pointer speed: " << profile.pointerSpeed.Value() << " (1-20)\n";
    out << "  Enhance pointer precision: " << OnOff(profile.enhancePointerPrecision) << '\n';
    out << "  Double-click time: " << profile.doubleClickTime.Value() << " ms\n";
    out << "  Wheel scroll lines: " << profile.wheelScrollLines.Value() << '\n';
    // Writes the stream's buffered text into `text` before it is returned, so the last lines are
    // not lost.
    out.flush();
    return text;
}

} // namespace wgmouse::ctl
