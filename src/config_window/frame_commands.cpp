/*
 * Turns clicks on the frame skin into actions. MainWindowEvent tests the control's name against
 * the page tabs, then the profile selectors, then the command table, and the first match wins. A
 * command goes to RunFrameCommand, which hands it to the form, the view, the profile sync, the
 * device view or the helpers below. The reset, load and save helpers ask the user through dialogs,
 * and only on success do they refresh the profile view; a reset also applies the profiles with
 * MakeActive.
 */
#include "config_window/frame_commands.h"

#include "config_window/web_address.h"
#include "skin/index_of_name.h"

namespace wgmouse {

namespace {

// Title, question and advice of the reset confirmations.
struct ResetTexts {
    TextId title;
    TextId question;
};
constexpr ResetTexts ResetOneTexts{TextId::ResetProfileTitle, TextId::ResetProfileQuestion};
constexpr ResetTexts ResetAllTexts{TextId::ResetAllTitle, TextId::ResetAllQuestion};
// Skin file of the confirmation shown for both kinds of reset.
const char ResetDialogSkin[] = "skin_message.ini";
// The one-button dialog that tells of a failure.
const char HintDialogSkin[] = "skin_message_hint.ini";

} // namespace

void FrameCommands::MainWindowEvent(TSkin& /*skin*/, TSkinButton& control) {
    // The page index is the tab's position in PageTabNames; e.g. "DPI Page" gives 1.
    if (const int page = IndexOfName(control.Name, PageTabNames()); page >= 0) {
        parts_.view.ShowPage(page);
        return;
    }
    if (const int profile = IndexOfName(control.Name, ProfileSelectorNames()); profile >= 0) {
        parts_.view.SelectProfile(profile);
        return;
    }
    // A name found in none of the three tables is ignored.
    if (const std::optional<FrameCommand> command = FrameCommandOf(control.Name)) {
        RunFrameCommand(*command, control);
    }
}

void FrameCommands::RunFrameCommand(FrameCommand command, TSkinButton& control) {
    switch (command) {
    case FrameCommand::Minimise:
        parts_.form.Minimize();
        break;
    case FrameCommand::Exit:
    // Exit and Cancel both just close the form; whether that hides, minimises or ends the window
    // is left to the form's close handler.
    case FrameCommand::Cancel:
        parts_.form.Close();
        break;
    case FrameCommand::Ok:
        // Ok applies like Apply, then asks the device view to close once the write ends rather
        // than at once, so the mouse is not left half written.
        parts_.sync.Apply(ProfileActivation::MakeActive);
        parts_.deviceView.CloseWhenWriteEnds();
        break;
    case FrameCommand::Apply:
        parts_.sync.Apply(ProfileActivation::MakeActive);
        break;
    case FrameCommand::Web:
        OpenAddress(parts_.store.Settings().webAddress);
        break;
    case FrameCommand::Help:
        OpenAddress(parts_.store.Settings().helpAddress);
        break;
    case FrameCommand::Load:
        LoadProfileFromFile();
        break;
    case FrameCommand::Save:
        SaveProfileToFile();
        break;
    case FrameCommand::Reset:
        ConfirmReset(ResetTarget::EditedProfile);
        break;
    case FrameCommand::ResetAll:
        ConfirmReset(ResetTarget::AllProfiles);
        break;
    case FrameCommand::Language:
        // The menu pops up below the button only when the frame skin exists; the hover state of
        // every skin is cleared either way.
        if (parts_.skins.frame) {
            PopupAtControl(parts_.languageMenu, *parts_.skins.frame, control, PopupPlacement::Below,
                           parts_.menuMetrics);
        }
        parts_.skins.ClearAllHover();
        break;
    case FrameCommand::Create:
    case FrameCommand::Edit:
    case FrameCommand::PagePosition:
    case FrameCommand::Battery:
    case FrameCommand::BatteryImage:
        // These commands are known but do nothing here.
        break;
    }
}

void FrameCommands::ConfirmReset(ResetTarget target) {
    // Picks the title and question for one profile or for all; the advice text is the same for
    // both.
    const ResetTexts& texts = target == ResetTarget::EditedProfile ? ResetOneTexts : ResetAllTexts;
    const DialogResult answer = parts_.children.ShowMessageDialog(
        QString::fromLatin1(ResetDialogSkin), parts_.language.LanguageText(texts.question),
        parts_.language.LanguageText(texts.title),
        parts_.language.LanguageText(TextId::ResetAdvice));
    // Any answer other than Ok leaves the profiles untouched.
    if (answer != DialogResult::Ok) {
        return;
    }
    ProfileTable& profiles = parts_.store.Profiles();
    // The view is refreshed with the factory values before they are applied.
    profiles.ResetToFactory(target == ResetTarget::EditedProfile ? profiles.EditedProfile()
                                                                 : AllProfiles);
    parts_.view.RefreshProfileView();
    parts_.sync.Apply(ProfileActivation::MakeActive);
}

void FrameCommands::LoadProfileFromFile() {
    // A cancelled dialog gives no path, and then nothing happens.
    const std::optional<QString> path =
        parts_.dialogs.OpenFile(ProfileFileDialogSettings(parts_.store.Paths().ConfigFolder()));
    // A file that is no profile leaves the edited profile and the view as
    // they are.
    if (path && parts_.store.Files().LoadProfileFile(*path)) {
        parts_.view.RefreshProfileView();
    }
}

void FrameCommands::SaveProfileToFile() {
    const std::optional<QString> path =
        parts_.dialogs.SaveFile(ProfileFileDialogSettings(parts_.store.Paths().ConfigFolder()));
    // A cancelled dialog gives no path; only a save that fails shows the hint dialog.
    if (path && !parts_.store.Files().SaveProfileAs(*path)) {
        // An empty title lets the dialog show its own "Warning!".
        parts_.children.ShowMessageDialog(QString::fromLatin1(HintDialogSkin),
                                          parts_.language.LanguageText(TextId::ProfileNotSaved),
                                          QString(), QString());
    }
}

// An address that OpenableWebAddress rejects is dropped without a message.
void FrameCommands::OpenAddress(const QString& address) {
    if (const std::optional<QUrl> openable = OpenableWebAddress(address)) {
        parts_.openAddress(*openable);
    }
}

} // namespace wgmouse
