// Reads an arbitrary settings file the way the start-up load does, in
// memory, through the INI text layer: config.ini (a config-set.ini template,
// copied when config.ini is missing, is read the same way) or currentDpi.ini.
//
// Input layout: an input that starts with the line "%%currentDpi.ini%%" is
// currentDpi.ini after that line; any other input is config.ini. One file per
// input, not all of them in each: every input then costs one file's parse and
// round trip, and the fuzzer runs more of them.
//
// A read that succeeds writes the default of every missing value into the
// text; the text written back must read as the same settings and need no
// further repair, and saving it again must give the same lines.

#include "platform/files/ini_text.h"
#include "profiles/settings_text.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

namespace {

bool SameSettings(const wgmouse::AppSettings& a, const wgmouse::AppSettings& b) {
    return a.vendorId == b.vendorId && a.productId == b.productId && a.webAddress == b.webAddress &&
           a.onlineAddress == b.onlineAddress && a.helpAddress == b.helpAddress &&
           a.language == b.language && a.dpiIndicator == b.dpiIndicator && a.battery == b.battery;
}

// The next line from `position` on that is not empty, and `position` past
// it; an empty view at the end.
QByteArrayView NextFilledLine(QByteArrayView content, qsizetype& position) {
    while (position < content.size() && content[position] == '\n') {
        ++position;
    }
    const qsizetype start = position;
    const qsizetype end = content.indexOf('\n', start);
    position = end < 0 ? content.size() : end;
    return content.sliced(start, position - start);
}

// Whether two files hold the same lines apart from blank ones, which
// SimpleIni sets around comments and sections as it sees fit.
bool SameFilledLines(QByteArrayView one, QByteArrayView other) {
    qsizetype onePosition = 0;
    qsizetype otherPosition = 0;
    for (;;) {
        const QByteArrayView line = NextFilledLine(one, onePosition);
        if (line != NextFilledLine(other, otherPosition)) {
            return false;
        }
        if (line.isEmpty()) {
            return true;
        }
    }
}

// Saves `text`, which must then read back as text that saves to the same
// lines: nothing is added, lost or changed by saving again. `reread` sees
// the text read back, for its own checks, before that second save.
template <typename Reread> void CheckSavedTwice(const wgmouse::IniText& text, Reread reread) {
    const std::optional<QByteArray> written = text.ToBytes();
    std::optional<wgmouse::IniText> again =
        written ? wgmouse::IniText::Parse(*written) : std::nullopt;
    if (!again) {
        __builtin_trap();
    }
    reread(*again);
    const std::optional<QByteArray> rewritten = again->ToBytes();
    if (!rewritten || !SameFilledLines(*rewritten, *written)) {
        __builtin_trap();
    }
}

// Fresh settings, copied from one made once: making one per read spent
// allocations on its default texts.
const wgmouse::AppSettings& FreshSettings() {
    static const wgmouse::AppSettings fresh;
    return fresh;
}

void ReadConfig(QByteArrayView bytes) {
    std::optional<wgmouse::IniText> config = wgmouse::IniText::Parse(bytes);
    if (!config) {
        return;
    }
    const QString path = QStringLiteral("config.ini");
    wgmouse::AppSettings settings = FreshSettings();
    wgmouse::ProfileTable profiles;
    if (const std::optional<wgmouse::SettingError> error =
            wgmouse::ReadConfigSettings(*config, path, settings, profiles)) {
        (void)error->Message();
        return;
    }
    if (!wgmouse::ProfileTable::IsProfileIndex(profiles.ActiveProfile())) {
        __builtin_trap();
    }
    // What was written back reads as the same settings and needs no repair.
    CheckSavedTwice(*config, [&](wgmouse::IniText& again) {
        wgmouse::AppSettings settingsAgain = FreshSettings();
        wgmouse::ProfileTable profilesAgain;
        if (wgmouse::ReadConfigSettings(again, path, settingsAgain, profilesAgain) ||
            again.Changed() || !SameSettings(settings, settingsAgain) ||
            profiles.ActiveProfile() != profilesAgain.ActiveProfile()) {
            __builtin_trap();
        }
    });
}

void ReadCurrentDpi(QByteArrayView bytes) {
    std::optional<wgmouse::IniText> text = wgmouse::IniText::Parse(bytes);
    if (!text) {
        return;
    }
    const QString path = QStringLiteral("currentDpi.ini");
    const wgmouse::IntSetting read = wgmouse::ReadReportedDpiSetting(*text, path);
    if (read.error) {
        (void)read.error->Message();
        return;
    }
    CheckSavedTwice(*text, [&](wgmouse::IniText& again) {
        const wgmouse::IntSetting reread = wgmouse::ReadReportedDpiSetting(again, path);
        if (reread.error || reread.value != read.value || again.Changed()) {
            __builtin_trap();
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArrayView currentDpiMark("%%currentDpi.ini%%\n");
    if (input.startsWith(currentDpiMark)) {
        ReadCurrentDpi(input.sliced(currentDpiMark.size()));
    } else {
        ReadConfig(input);
    }
    return 0;
}
