/*
 * Shows a skinned modal message box over the main window. ShowMessageDialog creates the skin from
 * the given file with MessageDialogEvent as its click handler. It then centres the form on the
 * main window, cuts the window to its mask with white as the key, and fills captions and buttons
 * from the language table before running the modal loop. The handler ends the loop by setting a
 * result: OK from either OK button, Cancel from Cancel or the close button. The skin is released
 * after the loop and again in the destructor.
 */
#include "window_parts/message_dialog.h"

#include "skin/index_of_name.h"
#include "window_parts/accessible_names.h"

namespace wgmouse {

namespace {

constexpr ColourRef White = 0xFFFFFF;
constexpr std::int32_t AlignLeft = -1;
constexpr std::int32_t AlignCentre = 0;

enum class Wrap { SingleLine, WordWrap };
enum class Clickable { Control, Text };

struct CaptionFormat {
    std::int32_t align;
    std::int32_t size;
    bool disabled;
    Wrap wrap;
    Clickable clickable;
};

// Title and message captions are drawn disabled and take hits only on their text. Button captions
// are enabled and take hits on the whole control.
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
                     const CurrentLanguageTable& language, Clock& clock)
    : mainWindow_(mainWindow), skinsFolder_(std::move(skinsFolder)), language_(language),
      clock_(clock) {}

TFormHint::~TFormHint() {
    form_.SetModalResult(DialogResult::Cancel);
    skin_.reset();
}

DialogResult TFormHint::ShowMessageDialog(const QString& skinFileName, const QString& message,
                                          const QString& title, const QString& secondMessage) {
    // A skin left from an earlier dialog is released before the new one is created with the same
    // owner widget.
    skin_.reset();
    skin_ = CreateSkin(
        skinsFolder_, skinFileName, clock_,
        {.owner = form_.Widget(), .handler = [this](TSkin& eventSkin, TSkinButton& control) {
             MessageDialogEvent(eventSkin, control);
         }});
    // A skin file that cannot be loaded ends the call with Cancel, without showing anything.
    if (!skin_) {
        return DialogResult::Cancel;
    }
    // Placement reads the composed skin's size, so it must come after CreateSkin.
    PlaceOverMainWindow();
    // White pixels of the dialog's mask become holes in the window.
    skin_->ApplyWindowShape(White);
    FormatTexts(message, title, secondMessage);
    skin_->RedrawAll();
    const DialogResult result = form_.ShowModal();
    // Releasing the skin here means its handler cannot run once the dialog has returned.
    skin_.reset();
    return result;
}

void TFormHint::PlaceOverMainWindow() {
    form_.SetBounds(
        mainWindow_.Bounds().centred(skin_->Composed.width(), skin_->Composed.height()));
}

void TFormHint::FormatTexts(const QString& message, const QString& title,
                            const QString& secondMessage) {
    // An empty title falls back to the language's warning text, for both the window caption and
    // the drawn title.
    const QString shownTitle = title.isEmpty() ? language_.LanguageText(TextId::Warning) : title;
    // The desktop names the dialog's window after it, not after the program.
    form_.SetCaption(shownTitle);
    Format(*skin_, "Caption Title", shownTitle, TitleFormat);
    Format(*skin_, "Caption Message", message, MessageFormat);
    Format(*skin_, "Caption Message1", secondMessage, SecondMessageFormat);
    Format(*skin_, "BUTTON_OK1", language_.LanguageText(TextId::Ok), ButtonFormat);
    Format(*skin_, "BUTTON_OK", language_.LanguageText(TextId::Ok), ButtonFormat);
    Format(*skin_, "BUTTON_CANCEL", language_.LanguageText(TextId::Cancel), ButtonFormat);
    NameDialogControls(*skin_, language_);
    // Screen readers get the second message on its own line after the first, or the first message
    // alone when there is no second.
    form_.SetAccessibleDescription(secondMessage.isEmpty() ? message
                                                           : message + u'\n' + secondMessage);
}

void TFormHint::MessageDialogEvent(TSkin& /*skin*/, TSkinButton& control) {
    static const QStringList names{QStringLiteral("BUTTON_OK1"), QStringLiteral("BUTTON_OK"),
                                   QStringLiteral("BUTTON_CANCEL"), QStringLiteral("BUTTON_EXIT")};
    // The index is the position in names, so 0 and 1 are the OK buttons and 2 and 3 are Cancel and
    // close. Any other control leaves the dialog open.
    switch (IndexOfName(control.Name, names)) {
    case 0:
    case 1:
        form_.SetModalResult(DialogResult::Ok);
        break;
    case 2:
    case 3:
        form_.SetModalResult(DialogResult::Cancel);
        break;
    default:
        break;
    }
}

} // namespace wgmouse
