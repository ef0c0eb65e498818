// The texts of the main window: menu captions, the frame's and the pages'
// control captions, and the choice of language.

#include "config_window/frame_names.h"
#include "config_window/main_window.h"
#include "window_parts/accessible_names.h"

#include <array>

namespace wgmouse {

namespace {

struct ControlCaption {
    const char* control;
    TextId text;
};

constexpr ControlCaption FrameCaptions[] = {
    {"Language", TextId::LanguageName},
    {"BUTTON_OK", TextId::Ok},
    {"BUTTON_CANCEL", TextId::Cancel},
    {"BUTTON_APPLY", TextId::Apply},
    {"Save", TextId::SaveAs},
    {"Load", TextId::LoadFile},
    {"Reset", TextId::Restore},
    {"Reset All", TextId::RestoreAll},
    {"Button Page", TextId::GeneralPage},
    {"DPI Page", TextId::DpiLightPage},
};

constexpr ControlCaption ButtonPageCaptions[] = {
    {"ReportRateCaption", TextId::PollingRate},
    {"ScrollSpeedCaption", TextId::ScrollSpeed},
    {"DoubleClickSpeedCaption", TextId::DoubleClickSpeed},
    {"EnhancePointCaption", TextId::EnhancePointerPrecision},
    {"PointSpeedCaption", TextId::PointerSpeed},
    {"DPIModeCaption", TextId::Dpi},
    {"Lower Power", TextId::LowerPower},
    {"Moderate Power", TextId::ModeratePower},
    {"High Power", TextId::HighPower},
};

// The button page's controls of each desktop setting the profile carries; on
// a desktop without the setting their tip says that it is not applied.
struct DesktopSettingControls {
    MouseSetting setting;
    std::array<const char*, 3> controls;
};
constexpr DesktopSettingControls ButtonPageSettingControls[] = {
    {MouseSetting::Acceleration, {"Enhance pointer precision", "EnhancePointCaption", nullptr}},
    {MouseSetting::PointerSpeed,
     {"Spin Pointer Speed", "Slider Pointer Speed", "PointSpeedCaption"}},
    {MouseSetting::DoubleClickTime,
     {"Spin Double Click Speed", "Slider Double Click Speed", "DoubleClickSpeedCaption"}},
    {MouseSetting::WheelScrollLines, {"Spin scroll speed", "Scroll speed", "ScrollSpeedCaption"}},
};

constexpr ControlCaption DpiPageCaptions[] = {
    {"DPIModeCaption", TextId::Dpi},
    {"BrightnessCaption", TextId::Brightness},
    {"BreathingCaption", TextId::Breathing},
    {"BreathLighFuncCaption", TextId::DpiIndicator},
};

template <std::size_t Count>
void SetCaptions(TSkin& skin, const ControlCaption (&captions)[Count],
                 const CurrentLanguageTable& language) {
    for (const ControlCaption& caption : captions) {
        skin.SetCaption(QString::fromLatin1(caption.control), language.LanguageText(caption.text));
    }
}

} // namespace

void TForm1::ApplyCaptions() {
    for (const MenuCaptionRow& row : MenuCaptionRows) {
        const QString name = QString::fromLatin1(row.itemName);
        TTntMenuItem* item = menus_.trayIcon.Find(name);
        if (item == nullptr) {
            item = menus_.buttonConfig.Find(name);
        }
        if (item != nullptr) {
            item->SetCaption(language_.LanguageText(row.text));
        }
    }
    // Each language is offered under its own name, whatever the current one.
    constexpr Language ItemLanguages[] = {Language::English, Language::SimplifiedChinese,
                                          Language::TraditionalChinese};
    for (std::size_t index = 0; index < LanguageItemNames.size(); ++index) {
        if (TTntMenuItem* item =
                menus_.language.Find(QString::fromLatin1(LanguageItemNames[index]))) {
            item->SetCaption(LanguageTable::Of(ItemLanguages[index]).Text(TextId::LanguageName));
        }
    }

    if (skins_.frame) {
        SetCaptions(*skins_.frame, FrameCaptions, language_);
        NameFrameControls(*skins_.frame, language_);
        for (int index = 0; index < ProfileCount; ++index) {
            skins_.frame->SetCaption(ProfileSelectorNames()[index],
                                     language_.LanguageText(TextId::Profile) +
                                         QString::number(index + 1));
        }
        skins_.frame->RedrawAll();
    }
    if (skins_.buttonPage) {
        SetCaptions(*skins_.buttonPage, ButtonPageCaptions, language_);
        for (const DesktopSettingControls& each : ButtonPageSettingControls) {
            const QString hint = services_.mouseSettings.Has(each.setting)
                                     ? QString()
                                     : language_.LanguageText(TextId::SettingNotOnDesktop);
            for (const char* control : each.controls) {
                if (control != nullptr) {
                    skins_.buttonPage->SetHint(QString::fromLatin1(control), hint);
                }
            }
        }
        NameButtonPageControls(*skins_.buttonPage, language_);
        skins_.buttonPage->RedrawAll();
    }
    if (skins_.dpiPage) {
        SetCaptions(*skins_.dpiPage, DpiPageCaptions, language_);
        NameDpiPageControls(*skins_.dpiPage, language_);
        dpiPage_.RefreshColourCaptions();
        skins_.dpiPage->RedrawAll();
    }
}

void TForm1::SelectLanguage(int number) {
    AppSettings& settings = services_.store.Settings();
    if (number == settings.language) {
        return;
    }
    settings.language = number;
    // Every language number reads the English table: the other tables are
    // carried and offered by name, the interface stays English.
    language_.Select(Language::English);
    ApplyCaptions();
    // The choice holds for this run even when config.ini cannot take it; the
    // next start then finds the language it had before.
    static_cast<void>(services_.store.SettingsFiles().SaveLanguageSetting());
}

void TForm1::LanguageMenuClick(TTntMenuItem& item) {
    SelectLanguage(static_cast<int>(item.Tag()));
    buttonPage_.RefreshButtonCaptions(-1);
}

} // namespace wgmouse
