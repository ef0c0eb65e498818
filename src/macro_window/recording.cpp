/*
 * Connects TFormSetup to the low-level keyboard hook, both for capturing a single key and for
 * recording macro steps. Turning capture on installs a hook whose callback is HandleKeyEvent. That
 * method routes each non-repeated key event to the focused key field, or, while recording, to a
 * new step-list line, and ends the recording once the step limit is reached. Step lines store the
 * key code in the low byte and PressBit for presses; FillStepList and ReadStepList convert between
 * that form and a function template's steps.
 */
#include "macro_window/setup_window.h"
#include "platform/keyboard/evdev_keys.h"

namespace wgmouse {

namespace {

namespace Rows {
// Language-table rows for the record button's caption in its two states.
constexpr int StartRecording = 69;
constexpr int StopRecording = 70;
} // namespace Rows

// The flag bits a key event is told apart by: extended and released.
constexpr unsigned RememberedFlags = KeyEventFlags::Extended | KeyEventFlags::Released;
// Marks a press in a step line's value. A release of key code 40 is stored as 40, and a press as
// 296; masking with 0xFF gives back 40 either way.
constexpr std::uint16_t PressBit = 0x100;
// With the delay recorded between steps the mouse has room for one step less.
constexpr int StepLimitWithDelay = MaximumSteps - 1;

} // namespace

// Forgets the last key and flags so the next event is always handled. Remember also stores the
// wish in keyCaptureWanted, and the hook is touched only when its installed state differs from the
// request.
void TFormSetup::SetKeyCapture(KeyCapture capture, CaptureRequest request) {
    const bool on = capture == KeyCapture::On;
    lastVirtualKey = 0;
    lastFlags = 0;
    if (request == CaptureRequest::Remember) {
        keyCaptureWanted = on;
    }
    if (on && !keyboardHook.Installed()) {
        // The callback captures this, so the hook must be removed before the object goes away.
        keyboardHook.Install([this](unsigned virtualKey, unsigned flags) {
            return HandleKeyEvent(virtualKey, flags);
        });
    } else if (!on && keyboardHook.Installed()) {
        keyboardHook.Remove();
    }
}

// Autorepeat of a held key arrives with identical key and flags and is skipped. The release
// carries the Released bit and is recorded, and a later press of the same key is new again.
bool TFormSetup::HandleKeyEvent(unsigned virtualKey, unsigned flags) {
    const bool active = ForegroundHere();
    const bool captureTarget = jvEditKeyboard.Visible() && jvEditKeyboard.Focused();
    const bool repetition = virtualKey == lastVirtualKey && (flags & RememberedFlags) == lastFlags;
    if (!repetition) {
        lastVirtualKey = virtualKey;
        lastFlags = flags & RememberedFlags;
        const bool press = (flags & KeyEventFlags::Released) == 0;
        const KeyName key =
            VkToKeyName(virtualKey, (flags & KeyEventFlags::Extended) != 0 ? KeyExtension::Extended
                                                                           : KeyExtension::Normal);
        // A key with code 0 is neither shown nor recorded.
        if (key.code != 0) {
            // While the key field is visible and focused it takes precedence over recording, and
            // only presses change its text and tag.
            if (captureTarget) {
                if (press) {
                    jvEditKeyboard.SetText(key.name);
                    jvEditKeyboard.SetTag(key.code);
                }
            } else if (recording) {
                const auto data =
                    static_cast<std::uint16_t>(press ? key.code + PressBit : key.code);
                if (AddStepItem(key.name, data, press ? StepPicture::Press : StepPicture::Release,
                                StepScroll::ToEnd)) {
                    // One line fewer is allowed while delays are recorded; reaching the limit
                    // stops the recording with Apply, which also stores the steps.
                    const int limit =
                        workingRecord.delayRecording != 0 ? StepLimitWithDelay : MaximumSteps;
                    if (tntListViewMacroData.Count() >= limit) {
                        SetRecording(false, RecordingWork::Apply);
                    }
                }
            }
        }
    }
    // Swallows events, skipped repetitions too, only when this window is in front and keys are
    // being captured or recorded.
    return active && (captureTarget || recording);
}

// Updates the record button's caption and checked state in every case; the remaining work is done
// only for Apply.
void TFormSetup::SetRecording(bool on, RecordingWork work) {
    recording = on;
    recordButtonText = language.LanguageText(on ? Rows::StopRecording : Rows::StartRecording);
    if (skin) {
        skin->SetCaption(QStringLiteral("BUTTON_Start_Record"), recordButtonText);
        skin->SetChecked(QStringLiteral("BUTTON_Start_Record"), on);
    }
    if (work != RecordingWork::Apply) {
        return;
    }
    if (on) {
        // Recording starts from a macro function without steps, shows only the steps, and disables
        // editing before capture is turned on.
        workingRecord.functionPart = MacroFunction();
        ShowWorkingRecord(RecordView::StepsOnly);
        EnableEditing(Editing::Disabled, StepListSwitch::Keep);
        SetKeyCapture(KeyCapture::On, CaptureRequest::Remember);
        return;
    }
    // When recording ends, capture is turned off and editing is re-enabled. The working record
    // takes the steps only when the list is not empty, and the macro file is not written here.
    SetKeyCapture(KeyCapture::Off, CaptureRequest::Remember);
    EnableEditing(Editing::Enabled, StepListSwitch::Keep);
    if (tntListViewMacroData.Count() >= 1) {
        ApplyWorkingRecord(MacroFileWrite::Skip);
    }
    // Redisplays whichever macro the list box has selected.
    ShowMacro(tntListBoxMacro.ItemIndex());
}

// Adds a line and scrolls only if the add succeeded; the result tells the recorder whether to
// count the line against the limit.
bool TFormSetup::AddStepItem(const QString& caption, std::uint16_t data, StepPicture picture,
                             StepScroll scroll) {
    if (!tntListViewMacroData.Add(caption, data, picture)) {
        return false;
    }
    if (scroll == StepScroll::ToEnd) {
        tntListViewMacroData.ScrollToEnd();
    }
    return true;
}

// Rebuilds the list from the record inside a BeginUpdate/EndUpdate pair, using at most
// MaximumSteps steps and skipping codes that KeyCodeToVk does not accept.
void TFormSetup::FillStepList(const ActionRecord& record) {
    tntListViewMacroData.BeginUpdate();
    tntListViewMacroData.Clear();
    const FunctionTemplate& function = record.functionPart;
    const int steps = std::min<int>(function.stepCount, MaximumSteps);
    for (int step = 0; step < steps; ++step) {
        const bool press = function.StepPresses(step);
        const KeyCode code = function.stepCodes[static_cast<std::size_t>(step)];
        if (KeyCodeToVk(code)) {
            AddStepItem(KeyCodeName(code),
                        static_cast<std::uint16_t>(press ? code + PressBit : code),
                        press ? StepPicture::Press : StepPicture::Release, StepScroll::Stay);
        }
    }
    tntListViewMacroData.EndUpdate();
    // One scroll after the batch replaces a scroll per added line.
    tntListViewMacroData.ScrollToEnd();
}

// Decodes each line's value back into a key code and a Press or Release step, in list order.
void TFormSetup::ReadStepList(FunctionTemplate& function) const {
    ClearSteps(function);
    for (int line = 0; line < tntListViewMacroData.Count(); ++line) {
        const std::uint16_t data = tntListViewMacroData.Data(line);
        AppendStep(function, static_cast<KeyCode>(data & 0xFF),
                   (data & PressBit) != 0 ? StepAction::Press : StepAction::Release);
    }
}

} // namespace wgmouse
