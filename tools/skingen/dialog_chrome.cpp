/*
 * Fills a dialog's layout with the shared title band, its centred caption and the close button,
 * and lays out a row of equal command buttons that ends at a given right edge.
 */
#include "dialog_chrome.h"

namespace wgmouse::skingen {

void AddDialogChrome(LayoutBuilder& layout, int width, std::vector<QString> titles) {
    layout.Decorate(DecorationKind::DialogTitle, QRect(0, 0, width, DialogTitleHeight));
    layout.Add("Caption Title", QRect(48, 8, width - 96, 28), Look::Label)
        .Captions(std::move(titles), 14, TextAlign::Centre);
    layout.Add("BUTTON_EXIT", QRect(width - 40, 8, 28, 28), Look::IconButton)
        .WithGlyph(Glyph::Close);
}

void AddCommandButtons(LayoutBuilder& layout, int right, int top,
                       const std::vector<std::pair<QString, TextId>>& namesAndTexts) {
    // Starts the row so that the last button ends at `right`. With two buttons and right 500, the
    // first starts at 500 - 2 * 128 + 8 = 252 and the second runs from 380 to 500.
    int left = right - int(namesAndTexts.size()) * (CommandWidth + 8) + 8;
    for (const auto& [name, text] : namesAndTexts) {
        layout.Add(name, QRect(left, top, CommandWidth, CommandHeight), Look::Button)
            .CaptionRow(text, 10, TextAlign::Centre);
        left += CommandWidth + 8;
    }
}

} // namespace wgmouse::skingen
