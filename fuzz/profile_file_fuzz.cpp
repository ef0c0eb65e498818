// Takes arbitrary bytes as a profile file's content, and a profile the reader
// accepts on to everything that interprets one: the commands sent to the mouse, the
// button texts of the button page, the desktop-setting slider positions and
// wgmousectl's description.
//
// Most random files fail the checksum, so an input of a profile's size is also
// read a second time with its checksum made right; that copy must be accepted.

#include "config_window/value_mappings.h"
#include "device/profile_commands.h"
#include "macros/key_names.h"
#include "profile_text.h"
#include "profiles/profile_bytes.h"
#include "profiles/profile_files.h"
#include "window_parts/button_function_text.h"
#include "window_parts/language_table.h"

#include <cstddef>
#include <cstdint>

namespace {

void Interpret(const wgmouse::ProfileRecord& profile) {
    for (int dpiIndicator = 0; dpiIndicator <= 1; ++dpiIndicator) {
        (void)wgmouse::ProfileCommands(profile, dpiIndicator);
    }
    for (wgmouse::Language language :
         {wgmouse::Language::English, wgmouse::Language::SimplifiedChinese,
          wgmouse::Language::TraditionalChinese}) {
        const wgmouse::LanguageTable table = wgmouse::LanguageTable::Of(language);
        for (const wgmouse::ActionRecord& button : profile.buttons) {
            (void)wgmouse::ButtonFunctionText(button, table);
        }
    }
    for (wgmouse::ActionRecord button : profile.buttons) {
        for (wgmouse::DialogMode mode :
             {wgmouse::DialogMode::Combo, wgmouse::DialogMode::FireClick,
              wgmouse::DialogMode::MacroManager, wgmouse::DialogMode::SelectMacro}) {
            (void)wgmouse::ActionText(mode, button);
        }
    }
    for (const wgmouse::DpiLevel& level : profile.dpiLevels) {
        (void)wgmouse::ScreenColour(level.colour);
    }
    (void)wgmouse::ScreenColour(profile.profileColor);
    (void)wgmouse::PointerSpeedPosition(profile.pointerSpeed.Value());
    (void)wgmouse::DoubleClickPosition(profile.doubleClickTime.Value());
    (void)wgmouse::ctl::DescribeProfile(profile);
}

void ReadAndInterpret(QByteArrayView bytes, bool mustBeValid) {
    wgmouse::ProfileRecord profile{};
    const wgmouse::ProfileFileStatus status = wgmouse::ParseProfileBytes(bytes, profile);
    (void)wgmouse::DescribeProfileFileStatus(QStringLiteral("fuzz.pro"), status);
    if (status == wgmouse::ProfileFileStatus::Valid) {
        Interpret(profile);
        // What is saved reads back as the same profile.
        wgmouse::ProfileRecord saved = profile;
        wgmouse::ProfileRecord reread{};
        if (wgmouse::ParseProfileBytes(wgmouse::ProfileBytes(saved), reread) !=
                wgmouse::ProfileFileStatus::Valid ||
            wgmouse::ToByteArray(reread) != QByteArray(bytes.data(), bytes.size())) {
            __builtin_trap();
        }
    } else if (mustBeValid) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    ReadAndInterpret(input, false);
    if (size == wgmouse::ProfileLayout::Size) {
        std::optional<wgmouse::ProfileRecord> record =
            wgmouse::RecordFromBytes<wgmouse::ProfileRecord>(input);
        if (!record) {
            __builtin_trap();
        }
        ReadAndInterpret(wgmouse::ProfileBytes(*record), true);
    }
    return 0;
}
