/*
 * Lays out four dialogs: a combination-key picker, a repeat-fire key dialog, the macro manager and
 * a macro picker. Each creates a WindowLayout with DialogCornerCut and binds a LayoutBuilder to
 * it. It then calls AddDialogChrome with the window width and its title texts before adding
 * controls from y = 60 downwards. It ends with AddCommandButtons for OK and Cancel, placed from
 * the window width less the margin. The three narrow dialogs are 520 wide with 24-pixel margins.
 */
#include "dialog_chrome.h"
#include "windows.h"

#include <array>

namespace wgmouse::skingen {

namespace {

constexpr int NarrowWidth = 520;
constexpr int Margin = 24;
constexpr int FieldWidth = 80;

} // namespace

WindowLayout ComboWindow() {
    WindowLayout window{QStringLiteral("skin_combo.ini"), QStringLiteral("combo"),
                        QSize(NarrowWidth, 248), DialogCornerCut};
    LayoutBuilder layout(window);
    AddDialogChrome(layout, NarrowWidth, RowsInEveryLanguage({TextId::ComboKey}));
    // The modifier boxes carry their key names in the artwork; the program
    // gives them no text.
    layout.Add("None", QRect(Margin, 60, 80, 32), Look::CheckBox).Label(QStringLiteral("NONE"));
    // Each modifier box pairs its control name with the text it shows.
    const std::array<std::pair<const char*, TextId>, 4> modifiers{{{"Ctrl", TextId::ControlKey},
                                                                   {"Shift", TextId::ShiftKey},
                                                                   {"Alt", TextId::AltKey},
                                                                   {"Win+", TextId::WindowsKey}}};
    // The modifiers start 88 right of None, its 80-pixel width plus an 8-pixel gap; the four land
    // at 112, 200, 288 and 376, and the last ends at 456, inside the 496 right margin.
    int left = Margin + 88;
    for (const auto& [name, row] : modifiers) {
        layout.Add(name, QRect(left, 60, 80, 32), Look::CheckBox).LabelRow(row);
        left += 88;
    }
    layout.Add("Caption Single Key", QRect(Margin, 108, NarrowWidth - 2 * Margin, 18), Look::Label)
        .CaptionRow(TextId::SingleKey, 8, TextAlign::Left);
    layout.Add("Single Key", QRect(Margin, 128, NarrowWidth - 2 * Margin, 32), Look::Field);
    // The buttons are placed from their right edge, 496, at top 188.
    AddCommandButtons(layout, NarrowWidth - Margin, 188,
                      {{"BUTTON_OK", TextId::Ok}, {"BUTTON_CANCEL", TextId::Cancel}});
    return window;
}

WindowLayout FireClickWindow() {
    WindowLayout window{QStringLiteral("skin_fire_click.ini"), QStringLiteral("fire_click"),
                        QSize(NarrowWidth, 300), DialogCornerCut};
    LayoutBuilder layout(window);
    AddDialogChrome(layout, NarrowWidth, RowsInEveryLanguage({TextId::KeyboardKeys}));
    // Fields sit against the right margin at 520 - 24 - 80 = 416; the texts beside them end 12
    // pixels before that, at 404.
    const int fieldLeft = NarrowWidth - Margin - FieldWidth;
    layout.Add("Caption Single Key", QRect(Margin, 60, NarrowWidth - 2 * Margin, 18), Look::Label)
        .CaptionRow(TextId::SingleKey, 8, TextAlign::Left);
    layout.Add("btn", QRect(Margin, 80, NarrowWidth - 2 * Margin, 32), Look::Field);
    // The delay and count texts are decorations drawn into the artwork rather than controls.
    layout.Decorate(DecorationKind::Text, QRect(Margin, 128, fieldLeft - Margin - 12, 32),
                    EnglishRow(TextId::RepeatDelayTime));
    layout.Add("speed", QRect(fieldLeft, 128, FieldWidth, 32), Look::Field);
    layout.Decorate(DecorationKind::Text, QRect(Margin, 168, fieldLeft - Margin - 12, 32),
                    EnglishRow(TextId::RepeatCountRange));
    layout.Add("times", QRect(fieldLeft, 168, FieldWidth, 32), Look::Field);
    AddCommandButtons(layout, NarrowWidth - Margin, 240,
                      {{"BUTTON_OK", TextId::Ok}, {"BUTTON_CANCEL", TextId::Cancel}});
    return window;
}

WindowLayout MacroManagerWindow() {
    constexpr int Width = 680;
    WindowLayout window{QStringLiteral("skin_macro_manager.ini"), QStringLiteral("macro_manager"),
                        QSize(Width, 480), DialogCornerCut};
    LayoutBuilder layout(window);
    AddDialogChrome(layout, Width, RowsInEveryLanguage({TextId::MacroManager}));

    // Left: the stored macros and the commands that add or remove one.
    layout.Add("Caption Macro Select", QRect(Margin, 60, 200, 18), Look::Label)
        .CaptionRow(TextId::MacroDefinitions, 8, TextAlign::Centre);
    layout.Add("BUTTON_List_MacroName", QRect(Margin, 80, 200, 264), Look::List);
    layout.Add("BUTTON_New", QRect(Margin, 352, 96, 32), Look::Button)
        .CaptionRow(TextId::NewMacro, 10, TextAlign::Centre);
    layout.Add("BUTTON_Delete", QRect(Margin + 104, 352, 96, 32), Look::Button)
        .CaptionRow(TextId::DeleteMacro, 10, TextAlign::Centre);

    // Right: the steps of the current macro and how it is recorded and repeated.
    const int right = 240;
    // The right column runs from 240 to 656, 680 less the margin; the 200-wide left column ends at
    // 224, leaving a 16-pixel gap.
    const int rightWidth = Width - Margin - right;
    layout.Add("Caption Key Sequence", QRect(right, 60, rightWidth, 18), Look::Label)
        .CaptionRow(TextId::KeySequence, 8, TextAlign::Centre);
    layout.Add("BUTTON_List_key_sequence", QRect(right, 80, rightWidth, 216), Look::List);
    // Its caption box starts 24 in, beside the record glyph, and carries both the start and the
    // stop text.
    layout.Add("BUTTON_Start_Record", QRect(right, 304, 184, 32), Look::Button)
        .WithGlyph(Glyph::Record)
        .TextRect(QRect(right + 24, 304, 160, 32))
        .Captions(RowsInEveryLanguage({TextId::StartRecording, TextId::StopRecording}), 10,
                  TextAlign::Centre);
    layout.Add("BUTTON_Delay_ON_OFF", QRect(right, 344, rightWidth, 24), Look::CheckBox)
        .LabelRow(TextId::RecordDelays);
    // The check box is 88 narrower so it ends at 568, 16 pixels before the 72-wide count field at
    // 680 - 24 - 72 = 584.
    layout.Add("BUTTON_LoopTimes_ON_OFF", QRect(right, 376, rightWidth - 88, 24), Look::CheckBox)
        .LabelRow(TextId::RepeatCount);
    layout.Add("Edit_Times", QRect(Width - Margin - 72, 374, 72, 28), Look::Field);
    // Indented 24 pixels under the repeat-count option.
    layout.Decorate(DecorationKind::Text, QRect(right + 24, 402, rightWidth - 24, 16),
                    EnglishRow(TextId::RepeatCountRange));
    AddCommandButtons(layout, Width - Margin, 428,
                      {{"BUTTON_OK", TextId::Ok}, {"BUTTON_CANCEL", TextId::Cancel}});
    return window;
}

WindowLayout SelectMacroWindow() {
    WindowLayout window{QStringLiteral("skin_select_macro.ini"), QStringLiteral("select_macro"),
                        QSize(NarrowWidth, 312), DialogCornerCut};
    LayoutBuilder layout(window);
    AddDialogChrome(layout, NarrowWidth, RowsInEveryLanguage({TextId::Select}));
    // Full width between the margins: 520 - 48 = 472.
    const int width = NarrowWidth - 2 * Margin;
    layout.Add("Caption Macro Select", QRect(Margin, 60, width, 18), Look::Label)
        .CaptionRow(TextId::MacroDefinitions, 8, TextAlign::Centre);
    // The program shows the chosen macro's name here and opens the macro menu
    // on a click; the arrow at the right tells that it opens a list.
    layout.Add("Macro", QRect(Margin, 80, width, 32), Look::Button)
        .WithGlyph(Glyph::DropDown)
        .TextRect(QRect(Margin, 80, width - 32, 32))
        .Caption(QStringLiteral("WWWWWWWWWWWWWWW"), 8, TextAlign::Left);
    constexpr std::array<TextId, 3> RepeatOptions{
        TextId::RepeatCount, TextId::RepeatUntilPressedAgain, TextId::RepeatWhileHeld};
    // The three options land at 124, 156 and 188, each 28 high with a 4-pixel gap, named repeat1
    // to repeat3; the last ends at 216, above the buttons at 252.
    for (std::size_t option = 0; option < RepeatOptions.size(); ++option) {
        const int index = static_cast<int>(option);
        layout
            .Add("repeat" + QString::number(index + 1), QRect(Margin, 124 + index * 32, width, 28),
                 Look::RadioOption)
            .LabelRow(RepeatOptions[option]);
    }
    AddCommandButtons(layout, NarrowWidth - Margin, 252,
                      {{"BUTTON_OK", TextId::Ok}, {"BUTTON_CANCEL", TextId::Cancel}});
    return window;
}

} // namespace wgmouse::skingen
