/*
 * Runs the skinned modal dialog in which TFormSetup edits an action record. The constructor wires
 * the edit fields, list box and application events to the class's handlers. EditAction then copies
 * the record, rebuilds the popup menu and skin, and places real controls over named skin controls
 * for the chosen mode through SetUpMode. It loads the macro list in the list modes, formats
 * captions and shows the form modally; the edited copy goes back to the caller only on OK. Dismiss
 * and CloseSetup end the dialog and release the keyboard capture.
 */
#include "macro_window/setup_window.h"

#include "macros/function_templates.h"

namespace wgmouse {

namespace {

constexpr ColourRef White = 0xFFFFFF;
constexpr ColourRef Black = 0x000000;
constexpr ColourRef Grey = 0x808080;
// Caption alignment values passed through to the skin's caption style.
constexpr std::int32_t AlignLeft = -1;
constexpr std::int32_t AlignCentre = 0;
// Macro names are cut to this many characters in the name editor.
constexpr int NameEditorLength = 15;
// Three digits is enough for NumberChange's maximum of 255.
constexpr int NumberFieldLength = 3;

namespace Rows {
constexpr int KeyboardKeys = 17;
constexpr int ComboKey = 19;
constexpr int MacroManager = 54;
constexpr int Select = 55;
constexpr int StartRecording = 69;
constexpr int NewMacro = 72;
constexpr int DeleteMacro = 73;
constexpr int Ok = 85;
constexpr int Cancel = 86;
constexpr int SingleKey = 107;
constexpr int MacroDefinitions = 108;
constexpr int KeySequence = 109;
} // namespace Rows

// Text captions are drawn disabled and hit-tested on their text; Control captions belong to
// buttons.
enum class Clickable { Control, Text };

struct CaptionFormat {
    const char* control;
    std::int32_t align;
    std::int32_t size;
    ColourRef colour;
    Clickable clickable;
};

// Turns a caption format into the skin's caption style, setting disabled and hitOnText together
// from Clickable.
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
                       const AppPaths& paths)
    : mainWindow(mainWindow), skinsFolder(std::move(skinsFolder)), language(language),
      messageDialog(messageDialog), macroStore(paths),
      tntPopupMenu(std::make_unique<TntPopupMenu>(QStringLiteral("TntPopupMenu"))) {
    // The key field is read-only because HandleKeyEvent alone sets its text and tag.
    jvEditKeyboard.SetReadOnly(true);
    jvEditKeyboard.SetCentred();
    jvEditSpeed.SetMaxLength(NumberFieldLength);
    jvEditRepeat.SetMaxLength(NumberFieldLength);
    // Both number fields pass typed characters through NumberKeyPress, which accepts only the
    // digits 0 to 9.
    for (TJvEdit* field : {&jvEditSpeed, &jvEditRepeat}) {
        field->SetOnKeyPress([this](QChar character) { return NumberKeyPress(character); });
    }
    // The speed field's lowest allowed value is 2. The repeat field's is 1 in macro-manager mode
    // and 0 otherwise.
    jvEditSpeed.SetOnChange([this] { NumberChange(jvEditSpeed, 2); });
    jvEditRepeat.SetOnChange(
        [this] { NumberChange(jvEditRepeat, dialogMode == DialogMode::MacroManager ? 1 : 0); });
    tntListBoxMacro.SetOnClick([this] { TntListBoxMacroClick(); });
    tntEditMacroName.SetMaxLength(NameEditorLength);
    // Enter and Escape are handed to TntEditMacroNameKeyPress and consumed; every other key
    // reaches the editor.
    tntEditMacroName.SetOnKeyPress([this](QChar key) {
        if (key == u'\r' || key == u'\x1b') {
            TntEditMacroNameKeyPress(key);
            return false;
        }
        return true;
    });
    applicationEvents1.SetOnActivate([this] { ApplicationEvents1Activate(); });
    applicationEvents1.SetOnDeactivate([this] { ApplicationEvents1Deactivate(); });
    // Only the button and the receiving widget are forwarded; the press position is dropped.
    applicationEvents1.SetOnMousePress([this](PressedMouseButton button, QWidget* receiver, Point) {
        ApplicationEvents1Message(button, receiver);
    });
}

TFormSetup::~TFormSetup() {
    // The hook's callback captures this, so it is removed before anything else is torn down.
    keyboardHook.Remove();
    form.SetModalResult(ModalResultCancel);
    skin.reset();
}

int TFormSetup::EditAction(const QString& skinFileName, DialogMode mode, ActionRecord& record) {
    dialogMode = mode;
    // All editing works on this copy, and `record` is written back only when the dialog ends with
    // OK.
    workingRecord = record;
    PrepareMacroMenu();

    skin.reset();
    // The old skin is released before the new one is built, and skin control events go to
    // SetupEvent. If CreateSkin fails, nothing is shown and Cancel is returned.
    skin = CreateSkin(
        skinsFolder, skinFileName, form.Widget(), nullptr,
        [this](TSkin& eventSkin, TSkinButton& control) { SetupEvent(eventSkin, control); }, 0, 0);
    int result = ModalResultCancel;
    if (skin) {
        PlaceOverMainWindow();
        skin->ApplyWindowShape(White);
        // Every placed control starts hidden, and SetUpMode shows only those whose skin control
        // exists in this skin.
        for (PlacedControl* component : std::initializer_list<PlacedControl*>{
                 &jvEditSpeed, &jvEditRepeat, &jvEditKeyboard, &tntListViewMacroData,
                 &tntListBoxMacro, &tntEditMacroName}) {
            component->SetVisible(false);
        }
        QString title;
        switch (dialogMode) {
        case DialogMode::Combo:
            title = language.LanguageText(Rows::ComboKey);
            break;
        case DialogMode::FireClick:
            title = language.LanguageText(Rows::KeyboardKeys);
            break;
        case DialogMode::MacroManager:
            title = language.LanguageText(Rows::MacroManager);
            break;
        case DialogMode::SelectMacro:
            title = language.LanguageText(Rows::Select);
            break;
        }
        SetUpMode();
        // Capture is forced off during setup so no key lands in the fields before they are placed
        // and filled.
        SetKeyCapture(KeyCapture::Off, CaptureRequest::Remember);
        if (dialogMode == DialogMode::MacroManager || dialogMode == DialogMode::SelectMacro) {
            const MacroStoreLoad load = macroStore.LoadMacroStore(NameListing::Build);
            tntListBoxMacro.Clear();
            for (const QString& name : load.names) {
                tntListBoxMacro.Add(name);
            }
            // A negative index, meaning no stored macro has the working record's name, leaves the
            // Macro caption empty.
            const int index = macroStore.FindMacroByName(workingRecord.DisplayName());
            skin->SetCaption(QStringLiteral("Macro"),
                             index < 0 ? QString() : tntListBoxMacro.Line(index));
            skin->Present(PresentMode::IfDirty);
            ShowMacro(index);
            UpdateNewButton();
        }
        ShowWorkingRecord(RecordView::Full);
        // Only the combination and single-key modes take keys as soon as the window opens; the
        // macro manager takes them when recording starts.
        if (dialogMode == DialogMode::Combo || dialogMode == DialogMode::FireClick) {
            SetKeyCapture(KeyCapture::On, CaptureRequest::Remember);
        }
        // Runs after SetUpMode because the record button caption uses recordButtonText, which
        // SetUpMode sets through SetRecording.
        FormatCaptions(title);
        skin->RedrawAll();
        form.SetCaption(title);
        result = form.ShowModal();
        if (result == ModalResultOk) {
            record = workingRecord;
        }
    }
    // A recording the window is left in is dropped, and so is the capture.
    recording = false;
    // Runs on the failed-skin path too, so the hook never outlives the call.
    SetKeyCapture(KeyCapture::Off, CaptureRequest::Remember);
    skin.reset();
    return result;
}

// Rebuilds the popup menu on every opening. In select-macro mode it holds one item per stored
// macro, tagged with its store index so a click can find that entry.
void TFormSetup::PrepareMacroMenu() {
    // A fresh menu: the items of an earlier opening are gone.
    tntPopupMenu = std::make_unique<TntPopupMenu>(QStringLiteral("TntPopupMenu"));
    if (dialogMode == DialogMode::SelectMacro) {
        macroStore.LoadMacroStore(NameListing::Skip);
        for (int index = 0; index < macroStore.Count(); ++index) {
            ActionRecord& entry = macroStore.Entry(index);
            const QString name = entry.DisplayName();
            tntPopupMenu->Items().Add(QStringLiteral("MacroItem%1").arg(index), name).SetTag(index);
        }
    }
    // Owner drawing and the click handler are installed in every mode, even when the menu has no
    // items.
    tntPopupMenu->SetOwnerDraw(InstallMenuHandlers(
        tntPopupMenu->Items(), [this](TTntMenuItem& item) { MacroMenuClick(item); }, menuMetrics));
}

void TFormSetup::PlaceOverMainWindow() {
    // Centres the window on the main window using the composed skin's width and height.
    form.SetBounds(mainWindow.Bounds().centred(skin->Composed.width(), skin->Composed.height()));
}

// Changes only the skin toggles and placed controls the current mode needs; the other modes'
// controls stay hidden.
void TFormSetup::SetUpMode() {
    switch (dialogMode) {
    case DialogMode::Combo:
        skin->MakeToggle(QStringLiteral("None"), -1);
        skin->MakeToggleList({QStringLiteral("Ctrl"), QStringLiteral("Shift"),
                              QStringLiteral("Alt"), QStringLiteral("Win+")},
                             -1);
        PlaceOnSkinControl(QStringLiteral("Single Key"), jvEditKeyboard);
        break;
    case DialogMode::FireClick:
        PlaceOnSkinControl(QStringLiteral("btn"), jvEditKeyboard);
        // A field whose skin control is missing becomes read-only, as well as being hidden by
        // PlaceOnSkinControl.
        jvEditSpeed.SetReadOnly(!PlaceOnSkinControl(QStringLiteral("speed"), jvEditSpeed));
        jvEditRepeat.SetReadOnly(!PlaceOnSkinControl(QStringLiteral("times"), jvEditRepeat));
        break;
    case DialogMode::MacroManager: {
        for (const char* name :
             {"BUTTON_Delay_ON_OFF", "BUTTON_LoopTimes_ON_OFF", "BUTTON_Start_Record"}) {
            skin->MakeToggle(QString::fromLatin1(name), -1);
        }
        // The loop-times toggle starts checked.
        skin->SetChecked(QStringLiteral("BUTTON_LoopTimes_ON_OFF"), true);
        PlaceOnSkinControl(QStringLiteral("BUTTON_List_MacroName"), tntListBoxMacro);
        PlaceOnSkinControl(QStringLiteral("BUTTON_List_key_sequence"), tntListViewMacroData);
        jvEditRepeat.SetReadOnly(!PlaceOnSkinControl(QStringLiteral("Edit_Times"), jvEditRepeat));
        skin->SetTextColour(QStringLiteral("BUTTON_List_MacroName"), White, false);
        skin->SetTextColour(QStringLiteral("BUTTON_List_key_sequence"), White, false);
        // The lists are recoloured only when their skin control exists.
        if (skin->FindButton(QStringLiteral("BUTTON_List_MacroName")) != nullptr) {
            tntListBoxMacro.SetColours(Black, White);
        }
        if (skin->FindButton(QStringLiteral("BUTTON_List_key_sequence")) != nullptr) {
            tntListViewMacroData.SetColours(Black, White);
        }
        tntListBoxMacro.SetEnabled(true);
        // ShowOnly sets the idle record caption and toggle without touching capture or the steps.
        SetRecording(false, RecordingWork::ShowOnly);
        break;
    }
    case DialogMode::SelectMacro:
        skin->MakeToggleList(
            {QStringLiteral("repeat1"), QStringLiteral("repeat2"), QStringLiteral("repeat3")}, 0);
        break;
    }
}

void TFormSetup::FormatCaptions(const QString& title) {
    // Both the plain and the BUTTON_ names for OK and Cancel get captions, so whichever of them
    // the skin defines is labelled. The record button uses recordButtonText, which follows the
    // recording state.
    const std::array<std::pair<CaptionFormat, QString>, 11> captions{{
        {{"Caption Title", AlignCentre, 14, White, Clickable::Text}, title},
        {{"Caption Single Key", AlignLeft, 8, Grey, Clickable::Text},
         language.LanguageText(Rows::SingleKey)},
        {{"Caption Macro Select", AlignCentre, 8, KeepColour, Clickable::Text},
         language.LanguageText(Rows::MacroDefinitions)},
        {{"Caption Key Sequence", AlignCentre, 8, KeepColour, Clickable::Text},
         language.LanguageText(Rows::KeySequence)},
        {{"OK", AlignCentre, 10, White, Clickable::Control}, language.LanguageText(Rows::Ok)},
        {{"BUTTON_OK", AlignCentre, 10, White, Clickable::Control},
         language.LanguageText(Rows::Ok)},
        {{"Cancel", AlignCentre, 10, White, Clickable::Control},
         language.LanguageText(Rows::Cancel)},
        {{"BUTTON_CANCEL", AlignCentre, 10, White, Clickable::Control},
         language.LanguageText(Rows::Cancel)},
        {{"BUTTON_New", AlignCentre, 10, White, Clickable::Control},
         language.LanguageText(Rows::NewMacro)},
        {{"BUTTON_Delete", AlignCentre, 10, White, Clickable::Control},
         language.LanguageText(Rows::DeleteMacro)},
        {{"BUTTON_Start_Record", AlignCentre, 10, White, Clickable::Control}, recordButtonText},
    }};
    for (const auto& [format, text] : captions) {
        Format(*skin, format, text);
    }
}

// Hides the skin's own button and lays the component over its rectangle, in front. With no skin or
// no such control, the component is hidden and false is returned.
bool TFormSetup::PlaceOnSkinControl(const QString& controlName, PlacedControl& component) {
    TSkinButton* control = skin ? skin->FindButton(controlName) : nullptr;
    if (control == nullptr) {
        component.SetVisible(false);
        return false;
    }
    control->Visible = false;
    component.SetBounds(control->Main.rect());
    component.SetVisible(true);
    component.BringToFront();
    return true;
}

// A running recording is stopped without applying its steps. A modal window closes as Cancel;
// otherwise only the keyboard capture is released.
void TFormSetup::Dismiss() {
    if (recording) {
        SetRecording(false, RecordingWork::ShowOnly);
    }
    if (form.Modal()) {
        CloseSetup(ModalResultCancel);
    } else {
        SetKeyCapture(KeyCapture::Off, CaptureRequest::Remember);
    }
}

void TFormSetup::CloseSetup(int result) {
    // Capture goes off and editing is re-enabled, in case recording had disabled it, before the
    // modal result ends ShowModal.
    SetKeyCapture(KeyCapture::Off, CaptureRequest::Remember);
    EnableEditing(Editing::Enabled, StepListSwitch::Keep);
    form.SetModalResult(result);
}

bool TFormSetup::NumberKeyPress(QChar character) const {
    return character >= u'0' && character <= u'9';
}

void TFormSetup::NumberChange(TJvEdit& field, int minimum) {
    constexpr int Maximum = 255;
    bool isNumber = false;
    // Parses in base 10, so any text that is not a plain number, not only empty text, fails to
    // parse.
    const int value = field.Text().toInt(&isNumber, 10);
    const int shown = isNumber ? value : minimum;
    // An empty field counts as the minimum and keeps its empty text.
    if (!isNumber) {
        return;
    }
    // Values are clamped to the range from minimum to 255. With minimum 1, "0" becomes "1"; "300"
    // becomes "255" in any field.
    if (shown < minimum) {
        field.SetText(QString::number(minimum));
    } else if (shown > Maximum) {
        field.SetText(QString::number(Maximum));
    }
}

// HandleKeyEvent swallows keys only while this is true, so keys typed into other windows pass
// through.
bool TFormSetup::ForegroundHere() const {
    return form.IsForeground();
}

} // namespace wgmouse
