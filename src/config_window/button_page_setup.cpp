// The button page's controls: their set-up and how they show the edited
// profile.

#include "config_window/button_page.h"
#include "config_window/page_formats.h"
#include "config_window/value_mappings.h"
#include "profiles/setting_ranges.h"
#include "window_parts/button_function_text.h"

namespace wgmouse {

namespace {

// Each toggle list gets its own group number, so a tick in one list leaves the other lists as they
// are.
constexpr std::int32_t ReportRateGroup = 0;
constexpr std::int32_t DpiModeGroup = 1;
constexpr std::int32_t ScrollModeGroup = 2;
// The group given to the lone pointer precision toggle, apart from the three list groups.
constexpr std::int32_t CheckBox = -1;
// The spin and slider start here until RefreshMouseSettings shows the stored value.
constexpr int DefaultWheelLines = 3;

const QString MouseImageName = QStringLiteral("MouseImage");

// Slot 0 is "Btn1", so slot 11 is "Btn12".
QString ButtonName(int button) {
    return QStringLiteral("Btn") + QString::number(button + 1);
}

// Hovering or pressing a button shows the mouse picture with that button
// lit in the picture area; otherwise the plain picture.
void SetUpMousePictures(TSkin& skin, const QString& skinsFolder) {
    // Without the picture control no button gets pictures.
    TSkinButton* mouseImage = skin.FindButton(MouseImageName);
    if (mouseImage == nullptr) {
        return;
    }
    // The control only lends its HomeRect as the area where the pictures are drawn.
    mouseImage->Visible = false;
    // The pictures live in a MouseImage folder under the skins folder, joined with a backslash.
    const QString folder = skinsFolder + MouseImageName + QLatin1Char('\\');
    // Each button shows MouseImage0.jpg normally and its own numbered picture for both of the
    // other states; for example, Btn3 uses MouseImage3.jpg.
    const QString normalFile = QString::asprintf("%s0%s", "MouseImage", ".jpg");
    for (int number = 1; number <= ButtonCount; ++number) {
        const QString litFile = QString::asprintf("%s%d%s", "MouseImage", number, ".jpg");
        skin.SetStateImages(QStringLiteral("Btn") + QString::number(number), folder, normalFile,
                            litFile, litFile, mouseImage->HomeRect);
    }
}

} // namespace

// Does nothing while the page's skin is missing. Each button caption is left-aligned and linked to
// its BtnExt area with the same number.
void ButtonPage::SetUp() {
    TSkin* skin = context_.skins.buttonPage.get();
    if (skin == nullptr) {
        return;
    }
    for (int button = 0; button < ButtonCount; ++button) {
        FormatPageCaption(*skin, ButtonName(button), CaptionAlign::Left);
        skin->LinkArea(ButtonName(button), QStringLiteral("BtnExt") + QString::number(button + 1),
                       false);
    }
    SetUpMousePictures(*skin, context_.skinsFolder);

    // Ticking one rate unticks the other three; these are the names that ReportRateRadioName and
    // ReportRateOfRadio use.
    skin->MakeToggleList({QStringLiteral("125Hz"), QStringLiteral("250Hz"), QStringLiteral("500Hz"),
                          QStringLiteral("1000Hz")},
                         ReportRateGroup);
    for (const char* label : {"ReportRateCaption", "Lower Power", "Moderate Power", "High Power"}) {
        FormatPageLabel(*skin, QString::fromLatin1(label), CaptionAlign::Left);
    }

    skin->MakeToggle(QStringLiteral("Enhance pointer precision"), CheckBox);
    // The spin and its slider share one position range, so a click on either can copy its position
    // to the other.
    skin->MakeSpin(QStringLiteral("Spin Pointer Speed"), PointerSpeedMinimumPosition,
                   PointerSpeedMaximumPosition, 0, true, QString());
    skin->MakeSlider(QStringLiteral("Slider Pointer Speed"), PointerSpeedMinimumPosition,
                     PointerSpeedMaximumPosition, 0, SliderOptions{});
    FormatPageLabel(*skin, QStringLiteral("EnhancePointCaption"), CaptionAlign::Left);
    FormatPageLabel(*skin, QStringLiteral("PointSpeedCaption"), CaptionAlign::Left);

    skin->MakeSpin(QStringLiteral("Spin Double Click Speed"), DoubleClickMinimumPosition,
                   DoubleClickMaximumPosition, 0, true, QString());
    // The slider runs from slow at the left to fast at the right, the reverse
    // of the stored time.
    skin->MakeSlider(QStringLiteral("Slider Double Click Speed"), DoubleClickMinimumPosition,
                     DoubleClickMaximumPosition, 0, SliderOptions{.reversed = true});
    FormatPageLabel(*skin, QStringLiteral("DoubleClickSpeedCaption"), CaptionAlign::Left);

    // The wheel control shows the stored number of lines itself.
    skin->MakeSpin(QStringLiteral("Spin scroll speed"), WheelScrollLinesRange.lowest,
                   WheelScrollLinesRange.highest, DefaultWheelLines, true, QString());
    // Spin and slider both span the stored wheel range, so the line count needs no conversion.
    skin->MakeSlider(QStringLiteral("Scroll speed"), WheelScrollLinesRange.lowest,
                     WheelScrollLinesRange.highest, DefaultWheelLines, SliderOptions{});
    // "Lines" and "One page" are one choice: exactly one of them is ticked.
    skin->MakeToggleList(
        {QStringLiteral("Radio scrollspeed_ON_OFF"), QStringLiteral("Radio one page")},
        ScrollModeGroup);
    FormatPageLabel(*skin, QStringLiteral("ScrollSpeedCaption"), CaptionAlign::Left);

    skin->MakeSwatch(QStringLiteral("BreathLightColor"));
    FormatPageLabel(*skin, QStringLiteral("DPIModeCaption"), CaptionAlign::Left);

    // The DPI mode radios on this page form their own group.
    SetUpDpiModeRadios(*skin, DpiModeGroup);
}

// Takes one slot 0..11 or -1 for all twelve and ignores any other value; for example, 4 rewrites
// only "Btn5".
void ButtonPage::RefreshButtonCaptions(int button) {
    TSkin* skin = context_.skins.buttonPage.get();
    if (skin == nullptr) {
        return;
    }
    const bool all = button == -1;
    if (!all && (button < 0 || button >= ButtonCount)) {
        return;
    }
    const int first = all ? 0 : button;
    const int last = all ? ButtonCount - 1 : button;
    const ProfileRecord& profile = context_.store.Profiles().Edited();
    for (int slot = first; slot <= last; ++slot) {
        skin->SetCaption(ButtonName(slot),
                         ButtonFunctionText(profile.buttons[static_cast<std::size_t>(slot)],
                                            context_.language.Table()));
    }
    // Drawn once after all captions are set.
    skin->Present(PresentMode::IfDirty);
}

// Ticks the radio of the stored rate when the skin exists; the DPI levels are refreshed even
// without it.
void ButtonPage::RefreshReportRate() {
    if (TSkin* skin = context_.skins.buttonPage.get()) {
        skin->SetChecked(ReportRateRadioName(context_.store.Profiles().Edited().reportRate), true);
    }
    dpiPage_.RefreshDpiLevels();
}

// Converts the stored values into positions and sets both twins of each pair, so the spin and
// slider never disagree.
void ButtonPage::RefreshMouseSettings() {
    TSkin* skin = context_.skins.buttonPage.get();
    if (skin == nullptr) {
        return;
    }
    const ProfileRecord& profile = context_.store.Profiles().Edited();
    skin->SetChecked(QStringLiteral("Enhance pointer precision"),
                     profile.enhancePointerPrecision != 0);
    const int pointerPosition = PointerSpeedPosition(profile.pointerSpeed.Value());
    skin->SetSpinValue(QStringLiteral("Spin Pointer Speed"), pointerPosition, QString());
    skin->SetSliderPos(QStringLiteral("Slider Pointer Speed"), pointerPosition);
    const int doubleClickPosition = DoubleClickPosition(profile.doubleClickTime.Value());
    skin->SetSpinValue(QStringLiteral("Spin Double Click Speed"), doubleClickPosition, QString());
    skin->SetSliderPos(QStringLiteral("Slider Double Click Speed"), doubleClickPosition);
    // Ticking one of the pair unticks the other.
    skin->SetChecked(profile.scrollOnePage != 0 ? QStringLiteral("Radio one page")
                                                : QStringLiteral("Radio scrollspeed_ON_OFF"),
                     true);
    // The wheel lines are shown as stored, with no mapping.
    const int wheelLines = profile.wheelScrollLines.Value();
    skin->SetSpinValue(QStringLiteral("Spin scroll speed"), wheelLines, QString());
    skin->SetSliderPos(QStringLiteral("Scroll speed"), wheelLines);
}

} // namespace wgmouse
