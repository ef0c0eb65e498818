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
    return wgmouse::SkinFilesPresent(skinsFolder_, FrameSkinFile) &&
           wgmouse::SkinFilesPresent(skinsFolder_, ButtonPageSkinFile);
}

bool TForm1::BuildMainWindow() {
    skins_.DestroyAll();
    SkinEventHandler frameEvents = [this](TSkin& skin, TSkinButton& control) {
        frameCommands_.MainWindowEvent(skin, control);
    };
    skins_.frame = CreateSkin(skinsFolder_, FrameSkinFile, services_.clock,
                              {.owner = form_.Widget(),
                               .handler = std::move(frameEvents),
                               .pictures = skins_.PictureSource()});
    if (!skins_.frame) {
        return false;
    }
    // The window takes the size of the frame's picture and its shape.
    form_.SetClientSize(skins_.frame->Bounds().width(), skins_.frame->Bounds().height());
    form_.CentreOnScreen();
    skins_.frame->ApplyWindowShape(White);

    if (TSkinButton* pagePosition = skins_.frame->FindButton(QStringLiteral("Page position"))) {
        const Point position{pagePosition->HomeRect.left, pagePosition->HomeRect.top};
        SkinEventHandler buttonPageEvents = [this](TSkin& skin, TSkinButton& control) {
            buttonPage_.ButtonPageEvent(skin, control);
        };
        SkinEventHandler dpiPageEvents = [this](TSkin& skin, TSkinButton& control) {
            dpiPage_.DpiPageEvent(skin, control);
        };
        skins_.buttonPage = CreateSkin(skinsFolder_, ButtonPageSkinFile, services_.clock,
                                       {.owner = form_.Widget(),
                                        .handler = std::move(buttonPageEvents),
                                        .position = position,
                                        .pictures = skins_.PictureSource()});
        skins_.dpiPage =
            CreateSkin(skinsFolder_, QStringLiteral("skin_dpi_control.ini"), services_.clock,
                       {.owner = form_.Widget(),
                        .handler = std::move(dpiPageEvents),
                        .position = position,
                        .pictures = skins_.PictureSource()});
        pagePosition->Visible = false;
    }
    if (skins_.buttonPage) {
        buttonPage_.SetUp();
        // Escape on a page is the frame's Cancel.
        skins_.buttonPage->KeyFallback = skins_.frame.get();
    }
    if (skins_.dpiPage) {
        dpiPage_.SetUp();
        skins_.dpiPage->KeyFallback = skins_.frame.get();
    }
    FormatFrameControls();

    menus_.buttonConfig.SetOwnerDraw(InstallMenuHandlers(
        menus_.buttonConfig.Items(),
        [this](TTntMenuItem& item) { buttonPage_.ButtonMenuClick(item); }, menuMetrics_));
    menus_.language.SetOwnerDraw(InstallMenuHandlers(
        menus_.language.Items(), [this](TTntMenuItem& item) { LanguageMenuClick(item); },
        menuMetrics_));
    return skins_.frame && skins_.buttonPage;
}

void TForm1::FormatFrameControls() {
    TSkin& frame = *skins_.frame;
    const AppSettings& settings = services_.store.Settings();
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
