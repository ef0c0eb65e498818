/*
 * Moves workingRecord_ between the skin controls and the macro store according to the record's
 * action kind. The Show functions put the record on the controls, and ApplyWorkingRecord reads the
 * controls back into it before OK closes the window. The list box and the store are kept in step
 * by index: line i shows the DisplayName of store entry i, and AddMacro, PutMacro, RenameMacro and
 * DeleteMacro change both together.
 */
#include "macro_manager/macro_manager.h"
#include "macros/function_templates.h"

namespace wgmouse {

// The order matches Modifier, so a box's index can be cast to a Modifier.
const QStringList& TFormSetup::ModifierBoxes() {
    static const QStringList names{QStringLiteral("Ctrl"), QStringLiteral("Shift"),
                                   QStringLiteral("Alt"), QStringLiteral("Win+")};
    return names;
}

// The macro-management menu item's function.
const FunctionTemplate& TFormSetup::MacroFunction() {
    // Looked up once, on first use; a missing template gives a default FunctionTemplate.
    static const FunctionTemplate function = [] {
        const FunctionTemplate* found = FindFunctionTemplate("MacroManagement");
        return found != nullptr ? *found : FunctionTemplate{};
    }();
    return function;
}

bool TFormSetup::HasCurrentMacro() const {
    const int current = tntListBoxMacro_.ItemIndex();
    return current >= 0 && current < tntListBoxMacro_.Count();
}

void TFormSetup::ShowWorkingRecord(RecordView view) {
    // Any other action kind shows nothing and presents nothing.
    switch (workingRecord_.functionPart.Kind()) {
    case ActionKind::HotKey:
        ShowCombination();
        break;
    case ActionKind::KeyboardKey:
        ShowSingleKey();
        break;
    case ActionKind::Macro:
        ShowMacroSettings(view);
        break;
    default:
        return;
    }
    if (skin_) {
        skin_->Present(PresentMode::IfDirty);
    }
}

void TFormSetup::ShowCombination() {
    QString text;
    KeyCode code = 0;
    // A key is shown only when the record has steps and its key maps to a virtual key. The tag
    // holds the code (0 for none), and ApplyCombination reads the tag, not the text.
    if (workingRecord_.functionPart.stepCount != 0) {
        const KeyCode key = CombinationKey(workingRecord_);
        if (key != 0 && KeyCodeToVk(key)) {
            text = KeyCodeName(key);
            code = key;
        }
    }
    jvEditKeyboard_.SetText(text);
    jvEditKeyboard_.SetTag(code);
    if (!skin_) {
        return;
    }
    ShowModifierBoxes();
}

void TFormSetup::ShowModifierBoxes() {
    const bool none = workingRecord_.NoModifiers();
    skin_->SetChecked(QStringLiteral("None"), none);
    skin_->SetEnabledList(ModifierBoxes(), !none);
    if (none) {
        skin_->SetCheckedList(ModifierBoxes(), false);
        return;
    }
    for (int box = 0; box < ModifierCount; ++box) {
        skin_->SetChecked(ModifierBoxes()[box],
                          workingRecord_.HasModifier(static_cast<Modifier>(box)));
    }
}

void TFormSetup::ShowSingleKey() {
    QString text;
    KeyCode code = 0;
    const KeyCode single = workingRecord_.functionPart.singleCode;
    if (single != 0 && KeyCodeToVk(single)) {
        text = KeyCodeName(single);
        code = single;
    }
    jvEditKeyboard_.SetText(text);
    jvEditKeyboard_.SetTag(code);
    jvEditSpeed_.SetText(QStringLiteral("0"));
    jvEditRepeat_.SetText(QStringLiteral("0"));
}

void TFormSetup::ShowMacroSettings(RecordView view) {
    FillStepList(workingRecord_);
    if (view != RecordView::Full) {
        return;
    }
    // A stored count of 0 is shown as 1.
    jvEditRepeat_.SetText(workingRecord_.repeatCount == 0
                              ? QStringLiteral("1")
                              : QString::number(workingRecord_.repeatCount));
    if (!skin_) {
        return;
    }
    skin_->SetChecked(QStringLiteral("BUTTON_Delay_ON_OFF"), workingRecord_.delayRecording != 0);
    // In this order: the radio group keeps the last option that is ticked.
    skin_->SetChecked(QStringLiteral("repeat2"), workingRecord_.repeatOptions[1] != 0);
    skin_->SetChecked(QStringLiteral("repeat1"), workingRecord_.repeatOptions[0] != 0);
    skin_->SetChecked(QStringLiteral("repeat3"), workingRecord_.repeatOptions[2] != 0);
}

bool TFormSetup::ApplyWorkingRecord(MacroFileWrite write) {
    switch (workingRecord_.functionPart.Kind()) {
    case ActionKind::HotKey:
        return ApplyCombination();
    case ActionKind::KeyboardKey: {
        // With no key chosen (tag 0), applying fails, so OK closes as Cancel.
        const auto key = static_cast<KeyCode>(jvEditKeyboard_.Tag());
        if (key == 0) {
            return false;
        }
        workingRecord_.functionPart.singleCode = key;
        return true;
    }
    case ActionKind::Macro:
        return ApplyMacro(write);
    default:
        return false;
    }
}

// With None ticked, the modifier flags are left as they are and every modifier code stays 0, so a
// key is required. Example: Ctrl ticked and no key gives the codes {Ctrl, 0, 0, 0}, allEmpty is
// false, and steps are built with key 0.
bool TFormSetup::ApplyCombination() {
    std::array<KeyCode, ModifierCount> modifierCodes{};
    bool allEmpty = true;
    if (!(skin_ && skin_->IsChecked(QStringLiteral("None")))) {
        for (int box = 0; box < ModifierCount; ++box) {
            const bool ticked = skin_ && skin_->IsChecked(ModifierBoxes()[box]);
            const auto index = static_cast<std::size_t>(box);
            modifierCodes[index] = ticked ? ModifierKeyCodes[index] : 0;
            workingRecord_.SetModifier(static_cast<Modifier>(box), ticked);
            allEmpty = allEmpty && !ticked;
        }
    }
    const auto key = static_cast<KeyCode>(jvEditKeyboard_.Tag());
    if (key == 0 && allEmpty) {
        return false;
    }
    BuildCombinationSteps(workingRecord_.functionPart, modifierCodes, key);
    return true;
}

bool TFormSetup::ApplyMacro(MacroFileWrite write) {
    const int current = tntListBoxMacro_.ItemIndex();
    // More steps than MaximumSteps, or no selected macro, leaves the store unchanged and returns
    // false.
    const bool ok = tntListViewMacroData_.Count() <= MaximumSteps && HasCurrentMacro();
    if (ok) {
        ReadStepList(workingRecord_.functionPart);
        PutMacro(current);
    }
    if (write == MacroFileWrite::Write && dialogMode_ == DialogMode::MacroManager) {
        // A file that cannot be written keeps its old contents; the macros
        // stay in memory for this run.
        static_cast<void>(macroStore_.SaveMacroStore());
    }
    return ok;
}

void TFormSetup::ShowMacro(int index) {
    tntListBoxMacro_.SetItemIndex(index);
    if (HasCurrentMacro()) {
        // The repeat option chosen in this window survives switching to another macro.
        const auto repeatOptions = workingRecord_.repeatOptions;
        workingRecord_ = macroStore_.Entry(tntListBoxMacro_.ItemIndex());
        workingRecord_.repeatOptions = repeatOptions;
    } else {
        NewMacroDefaults();
    }
    ShowWorkingRecord(RecordView::Full);
    UpdateDeleteButton();
    const bool valid = HasCurrentMacro();
    // The repeat field and the delay toggle are usable only while a macro is selected.
    jvEditRepeat_.SetEnabled(valid);
    if (skin_) {
        skin_->SetEnabled(QStringLiteral("BUTTON_Delay_ON_OFF"), valid);
    }
}

void TFormSetup::NewMacroDefaults() {
    workingRecord_ = ActionRecord{};
    workingRecord_.functionPart = MacroFunction();
    // The defaults are the first repeat option, delays recorded and one repeat.
    workingRecord_.repeatOptions[0] = 1;
    workingRecord_.delayRecording = 1;
    workingRecord_.repeatCount = 1;
}

// Returns the new line's index, or -1 when the list is at MacroCapacity or the entry cannot be
// stored. The store's count is raised before PutMacro and lowered back, with the line removed,
// when PutMacro refuses.
int TFormSetup::AddMacro() {
    if (tntListBoxMacro_.Count() >= MacroCapacity) {
        return -1;
    }
    const int index = tntListBoxMacro_.Add(QString());
    if (index < 0) {
        return index;
    }
    NewMacroDefaults();
    tntEditMacroName_.SetText(workingRecord_.DisplayName());
    auto& count = macroStore_.Image().count;
    count.Set(static_cast<std::uint16_t>(count.Value() + 1));
    if (PutMacro(index)) {
        return index;
    }
    count.Set(static_cast<std::uint16_t>(count.Value() - 1));
    // The line would name no macro.
    tntListBoxMacro_.Delete(index);
    return -1;
}

bool TFormSetup::PutMacro(int index) {
    // The index must already be a store entry; the list line and the entry are written together.
    if (index < 0 || index >= macroStore_.Count()) {
        return false;
    }
    tntListBoxMacro_.SetLine(index, workingRecord_.DisplayName());
    macroStore_.Entry(index) = workingRecord_;
    return true;
}

bool TFormSetup::RenameMacro(int index, const QString& text) {
    if (index < 0 || index >= macroStore_.Count() || text.isEmpty()) {
        return false;
    }
    // The name is cut by LeftWholeCharacters to NameUnits - 1.
    workingRecord_.name.SetText(
        LeftWholeCharacters(text, static_cast<qsizetype>(ActionRecord::NameUnits) - 1));
    return PutMacro(index);
}

void TFormSetup::DeleteMacro(int index) {
    if (index < 0 || index >= macroStore_.Count() || index >= tntListBoxMacro_.Count()) {
        return;
    }
    const int current = tntListBoxMacro_.ItemIndex();
    tntListBoxMacro_.Delete(index);
    macroStore_.RemoveEntry(index);
    const int lines = tntListBoxMacro_.Count();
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
    tntListBoxMacro_.SetEnabled(enable);
    // Disabling leaves the step list alone unless Include is given, while enabling always enables
    // it.
    if (stepList == StepListSwitch::Include || enable) {
        tntListViewMacroData_.SetEnabled(enable);
    }
    UpdateDeleteButton(enable);
    UpdateNewButton(enable);
    jvEditRepeat_.SetEnabled(enable);
    if (skin_) {
        for (const char* name : {"BUTTON_Delay_ON_OFF", "repeat2", "OK", "BUTTON_OK"}) {
            skin_->SetEnabled(QString::fromLatin1(name), enable);
        }
    }
}

void TFormSetup::UpdateDeleteButton(bool on) {
    if (skin_) {
        // Delete is enabled only while a macro is selected.
        skin_->SetEnabled(QStringLiteral("BUTTON_Delete"), on && HasCurrentMacro());
    }
}

void TFormSetup::UpdateNewButton(bool on) {
    if (skin_) {
        // New is enabled only below MacroCapacity lines.
        skin_->SetEnabled(QStringLiteral("BUTTON_New"),
                          on && tntListBoxMacro_.Count() < MacroCapacity);
    }
}

} // namespace wgmouse
