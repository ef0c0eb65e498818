/*
 * Shows and stores the dialog's working record, one action record whose kind selects between three
 * editors: key combination, single keyboard key and macro. The Show functions copy the record into
 * the key field, modifier boxes, repeat field, step list and skin buttons. The Apply functions
 * read them back and report whether the record may be accepted. Each macro lives twice, as a line
 * of the list box and as the macroStore entry at the same index, and AddMacro, PutMacro,
 * RenameMacro and DeleteMacro keep the two in step. EnableEditing and the Update helpers tie
 * button states to the selection and to the list's capacity.
 */
#include "macro_window/setup_window.h"
#include "macros/function_templates.h"

namespace wgmouse {

// This order must match Modifier and ModifierKeyCodes: index 0 is Ctrl and index 3 is Win.
const QStringList& TFormSetup::ModifierBoxes() {
    static const QStringList names{QStringLiteral("Ctrl"), QStringLiteral("Shift"),
                                   QStringLiteral("Alt"), QStringLiteral("Win+")};
    return names;
}

// The macro-management menu item's function.
const FunctionTemplate& TFormSetup::MacroFunction() {
    // The template is looked up once, on the first call. If the table had no "MacroManagement"
    // row, a zeroed template would be used.
    static const FunctionTemplate function = [] {
        const FunctionTemplate* found = FindFunctionTemplate("MacroManagement");
        return found != nullptr ? *found : FunctionTemplate{};
    }();
    return function;
}

bool TFormSetup::HasCurrentMacro() const {
    const int current = tntListBoxMacro.ItemIndex();
    // A negative ItemIndex means that no line is selected.
    return current >= 0 && current < tntListBoxMacro.Count();
}

void TFormSetup::ShowWorkingRecord(RecordView view) {
    switch (workingRecord.functionPart.Kind()) {
    case ActionKind::HotKey:
        ShowCombination();
        break;
    case ActionKind::KeyboardKey:
        ShowSingleKey();
        break;
    case ActionKind::Macro:
        ShowMacroSettings(view);
        break;
    // Other kinds have no editor here, so the skin is not presented for them either.
    default:
        return;
    }
    if (skin) {
        skin->Present(PresentMode::IfDirty);
    }
}

void TFormSetup::ShowCombination() {
    QString text;
    KeyCode code = 0;
    // A record with no steps shows an empty key field and tag 0.
    if (workingRecord.functionPart.stepCount != 0) {
        const KeyCode key = CombinationKey(workingRecord);
        // The key is shown only if KeyCodeToVk accepts it. The tag holds the code that
        // ApplyCombination and ApplyWorkingRecord read back.
        if (key != 0 && KeyCodeToVk(key)) {
            text = KeyCodeName(key);
            code = key;
        }
    }
    jvEditKeyboard.SetText(text);
    jvEditKeyboard.SetTag(code);
    if (!skin) {
        return;
    }
    ShowModifierBoxes();
}

void TFormSetup::ShowModifierBoxes() {
    // When "None" is ticked, the four boxes are disabled and unticked; otherwise each box shows
    // its flag in the record.
    const bool none = workingRecord.NoModifiers();
    skin->SetChecked(QStringLiteral("None"), none);
    skin->SetEnabledList(ModifierBoxes(), !none);
    if (none) {
        skin->SetCheckedList(ModifierBoxes(), false);
        return;
    }
    for (int box = 0; box < ModifierCount; ++box) {
        skin->SetChecked(ModifierBoxes()[box],
                         workingRecord.HasModifier(static_cast<Modifier>(box)));
    }
}

void TFormSetup::ShowSingleKey() {
    QString text;
    KeyCode code = 0;
    const KeyCode single = workingRecord.functionPart.singleCode;
    if (single != 0 && KeyCodeToVk(single)) {
        text = KeyCodeName(single);
        code = single;
    }
    jvEditKeyboard.SetText(text);
    jvEditKeyboard.SetTag(code);
    // A single key has no speed or repeat, so both fields read "0".
    jvEditSpeed.SetText(QStringLiteral("0"));
    jvEditRepeat.SetText(QStringLiteral("0"));
}

void TFormSetup::ShowMacroSettings(RecordView view) {
    // The step list is filled for every view; the repeat field and buttons are filled only for
    // RecordView::Full.
    FillStepList(workingRecord);
    if (view != RecordView::Full) {
        return;
    }
    // A repeat count of 0 is shown as 1.
    jvEditRepeat.SetText(workingRecord.repeatCount == 0
                             ? QStringLiteral("1")
                             : QString::number(workingRecord.repeatCount));
    if (!skin) {
        return;
    }
    skin->SetChecked(QStringLiteral("BUTTON_Delay_ON_OFF"), workingRecord.delayRecording != 0);
    // In this order: the radio group keeps the last option that is ticked.
    skin->SetChecked(QStringLiteral("repeat2"), workingRecord.repeatOptions[1] != 0);
    skin->SetChecked(QStringLiteral("repeat1"), workingRecord.repeatOptions[0] != 0);
    skin->SetChecked(QStringLiteral("repeat3"), workingRecord.repeatOptions[2] != 0);
}

bool TFormSetup::ApplyWorkingRecord(MacroFileWrite write) {
    switch (workingRecord.functionPart.Kind()) {
    case ActionKind::HotKey:
        return ApplyCombination();
    case ActionKind::KeyboardKey: {
        // The key field's tag holds the chosen key. 0 means none was picked, and the record is
        // refused.
        const auto key = static_cast<KeyCode>(jvEditKeyboard.Tag());
        if (key == 0) {
            return false;
        }
        workingRecord.functionPart.singleCode = key;
        return true;
    }
    case ActionKind::Macro:
        return ApplyMacro(write);
    default:
        return false;
    }
}

bool TFormSetup::ApplyCombination() {
    std::array<KeyCode, ModifierCount> modifierCodes{};
    bool allEmpty = true;
    // With "None" ticked, or with no skin, every modifier code stays 0 and the record's modifier
    // flags are left as they were.
    if (!(skin && skin->IsChecked(QStringLiteral("None")))) {
        for (int box = 0; box < ModifierCount; ++box) {
            const bool ticked = skin && skin->IsChecked(ModifierBoxes()[box]);
            const auto index = static_cast<std::size_t>(box);
            modifierCodes[index] = ticked ? ModifierKeyCodes[index] : 0;
            workingRecord.SetModifier(static_cast<Modifier>(box), ticked);
            allEmpty = allEmpty && !ticked;
        }
    }
    const auto key = static_cast<KeyCode>(jvEditKeyboard.Tag());
    // The combination is refused only when it has neither a key nor a modifier. For example, Ctrl
    // and Alt ticked with key C give codes {LeftCtrl, 0, LeftAlt, 0} and six steps: Ctrl, Alt and
    // C pressed, then C, Alt and Ctrl released.
    if (key == 0 && allEmpty) {
        return false;
    }
    BuildCombinationSteps(workingRecord.functionPart, modifierCodes, key);
    return true;
}

bool TFormSetup::ApplyMacro(MacroFileWrite write) {
    const int current = tntListBoxMacro.ItemIndex();
    // Steps are taken only if the list fits the 40-step record and a macro is selected. Otherwise
    // the entry is left untouched and the call returns false.
    const bool ok = tntListViewMacroData.Count() <= MaximumSteps && HasCurrentMacro();
    if (ok) {
        ReadStepList(workingRecord.functionPart);
        PutMacro(current);
    }
    // Saving does not depend on `ok`: in macro-manager mode the file is written even when the
    // current entry was not updated.
    if (write == MacroFileWrite::Write && dialogMode == DialogMode::MacroManager) {
        // A file that cannot be written keeps its old contents; the macros
        // stay in memory for this run.
        static_cast<void>(macroStore.SaveMacroStore());
    }
    return ok;
}

void TFormSetup::ShowMacro(int index) {
    tntListBoxMacro.SetItemIndex(index);
    if (HasCurrentMacro()) {
        // Loading a stored macro keeps the repeat options chosen in the dialog, as TakeStoredMacro
        // does for buttons.
        const auto repeatOptions = workingRecord.repeatOptions;
        workingRecord = macroStore.Entry(tntListBoxMacro.ItemIndex());
        workingRecord.repeatOptions = repeatOptions;
    } else {
        // With no selection, for example index -1 after the last macro is deleted, a blank new
        // macro is shown.
        NewMacroDefaults();
    }
    ShowWorkingRecord(RecordView::Full);
    UpdateDeleteButton();
    const bool valid = HasCurrentMacro();
    // The repeat count and delay switch can be changed only while a macro is selected.
    jvEditRepeat.SetEnabled(valid);
    if (skin) {
        skin->SetEnabled(QStringLiteral("BUTTON_Delay_ON_OFF"), valid);
    }
}

void TFormSetup::NewMacroDefaults() {
    // A fresh macro uses the first repeat option, records delays and runs once; every other field
    // is zero.
    workingRecord = ActionRecord{};
    workingRecord.functionPart = MacroFunction();
    workingRecord.repeatOptions[0] = 1;
    workingRecord.delayRecording = 1;
    workingRecord.repeatCount = 1;
}

int TFormSetup::AddMacro() {
    if (tntListBoxMacro.Count() >= MacroCapacity) {
        return -1;
    }
    const int index = tntListBoxMacro.Add(QString());
    if (index < 0) {
        return index;
    }
    NewMacroDefaults();
    tntEditMacroName.SetText(workingRecord.DisplayName());
    // The store's count is raised before PutMacro, whose range check uses macroStore.Count(). If
    // the put still fails, the count goes back down and the empty line is removed.
    auto& count = macroStore.Image().count;
    count.Set(static_cast<std::uint16_t>(count.Value() + 1));
    if (PutMacro(index)) {
        return index;
    }
    count.Set(static_cast<std::uint16_t>(count.Value() - 1));
    // The line would name no macro.
    tntListBoxMacro.Delete(index);
    return -1;
}

bool TFormSetup::PutMacro(int index) {
    if (index < 0 || index >= macroStore.Count()) {
        return false;
    }
    // DisplayName zeroes the last name unit inside workingRecord, so the entry copied next always
    // ends its name with a zero unit.
    tntListBoxMacro.SetLine(index, workingRecord.DisplayName());
    macroStore.Entry(index) = workingRecord;
    return true;
}

bool TFormSetup::RenameMacro(int index, const QString& text) {
    if (index < 0 || index >= macroStore.Count() || text.isEmpty()) {
        return false;
    }
    // The text is cut to at most 15 units (NameUnits - 1), keeping whole characters, which leaves
    // room for the zero unit.
    workingRecord.name.SetText(
        LeftWholeCharacters(text, static_cast<qsizetype>(ActionRecord::NameUnits) - 1));
    return PutMacro(index);
}

void TFormSetup::DeleteMacro(int index) {
    // The index must lie within both the store and the list, or nothing happens.
    if (index < 0 || index >= macroStore.Count() || index >= tntListBoxMacro.Count()) {
        return;
    }
    const int current = tntListBoxMacro.ItemIndex();
    tntListBoxMacro.Delete(index);
    macroStore.RemoveEntry(index);
    const int lines = tntListBoxMacro.Count();
    if (lines == 0) {
        ShowMacro(-1);
    } else if (current >= lines) {
        ShowMacro(lines - 1);
    } else {
        ShowMacro(current);
    }
}

void TFormSetup::EnableEditing(Editing editing, StepListSwitch stepList) {
    const bool enable = editing == Editing::Enabled;
    tntListBoxMacro.SetEnabled(enable);
    // Disabling leaves the step list as it is unless stepList is Include; enabling always turns it
    // on.
    if (stepList == StepListSwitch::Include || enable) {
        tntListViewMacroData.SetEnabled(enable);
    }
    UpdateDeleteButton(enable);
    UpdateNewButton(enable);
    jvEditRepeat.SetEnabled(enable);
    if (skin) {
        // These skin buttons follow `enable` directly.
        for (const char* name : {"BUTTON_Delay_ON_OFF", "repeat2", "OK", "BUTTON_OK"}) {
            skin->SetEnabled(QString::fromLatin1(name), enable);
        }
    }
}

void TFormSetup::UpdateDeleteButton(bool on) {
    if (skin) {
        // Delete is enabled only when `on` is true and a macro is selected.
        skin->SetEnabled(QStringLiteral("BUTTON_Delete"), on && HasCurrentMacro());
    }
}

void TFormSetup::UpdateNewButton(bool on) {
    if (skin) {
        // New is enabled only while the list holds fewer than MacroCapacity lines.
        skin->SetEnabled(QStringLiteral("BUTTON_New"),
                         on && tntListBoxMacro.Count() < MacroCapacity);
    }
}

} // namespace wgmouse
