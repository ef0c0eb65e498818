/*
 * Builds the dark look of the program's toolkit windows from one fixed set of colours. DarkPalette
 * gives the Active and Inactive groups the same roles, then gives the Disabled group the same
 * surfaces with dimmed text. SkinFont sets a fixed pixel size, and ApplyDarkTheme puts both the
 * palette and the font on a widget.
 */
#include "platform/theme/dark_theme.h"

#include <QColor>
#include <QWidget>

namespace wgmouse {

namespace {

// Same values as the skins' artwork palette.
const QColor Surface{0x18, 0x1c, 0x22};
const QColor Field{0x0e, 0x10, 0x14};
const QColor Face{0x20, 0x25, 0x2d};
const QColor Border{0x34, 0x3c, 0x48};
const QColor Text{0xc9, 0xd1, 0xda};
const QColor TextBright{0xf2, 0xf6, 0xf9};
const QColor TextDisabled{0x4a, 0x51, 0x5b};
const QColor Accent{0x19, 0xd3, 0xef};
const QColor AccentDeep{0x0a, 0x55, 0x63};

constexpr int MenuCaptionPixels = 12;

} // namespace

QPalette DarkPalette() {
    // The button-and-window constructor works out every other role from these two colours, so a
    // role not set below still gets a matching dark value.
    QPalette palette(Face, Surface);
    // Focused and unfocused windows get identical colours, so a window does not change look when
    // it loses focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, Surface);
        palette.setColor(group, QPalette::WindowText, Text);
        palette.setColor(group, QPalette::Base, Field);
        palette.setColor(group, QPalette::AlternateBase, Surface);
        palette.setColor(group, QPalette::Text, Text);
        palette.setColor(group, QPalette::Button, Face);
        palette.setColor(group, QPalette::ButtonText, Text);
        palette.setColor(group, QPalette::BrightText, TextBright);
        // Selections use the deep accent under bright text; the bright Accent is kept for links
        // and the focus mark.
        palette.setColor(group, QPalette::Highlight, AccentDeep);
        palette.setColor(group, QPalette::HighlightedText, TextBright);
        palette.setColor(group, QPalette::ToolTipBase, Face);
        palette.setColor(group, QPalette::ToolTipText, Text);
        palette.setColor(group, QPalette::PlaceholderText, TextDisabled);
        palette.setColor(group, QPalette::Link, Accent);
        // All the edge roles a style draws bevels from take the one border colour, with the field
        // colour for the dark side.
        palette.setColor(group, QPalette::Light, Border);
        palette.setColor(group, QPalette::Midlight, Border);
        palette.setColor(group, QPalette::Mid, Border);
        palette.setColor(group, QPalette::Dark, Field);
        palette.setColor(group, QPalette::Shadow, Field);
    }
    // Only these three surfaces and the four text roles below are set for the Disabled group; its
    // other roles keep what the constructor derived.
    palette.setColor(QPalette::Disabled, QPalette::Window, Surface);
    palette.setColor(QPalette::Disabled, QPalette::Base, Field);
    palette.setColor(QPalette::Disabled, QPalette::Button, Face);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Disabled, role, TextDisabled);
    }
    return palette;
}

QColor AccentColour() {
    return Accent;
}

QFont SkinFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size, unlike a point size, does not grow with the screen's dots per inch.
    font.setPixelSize(MenuCaptionPixels);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void ApplyDarkTheme(QWidget& widget) {
    widget.setPalette(DarkPalette());
    widget.setFont(SkinFont());
}

} // namespace wgmouse
