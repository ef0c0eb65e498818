/*
 * Handles what the user does in the setup window. SetupEvent gets every skin control event: the
 * OK, Cancel and Exit buttons close the window, and any other event goes to the handler for the
 * current mode. Naming a new macro happens in the name editor, and Enter, Escape or a mouse press
 * elsewhere ends it. The remaining handlers take popup-menu and list clicks and switch key capture
 * as the program is activated or deactivated.
 */
#include "macro_manager/macro_manager.h"
#include "skin/index_of_name.h"

namespace wgmouse {

namespace {

constexpr QChar EnterKey = u'\r';
constexpr QChar EscapeKey = u'\x1b';

} // namespace

void TFormSetup::SetupEvent(TSkin& /*skin*/, TSkinButton& control) {
    // The first two names confirm; the other four cancel.
    static const QStringList closing{QStringLiteral("OK"),     QStringLiteral("BUTTON_OK"),
                                     QStringLiteral("Cancel"), QStringLiteral("BUTTON_CANCEL"),
                                     QStringLiteral("Exit"),   QStringLiteral("BUTTON_EXIT")};
    const QString name = control.Name;
    const int closingIndex = IndexOfName(name, closing);
    if (closingIndex >= 0) {
        const bool confirm = closingIndex < 2;
        // OK closes with Ok only when ApplyWorkingRecord accepts the controls' contents, and
        // otherwise closes as Cancel. In macro-manager mode the macro file is written whether or
        // not that succeeds.
        CloseSetup(confirm && ApplyWorkingRecord(MacroFileWrite::Write) ? DialogResult::Ok
                                                                        : DialogResult::Cancel);
        return;
    }
    switch (dialogMode_) {
    case DialogMode::Combo:
        ComboEvent(name, control);
        break;
    case DialogMode::MacroManager:
        MacroManagerEvent(name, control);
        break;
    case DialogMode::SelectMacro:
        SelectMacroEvent(name, control);
        break;
    // Fire-click mode has no control events of its own.
    case DialogMode::FireClick:
        break;
    }
}

void TFormSetup::ComboEvent(const QString& name, const TSkinButton& control) {
    // The box's index in ModifierBoxes is also its Modifier value.
    const int box = IndexOfName(name, ModifierBoxes());
    if (box >= 0) {
        workingRecord_.SetModifier(static_cast<Modifier>(box), control.Checked);
        return;
    }
    if (name != QStringLiteral("None")) {
        return;
    }
    // Setting "no modifiers" also disables and unticks all four boxes, through ShowModifierBoxes.
    workingRecord_.SetNoModifiers(control.Checked);
    ShowModifierBoxes();
}

void TFormSetup::MacroManagerEvent(const QString& name, const TSkinButton& control) {
    static const QStringList names{QStringLiteral("BUTTON_New"), QStringLiteral("BUTTON_Delete"),
                                   QStringLiteral("BUTTON_Start_Record"),
                                   QStringLiteral("BUTTON_Delay_ON_OFF")};
    switch (IndexOfName(name, names)) {
    case 0:
        StartNamingNewMacro();
        break;
    case 1:
        if (messageDialog_.ShowMessageDialog(QStringLiteral("skin_message.ini"),
                                             language_.LanguageText(TextId::SureToDeleteMacro),
                                             QString(), QString()) == DialogResult::Ok) {
            // Deletes the selected macro after confirmation. The New button is updated because the
            // count may now be below MacroCapacity.
            DeleteMacro(tntListBoxMacro_.ItemIndex());
            UpdateNewButton();
        }
        break;
    case 2:
        StartOrStopRecording();
        break;
    case 3:
        workingRecord_.delayRecording = control.Checked ? 1 : 0;
        break;
    default:
        break;
    }
}

// Adds a line with new-macro defaults and opens the name editor over it. Editing, step list
// included, stays off until TntEditMacroNameKeyPress ends the naming. Nothing happens when
// AddMacro fails or the list is full.
void TFormSetup::StartNamingNewMacro() {
    const int index = AddMacro();
    if (index < 0) {
        return;
    }
    ShowMacro(index);
    EnableEditing(Editing::Disabled, StepListSwitch::Include);
    tntEditMacroName_.SetBounds(tntListBoxMacro_.LineBoundsInForm(index));
    tntEditMacroName_.SetVisible(true);
    tntEditMacroName_.BringToFront();
    if (tntEditMacroName_.CanFocus()) {
        tntEditMacroName_.SetFocus();
    }
}

void TFormSetup::StartOrStopRecording() {
    if (recording_) {
        SetRecording(false, RecordingWork::Apply);
        return;
    }
    // Recording starts only with a macro selected and no name being typed.
    if (HasCurrentMacro() && !tntEditMacroName_.Visible()) {
        SetRecording(true, RecordingWork::Apply);
        return;
    }
    // The click has already ticked the record toggle, so it is unticked again before the hint
    // appears.
    skin_->SetChecked(QStringLiteral("BUTTON_Start_Record"), false);
    messageDialog_.ShowMessageDialog(QStringLiteral("skin_message_hint.ini"),
                                     language_.LanguageText(TextId::SelectMacroFirst), QString(),
                                     QString());
}

void TFormSetup::SelectMacroEvent(const QString& name, const TSkinButton& control) {
    static const QStringList options{QStringLiteral("repeat1"), QStringLiteral("repeat2"),
                                     QStringLiteral("repeat3")};
    if (name == QStringLiteral("Macro")) {
        // The Macro button opens the stored-macro menu beside the control.
        PopupAtControl(*tntPopupMenu_, *skin_, control, PopupPlacement::BesideRight, menuMetrics_);
        return;
    }
    const int option = IndexOfName(name, options);
    if (option >= 0) {
        // Exactly one of the three repeat options is set to 1, for example repeat2 gives {0, 1,
        // 0}.
        workingRecord_.repeatOptions = {};
        workingRecord_.repeatOptions[static_cast<std::size_t>(option)] = 1;
    }
}

void TFormSetup::MacroMenuClick(TTntMenuItem& item) {
    // The tag is kept on the menu in every mode, but only SelectMacro shows the chosen macro.
    tntPopupMenu_->SetTag(item.Tag());
    if (dialogMode_ != DialogMode::SelectMacro) {
        return;
    }
    if (skin_) {
        skin_->SetCaption(QStringLiteral("Macro"), item.Caption());
        skin_->Present(PresentMode::IfDirty);
    }
    ShowMacro(static_cast<int>(item.Tag()));
}

void TFormSetup::TntEditMacroNameKeyPress(QChar key) {
    if (key != EnterKey && key != EscapeKey) {
        return;
    }
    const int index = tntListBoxMacro_.ItemIndex();
    int kept = index;
    const QString text = tntEditMacroName_.Text();
    if (key == EnterKey && !text.isEmpty()) {
        kept = macroStore_.FindMacroByName(text);
        if (kept < 0) {
            RenameMacro(index, text);
        } else {
            ShowMacro(kept);
        }
    }
    if (kept >= 0) {
        DeleteMacro(index);
    }
    tntEditMacroName_.SetVisible(false);
    EnableEditing(Editing::Enabled, StepListSwitch::Include);
}

void TFormSetup::ApplicationEvents1Message(PressedMouseButton button, QWidget* receiver) {
    if (!tntEditMacroName_.Visible() || !ForegroundHere() || receiver == nullptr) {
        return;
    }
    // A press on the name editor itself is typing; anywhere else ends the
    // naming, as Enter (left button) or Escape (right button) would.
    if (receiver == tntEditMacroName_.Widget()) {
        return;
    }
    // Any button other than the left one acts as Escape.
    TntEditMacroNameKeyPress(button == PressedMouseButton::Left ? EnterKey : EscapeKey);
}

void TFormSetup::TntListBoxMacroClick() {
    ShowMacro(tntListBoxMacro_.ItemIndex());
}

void TFormSetup::ApplicationEvents1Activate() {
    // Passing keeps keyCaptureWanted_ untouched, so the wish survives a deactivation and is
    // restored here.
    SetKeyCapture(keyCaptureWanted_ ? KeyCapture::On : KeyCapture::Off, CaptureRequest::Passing);
}

void TFormSetup::ApplicationEvents1Deactivate() {
    SetKeyCapture(KeyCapture::Off, CaptureRequest::Passing);
}

} // namespace wgmouse
