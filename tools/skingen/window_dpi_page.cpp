/*
 * Lays out the DPI and lighting page, whose window takes its size from PagePlace. The upper card
 * holds six columns, one per DPI level, each with a check box, a level segment, a value spin, a
 * colour swatch and, for levels one to five, a caption. The lower card holds the indicator check
 * box, two lighting-mode options, a swatch and two four-step scales. Every control goes through a
 * LayoutBuilder bound to the window that is returned.
 */
#include "layout_builder.h"
#include "theme.h"
#include "windows.h"

#include <array>

namespace wgmouse::skingen {

namespace {

// A form grid: captions right-aligned in the first column, then one column
// per DPI level.
constexpr int CaptionLeft = 20;
constexpr int CaptionWidth = 136;
constexpr int ColumnLeft = 168;
constexpr int ColumnPitch = 92;
constexpr int ColumnWidth = 84;
constexpr int ScaleWidth = 360;
constexpr int StepWidth = 32;
constexpr int StepHeight = 24;

// Column 0 starts at 168 and column 5 at 168 + 5 * 92 = 628, so the last 84-wide column ends at
// 712, inside the card that ends at 736.
int Column(int index) {
    return ColumnLeft + index * ColumnPitch;
}

// The engine puts the thumb of a 0..3 slider at these offsets; each step
// button sits centred under its thumb position.
int StepCentre(int step) {
    // The thumb travels the scale less its own width, 360 - 12 = 348 pixels, so each of the three
    // steps is 116 pixels.
    const int travel = ScaleWidth - metrics::HorizontalThumb.width();
    // Adding 0.5 before truncating to int rounds the offset to the nearest pixel.
    const int offset = int(float(step) * (float(travel) / 3.0f) + 0.5f);
    // Half a thumb is added to reach the thumb's centre: step 1 gives 168 + 116 + 6 = 290, so its
    // 32-wide button spans 274 to 306.
    return ColumnLeft + offset + metrics::HorizontalThumb.width() / 2;
}

void AddScale(LayoutBuilder& layout, int top, const QString& captionName, TextId caption,
              const QString& sliderName, const QString& stepPrefix) {
    // The right-aligned caption ends at 156, twelve pixels left of the slider at ColumnLeft.
    layout.Add(captionName, QRect(CaptionLeft, top - 1, CaptionWidth, 18), Look::Label)
        .CaptionRow(caption, 8, TextAlign::Right);
    layout.Add(sliderName, QRect(ColumnLeft, top, ScaleWidth, metrics::SliderHeight), Look::Slider);
    // Buttons for the values 0 to 3 sit 24 pixels below the slider top, clear of its 16-pixel
    // height, and each is named by the prefix plus its step.
    for (int step = 0; step < 4; ++step) {
        layout
            .Add(stepPrefix + QString::number(step),
                 QRect(StepCentre(step) - StepWidth / 2, top + 24, StepWidth, StepHeight),
                 Look::StepOption)
            .Number(step);
    }
}

} // namespace

WindowLayout DpiPage() {
    const QRect place = PagePlace();
    WindowLayout window{QStringLiteral("skin_dpi_control.ini"), QStringLiteral("dpi_page"),
                        place.size(), 0};
    LayoutBuilder layout(window);

    layout.Decorate(DecorationKind::Card, QRect(8, 8, 728, 184));
    layout.Decorate(DecorationKind::Card, QRect(8, 200, 728, 296));

    // The six DPI levels: in use, active, value, colour.
    layout.Add("DPIModeCaption", QRect(CaptionLeft, 48, CaptionWidth, 30), Look::Label)
        .CaptionRow(TextId::Dpi, 8, TextAlign::Right);
    layout.Add("DPIColorCaption", QRect(CaptionLeft, 124, CaptionWidth, 24), Look::Label)
        .Captions(RowsInEveryLanguage({TextId::ProfileColourCaption, TextId::DpiColourCaption}), 8,
                  TextAlign::Right);
    const std::array<int, 6> values{800, 1200, 1600, 2400, 3200, 4800};
    for (int level = 0; level < 6; ++level) {
        const QString number = QString::number(level + 1);
        const int left = Column(level);
        // (84 - 20) / 2 = 32 centres the 20-pixel check box in its column.
        layout.Add("DPICheck" + number, QRect(left + (ColumnWidth - 20) / 2, 18, 20, 20),
                   Look::CheckBox);
        layout.Add("Mode" + number, QRect(left, 48, ColumnWidth, 30), Look::Segment)
            .Caption(QString::number(values[level]), 8, TextAlign::Centre);
        layout.Add("DPI" + number, QRect(left, 86, ColumnWidth, 28), Look::Spin)
            .Caption(QStringLiteral("4800"), 8, TextAlign::Centre);
        layout.Add("DPIColor" + number, QRect(left, 124, ColumnWidth, 24), Look::Swatch)
            .TextRect(QRect(left + 3, 127, ColumnWidth - 6, 18));
        // The sixth column gets no caption under its swatch.
        if (level < 5) {
            layout.Add("DPIColorMode" + number, QRect(left, 154, ColumnWidth, 18), Look::Label)
                .Captions(RowsInEveryLanguage({TextId::Profile, TextId::Dpi}, number), 8,
                          TextAlign::Centre);
        }
    }

    // Lighting: colour source, mode, brightness and breathing speed.
    layout.Add("BreathLightFunc", QRect(ColumnLeft, 224, 20, 20), Look::CheckBox);
    layout.Add("BreathLighFuncCaption", QRect(ColumnLeft + 24, 224, 240, 20), Look::Label)
        .CaptionRow(TextId::DpiIndicator, 8, TextAlign::Left);
    layout.Add("Standard Mode", QRect(ColumnLeft, 264, 132, 28), Look::RadioOption)
        .Label(QStringLiteral("Steady"));
    layout.Add("Breath Mode", QRect(ColumnLeft + 140, 264, 132, 28), Look::RadioOption)
        .Label(QStringLiteral("Breathing"));
    layout.Add("BreathLightColor", QRect(Column(5), 266, ColumnWidth, 24), Look::Swatch)
        .TextRect(QRect(Column(5) + 3, 269, ColumnWidth - 6, 18));
    // The two scales start 88 apart; each uses its top 16 pixels for the slider and the band from
    // 24 to 48 for the step buttons.
    AddScale(layout, 328, "BrightnessCaption", TextId::Brightness, "Light", "LightLv");
    AddScale(layout, 416, "BreathingCaption", TextId::Breathing, "Breath Speed", "BreathSpeed");
    return window;
}

} // namespace wgmouse::skingen
