/*
 * Keyboard capture and macro recording for TFormSetup. SetKeyCapture installs or removes the
 * low-level keyboard hook, and the hook's callback runs HandleKeyEvent. Each new key event either
 * fills the focused single-key field or, while recording, adds a line to the step list; reaching
 * the step limit ends the recording through SetRecording. Each step-list line carries a 16-bit
 * value with the key code in the low byte, plus PressBit for a press. FillStepList writes lines in
 * that form from a record, and ReadStepList turns them back into steps.
 */
#include "macro_manager/macro_manager.h"
#include "platform/keyboard/evdev_keys.h"

namespace wgmouse {

namespace {

// The flag bits a key event is told apart by: extended and released.
constexpr std::uint32_t RememberedFlags = KeyEventFlags::Extended | KeyEventFlags::Released;
// Added to a key code to mark a press. For example, key code 30 pressed is stored as 286, and
// ReadStepList recovers 286 & 0xFF = 30 with the bit set, giving a Press step.
constexpr std::uint16_t PressBit = 0x100;
// With the delay recorded between steps the mouse has room for one step less.
constexpr int StepLimitWithDelay = MaximumSteps - 1;

} // namespace

// Clearing the last-seen key and flags means the first event after any switch is never taken as a
// repetition. The hook is installed or removed only when its state differs from the one asked for,
// so calling this twice is harmless.
void TFormSetup::SetKeyCapture(KeyCapture capture, CaptureRequest request) {
    const bool on = capture == KeyCapture::On;
    lastVirtualKey_ = 0;
    lastFlags_ = 0;
    if (request == CaptureRequest::Remember) {
        keyCaptureWanted_ = on;
    }
    if (on && !keyboardHook_.Installed()) {
        keyboardHook_.Install([this](std::uint32_t virtualKey, std::uint32_t flags) {
            return HandleKeyEvent(virtualKey, flags);
        });
    } else if (!on && keyboardHook_.Installed()) {
        keyboardHook_.Remove();
    }
}

// A held key repeats with the same key and flags, so only its first press gets through, then its
// release, which differs in the Released bit. A fresh press after that release differs again and
// is taken.
bool TFormSetup::HandleKeyEvent(std::uint32_t virtualKey, std::uint32_t flags) {
    const bool active = ForegroundHere();
    const bool captureTarget = jvEditKeyboard_.Visible() && jvEditKeyboard_.Focused();
    const bool repetition =
        virtualKey == lastVirtualKey_ && (flags & RememberedFlags) == lastFlags_;
    if (!repetition) {
        lastVirtualKey_ = virtualKey;
        lastFlags_ = flags & RememberedFlags;
        const bool press = (flags & KeyEventFlags::Released) == 0;
        const KeyName key =
            VkToKeyName(virtualKey, (flags & KeyEventFlags::Extended) != 0 ? KeyExtension::Extended
                                                                           : KeyExtension::Normal);
        // Keys for which VkToKeyName gives code 0 add nothing, but they can still be swallowed by
        // the return below.
        if (key.code != 0) {
            // The focused single-key field wins over recording, and it takes presses only, so a
            // release never overwrites the key shown.
            if (captureTarget) {
                if (press) {
                    jvEditKeyboard_.SetText(key.name);
                    jvEditKeyboard_.SetTag(key.code);
                }
            } else if (recording_) {
                const auto data =
                    static_cast<std::uint16_t>(press ? key.code + PressBit : key.code);
                if (AddStepItem(key.name, data, press ? StepPicture::Press : StepPicture::Release,
                                StepScroll::ToEnd)) {
                    // The limit is checked only after a successful add. If MaximumSteps were 10
                    // and delays were being recorded, the recording would end as the ninth line
                    // arrives.
                    const int limit =
                        workingRecord_.delayRecording != 0 ? StepLimitWithDelay : MaximumSteps;
                    if (tntListViewMacroData_.Count() >= limit) {
                        SetRecording(false, RecordingWork::Apply);
                    }
                }
            }
        }
    }
    // Events, repetitions included, are swallowed only while this window is in the foreground and
    // something here is taking keys; otherwise they pass on to other programs.
    return active && (captureTarget || recording_);
}

// The button caption and checked state always follow `on`; ShowOnly stops there, so the hook and
// the steps stay as they are.
void TFormSetup::SetRecording(bool on, RecordingWork work) {
    recording_ = on;
    recordButtonText_ = language_.LanguageText(on ? TextId::StopRecording : TextId::StartRecording);
    if (skin_) {
        skin_->SetCaption(QStringLiteral("BUTTON_Start_Record"), recordButtonText_);
        skin_->SetChecked(QStringLiteral("BUTTON_Start_Record"), on);
    }
    if (work != RecordingWork::Apply) {
        return;
    }
    if (on) {
        // Starting replaces the working record's steps with an empty macro function and locks the
        // other editing controls while keys are captured.
        workingRecord_.functionPart = MacroFunction();
        ShowWorkingRecord(RecordView::StepsOnly);
        EnableEditing(Editing::Disabled, StepListSwitch::Keep);
        SetKeyCapture(KeyCapture::On, CaptureRequest::Remember);
        return;
    }
    // Stopping releases the keyboard before editing is re-enabled. Steps are applied to the
    // working record only if at least one line was recorded, without writing the macro file, and
    // the macro selected in the list box is then shown again.
    SetKeyCapture(KeyCapture::Off, CaptureRequest::Remember);
    EnableEditing(Editing::Enabled, StepListSwitch::Keep);
    if (tntListViewMacroData_.Count() >= 1) {
        ApplyWorkingRecord(MacroFileWrite::Skip);
    }
    ShowMacro(tntListBoxMacro_.ItemIndex());
}

// Returns false when the list refuses the line, and then it does not scroll; HandleKeyEvent checks
// the step limit only on true.
bool TFormSetup::AddStepItem(const QString& caption, std::uint16_t data, StepPicture picture,
                             StepScroll scroll) {
    if (!tntListViewMacroData_.Add(caption, data, picture)) {
        return false;
    }
    if (scroll == StepScroll::ToEnd) {
        tntListViewMacroData_.ScrollToEnd();
    }
    return true;
}

// Clamps the record's step count to MaximumSteps and drops steps whose code KeyCodeToVk rejects,
// so the list can hold fewer lines than the record has steps.
void TFormSetup::FillStepList(const ActionRecord& record) {
    // Batches the adds, each made with Stay, and scrolls once at the end instead of once per line.
    tntListViewMacroData_.BeginUpdate();
    tntListViewMacroData_.Clear();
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
    tntListViewMacroData_.EndUpdate();
    tntListViewMacroData_.ScrollToEnd();
}

// Keeps the list's line order; each line's low byte becomes the key code and PressBit chooses
// Press or Release.
void TFormSetup::ReadStepList(FunctionTemplate& function) const {
    ClearSteps(function);
    for (int line = 0; line < tntListViewMacroData_.Count(); ++line) {
        const std::uint16_t data = tntListViewMacroData_.Data(line);
        AppendStep(function, static_cast<KeyCode>(data & 0xFF),
                   (data & PressBit) != 0 ? StepAction::Press : StepAction::Release);
    }
}

} // namespace wgmouse
