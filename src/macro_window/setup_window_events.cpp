/*
 * Routes clicks on the setup dialog's skin buttons, popup menu and macro-name editor to the
 * working record and the macro list. A click on any OK, Cancel or Exit button closes the dialog.
 * Every other click goes to the handler for the current dialog mode: the modifier boxes of a key
 * combination, the New, Delete, Record and Delay buttons of the macro manager, or the macro menu
 * and repeat options when a macro is picked. Naming a new macro disables the rest of the editor
 * until Enter, Escape or a mouse press outside the name editor ends it.
 */
#include "macro_window/setup_window.h"
#include "skin/index_of_name.h"

namespace wgmouse {

namespace {

namespace Rows {
// Rows of the language table that are passed to LanguageText for the hint and the delete
// confirmation.
constexpr int SelectMacroFirst = 105;
constexpr int SureToDelete = 106;
} // namespace Rows

constexpr QChar EnterKey = u'\r';
constexpr QChar EscapeKey = u'\x1b';

} // namespace

void TFormSetup::SetupEvent(TSkin& /*skin*/, TSkinButton& control) {
    // A name's position in this list decides the outcome: the first two confirm and the other four
    // dismiss.
    static const QStringList closing{QStringLiteral("OK"),     QStringLiteral("BUTTON_OK"),
                                     QStringLiteral("Cancel"), QStringLiteral("BUTTON_CANCEL"),
                                     QStringLiteral("Exit"),   QStringLiteral("BUTTON_EXIT")};
    const QString name = control.Name;
    const int closingIndex = IndexOfName(name, closing);
    if (closingIndex >= 0) {
        // Only "OK" (0) and "BUTTON_OK" (1) apply the working record. Because of the
        // short-circuit, Cancel and Exit never call ApplyWorkingRecord. An OK whose record is
        // refused closes the dialog as cancelled, for example a keyboard-key function with no key
        // chosen.
        const bool confirm = closingIndex < 2;
        CloseSetup(confirm && ApplyWorkingRecord(MacroFileWrite::Write) ? ModalResultOk
                                                                        : ModalResultCancel);
        return;
    }
    switch (dialogMode) {
    case DialogMode::Combo:
        ComboEvent(name, control);
        break;
    case DialogMode::MacroManager:
        MacroManagerEvent(name, control);
        break;
    case DialogMode::SelectMacro:
        SelectMacroEvent(name, control);
        break;
    // FireClick mode has no button handler, so its clicks do nothing beyond the closing buttons
    // above.
    case DialogMode::FireClick:
        break;
    }
}

void TFormSetup::ComboEvent(const QString& name, const TSkinButton& control) {
    // The box's position in ModifierBoxes is cast to its Modifier value, Ctrl 0 to Win 3, so both
    // lists must keep the same order.
    const int box = IndexOfName(name, ModifierBoxes());
    if (box >= 0) {
        workingRecord.SetModifier(static_cast<Modifier>(box), control.Checked);
        return;
    }
    if (name != QStringLiteral("None")) {
        return;
    }
    // Ticking "None" only sets the flag. ShowModifierBoxes then unticks and disables the four
    // boxes, or re-enables them when "None" is cleared.
    workingRecord.SetNoModifiers(control.Checked);
    ShowModifierBoxes();
}

void TFormSetup::MacroManagerEvent(const QString& name, const TSkinButton& control) {
    static const QStringList names{QStringLiteral("BUTTON_New"), QStringLiteral("BUTTON_Delete"),
                                   QStringLiteral("BUTTON_Start_Record"),
                                   QStringLiteral("BUTTON_Delay_ON_OFF")};
    // A name's position in `names` picks the action; any other name falls to default and does
    // nothing.
    switch (IndexOfName(name, names)) {
    case 0:
        StartNamingNewMacro();
        break;
    case 1:
        if (messageDialog.ShowMessageDialog(QStringLiteral("skin_message.ini"),
                                            language.LanguageText(Rows::SureToDelete), QString(),
                                            QString()) == ModalResultOk) {
            // The selected line is deleted only after the user confirms. UpdateNewButton runs
            // afterwards because a full list may now have room.
            DeleteMacro(tntListBoxMacro.ItemIndex());
            UpdateNewButton();
        }
        break;
    case 2:
        StartOrStopRecording();
        break;
    case 3:
        // Stored as the byte 1 or 0, as ShowMacroSettings reads it back with `!= 0`.
        workingRecord.delayRecording = control.Checked ? 1 : 0;
        break;
    default:
        break;
    }
}

// AddMacro returns -1 when the list is full or the new entry could not be stored, and nothing else
// happens then. Otherwise the new line is selected, the list and step list are disabled, and the
// name editor is laid over that line until TntEditMacroNameKeyPress ends the naming.
void TFormSetup::StartNamingNewMacro() {
    const int index = AddMacro();
    if (index < 0) {
        return;
    }
    ShowMacro(index);
    EnableEditing(Editing::Disabled, StepListSwitch::Include);
    tntEditMacroName.SetBounds(tntListBoxMacro.LineBoundsInForm(index));
    tntEditMacroName.SetVisible(true);
    tntEditMacroName.BringToFront();
    if (tntEditMacroName.CanFocus()) {
        tntEditMacroName.SetFocus();
    }
}

void TFormSetup::StartOrStopRecording() {
    if (recording) {
        SetRecording(false, RecordingWork::Apply);
        return;
    }
    if (HasCurrentMacro() && !tntEditMacroName.Visible()) {
        SetRecording(true, RecordingWork::Apply);
        return;
    }
    // With no selected macro, or while a name is being typed, recording does not start, so the
    // record button is unticked before the hint asks for a macro first.
    skin->SetChecked(QStringLiteral("BUTTON_Start_Record"), false);
    messageDialog.ShowMessageDialog(QStringLiteral("skin_message_hint.ini"),
                                    language.LanguageText(Rows::SelectMacroFirst), QString(),
                                    QString());
}

void TFormSetup::SelectMacroEvent(const QString& name, const TSkinButton& control) {
    static const QStringList options{QStringLiteral("repeat1"), QStringLiteral("repeat2"),
                                     QStringLiteral("repeat3")};
    // "Macro" opens the menu of stored macros to the right of the button; MacroMenuClick handles
    // the pick.
    if (name == QStringLiteral("Macro")) {
        PopupAtControl(*tntPopupMenu, *skin, control, PopupPlacement::BesideRight, menuMetrics);
        return;
    }
    const int option = IndexOfName(name, options);
    if (option >= 0) {
        // The three options are exclusive: all are cleared and only the clicked one is set, so
        // "repeat3" gives {0, 0, 1}.
        workingRecord.repeatOptions = {};
        workingRecord.repeatOptions[static_cast<std::size_t>(option)] = 1;
    }
}

void TFormSetup::MacroMenuClick(TTntMenuItem& item) {
    // The item's tag is stored on the menu in every mode. The caption and the shown macro change
    // only in SelectMacro mode, where the tag is used as the macro's list index.
    tntPopupMenu->SetTag(item.Tag());
    if (dialogMode != DialogMode::SelectMacro) {
        return;
    }
    if (skin) {
        skin->SetCaption(QStringLiteral("Macro"), item.Caption());
        skin->Present(PresentMode::IfDirty);
    }
    ShowMacro(static_cast<int>(item.Tag()));
}

void TFormSetup::TntEditMacroNameKeyPress(QChar key) {
    if (key != EnterKey && key != EscapeKey) {
        return;
    }
    const int index = tntListBoxMacro.ItemIndex();
    // `kept` stays at zero or above whenever the new line at `index` must be dropped: on Escape,
    // on an empty name, or when the typed name already belongs to a macro, which is then shown
    // instead. Only a name that FindMacroByName does not find keeps the line, renamed.
    int kept = index;
    const QString text = tntEditMacroName.Text();
    if (key == EnterKey && !text.isEmpty()) {
        kept = macroStore.FindMacroByName(text);
        if (kept < 0) {
            RenameMacro(index, text);
        } else {
            ShowMacro(kept);
        }
    }
    if (kept >= 0) {
        DeleteMacro(index);
    }
    // Naming ends here whatever the outcome, so the list and the buttons are enabled again.
    tntEditMacroName.SetVisible(false);
    EnableEditing(Editing::Enabled, StepListSwitch::Include);
}

void TFormSetup::ApplicationEvents1Message(PressedMouseButton button, QWidget* receiver) {
    // Only presses made while the name editor is shown and this application is in the foreground
    // are handled.
    if (!tntEditMacroName.Visible() || !ForegroundHere() || receiver == nullptr) {
        return;
    }
    // A press on the name editor itself is typing; anywhere else ends the
    // naming, as Enter (left button) or Escape (right button) would.
    if (receiver == tntEditMacroName.Widget()) {
        return;
    }
    // Any button other than the left one counts as Escape.
    TntEditMacroNameKeyPress(button == PressedMouseButton::Left ? EnterKey : EscapeKey);
}

void TFormSetup::TntListBoxMacroClick() {
    ShowMacro(tntListBoxMacro.ItemIndex());
}

void TFormSetup::ApplicationEvents1Activate() {
    // On re-activation, key capture comes back only if it was wanted.
    SetKeyCapture(keyCaptureWanted ? KeyCapture::On : KeyCapture::Off, CaptureRequest::Passing);
}

void TFormSetup::ApplicationEvents1Deactivate() {
    // Capture is turned off while another application is active.
    SetKeyCapture(KeyCapture::Off, CaptureRequest::Passing);
}

} // namespace wgmouse
