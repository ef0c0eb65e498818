/*
 * Builds and runs the skinned modal setup window that edits a copy of one action record. The
 * constructor sets field limits and routes control and application events to member handlers.
 * EditAction copies the record into workingRecord_, rebuilds the popup menu and the skin (with
 * SetupEvent as its event handler), and sets up the controls for the mode. It then shows the
 * record, formats the captions and runs the modal loop, copying workingRecord_ back only on Ok.
 * CloseSetup and Dismiss end that loop, and NumberChange keeps the number fields within their
 * range.
 */
#include "macro_manager/macro_manager.h"

#include "macros/function_templates.h"
#include "window_parts/accessible_names.h"

namespace wgmouse {

namespace {

constexpr ColourRef White = 0xFFFFFF;
constexpr ColourRef Black = 0x000000;
constexpr ColourRef Grey = 0x808080;
// Alignment values passed straight into CaptionStyle::align.
constexpr std::int32_t AlignLeft = -1;
constexpr std::int32_t AlignCentre = 0;
// Longest name the macro-name editor accepts, in characters.
constexpr int NameEditorLength = 15;
// Three digits cover every value up to the 255 that NumberChange allows.
constexpr int NumberFieldLength = 3;

// Text captions are plain labels and Control captions belong to buttons that react to clicks.
enum class Clickable { Control, Text };

struct CaptionFormat {
    const char* control;
    std::int32_t align;
    std::int32_t size;
    ColourRef colour;
    Clickable clickable;
};

// A Text caption is drawn disabled and hit-tested on its text only, and a Control caption gets
// neither flag.
void Format(TSkin& skin, const CaptionFormat& format, const QString& text) {
    const bool label = format.clickable == Clickable::Text;
    skin.FormatCaption(QString::fromLatin1(format.control), text,
                       CaptionStyle{.align = format.align,
                                    .size = format.size,
                                    .colour = format.colour,
                                    .disabled = label,
                                    .hitOnText = label});
}

} // namespace

TFormSetup::TFormSetup(const TForm& mainWindow, QString skinsFolder,
                       const CurrentLanguageTable& language, TFormHint& messageDialog,
                       const AppPaths& paths, Clock& clock)
    : mainWindow_(mainWindow), skinsFolder_(std::move(skinsFolder)), language_(language),
      messageDialog_(messageDialog), clock_(clock), macroStore_(paths),
      tntPopupMenu_(std::make_unique<TntPopupMenu>(QStringLiteral("TntPopupMenu"))) {
    // The key field is read-only, so its text and tag only change when code writes them.
    jvEditKeyboard_.SetReadOnly(true);
    jvEditKeyboard_.SetCentred();
    jvEditSpeed_.SetMaxLength(NumberFieldLength);
    jvEditRepeat_.SetMaxLength(NumberFieldLength);
    // Both number fields pass each typed character to NumberKeyPress, which answers true only for
    // the digits 0 to 9.
    for (TJvEdit* field : {&jvEditSpeed_, &jvEditRepeat_}) {
        field->SetOnKeyPress([this](QChar character) { return NumberKeyPress(character); });
    }
    // Speed has a minimum of 2. The repeat minimum is 1 in macro-manager mode and 0 otherwise, and
    // the mode is read at each change, not at construction.
    jvEditSpeed_.SetOnChange([this] { NumberChange(jvEditSpeed_, 2); });
    jvEditRepeat_.SetOnChange(
        [this] { NumberChange(jvEditRepeat_, dialogMode_ == DialogMode::MacroManager ? 1 : 0); });
    tntListBoxMacro_.SetOnClick([this] { TntListBoxMacroClick(); });
    tntEditMacroName_.SetMaxLength(NameEditorLength);
    // Only Enter and Escape go to TntEditMacroNameKeyPress, and for them the callback returns
    // false; every other key returns true.
    tntEditMacroName_.SetOnKeyPress([this](QChar key) {
        if (key == u'\r' || key == u'\x1b') {
            TntEditMacroNameKeyPress(key);
            return false;
        }
        return true;
    });
    // Activation restores the remembered key-capture request and deactivation releases the
    // keyboard; see ApplicationEvents1Activate.
    applicationEvents1_.SetOnActivate([this] { ApplicationEvents1Activate(); });
    applicationEvents1_.SetOnDeactivate([this] { ApplicationEvents1Deactivate(); });
    applicationEvents1_.SetOnMousePress(
        [this](PressedMouseButton button, QWidget* receiver, Point) {
            ApplicationEvents1Message(button, receiver);
        });
}

TFormSetup::~TFormSetup() {
    // The order is hook off, then any open modal loop is given Cancel, then the skin is released
    // before the controls and form it was built over.
    keyboardHook_.Remove();
    form_.SetModalResult(DialogResult::Cancel);
    skin_.reset();
}

DialogResult TFormSetup::EditAction(const QString& skinFileName, DialogMode mode,
                                    ActionRecord& record) {
    dialogMode_ = mode;
    // Only the copy is edited; `record` changes at the end, and only when the result is Ok.
    workingRecord_ = record;
    PrepareMacroMenu();

    // The previous skin goes before the new one is built from `skinFileName`.
    skin_.reset();
    skin_ = CreateSkin(
        skinsFolder_, skinFileName, clock_,
        {.owner = form_.Widget(), .handler = [this](TSkin& eventSkin, TSkinButton& control) {
             SetupEvent(eventSkin, control);
         }});
    DialogResult result = DialogResult::Cancel;
    // When CreateSkin gives no skin, nothing is shown and the result stays Cancel.
    if (skin_) {
        PlaceOverMainWindow();
        skin_->ApplyWindowShape(White);
        // Every component starts hidden; SetUpMode shows only those whose skin control exists,
        // through PlaceOnSkinControl.
        for (PlacedControl* component : std::initializer_list<PlacedControl*>{
                 &jvEditSpeed_, &jvEditRepeat_, &jvEditKeyboard_, &tntListViewMacroData_,
                 &tntListBoxMacro_, &tntEditMacroName_}) {
            component->SetVisible(false);
        }
        QString title;
        // There is no default case, so a mode not listed here leaves the title empty.
        switch (dialogMode_) {
        case DialogMode::Combo:
            title = language_.LanguageText(TextId::ComboKey);
            break;
        case DialogMode::FireClick:
            title = language_.LanguageText(TextId::KeyboardKeys);
            break;
        case DialogMode::MacroManager:
            title = language_.LanguageText(TextId::MacroManager);
            break;
        case DialogMode::SelectMacro:
            title = language_.LanguageText(TextId::Select);
            break;
        }
        SetUpMode();
        SetKeyCapture(KeyCapture::Off, CaptureRequest::Remember);
        if (dialogMode_ == DialogMode::MacroManager || dialogMode_ == DialogMode::SelectMacro) {
            // The list box lines follow the store's order, so a line index is also a store index.
            // A record whose name is not found gives -1, an empty Macro caption and, through
            // ShowMacro, new-macro defaults.
            const MacroStoreLoad load = macroStore_.LoadMacroStore(NameListing::Build);
            tntListBoxMacro_.Clear();
            for (const QString& name : load.names) {
                tntListBoxMacro_.Add(name);
            }
            const int index = macroStore_.FindMacroByName(workingRecord_.DisplayName());
            skin_->SetCaption(QStringLiteral("Macro"),
                              index < 0 ? QString() : tntListBoxMacro_.Line(index));
            skin_->Present(PresentMode::IfDirty);
            // ShowMacro replaces workingRecord_ with the found store entry but keeps the repeat
            // options of the record being edited.
            ShowMacro(index);
            UpdateNewButton();
        }
        ShowWorkingRecord(RecordView::Full);
        // The request is remembered, so reactivating the program switches capture back on for the
        // two key modes.
        if (dialogMode_ == DialogMode::Combo || dialogMode_ == DialogMode::FireClick) {
            SetKeyCapture(KeyCapture::On, CaptureRequest::Remember);
        }
        FormatCaptions(title);
        skin_->RedrawAll();
        form_.SetCaption(title);
        // Blocks until CloseSetup sets a modal result.
        result = form_.ShowModal();
        if (result == DialogResult::Ok) {
            record = workingRecord_;
        }
    }
    // A recording the window is left in is dropped, and so is the capture.
    recording_ = false;
    SetKeyCapture(KeyCapture::Off, CaptureRequest::Remember);
    skin_.reset();
    return result;
}

// In SelectMacro mode, item `MacroItem<i>` shows entry i's name and carries tag i, which
// MacroMenuClick passes to ShowMacro. In every other mode the menu stays empty.
void TFormSetup::PrepareMacroMenu() {
    // A fresh menu: the items of an earlier opening are gone.
    tntPopupMenu_ = std::make_unique<TntPopupMenu>(QStringLiteral("TntPopupMenu"));
    if (dialogMode_ == DialogMode::SelectMacro) {
        macroStore_.LoadMacroStore(NameListing::Skip);
        for (int index = 0; index < macroStore_.Count(); ++index) {
            ActionRecord& entry = macroStore_.Entry(index);
            const QString name = entry.DisplayName();
            tntPopupMenu_->Items()
                .Add(QStringLiteral("MacroItem%1").arg(index), name)
                .SetTag(index);
        }
    }
    tntPopupMenu_->SetOwnerDraw(InstallMenuHandlers(
        tntPopupMenu_->Items(), [this](TTntMenuItem& item) { MacroMenuClick(item); },
        menuMetrics_));
}

void TFormSetup::PlaceOverMainWindow() {
    // The window takes the composed skin's size, centred inside the main window's bounds.
    form_.SetBounds(
        mainWindow_.Bounds().centred(skin_->Composed.width(), skin_->Composed.height()));
}

// Each mode makes its toggles and places its editing components over the skin controls of the same
// purpose. A field whose skin control is missing is hidden and also made read-only.
void TFormSetup::SetUpMode() {
    switch (dialogMode_) {
    case DialogMode::Combo:
        skin_->MakeToggle(QStringLiteral("None"), -1);
        skin_->MakeToggleList({QStringLiteral("Ctrl"), QStringLiteral("Shift"),
                               QStringLiteral("Alt"), QStringLiteral("Win+")},
                              -1);
        PlaceOnSkinControl(QStringLiteral("Single Key"), jvEditKeyboard_);
        break;
    case DialogMode::FireClick:
        PlaceOnSkinControl(QStringLiteral("btn"), jvEditKeyboard_);
        jvEditSpeed_.SetReadOnly(!PlaceOnSkinControl(QStringLiteral("speed"), jvEditSpeed_));
        jvEditRepeat_.SetReadOnly(!PlaceOnSkinControl(QStringLiteral("times"), jvEditRepeat_));
        break;
    case DialogMode::MacroManager: {
        for (const char* name :
             {"BUTTON_Delay_ON_OFF", "BUTTON_LoopTimes_ON_OFF", "BUTTON_Start_Record"}) {
            skin_->MakeToggle(QString::fromLatin1(name), -1);
        }
        // Loop-times starts ticked.
        skin_->SetChecked(QStringLiteral("BUTTON_LoopTimes_ON_OFF"), true);
        PlaceOnSkinControl(QStringLiteral("BUTTON_List_MacroName"), tntListBoxMacro_);
        PlaceOnSkinControl(QStringLiteral("BUTTON_List_key_sequence"), tntListViewMacroData_);
        jvEditRepeat_.SetReadOnly(!PlaceOnSkinControl(QStringLiteral("Edit_Times"), jvEditRepeat_));
        skin_->SetTextColour(QStringLiteral("BUTTON_List_MacroName"), White, false);
        skin_->SetTextColour(QStringLiteral("BUTTON_List_key_sequence"), White, false);
        // The lists get black and white colours only when their skin control exists.
        if (skin_->FindButton(QStringLiteral("BUTTON_List_MacroName")) != nullptr) {
            tntListBoxMacro_.SetColours(Black, White);
        }
        if (skin_->FindButton(QStringLiteral("BUTTON_List_key_sequence")) != nullptr) {
            tntListViewMacroData_.SetColours(Black, White);
        }
        tntListBoxMacro_.SetEnabled(true);
        // Only the display is set to not recording; no recording work is done here.
        SetRecording(false, RecordingWork::ShowOnly);
        break;
    }
    case DialogMode::SelectMacro:
        skin_->MakeToggleList(
            {QStringLiteral("repeat1"), QStringLiteral("repeat2"), QStringLiteral("repeat3")}, 0);
        break;
    }
}

void TFormSetup::FormatCaptions(const QString& title) {
    // Each entry pairs a skin caption's format with its text. The record button shows the current
    // recordButtonText_.
    const std::array<std::pair<CaptionFormat, QString>, 11> captions{{
        {{"Caption Title", AlignCentre, 14, White, Clickable::Text}, title},
        {{"Caption Single Key", AlignLeft, 8, Grey, Clickable::Text},
         language_.LanguageText(TextId::SingleKey)},
        {{"Caption Macro Select", AlignCentre, 8, KeepColour, Clickable::Text},
         language_.LanguageText(TextId::MacroDefinitions)},
        {{"Caption Key Sequence", AlignCentre, 8, KeepColour, Clickable::Text},
         language_.LanguageText(TextId::KeySequence)},
        {{"OK", AlignCentre, 10, White, Clickable::Control}, language_.LanguageText(TextId::Ok)},
        {{"BUTTON_OK", AlignCentre, 10, White, Clickable::Control},
         language_.LanguageText(TextId::Ok)},
        {{"Cancel", AlignCentre, 10, White, Clickable::Control},
         language_.LanguageText(TextId::Cancel)},
        {{"BUTTON_CANCEL", AlignCentre, 10, White, Clickable::Control},
         language_.LanguageText(TextId::Cancel)},
        {{"BUTTON_New", AlignCentre, 10, White, Clickable::Control},
         language_.LanguageText(TextId::NewMacro)},
        {{"BUTTON_Delete", AlignCentre, 10, White, Clickable::Control},
         language_.LanguageText(TextId::DeleteMacro)},
        {{"BUTTON_Start_Record", AlignCentre, 10, White, Clickable::Control}, recordButtonText_},
    }};
    for (const auto& [format, text] : captions) {
        Format(*skin_, format, text);
    }
    NameControls();
}

void TFormSetup::NameControls() {
    // Picture-only controls, named for screen readers from the texts that
    // say what they do.
    constexpr std::pair<const char*, TextId> Names[] = {
        {"Ctrl", TextId::ControlKey},
        {"Shift", TextId::ShiftKey},
        {"Alt", TextId::AltKey},
        {"Win+", TextId::WindowsKey},
        {"BUTTON_Delay_ON_OFF", TextId::RecordDelays},
        {"BUTTON_LoopTimes_ON_OFF", TextId::RepeatCount},
        {"repeat1", TextId::RepeatCount},
        {"repeat2", TextId::RepeatUntilPressedAgain},
        {"repeat3", TextId::RepeatWhileHeld},
    };
    for (const auto& [control, text] : Names) {
        skin_->SetAccessibleName(QString::fromLatin1(control), language_.LanguageText(text));
    }
    NameDialogControls(*skin_, language_);
}

// Hides the skin control and puts `component` in its place, on top. With no skin or no control of
// that name, the component is hidden instead and false is returned.
bool TFormSetup::PlaceOnSkinControl(const QString& controlName, PlacedControl& component) {
    TSkinButton* control = skin_ ? skin_->FindButton(controlName) : nullptr;
    if (control == nullptr) {
        component.SetVisible(false);
        return false;
    }
    control->Visible = false;
    component.SetBounds(control->Main.Bounds());
    component.SetVisible(true);
    component.BringToFront();
    return true;
}

// The recording is only shown as stopped. When the window is modal, CloseSetup also releases the
// capture.
void TFormSetup::Dismiss() {
    if (recording_) {
        SetRecording(false, RecordingWork::ShowOnly);
    }
    if (form_.Modal()) {
        CloseSetup(DialogResult::Cancel);
    } else {
        SetKeyCapture(KeyCapture::Off, CaptureRequest::Remember);
    }
}

// Editing is re-enabled, which also re-enables the step list, so a naming cut short leaves no
// control disabled. Setting the modal result then ends ShowModal.
void TFormSetup::CloseSetup(DialogResult result) {
    SetKeyCapture(KeyCapture::Off, CaptureRequest::Remember);
    EnableEditing(Editing::Enabled, StepListSwitch::Keep);
    form_.SetModalResult(result);
}

// Returns false for every other character, control characters such as backspace included.
bool TFormSetup::NumberKeyPress(QChar character) const {
    return character >= u'0' && character <= u'9';
}

// Clamps the field's number to minimum..255 and rewrites the text only when it is out of range.
// Example with minimum 1: "0" becomes "1", "300" becomes "255", and "42" is left as it is.
void TFormSetup::NumberChange(TJvEdit& field, int minimum) {
    constexpr int Maximum = 255;
    bool isNumber = false;
    const int value = field.Text().toInt(&isNumber, 10);
    const int shown = isNumber ? value : minimum;
    // An empty field counts as the minimum and keeps its empty text.
    if (!isNumber) {
        return;
    }
    if (shown < minimum) {
        field.SetText(QString::number(minimum));
    } else if (shown > Maximum) {
        field.SetText(QString::number(Maximum));
    }
}

// Lets a mouse press end the naming only while this window is in the foreground.
bool TFormSetup::ForegroundHere() const {
    return form_.IsForeground();
}

} // namespace wgmouse
