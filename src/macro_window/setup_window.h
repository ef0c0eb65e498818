#pragma once

// The macro manager window TFormSetup: one skinned modal window that edits a
// copy of a button's action record in one of four modes — a key combination,
// a single key, the macro list with recording, or the choice of a stored
// macro. It takes keys through the low-level keyboard hook.

#include "config_window/language_table.h"
#include "config_window/message_dialog.h"
#include "config_window/window_menus.h"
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

#include <QString>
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
    // where the macro file lies.
    TFormSetup(const TForm& mainWindow, QString skinsFolder, const CurrentLanguageTable& language,
               TFormHint& messageDialog, const AppPaths& paths);
    ~TFormSetup();
    TFormSetup(const TFormSetup&) = delete;
    TFormSetup& operator=(const TFormSetup&) = delete;

    // Edits `record` modally: ModalResultOk when the record now holds the
    // edited action, ModalResultCancel when it is unchanged (cancelled, nothing
    // to store, or no skin could be built).
    int EditAction(const QString& skinFileName, DialogMode mode, ActionRecord& record);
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
    void CloseSetup(int result);
    bool PlaceOnSkinControl(const QString& controlName, PlacedControl& component);
    void MacroMenuClick(TTntMenuItem& item);

    // Keyboard capture and recording.
    void SetKeyCapture(KeyCapture capture, CaptureRequest request);
    // The hook procedure's work: true swallows the key event.
    bool HandleKeyEvent(unsigned virtualKey, unsigned flags);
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
    TForm& Form() { return form; }
    TSkin* WindowSkin() const { return skin.get(); }
    DialogMode Mode() const { return dialogMode; }
    ActionRecord& WorkingRecord() { return workingRecord; }
    MacroStore& Store() { return macroStore; }
    bool Recording() const { return recording; }
    bool KeyCaptureWanted() const { return keyCaptureWanted; }
    bool KeyCaptureInstalled() const { return keyboardHook.Installed(); }
    const QString& RecordButtonText() const { return recordButtonText; }
    TJvEdit& JvEditKeyboard() { return jvEditKeyboard; }
    TJvEdit& JvEditSpeed() { return jvEditSpeed; }
    TJvEdit& JvEditRepeat() { return jvEditRepeat; }
    TTntListBox& TntListBoxMacro() { return tntListBoxMacro; }
    TTntEdit& TntEditMacroName() { return tntEditMacroName; }
    TTntListView& TntListViewMacroData() { return tntListViewMacroData; }
    TntPopupMenu& MacroMenu() { return *tntPopupMenu; }

private:
    void PrepareMacroMenu();
    void PlaceOverMainWindow();
    void SetUpMode();
    void FormatCaptions(const QString& title);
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

    const TForm& mainWindow;
    QString skinsFolder;
    const CurrentLanguageTable& language;
    TFormHint& messageDialog;
    MacroStore macroStore;
    MenuMetrics menuMetrics;

    // The form goes last, after the controls on it.
    TForm form{QStringLiteral("TFormSetup")};
    TJvEdit jvEditKeyboard{form};
    TJvEdit jvEditSpeed{form};
    TJvEdit jvEditRepeat{form};
    TTntListBox tntListBoxMacro{form};
    TTntEdit tntEditMacroName{form};
    TTntListView tntListViewMacroData{form};
    std::unique_ptr<TntPopupMenu> tntPopupMenu;
    TApplicationEvents applicationEvents1;
    LowLevelKeyboardHook keyboardHook;
    std::unique_ptr<TSkin> skin;

    DialogMode dialogMode = DialogMode::Combo;
    ActionRecord workingRecord{};
    QString recordButtonText;
    bool recording = false;
    bool keyCaptureWanted = false;
    unsigned lastVirtualKey = 0;
    unsigned lastFlags = 0;
};

} // namespace wgmouse
