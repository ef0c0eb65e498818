// What the frame's controls do: page tabs, profile selectors and the frame's
// commands.

#include "config_window/frame_names.h"
#include "config_window/main_window.h"
#include "config_window/web_address.h"
#include "skin/index_of_name.h"

namespace wgmouse {

namespace {

// Only page indices 0 and 1 are accepted: index 0 picks the button page skin, and any other
// accepted index picks the DPI page skin.
constexpr int PageCount = 2;
constexpr int ButtonPageIndex = 0;

// Title, question and advice of the reset confirmations.
struct ResetTexts {
    int titleRow;
    int questionRow;
};
// ConfirmReset uses ResetOneTexts when resetting the edited profile and ResetAllTexts when
// resetting all profiles. Both share the advice row below.
constexpr ResetTexts ResetOneTexts{100, 101};
constexpr ResetTexts ResetAllTexts{102, 103};
constexpr int ResetAdviceRow = 104;
const char ResetDialogSkin[] = "skin_message.ini";
// The one-button dialog that tells of a failure.
const char HintDialogSkin[] = "skin_message_hint.ini";
constexpr int ProfileNotSavedRow = 113;

} // namespace

// Looks the clicked control's name up in the page tabs, then the profile selectors, then the frame
// commands, and stops at the first list that holds it. A name found in none of them is ignored.
void TForm1::MainWindowEvent(TSkin& /*skin*/, TSkinButton& control) {
    if (const int page = IndexOfName(control.Name, PageTabNames()); page >= 0) {
        ShowPage(page);
        return;
    }
    if (const int profile = IndexOfName(control.Name, ProfileSelectorNames()); profile >= 0) {
        SelectProfile(profile);
        return;
    }
    if (const int command = IndexOfName(control.Name, FrameCommandNames()); command >= 0) {
        RunFrameCommand(command, control);
    }
}

void TForm1::RunFrameCommand(int command, TSkinButton& control) {
    // The position in FrameCommandNames is taken directly as the FrameCommand value, so that list
    // and the enum must keep the same order.
    switch (static_cast<FrameCommand>(command)) {
    case FrameCommand::Minimise:
        form.Minimize();
        break;
    case FrameCommand::Exit:
    case FrameCommand::Cancel:
        form.Close();
        break;
    // OK writes the profile to the mouse and then closes the window. Apply writes without closing,
    // while Exit and Cancel close without writing.
    case FrameCommand::Ok:
        link.WriteProfileToMouse(ProfileActivation::MakeActive);
        form.Close();
        break;
    case FrameCommand::Apply:
        link.WriteProfileToMouse(ProfileActivation::MakeActive);
        break;
    case FrameCommand::Web:
        OpenAddress(services.store.Settings().webAddress);
        break;
    case FrameCommand::Help:
        OpenAddress(services.store.Settings().helpAddress);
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
    // The language menu pops up below the clicked control only when the frame skin exists; hover
    // is cleared in either case.
    case FrameCommand::Language:
        if (skins.frame) {
            PopupAtControl(menus.language, *skins.frame, control, PopupPlacement::Below,
                           menuMetrics);
        }
        ClearAllHover();
        break;
    // These frame controls have names but no action when clicked.
    case FrameCommand::Create:
    case FrameCommand::Edit:
    case FrameCommand::PagePosition:
    case FrameCommand::Battery:
    case FrameCommand::BatteryImage:
        break;
    }
}

void TForm1::ShowPage(int index) {
    if (!skins.frame || index < 0 || index >= PageCount) {
        return;
    }
    // The null check below covers a page whose skin was not created, so neither the tab nor the
    // front page changes for it.
    TSkin* page = index == ButtonPageIndex ? skins.buttonPage.get() : skins.dpiPage.get();
    if (page == nullptr) {
        return;
    }
    skins.frame->SetChecked(PageTabNames()[index], true);
    page->BringToFront();
}

void TForm1::SelectProfile(int index) {
    if (!skins.frame || !ProfileTable::IsProfileIndex(index)) {
        return;
    }
    const QString& selector = ProfileSelectorNames()[index];
    // SetChecked is called only when the selector is not checked yet.
    if (!skins.frame->IsChecked(selector)) {
        skins.frame->SetChecked(selector, true);
    }
    // The edited profile changes before the refresh, so the refresh reads the newly selected
    // profile.
    services.store.Profiles().SetEditedProfile(index);
    RefreshProfileView();
}

void TForm1::ConfirmReset(ResetTarget target) {
    const ResetTexts& texts = target == ResetTarget::EditedProfile ? ResetOneTexts : ResetAllTexts;
    const int answer = ShowMessageDialog(
        QString::fromLatin1(ResetDialogSkin), language.LanguageText(texts.questionRow),
        language.LanguageText(texts.titleRow), language.LanguageText(ResetAdviceRow));
    // Any answer other than OK leaves every profile as it was and writes nothing.
    if (answer != ModalResultOk) {
        return;
    }
    ProfileTable& profiles = services.store.Profiles();
    // The edited profile, or all profiles, go back to factory values. The view is redrawn from
    // them, and the result is then written to the mouse as the active profile.
    profiles.ResetToFactory(target == ResetTarget::EditedProfile ? profiles.EditedProfile()
                                                                 : AllProfiles);
    RefreshProfileView();
    link.WriteProfileToMouse(ProfileActivation::MakeActive);
}

void TForm1::LoadProfileFromFile() {
    // No path means the dialog gave none back, and nothing is loaded.
    const std::optional<QString> path =
        services.dialogs.OpenFile(ProfileFileDialogSettings(services.store.Paths().ConfigFolder()));
    // A file that is no profile leaves the edited profile and the view as
    // they are.
    if (path && services.store.Files().LoadProfileFile(*path)) {
        RefreshProfileView();
    }
}

void TForm1::SaveProfileToFile() {
    const std::optional<QString> path =
        services.dialogs.SaveFile(ProfileFileDialogSettings(services.store.Paths().ConfigFolder()));
    // The hint appears only when a path was chosen and saving to it failed.
    if (path && !services.store.Files().SaveProfileAs(*path)) {
        // An empty title lets the dialog show its own "Warning!".
        ShowMessageDialog(QString::fromLatin1(HintDialogSkin),
                          language.LanguageText(ProfileNotSavedRow), QString(), QString());
    }
}

// An address that OpenableWebAddress turns down is dropped without any message.
void TForm1::OpenAddress(const QString& address) {
    if (const std::optional<QUrl> openable = OpenableWebAddress(address)) {
        services.openAddress(*openable);
    }
}

} // namespace wgmouse
