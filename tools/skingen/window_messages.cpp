/*
 * Lays out two message dialogs on the shared chrome. The confirmation has three possible titles, a
 * word-wrapped question, a centred advice line, and OK and Cancel. The notice has one title, a
 * word-wrapped message and a single centred OK.
 */
#include "dialog_chrome.h"
#include "windows.h"

namespace wgmouse::skingen {

WindowLayout ConfirmationDialog() {
    // Wide enough for the longest title, restoring the current profile.
    constexpr int Width = 500;
    WindowLayout window{QStringLiteral("skin_message.ini"), QStringLiteral("message"),
                        QSize(Width, 232), DialogCornerCut};
    LayoutBuilder layout(window);
    // Restoring one profile or all of them, and deleting a macro (the
    // default title).
    AddDialogChrome(
        layout, Width,
        RowsInEveryLanguage({TextId::ResetProfileTitle, TextId::ResetAllTitle, TextId::Warning}));
    // The three questions follow the same order as the three titles and wrap at 12 pixels in a 452
    // by 72 box.
    layout.Add("Caption Message", QRect(24, 60, Width - 48, 72), Look::Label)
        .Captions(RowsInEveryLanguage({TextId::ResetProfileQuestion, TextId::ResetAllQuestion,
                                       TextId::SureToDeleteMacro}),
                  12, TextAlign::Left, TextWrap::WordWrap);
    layout.Add("Caption Message1", QRect(24, 136, Width - 48, 24), Look::Label)
        .CaptionRow(TextId::ResetAdvice, 10, TextAlign::Centre);
    // A right edge of 476 keeps the 24-pixel margin.
    AddCommandButtons(layout, Width - 24, 180,
                      {{"BUTTON_OK", TextId::Ok}, {"BUTTON_CANCEL", TextId::Cancel}});
    return window;
}

WindowLayout NoticeDialog() {
    constexpr int Width = 420;
    WindowLayout window{QStringLiteral("skin_message_hint.ini"), QStringLiteral("message_hint"),
                        QSize(Width, 196), DialogCornerCut};
    LayoutBuilder layout(window);
    AddDialogChrome(layout, Width, RowsInEveryLanguage({TextId::Warning}));
    layout.Add("Caption Message", QRect(24, 60, Width - 48, 72), Look::Label)
        .Captions(RowsInEveryLanguage({TextId::SelectMacroFirst, TextId::ClickWarning}), 12,
                  TextAlign::Left, TextWrap::WordWrap);
    // Centred by halving what is left of the 420-pixel width after one command button.
    layout
        .Add("BUTTON_OK1", QRect((Width - CommandWidth) / 2, 144, CommandWidth, CommandHeight),
             Look::Button)
        .CaptionRow(TextId::Ok, 10, TextAlign::Centre);
    return window;
}

} // namespace wgmouse::skingen
