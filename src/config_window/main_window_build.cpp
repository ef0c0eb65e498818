// Assembling the configuration window from its three skins.

#include "config_window/frame_names.h"
#include "config_window/main_window.h"
#include "skin/skin_files.h"

namespace wgmouse {

namespace {

constexpr ColourRef White = 0xFFFFFF;
constexpr ColourRef LightGrey = 0xC0C0C0;
constexpr std::int32_t AlignLeft = -1;
constexpr std::int32_t AlignCentre = 0;
constexpr std::uint32_t PlainStyle = 0;

// The skins the window cannot do without; the DPI page may be missing.
const QString FrameSkinFile = QStringLiteral("skin_config.ini");
const QString ButtonPageSkinFile = QStringLiteral("skin_button_control.ini");

// A caption format with empty text, a single line and the control's own
// clickable area.
void FormatEmptyCaption(TSkin& skin, const QString& name, std::int32_t align, std::int32_t size,
                        ColourRef colour) {
    skin.FormatCaption(
        name, QString(),
        CaptionStyle{.align = align, .size = size, .colour = colour, .style = PlainStyle});
}

} // namespace

bool TForm1::SkinFilesPresent() const {
    return wgmouse::SkinFilesPresent(skinsFolder, FrameSkinFile) &&
           wgmouse::SkinFilesPresent(skinsFolder, ButtonPageSkinFile);
}

bool TForm1::BuildMainWindow() {
    skins.DestroyAll();
    skins.frame = CreateSkin(
        skinsFolder, FrameSkinFile, form.Widget(), nullptr,
        [this](TSkin& skin, TSkinButton& control) { frameCommands.MainWindowEvent(skin, control); },
        0, 0, skins.PictureSource());
    if (!skins.frame) {
        return false;
    }
    // The window takes the size of the frame's picture and its shape.
    form.SetClientSize(skins.frame->Bounds().width(), skins.frame->Bounds().height());
    form.CentreOnScreen();
    skins.frame->ApplyWindowShape(White);

    if (TSkinButton* pagePosition = skins.frame->FindButton(QStringLiteral("Page position"))) {
        const int left = pagePosition->HomeRect.left;
        const int top = pagePosition->HomeRect.top;
        skins.buttonPage = CreateSkin(
            skinsFolder, ButtonPageSkinFile, form.Widget(), nullptr,
            [this](TSkin& skin, TSkinButton& control) {
                buttonPage.ButtonPageEvent(skin, control);
            },
            left, top, skins.PictureSource());
        skins.dpiPage = CreateSkin(
            skinsFolder, QStringLiteral("skin_dpi_control.ini"), form.Widget(), nullptr,
            [this](TSkin& skin, TSkinButton& control) { dpiPage.DpiPageEvent(skin, control); },
            left, top, skins.PictureSource());
        pagePosition->Visible = false;
    }
    if (skins.buttonPage) {
        buttonPage.SetUp();
    }
    if (skins.dpiPage) {
        dpiPage.SetUp();
    }
    FormatFrameControls();

    menus.buttonConfig.SetOwnerDraw(InstallMenuHandlers(
        menus.buttonConfig.Items(),
        [this](TTntMenuItem& item) { buttonPage.ButtonMenuClick(item); }, menuMetrics));
    menus.language.SetOwnerDraw(InstallMenuHandlers(
        menus.language.Items(), [this](TTntMenuItem& item) { LanguageMenuClick(item); },
        menuMetrics));
    return skins.frame && skins.buttonPage;
}

void TForm1::FormatFrameControls() {
    TSkin& frame = *skins.frame;
    const AppSettings& settings = services.store.Settings();
    frame.SetEnabledList(ProfileBadgeNames(), false);
    frame.MakeToggleList(ProfileSelectorNames(), 0);
    frame.MakeToggleList(PageTabNames(), 1);
    // The gauge shows the battery between its empty and full report values;
    // unknown until the mouse reports.
    frame.MakeLevel(QStringLiteral("Battery"), settings.battery.emptyValue,
                    settings.battery.fullValue, -1, 0, LevelOptions{.showText = true});
    frame.MakeImageBox(QStringLiteral("BatteryImage"));

    // The "+" and pencil marks do nothing: disabled, they neither light up
    // nor show the hand pointer of a live button.
    frame.SetEnabledList({QStringLiteral("Create"), QStringLiteral("Edit")}, false);

    FormatEmptyCaption(frame, QStringLiteral("Language"), AlignLeft, 8, LightGrey);
    // It shows the language's name and is not clicked: the language menu
    // is not offered from the frame.
    frame.SetEnabled(QStringLiteral("Language"), false);
    for (const char* name : {"BUTTON_OK", "BUTTON_CANCEL", "BUTTON_APPLY", "Save", "Load", "Reset",
                             "Reset All", "Button Page", "DPI Page"}) {
        FormatEmptyCaption(frame, QString::fromLatin1(name), AlignCentre, 10, White);
    }
    for (const QString& name : ProfileSelectorNames()) {
        FormatEmptyCaption(frame, name, AlignCentre, 8, White);
    }
}

} // namespace wgmouse
