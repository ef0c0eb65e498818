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
constexpr int ContentLeft = 32; // inside the sidebar card
constexpr int ContentWidth = 168;
constexpr int ProfileTop = 88;
constexpr int ProfilePitch = 52;
constexpr int BottomRow = 624;

} // namespace

QRect PagePlace() {
    return QRect(232, 104, 744, 504);
}

WindowLayout FrameWindow() {
    WindowLayout window{QStringLiteral("skin_config.ini"), QStringLiteral("config"),
                        QSize(Width, Height), 14};
    LayoutBuilder layout(window);
    const QRect page = PagePlace();

    layout.decorate(DecorationKind::TitleBar, QRect(0, 0, Width, TitleHeight));
    layout.decorate(DecorationKind::ProductTitle, QRect(24, 0, 520, TitleHeight),
                    QStringLiteral("WIRELESS GAMING MOUSE"));
    layout.decorate(DecorationKind::Card,
                    QRect(SidebarLeft, 72, SidebarWidth, BottomRow + 36 - 72));
    layout.decorate(DecorationKind::PageWell, page.adjusted(-4, -4, 4, 4));
    layout.decorate(DecorationKind::Separator, QRect(ContentLeft, 352, ContentWidth, 1));
    layout.decorate(DecorationKind::Separator, QRect(ContentLeft, 536, ContentWidth, 1));
    layout.decorate(DecorationKind::Separator, QRect(ContentLeft, 604, ContentWidth, 1));

    // Title bar: the window commands on the right, the link buttons beside them.
    // "Create" and "Edit" do nothing: drawn as plain marks, not as buttons.
    layout.add("Create", QRect(736, 12, 32, 32), Look::Icon).glyph(Glyph::Plus);
    layout.add("Edit", QRect(776, 12, 32, 32), Look::Icon).glyph(Glyph::Pencil);
    layout.add("WWW", QRect(816, 12, 32, 32), Look::IconButton).glyph(Glyph::Globe);
    layout.add("Help", QRect(856, 12, 32, 32), Look::IconButton).glyph(Glyph::Help);
    layout.add("BUTTON_MIN", QRect(904, 12, 32, 32), Look::IconButton).glyph(Glyph::Minimise);
    layout.add("BUTTON_EXIT", QRect(944, 12, 32, 32), Look::IconButton).glyph(Glyph::Close);

    // Sidebar: the five profiles, each with its number badge.
    for (int index = 0; index < 5; ++index) {
        const int top = ProfileTop + index * ProfilePitch;
        const QString digit = QString::number(index + 1);
        layout.add("Profile " + digit + " name", QRect(ContentLeft, top, 36, 40), Look::Badge)
            .number(index + 1);
        layout
            .add("Profile" + digit, QRect(ContentLeft + 40, top, ContentWidth - 40, 40),
                 Look::Segment)
            .captions(RowsInEveryLanguage({80}, digit), 8, TextAlign::Centre);
    }

    // Sidebar: profile files and factory settings.
    layout.add("Load", QRect(ContentLeft, 368, ContentWidth, 32), Look::Button)
        .captionRow(82, 10, TextAlign::Centre);
    layout.add("Save", QRect(ContentLeft, 408, ContentWidth, 32), Look::Button)
        .captionRow(81, 10, TextAlign::Centre);
    layout.add("Reset", QRect(ContentLeft, 448, ContentWidth, 32), Look::Button)
        .captionRow(83, 10, TextAlign::Centre);
    layout.add("Reset All", QRect(ContentLeft, 488, ContentWidth, 32), Look::Button)
        .captionRow(84, 10, TextAlign::Centre);

    // Sidebar: battery and language.
    const QRect batteryPicture(ContentLeft, 556, metrics::BatteryPicture.width(),
                               metrics::BatteryPicture.height());
    layout.add("BatteryImage", batteryPicture, Look::BatteryImage);
    layout.add("Battery", QRect(ContentLeft + 56, 559, ContentWidth - 56, 16), Look::Level)
        .caption(QStringLiteral("100%"), 8, TextAlign::Centre);
    layout.add("Language", QRect(ContentLeft, 618, ContentWidth, 24), Look::Label)
        .glyph(Glyph::Globe)
        .textRect(QRect(ContentLeft + 24, 618, ContentWidth - 24, 24))
        .captionRow(77, 8, TextAlign::Left);

    // Page tabs above the page well; the slant keeps the text centred on the
    // parallelogram because the engine moves the text's left edge by it.
    layout.add("Button Page", QRect(page.x(), 64, 176, 36), Look::Tab)
        .slant(14)
        .captionRow(78, 10, TextAlign::Centre);
    layout.add("DPI Page", QRect(page.x() + 184, 64, 176, 36), Look::Tab)
        .slant(14)
        .captionRow(79, 10, TextAlign::Centre);
    layout.add("Page position", page, Look::Area);

    layout.add("BUTTON_OK", QRect(600, BottomRow, 120, 36), Look::Button)
        .captionRow(85, 10, TextAlign::Centre);
    layout.add("BUTTON_CANCEL", QRect(728, BottomRow, 120, 36), Look::Button)
        .captionRow(86, 10, TextAlign::Centre);
    layout.add("BUTTON_APPLY", QRect(856, BottomRow, 120, 36), Look::Button)
        .captionRow(87, 10, TextAlign::Centre);
    return window;
}

} // namespace wgmouse::skingen
