/*
 * Gives the skin controls of the frame, the button page, the DPI page and the dialogs their
 * accessible names, read from rows of the current language table. Fixed lists pair a control's
 * name with a row and SetNames applies them; controls that come in numbered runs get one row's
 * text followed by a number through SetNumberedNames, and the polling-rate buttons get a text
 * formatted with their rate. The frame also marks its two page tabs with the page-tab role.
 */
#include "config_window/accessible_names.h"

namespace wgmouse {
namespace {

// Rows of the tables that already name what the controls set.
constexpr int DoubleClickSpeedRow = 88;
constexpr int PointerSpeedRow = 89;
constexpr int ScrollSpeedRow = 90;
constexpr int EnhancePrecisionRow = 91;
constexpr int BrightnessRow = 96;
constexpr int BreathingRow = 97;
constexpr int DpiIndicatorRow = 98;

// How many numbered DPI controls and light-step controls are named on the DPI page.
constexpr int DpiLevelCount = 6;
constexpr int LightStepCount = 4;
// Each rate names the control "<rate>Hz", for example "500Hz".
constexpr int PollingRates[] = {125, 250, 500, 1000};

// A skin control's name and the language-table row whose text names it.
struct ControlName {
    const char* control;
    int row;
};

// Count is deduced from the array, so every entry of a table is named.
template <std::size_t Count>
void SetNames(TSkin& skin, const ControlName (&names)[Count],
              const CurrentLanguageTable& language) {
    for (const ControlName& name : names) {
        skin.SetAccessibleName(QString::fromLatin1(name.control), language.LanguageText(name.row));
    }
}

// control + number ("DPICheck" 1) gets the text of row followed by number.
void SetNumberedNames(TSkin& skin, const QString& control, int first, int count,
                      const QString& text) {
    // With first 1 and count 6, "DPI1".."DPI6" get the text with 1..6; with first 0 and count 4,
    // "LightLv0".."LightLv3" get 1..4, so the spoken number is one above the control's.
    for (int index = 0; index < count; ++index) {
        skin.SetAccessibleName(control + QString::number(first + index),
                               text + QString::number(index + 1));
    }
}

constexpr ControlName FrameNames[] = {
    {"BUTTON_MIN", AccessibleRow::Minimise}, {"BUTTON_EXIT", AccessibleRow::Close},
    {"WWW", AccessibleRow::WebSite},         {"Help", AccessibleRow::Help},
    {"Create", AccessibleRow::NewProfile},   {"Edit", AccessibleRow::RenameProfile},
    {"Battery", AccessibleRow::Battery},
};

// A spin box and its slider share one row and so read the same name; "BreathLightColor" also
// appears in the DPI page's list, named on each page separately.
constexpr ControlName ButtonPageNames[] = {
    {"Spin Pointer Speed", PointerSpeedRow},
    {"Slider Pointer Speed", PointerSpeedRow},
    {"Spin Double Click Speed", DoubleClickSpeedRow},
    {"Slider Double Click Speed", DoubleClickSpeedRow},
    {"Spin scroll speed", ScrollSpeedRow},
    {"Scroll speed", ScrollSpeedRow},
    {"Enhance pointer precision", EnhancePrecisionRow},
    {"Radio scrollspeed_ON_OFF", AccessibleRow::ScrollByLines},
    {"Radio one page", AccessibleRow::ScrollOnePage},
    {"BreathLightColor", AccessibleRow::LightColour},
};

constexpr ControlName DpiPageNames[] = {
    {"BreathLightFunc", DpiIndicatorRow},
    {"BreathLightColor", AccessibleRow::LightColour},
    {"Standard Mode", AccessibleRow::SteadyLight},
    {"Breath Mode", AccessibleRow::BreathingLight},
    {"Light", BrightnessRow},
    {"Breath Speed", BreathingRow},
};

} // namespace

void NameFrameControls(TSkin& frame, const CurrentLanguageTable& language) {
    SetNames(frame, FrameNames, language);
    // Both tabs are marked as page tabs only; their names come from the skin.
    for (const char* tab : {"Button Page", "DPI Page"}) {
        frame.SetAccessibleRole(QString::fromLatin1(tab), ControlRole::PageTab);
    }
}

void NameButtonPageControls(TSkin& page, const CurrentLanguageTable& language) {
    SetNames(page, ButtonPageNames, language);
    for (const int rate : PollingRates) {
        // arg puts the rate into the row's text, so "1000Hz" is named with 1000.
        page.SetAccessibleName(QString::number(rate) + QStringLiteral("Hz"),
                               language.LanguageText(AccessibleRow::Hertz).arg(rate));
    }
}

void NameDpiPageControls(TSkin& page, const CurrentLanguageTable& language) {
    SetNames(page, DpiPageNames, language);
    const QString level = language.LanguageText(AccessibleRow::DpiLevel);
    SetNumberedNames(page, QStringLiteral("DPICheck"), 1, DpiLevelCount, level);
    SetNumberedNames(page, QStringLiteral("DPI"), 1, DpiLevelCount, level);
    SetNumberedNames(page, QStringLiteral("DPIColor"), 1, DpiLevelCount,
                     language.LanguageText(AccessibleRow::DpiColour));
    SetNumberedNames(page, QStringLiteral("LightLv"), 0, LightStepCount,
                     language.LanguageText(BrightnessRow) + u' ');
    SetNumberedNames(page, QStringLiteral("BreathSpeed"), 0, LightStepCount,
                     language.LanguageText(BreathingRow) + u' ');
}

void NameDialogControls(TSkin& dialog, const CurrentLanguageTable& language) {
    // Dialogs get only their close button named.
    dialog.SetAccessibleName(QStringLiteral("BUTTON_EXIT"),
                             language.LanguageText(AccessibleRow::Close));
}

} // namespace wgmouse
