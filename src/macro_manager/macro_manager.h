#pragma once

// The macro manager window TFormSetup: one skinned modal window that edits a
// copy of a button's action record in one of four modes — a key combination,
// a single key, the macro list with recording, or the choice of a stored
// macro. It takes keys through the low-level keyboard hook.

#include "macros/action_record.h"
#include "macros/key_names.h"
#include "macros/macro_store.h"
#include "platform/controls/edit_field.h"
#include "platform/controls/list_box.h"
#include "platform/controls/list_view.h"
#include "platform/forms/form.h"
#include "platform/keyboard/application_events.h"
#include "platform/keyboard/keyboard_hook.h"
#include "skin/skin.h"
#include "window_parts/language_table.h"
#include "window_parts/message_dialog.h"
#include "window_parts/window_menus.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace wgmouse {

// Whether ShowWorkingRecord also brings the macro's settings (repeat count,
// delay, repeat option) to the controls, or only its steps.
enum class RecordView { StepsOnly, Full };
// Whether ApplyWorkingRecord writes the macro file (macro-manager mode only).
enum class MacroFileWrite { Skip, Write };
enum class Editing { Disabled, Enabled };
// Whether EnableEditing also switches the step list when it disables.
enum class StepListSwitch { Keep, Include };
// Whether SetKeyCapture takes the keyboard or lets it go.
enum class KeyCapture { Off, On };
// Whether SetKeyCapture keeps the request for the next activation.
enum class CaptureRequest { Passing, Remember };
// Whether SetRecording also starts or ends the recording's work (empty steps,
// capture, storing the steps) or only shows the state.
enum class RecordingWork { ShowOnly, Apply };
enum class StepScroll { Stay, ToEnd };

class TFormSetup {
public:
    // `mainWindow` is the window the dialog is centred over; `paths` tell
    // where the macro file lies; the skin's timers go by `clock`.
    TFormSetup(const TForm& mainWindow, QString skinsFolder, const CurrentLanguageTable& language,
               TFormHint& messageDialog, const AppPaths& paths, Clock& clock);
    ~TFormSetup();
    TFormSetup(const TFormSetup&) = delete;
    TFormSetup& operator=(const TFormSetup&) = delete;

    // Edits `record` modally: DialogResult::Ok when the record now holds the
    // edited action, DialogResult::Cancel when it is unchanged (cancelled, nothing
    // to store, or no skin could be built).
    DialogResult EditAction(const QString& skinFileName, DialogMode mode, ActionRecord& record);
    // Ends an open window as Cancel does, dropping a recording; the key
    // capture goes off at once. For when the window it edits for goes away.
    void Dismiss();

    void SetupEvent(TSkin& skin, TSkinButton& control);
    void ShowWorkingRecord(RecordView view);
    bool ApplyWorkingRecord(MacroFileWrite write);
    void ShowMacro(int index);
    void NewMacroDefaults();
    int AddMacro();
    bool PutMacro(int index);
    bool RenameMacro(int index, const QString& text);
    void DeleteMacro(int index);
    void EnableEditing(Editing editing, StepListSwitch stepList);
    void CloseSetup(DialogResult result);
    bool PlaceOnSkinControl(const QString& controlName, PlacedControl& component);
    void MacroMenuClick(TTntMenuItem& item);

    // Keyboard capture and recording.
    void SetKeyCapture(KeyCapture capture, CaptureRequest request);
    // The hook procedure's work: true swallows the key event.
    bool HandleKeyEvent(std::uint32_t virtualKey, std::uint32_t flags);
    void SetRecording(bool on, RecordingWork work);
    bool AddStepItem(const QString& caption, std::uint16_t data, StepPicture picture,
                     StepScroll scroll);
    void FillStepList(const ActionRecord& record);
    // The step list's lines as steps of `function`, after its old steps are
    // cleared.
    void ReadStepList(FunctionTemplate& function) const;

