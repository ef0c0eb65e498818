/*
 * Gives screen-reader names to skinned controls on the main frame, its two pages and its dialogs,
 * using texts from the current language table. Fixed control-to-text pairs sit in constant tables
 * that SetNames applies. Numbered controls (DPI levels, light steps) and polling-rate buttons get
 * names built from a base text plus a number. Each call reads the texts at that moment, so names
 * follow a later language change only when these functions run again.
 */
#include "window_parts/accessible_names.h"

namespace wgmouse {
namespace {

constexpr int DpiLevelCount = 6;
constexpr int LightStepCount = 4;
// Each rate is both part of a control name ("125Hz") and the number put into the spoken text.
constexpr int PollingRates[] = {125, 250, 500, 1000};

struct ControlName {
    const char* control;
    TextId text;
};

template <std::size_t Count>
void SetNames(TSkin& skin, const ControlName (&names)[Count],
              const CurrentLanguageTable& language) {
    for (const ControlName& name : names) {
        skin.SetAccessibleName(QString::fromLatin1(name.control), language.LanguageText(name.text));
    }
}

// control + number ("DPICheck" 1) gets the text followed by number.
void SetNumberedNames(TSkin& skin, const QString& control, int first, int count,
                      const QString& text) {
    // Control numbers start at first, but spoken numbers always start at 1. Example: "LightLv",
    // first 0, count 4, "Brightness " names LightLv0 "Brightness 1" through LightLv3 "Brightness
    // 4".
    for (int index = 0; index < count; ++index) {
        skin.SetAccessibleName(control + QString::number(first + index),
                               text + QString::number(index + 1));
    }
}

constexpr ControlName FrameNames[] = {
    {"BUTTON_MIN", TextId::Minimise}, {"BUTTON_EXIT", TextId::Close},
    {"WWW", TextId::WebSite},         {"Help", TextId::Help},
    {"Create", TextId::NewProfile},   {"Edit", TextId::RenameProfile},
    {"Battery", TextId::Battery},
};

// The spin boxes and sliders share one text each. "BreathLightColor" also appears in DpiPageNames,
// because each page's skin holds its own control of that name.
constexpr ControlName ButtonPageNames[] = {
    {"Spin Pointer Speed", TextId::PointerSpeed},
    {"Slider Pointer Speed", TextId::PointerSpeed},
    {"Spin Double Click Speed", TextId::DoubleClickSpeed},
    {"Slider Double Click Speed", TextId::DoubleClickSpeed},
    {"Spin scroll speed", TextId::ScrollSpeed},
    {"Scroll speed", TextId::ScrollSpeed},
    {"Enhance pointer precision", TextId::EnhancePointerPrecision},
    {"Radio scrollspeed_ON_OFF", TextId::ScrollByLines},
    {"Radio one page", TextId::ScrollOnePage},
    {"BreathLightColor", TextId::LightColour},
};

constexpr ControlName DpiPageNames[] = {
    {"BreathLightFunc", TextId::DpiIndicator},
    {"BreathLightColor", TextId::LightColour},
    {"Standard Mode", TextId::SteadyLight},
    {"Breath Mode", TextId::BreathingLight},
    {"Light", TextId::Brightness},
    {"Breath Speed", TextId::Breathing},
};

} // namespace

void NameFrameControls(TSkin& frame, const CurrentLanguageTable& language) {
    SetNames(frame, FrameNames, language);
    // The two page tabs get a role rather than a name; the skin decides what is read for them.
    for (const char* tab : {"Button Page", "DPI Page"}) {
        frame.SetAccessibleRole(QString::fromLatin1(tab), ControlRole::PageTab);
    }
}

void NameButtonPageControls(TSkin& page, const CurrentLanguageTable& language) {
    SetNames(page, ButtonPageNames, language);
    for (const int rate : PollingRates) {
        // The Hertz row is a "%1 Hz" pattern in English, so control "125Hz" is named "125 Hz".
        page.SetAccessibleName(QString::number(rate) + QStringLiteral("Hz"),
                               language.LanguageText(TextId::Hertz).arg(rate));
    }
}

void NameDpiPageControls(TSkin& page, const CurrentLanguageTable& language) {
    SetNames(page, DpiPageNames, language);
    // The English DPI level and DPI colour rows already end in a space, so the number follows
    // directly. The Brightness and Breathing rows do not, so a space is appended for them below.
    const QString level = language.LanguageText(TextId::DpiLevel);
    SetNumberedNames(page, QStringLiteral("DPICheck"), 1, DpiLevelCount, level);
    SetNumberedNames(page, QStringLiteral("DPI"), 1, DpiLevelCount, level);
    SetNumberedNames(page, QStringLiteral("DPIColor"), 1, DpiLevelCount,
                     language.LanguageText(TextId::DpiColour));
    // The brightness and breathing-speed controls are numbered from 0, unlike the DPI controls,
    // which start at 1.
    SetNumberedNames(page, QStringLiteral("LightLv"), 0, LightStepCount,
                     language.LanguageText(TextId::Brightness) + u' ');
    SetNumberedNames(page, QStringLiteral("BreathSpeed"), 0, LightStepCount,
                     language.LanguageText(TextId::Breathing) + u' ');
}

void NameDialogControls(TSkin& dialog, const CurrentLanguageTable& language) {
    dialog.SetAccessibleName(QStringLiteral("BUTTON_EXIT"), language.LanguageText(TextId::Close));
}

} // namespace wgmouse
