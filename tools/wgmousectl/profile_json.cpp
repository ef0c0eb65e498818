/*
 * Turns a stored profile and a macro's steps into JSON objects built only from numbers, flags and
 * short strings. ProfileJson puts together small builders for the checksum, polling rate, DPI
 * levels, buttons and desktop settings. Where a stored code has no known meaning, the raw code is
 * kept and its meaning is written as null, so a script can still see the code without parsing
 * text.
 */
#include "profile_json.h"

#include "json_output.h"
#include "profile_text.h"
#include "profiles/report_rates.h"
#include "window_parts/button_function_text.h"

namespace wgmouse::ctl {
namespace {

QJsonObject ColourJson(const ColourLevels& colour) {
    return {{QStringLiteral("red"), colour.red},
            {QStringLiteral("green"), colour.green},
            {QStringLiteral("blue"), colour.blue}};
}

// Any index outside 0 to DpiLevelCount-1 gives no value, and NumberOrNull then writes JSON null
// for it.
std::optional<int> DpiValue(int dpiIndex) {
    if (dpiIndex < 0 || dpiIndex >= DpiLevelCount) {
        return std::nullopt;
    }
    return DpiValues[static_cast<std::size_t>(dpiIndex)];
}

// Gives the stored and the computed checksum even when they match, so a script can compare them
// without doing its own arithmetic.
QJsonObject ChecksumJson(const ProfileRecord& profile) {
    return {{QStringLiteral("valid"), HasValidChecksum(profile)},
            {QStringLiteral("stored"), profile.checksum.Value()},
            {QStringLiteral("computed"), ProfileChecksum(profile)}};
}

// "code" is always the raw stored value. "hz" is null when IsReportRateCode rejects the code, so
// ReportRateHz is only called for codes it accepts.
QJsonObject PollingRateJson(int code) {
    return {{QStringLiteral("code"), code},
            {QStringLiteral("hz"),
             NumberOrNull(IsReportRateCode(code)
                              ? std::optional<int>(ReportRateHz(static_cast<std::uint8_t>(code)))
                              : std::nullopt)}};
}

QJsonArray DpiLevelsJson(const ProfileRecord& profile) {
    QJsonArray levels;
    for (int level = 0; level < DpiLevelCount; ++level) {
        const DpiLevel& dpi = profile.dpiLevels[static_cast<std::size_t>(level)];
        // Levels are numbered from 1 here, matching activeDpiLevel. Array slot 0 is written as
        // level 1.
        levels.append(QJsonObject{{QStringLiteral("level"), level + 1},
                                  {QStringLiteral("inUse"), dpi.inUse != 0},
                                  {QStringLiteral("code"), dpi.dpiIndex},
                                  {QStringLiteral("dpi"), NumberOrNull(DpiValue(dpi.dpiIndex))},
                                  {QStringLiteral("colour"), ColourJson(dpi.colour)}});
    }
    return levels;
}

QJsonArray ButtonsJson(const ProfileRecord& profile) {
    // Uses the English table, so the JSON does not change with the interface language.
    const LanguageTable english = LanguageTable::Of(Language::English);
    QJsonArray buttons;
    for (int button = 0; button < ButtonCount; ++button) {
        const ActionRecord& record = profile.buttons[static_cast<std::size_t>(button)];
        const QString function = ButtonFunctionText(record, english);
        // "function" is null when no text is found for the record. "functionIndex" is always
        // there, so the button stays identifiable.
        buttons.append(
            QJsonObject{{QStringLiteral("button"), button + 1},
                        {QStringLiteral("function"),
                         function.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(function)},
                        {QStringLiteral("functionIndex"), record.functionPart.functionIndex}});
    }
    return buttons;
}

QJsonObject DesktopJson(const ProfileRecord& profile) {
    return {{QStringLiteral("pointerSpeed"), profile.pointerSpeed.Value()},
            {QStringLiteral("enhancePointerPrecision"), profile.enhancePointerPrecision != 0},
            {QStringLiteral("doubleClickTimeMs"), profile.doubleClickTime.Value()},
            {QStringLiteral("wheelScrollLines"), profile.wheelScrollLines.Value()}};
}

} // namespace

QJsonObject ProfileJson(const ProfileRecord& profile) {
    return {
        {QStringLiteral("name"), profile.profileName.Text()},
        {QStringLiteral("checksum"), ChecksumJson(profile)},
        {QStringLiteral("pollingRate"), PollingRateJson(profile.reportRate)},
        {QStringLiteral("activeDpiLevel"), profile.activeDpiLevel + 1},
        {QStringLiteral("dpiLevels"), DpiLevelsJson(profile)},
        {QStringLiteral("light"),
         QJsonObject{{QStringLiteral("mode"), profile.breathMode != 0 ? QStringLiteral("breathing")
                                                                      : QStringLiteral("standard")},
                     {QStringLiteral("brightness"), profile.lightLevel},
                     {QStringLiteral("breathingSpeed"), profile.breathSpeed}}},
        {QStringLiteral("profileColour"), ColourJson(profile.profileColor)},
        {QStringLiteral("buttons"), ButtonsJson(profile)},
        {QStringLiteral("desktop"), DesktopJson(profile)}};
}

QJsonArray StepsJson(const FunctionTemplate& function) {
    QJsonArray steps;
    // Caps the stored count at MaximumSteps, so a larger count lists only the steps the array
    // holds. A count of zero or less gives an empty array.
    const int count = std::min<int>(function.stepCount, MaximumSteps);
    for (int step = 0; step < count; ++step) {
        const KeyCode code = function.stepCodes[static_cast<std::size_t>(step)];
        steps.append(QJsonObject{{QStringLiteral("key"), StepKeyName(code)},
                                 {QStringLiteral("code"), code},
                                 {QStringLiteral("action"), function.StepPresses(step)
                                                                ? QStringLiteral("down")
                                                                : QStringLiteral("up")}});
    }
    return steps;
}

} // namespace wgmouse::ctl