    // Component events.
    void ApplicationEvents1Activate();
    void ApplicationEvents1Deactivate();
    // A mouse press anywhere in the program while the name editor is open.
    void ApplicationEvents1Message(PressedMouseButton button, QWidget* receiver);
    // A key typed into the name editor; only Enter (13) and Escape (27) act.
    void TntEditMacroNameKeyPress(QChar key);
    void TntListBoxMacroClick();

    // For the owner and for tests.
    TForm& Form() { return form_; }
    TSkin* WindowSkin() const { return skin_.get(); }
    DialogMode Mode() const { return dialogMode_; }
    ActionRecord& WorkingRecord() { return workingRecord_; }
    MacroStore& Store() { return macroStore_; }
    bool Recording() const { return recording_; }
    bool KeyCaptureWanted() const { return keyCaptureWanted_; }
    bool KeyCaptureInstalled() const { return keyboardHook_.Installed(); }
    const QString& RecordButtonText() const { return recordButtonText_; }
    TJvEdit& JvEditKeyboard() { return jvEditKeyboard_; }
    TJvEdit& JvEditSpeed() { return jvEditSpeed_; }
    TJvEdit& JvEditRepeat() { return jvEditRepeat_; }
    TTntListBox& TntListBoxMacro() { return tntListBoxMacro_; }
    TTntEdit& TntEditMacroName() { return tntEditMacroName_; }
    TTntListView& TntListViewMacroData() { return tntListViewMacroData_; }
    TntPopupMenu& MacroMenu() { return *tntPopupMenu_; }

private:
    void PrepareMacroMenu();
    void PlaceOverMainWindow();
    void SetUpMode();
    void FormatCaptions(const QString& title);
    // Names for screen readers of the controls that show no text.
    void NameControls();
    void UpdateNewButton(bool on = true);
    void UpdateDeleteButton(bool on = true);
    bool HasCurrentMacro() const;
    void ShowCombination();
    // The four modifier boxes as `noModifiers` and the modifier flags say.
    void ShowModifierBoxes();
    void ShowSingleKey();
    void ShowMacroSettings(RecordView view);
    bool ApplyCombination();
    bool ApplyMacro(MacroFileWrite write);
    void ComboEvent(const QString& name, const TSkinButton& control);
    void MacroManagerEvent(const QString& name, const TSkinButton& control);
    void SelectMacroEvent(const QString& name, const TSkinButton& control);
    void StartNamingNewMacro();
    void StartOrStopRecording();
    bool NumberKeyPress(QChar character) const;
    void NumberChange(TJvEdit& field, int minimum);
    bool ForegroundHere() const;
    // The four modifier boxes of the combination skin, in modifier order.
    static const QStringList& ModifierBoxes();
    // The function part of a macro without steps.
    static const FunctionTemplate& MacroFunction();

    const TForm& mainWindow_;
    QString skinsFolder_;
    const CurrentLanguageTable& language_;
    TFormHint& messageDialog_;
    Clock& clock_;
    MacroStore macroStore_;
    MenuMetrics menuMetrics_;

    // The form goes last, after the controls on it.
    TForm form_{QStringLiteral("TFormSetup")};
    TJvEdit jvEditKeyboard_{form_};
    TJvEdit jvEditSpeed_{form_};
    TJvEdit jvEditRepeat_{form_};
    TTntListBox tntListBoxMacro_{form_};
    TTntEdit tntEditMacroName_{form_};
    TTntListView tntListViewMacroData_{form_};
    std::unique_ptr<TntPopupMenu> tntPopupMenu_;
    TApplicationEvents applicationEvents1_;
    LowLevelKeyboardHook keyboardHook_;
    std::unique_ptr<TSkin> skin_;

    DialogMode dialogMode_ = DialogMode::Combo;
    ActionRecord workingRecord_{};
    QString recordButtonText_;
    bool recording_ = false;
    bool keyCaptureWanted_ = false;
    std::uint32_t lastVirtualKey_ = 0;
    std::uint32_t lastFlags_ = 0;
};

} // namespace wgmouse
