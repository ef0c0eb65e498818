#include "layout_builder.h"
#include "theme.h"
#include "windows.h"

#include <array>

namespace wgmouse::skingen {

namespace {

// The mouse picture in the middle of the left card, the function boxes in two
// columns beside it, and a leader from each box to the picture's edge.
constexpr int BoxWidth = 116;
constexpr int BoxHeight = 28;
constexpr int LeaderWidth = 20;
constexpr int LeaderHeight = 8;
constexpr int LeftBoxes = 16;
constexpr int PictureLeft = LeftBoxes + BoxWidth + LeaderWidth;
constexpr int PictureWidth = 168;
constexpr int RightLeaders = PictureLeft + PictureWidth;
constexpr int RightBoxes = RightLeaders + LeaderWidth;
constexpr int FirstRow = 96;
constexpr int RowPitch = 52;
constexpr int PictureTop = FirstRow - 21;
constexpr int PictureHeight = 352;
// The number badge at the box's left; the caption lies right of it.
constexpr int BadgeWidth = 24;

// Which button sits in which row of which column, ordered so that no two
// leaders cross on their way to the buttons in the picture.
constexpr std::array<int, 6> LeftColumn{1, 10, 6, 7, 8, 9};
constexpr std::array<int, 6> RightColumn{3, 2, 5, 4, 11, 12};

// Settings column on the right card.
constexpr int SettingsLeft = 480;
constexpr int SettingsWidth = 248;
constexpr int SliderWidth = 176;
constexpr int SpinWidth = 64;
constexpr int SpinLeft = SettingsLeft + SettingsWidth - SpinWidth;

void AddButtonColumn(LayoutBuilder& layout, const std::array<int, 6>& buttons, int boxLeft,
                     int leaderLeft) {
    for (std::size_t row = 0; row < buttons.size(); ++row) {
        const QString number = QString::number(buttons[row]);
        const int top = FirstRow + int(row) * RowPitch;
        const QRect box(boxLeft, top, BoxWidth, BoxHeight);
        layout.Add("Btn" + number, box, Look::ButtonSlot)
            .Number(buttons[row])
            .TextRect(box.adjusted(BadgeWidth, 0, 0, 0))
            .CaptionRow(TextId::MiddleButton, 8, TextAlign::Left);
        layout
            .Add("BtnExt" + number,
                 QRect(leaderLeft, top + (BoxHeight - LeaderHeight) / 2, LeaderWidth, LeaderHeight),
                 Look::Leader)
            .Number(buttons[row]);
    }
}

// A caption row above a slider with its spin to the right.
void AddSliderRow(LayoutBuilder& layout, int top, const QString& captionName, TextId caption,
                  const QString& sliderName, const QString& spinName) {
    layout.Add(captionName, QRect(SettingsLeft, top, SettingsWidth, 18), Look::Label)
        .CaptionRow(caption, 8, TextAlign::Left);
    layout.Add(sliderName, QRect(SettingsLeft, top + 28, SliderWidth, metrics::SliderHeight),
               Look::Slider);
    layout.Add(spinName, QRect(SpinLeft, top + 22, SpinWidth, 28), Look::Spin)
        .Caption(QStringLiteral("-4"), 8, TextAlign::Centre);
}

} // namespace

WindowLayout ButtonPage() {
    const QRect place = PagePlace();
    WindowLayout window{QStringLiteral("skin_button_control.ini"), QStringLiteral("button_page"),
                        place.size(), 0};
    LayoutBuilder layout(window);

    const QRect mouseCard(8, 8, 456, 488);
    layout.Decorate(DecorationKind::Card, mouseCard);
    layout.Decorate(DecorationKind::Backdrop, mouseCard.adjusted(1, 1, -1, -1), {},
                    QPoint(PictureLeft + PictureWidth / 2, PictureTop + PictureHeight / 2));
    layout.Decorate(DecorationKind::Card, QRect(472, 8, 264, 488));

    layout.Add("MouseImage", QRect(PictureLeft, PictureTop, PictureWidth, PictureHeight),
               Look::MousePicture);
    AddButtonColumn(layout, LeftColumn, LeftBoxes, LeftBoxes + BoxWidth);
    AddButtonColumn(layout, RightColumn, RightBoxes, RightLeaders);

    // Polling rate with the power each rate draws.
    layout.Add("ReportRateCaption", QRect(SettingsLeft, 20, SettingsWidth, 18), Look::Label)
        .CaptionRow(TextId::PollingRate, 8, TextAlign::Left);
    const std::array<const char*, 4> rates{"125Hz", "250Hz", "500Hz", "1000Hz"};
    for (std::size_t index = 0; index < rates.size(); ++index) {
        // The program gives the rates no text; their values are in the artwork.
        layout.Add(rates[index], QRect(SettingsLeft + int(index) * 63, 44, 59, 28), Look::Segment)
            .Label(QString::fromLatin1(rates[index]));
    }
    layout.Decorate(DecorationKind::PowerScale, QRect(SettingsLeft, 78, SettingsWidth, 3));
    layout.Add("Lower Power", QRect(SettingsLeft, 84, 76, 18), Look::Label)
        .CaptionRow(TextId::LowerPower, 8, TextAlign::Left);
    layout.Add("Moderate Power", QRect(SettingsLeft + 80, 84, 96, 18), Look::Label)
        .CaptionRow(TextId::ModeratePower, 8, TextAlign::Left);
    layout.Add("High Power", QRect(SettingsLeft + 180, 84, 68, 18), Look::Label)
        .CaptionRow(TextId::HighPower, 8, TextAlign::Left);
    layout.Decorate(DecorationKind::Separator, QRect(SettingsLeft, 116, SettingsWidth, 1));

    // Windows pointer, double-click and wheel settings stored in the profile.
    layout.Add("Enhance pointer precision", QRect(SettingsLeft, 128, 20, 20), Look::CheckBox);
    layout
        .Add("EnhancePointCaption", QRect(SettingsLeft + 24, 128, SettingsWidth - 24, 20),
             Look::Label)
        .CaptionRow(TextId::EnhancePointerPrecision, 8, TextAlign::Left);
    AddSliderRow(layout, 164, "PointSpeedCaption", TextId::PointerSpeed, "Slider Pointer Speed",
                 "Spin Pointer Speed");
    AddSliderRow(layout, 224, "DoubleClickSpeedCaption", TextId::DoubleClickSpeed,
                 "Slider Double Click Speed", "Spin Double Click Speed");
    AddSliderRow(layout, 284, "ScrollSpeedCaption", TextId::ScrollSpeed, "Scroll speed",
                 "Spin scroll speed");
    layout.Add("Radio scrollspeed_ON_OFF", QRect(SettingsLeft, 344, 120, 24), Look::CheckBox)
        .WithGlyph(Glyph::Lines)
        .Label(QStringLiteral("Lines"));
    layout.Add("Radio one page", QRect(SettingsLeft + 128, 344, 120, 24), Look::CheckBox)
        .WithGlyph(Glyph::Page)
        .Label(QStringLiteral("One page"));
    layout.Decorate(DecorationKind::Separator, QRect(SettingsLeft, 384, SettingsWidth, 1));

    // Light colour and the DPI level the mouse starts with.
    layout.Add("DPIModeCaption", QRect(SettingsLeft, 400, 160, 18), Look::Label)
        .CaptionRow(TextId::Dpi, 8, TextAlign::Left);
    layout
        .Add("BreathLightColor", QRect(SettingsLeft + SettingsWidth - 48, 396, 48, 24),
             Look::Swatch)
        .TextRect(QRect(SettingsLeft + SettingsWidth - 45, 399, 42, 18));
    const std::array<int, 6> values{800, 1200, 1600, 2400, 3200, 4800};
    for (int level = 0; level < 6; ++level) {
        layout
            .Add("Mode" + QString::number(level + 1), QRect(SettingsLeft + level * 42, 428, 38, 28),
                 Look::Segment)
            .Caption(QString::number(values[std::size_t(level)]), 8, TextAlign::Centre);
    }
    return window;
}

} // namespace wgmouse::skingen
