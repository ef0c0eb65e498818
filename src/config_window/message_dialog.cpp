/*
 * Shows a skinned modal message dialog centred over the main window and returns the button the
 * user chose. Each ShowMessageDialog call builds a new skin from the given file, places and shapes
 * the window, and captions the title, the two messages and the buttons. It then runs the form
 * modally and frees the skin once the modal loop returns. Clicks reach MessageDialogEvent, which
 * sets OK for either OK button and Cancel for the cancel and exit buttons. If the skin file cannot
 * be made into a skin, the dialog is never shown and the answer is Cancel.
 */
#include "config_window/message_dialog.h"

#include "skin/index_of_name.h"

namespace wgmouse {

namespace {

// White is both the colour of every caption and the colour passed to ApplyWindowShape.
constexpr ColourRef White = 0xFFFFFF;
constexpr std::int32_t AlignLeft = -1;
constexpr std::int32_t AlignCentre = 0;
// These are rows of the language table: the title used when the caller gives none, and the OK and
// Cancel captions.
constexpr int TitleRow = 61;
constexpr int OkRow = 85;
constexpr int CancelRow = 86;

enum class Wrap { SingleLine, WordWrap };
enum class Clickable { Control, Text };

// Format turns this into a CaptionStyle: all texts are disabled, and their click area is the text
// itself. Only the buttons are enabled, and they take clicks on the whole control.
struct CaptionFormat {
    std::int32_t align;
    std::int32_t size;
    bool disabled;
    Wrap wrap;
    Clickable clickable;
};

constexpr CaptionFormat TitleFormat{AlignCentre, 14, true, Wrap::SingleLine, Clickable::Text};
constexpr CaptionFormat MessageFormat{AlignLeft, 12, true, Wrap::WordWrap, Clickable::Text};
constexpr CaptionFormat SecondMessageFormat{AlignCentre, 10, true, Wrap::SingleLine,
                                            Clickable::Text};
constexpr CaptionFormat ButtonFormat{AlignCentre, 10, false, Wrap::SingleLine, Clickable::Control};

void Format(TSkin& skin, const char* name, const QString& text, const CaptionFormat& format) {
    skin.FormatCaption(QString::fromLatin1(name), text,
                       CaptionStyle{.align = format.align,
                                    .size = format.size,
                                    .colour = White,
                                    .disabled = format.disabled,
                                    .wordWrap = format.wrap == Wrap::WordWrap,
                                    .hitOnText = format.clickable == Clickable::Text});
}

} // namespace

TFormHint::TFormHint(const TForm& mainWindow, QString skinsFolder,
                     const CurrentLanguageTable& language)
    : mainWindow(mainWindow), skinsFolder(std::move(skinsFolder)), language(language) {}

TFormHint::~TFormHint() {
    form.SetModalResult(ModalResultCancel);
    skin.reset();
}

int TFormHint::ShowMessageDialog(const QString& skinFileName, const QString& message,
                                 const QString& title, const QString& secondMessage) {
    // Any skin left from before is freed before the new one is made, so only one skin exists at a
    // time.
    skin.reset();
    skin = CreateSkin(
        skinsFolder, skinFileName, form.Widget(), nullptr,
        [this](TSkin& eventSkin, TSkinButton& control) { MessageDialogEvent(eventSkin, control); },
        0, 0);
    if (!skin) {
        return ModalResultCancel;
    }
    // This placement reads the composed skin size, so it has to follow a successful CreateSkin.
    PlaceOverMainWindow();
    skin->ApplyWindowShape(White);
    FormatTexts(message, title, secondMessage);
    skin->RedrawAll();
    const int result = form.ShowModal();
    // Freed after the modal loop, so every call builds its skin afresh.
    skin.reset();
    return result;
}

void TFormHint::PlaceOverMainWindow() {
    // The window gets the size of the composed skin, centred on the main window's bounds.
    form.SetBounds(mainWindow.Bounds().centred(skin->Composed.width(), skin->Composed.height()));
}

void TFormHint::FormatTexts(const QString& message, const QString& title,
                            const QString& secondMessage) {
    // An empty title falls back to language row 61, both on the skin and as the window caption.
    const QString shownTitle = title.isEmpty() ? language.LanguageText(TitleRow) : title;
    // The desktop names the dialog's window after it, not after the program.
    form.SetCaption(shownTitle);
    Format(*skin, "Caption Title", shownTitle, TitleFormat);
    Format(*skin, "Caption Message", message, MessageFormat);
    Format(*skin, "Caption Message1", secondMessage, SecondMessageFormat);
    // Both OK control names get the OK text, so a skin file may use either name.
    Format(*skin, "BUTTON_OK1", language.LanguageText(OkRow), ButtonFormat);
    Format(*skin, "BUTTON_OK", language.LanguageText(OkRow), ButtonFormat);
    Format(*skin, "BUTTON_CANCEL", language.LanguageText(CancelRow), ButtonFormat);
}

void TFormHint::MessageDialogEvent(TSkin& /*skin*/, TSkinButton& control) {
    static const QStringList names{QStringLiteral("BUTTON_OK1"), QStringLiteral("BUTTON_OK"),
                                   QStringLiteral("BUTTON_CANCEL"), QStringLiteral("BUTTON_EXIT")};
    // Indices 0 and 1 are the OK buttons and 2 and 3 are cancel and exit. Any other control, found
    // at no index, leaves the modal result unchanged.
    switch (IndexOfName(control.Name, names)) {
    case 0:
    case 1:
        form.SetModalResult(ModalResultOk);
        break;
    case 2:
    case 3:
        form.SetModalResult(ModalResultCancel);
        break;
    default:
        break;
    }
}

} // namespace wgmouse
