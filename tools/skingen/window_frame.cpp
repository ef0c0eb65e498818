/*
 * Lays out the 992 by 680 main window with a corner cut of 14. It holds a title bar with the
 * product name and six icon controls, and a sidebar card of profiles, file and reset buttons,
 * battery and language. It also holds two slanted page tabs, the page area, and the OK, Cancel and
 * Apply buttons along the bottom. The page area comes from PagePlace, which the page layouts also
 * use for their window size, so the frame and the pages agree on where a page goes and how large
 * it is.
 */
#include "layout_builder.h"
#include "theme.h"
#include "windows.h"

namespace wgmouse::skingen {

namespace {

constexpr int Width = 992;
constexpr int Height = 680;
constexpr int TitleHeight = 56;
constexpr int SidebarLeft = 16;
constexpr int SidebarWidth = 200;
// Content starts 16 pixels inside the sidebar card at 16 and, at 168 wide, ends at 200, 16 pixels
// short of the card's right edge at 216.
constexpr int ContentLeft = 32; // inside the sidebar card
constexpr int ContentWidth = 168;
// Profile rows start at 88, 140, 192, 244 and 296; the last, 40 high, ends at 336, above the
// separator at 352.
constexpr int ProfileTop = 88;
constexpr int ProfilePitch = 52;
constexpr int BottomRow = 624;

} // namespace

// The well drawn around this area in FrameWindow is 4 pixels larger on every side.
QRect PagePlace() {
    return QRect(232, 104, 744, 504);
}

WindowLayout FrameWindow() {
    WindowLayout window{QStringLiteral("skin_config.ini"), QStringLiteral("config"),
                        QSize(Width, Height), 14};
    LayoutBuilder layout(window);
    const QRect page = PagePlace();

    layout.Decorate(DecorationKind::TitleBar, QRect(0, 0, Width, TitleHeight));
    layout.Decorate(DecorationKind::ProductTitle, QRect(24, 0, 520, TitleHeight),
                    QStringLiteral("WIRELESS GAMING MOUSE"));
    // The card runs from 72 to BottomRow + 36 = 660, level with the bottom of the OK, Cancel and
    // Apply buttons.
    layout.Decorate(DecorationKind::Card,
                    QRect(SidebarLeft, 72, SidebarWidth, BottomRow + 36 - 72));
    layout.Decorate(DecorationKind::PageWell, page.adjusted(-4, -4, 4, 4));
    // Separators fall below the profiles at 352, below Reset All (488 + 32 = 520) at 536, and
    // between the battery and the language at 604.
    layout.Decorate(DecorationKind::Separator, QRect(ContentLeft, 352, ContentWidth, 1));
    layout.Decorate(DecorationKind::Separator, QRect(ContentLeft, 536, ContentWidth, 1));
    layout.Decorate(DecorationKind::Separator, QRect(ContentLeft, 604, ContentWidth, 1));

    // Title bar: the window commands on the right, the link buttons beside them.
    // "Create" and "Edit" do nothing: drawn as plain marks, not as buttons.
    layout.Add("Create", QRect(736, 12, 32, 32), Look::Icon).WithGlyph(Glyph::Plus);
    layout.Add("Edit", QRect(776, 12, 32, 32), Look::Icon).WithGlyph(Glyph::Pencil);
    layout.Add("WWW", QRect(816, 12, 32, 32), Look::IconButton).WithGlyph(Glyph::Globe);
    layout.Add("Help", QRect(856, 12, 32, 32), Look::IconButton).WithGlyph(Glyph::Help);
    layout.Add("BUTTON_MIN", QRect(904, 12, 32, 32), Look::IconButton).WithGlyph(Glyph::Minimise);
    layout.Add("BUTTON_EXIT", QRect(944, 12, 32, 32), Look::IconButton).WithGlyph(Glyph::Close);

    // Sidebar: the five profiles, each with its number badge.
    for (int index = 0; index < 5; ++index) {
        const int top = ProfileTop + index * ProfilePitch;
        const QString digit = QString::number(index + 1);
        // The badge is 36 wide and the segment starts 40 in, leaving a 4-pixel gap.
        layout.Add("Profile " + digit + " name", QRect(ContentLeft, top, 36, 40), Look::Badge)
            .Number(index + 1);
        layout
            .Add("Profile" + digit, QRect(ContentLeft + 40, top, ContentWidth - 40, 40),
                 Look::Segment)
            .Captions(RowsInEveryLanguage({TextId::Profile}, digit), 8, TextAlign::Centre);
    }

    // Sidebar: profile files and factory settings.
    layout.Add("Load", QRect(ContentLeft, 368, ContentWidth, 32), Look::Button)
        .CaptionRow(TextId::LoadFile, 10, TextAlign::Centre);
    layout.Add("Save", QRect(ContentLeft, 408, ContentWidth, 32), Look::Button)
        .CaptionRow(TextId::SaveAs, 10, TextAlign::Centre);
    layout.Add("Reset", QRect(ContentLeft, 448, ContentWidth, 32), Look::Button)
        .CaptionRow(TextId::Restore, 10, TextAlign::Centre);
    layout.Add("Reset All", QRect(ContentLeft, 488, ContentWidth, 32), Look::Button)
        .CaptionRow(TextId::RestoreAll, 10, TextAlign::Centre);

    // Sidebar: battery and language.
    const QRect batteryPicture(ContentLeft, 556, metrics::BatteryPicture.width(),
                               metrics::BatteryPicture.height());
    layout.Add("BatteryImage", batteryPicture, Look::BatteryImage);
    // The level text starts 56 in, 12 pixels right of the 44-pixel battery picture.
    layout.Add("Battery", QRect(ContentLeft + 56, 559, ContentWidth - 56, 16), Look::Level)
        .Caption(QStringLiteral("100%"), 8, TextAlign::Centre);
    layout.Add("Language", QRect(ContentLeft, 618, ContentWidth, 24), Look::Label)
        .WithGlyph(Glyph::Globe)
        .TextRect(QRect(ContentLeft + 24, 618, ContentWidth - 24, 24))
        .CaptionRow(TextId::LanguageName, 8, TextAlign::Left);

    // Page tabs above the page well; the slant keeps the text centred on the
    // parallelogram because the engine moves the text's left edge by it.
    layout.Add("Button Page", QRect(page.x(), 64, 176, 36), Look::Tab)
        .Slant(14)
        .CaptionRow(TextId::GeneralPage, 10, TextAlign::Centre);
    // The second tab starts 184 in: the first tab's 176 plus an 8-pixel gap.
    layout.Add("DPI Page", QRect(page.x() + 184, 64, 176, 36), Look::Tab)
        .Slant(14)
        .CaptionRow(TextId::DpiLightPage, 10, TextAlign::Centre);
    layout.Add("Page position", page, Look::Area);

    // The three buttons are 120 wide with 8-pixel gaps; Apply ends at 976, 16 pixels inside the
    // window's right edge.
    layout.Add("BUTTON_OK", QRect(600, BottomRow, 120, 36), Look::Button)
        .CaptionRow(TextId::Ok, 10, TextAlign::Centre);
    layout.Add("BUTTON_CANCEL", QRect(728, BottomRow, 120, 36), Look::Button)
        .CaptionRow(TextId::Cancel, 10, TextAlign::Centre);
    layout.Add("BUTTON_APPLY", QRect(856, BottomRow, 120, 36), Look::Button)
        .CaptionRow(TextId::Apply, 10, TextAlign::Centre);
    return window;
}

} // namespace wgmouse::skingen
