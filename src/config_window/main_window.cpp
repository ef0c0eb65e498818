#include "config_window/main_window.h"

#include "config_window/message_dialog.h"
#include "platform/image/picture_memory.h"

namespace wgmouse {

namespace {

// Longer than the HID controller keeps retrying a node it may not open yet.
constexpr int PermissionCheckDelayMilliseconds = 1500;

// How long the window stays out of sight before its pictures go: long enough
// that closing and reopening it (or the window a start opens when the mouse
// arrives) finds them in place.
constexpr int PictureReleaseDelayMilliseconds = 5000;

} // namespace

TForm1::TForm1(MainWindowServices services, StartWord startWord)
    : services(std::move(services)), skinsFolder(this->services.store.Paths().SkinsFolder()),
      pageContext{skins,
                  this->services.store,
                  language,
                  skinsFolder,
                  this->services.dialogs,
                  menus,
                  menuMetrics,
                  [this](const QString& skinFileName, const QString& message, const QString& title,
                         const QString& secondMessage) {
                      return ShowMessageDialog(skinFileName, message, title, secondMessage);
                  }},
      dpiPage(pageContext), buttonPage(pageContext, dpiPage),
      link(this->services.hidCtrl, this->services.store, this->services.mouseSettings, *this,
           *this->services.clock) {
    form.SetOnClose([this] { return FormClose(); });
    form.SetOnClosed([this] { this->services.application.Terminate(); });
    form.SetOnSightChanged([this](TForm::Sight sight) { FormSightChanged(sight); });
    SetUpTrayIcon();
    menus.trayIcon.Find(QStringLiteral("Config"))->SetOnClick([this](TTntMenuItem&) {
        ConfigClick();
    });
    menus.trayIcon.Find(QStringLiteral("Exit"))->SetOnClick([this](TTntMenuItem&) { ExitClick(); });

    // The texts are there before any skin, so building the window can use them.
    language.Select(Language::English);

    startupResult = StartupSequence(startWord);
    link.SetFormReady(FormReady());
    if (!FormReady()) {
        return;
    }
    FinishConstruction();
}

TForm1::~TForm1() {
    form.SetOnSightChanged({});
    skins.DestroyAll();
    services.singleInstance.Release();
}

StartupResult TForm1::StartupSequence(StartWord startWord) {
    // The window stays hidden at start; it opens when the mouse arrives.
    const StartMode mode = startWord == StartWord::Destroy ? StartMode::Destroy : StartMode::Run;
    if (startWord == StartWord::Hide) {
        link.SetShowOnArrival(false);
    }
    services.singleInstance.SetRequestHandler(
        [this](InstanceRequest request) { HandleInstanceRequest(request); });
    if (services.singleInstance.Start(mode) != StartOutcome::FirstInstance) {
        services.application.Terminate();
        return StartupResult::OtherCopyHandled;
    }
    if (!LoadAllProfiles()) {
        services.application.Terminate();
        return StartupResult::Failed;
    }
    // The files are looked at before the tray icon appears, so that a
    // missing skin is told instead of showing an icon; building the window
    // from them comes after the icon.
    if (!SkinFilesPresent()) {
        services.showMessage(QString::fromLatin1(NoSkinFilesMessage));
        services.application.Terminate();
        return StartupResult::Failed;
    }
    ShowTrayIcon();
    if (!BuildMainWindow()) {
        tray.SetIconVisible(false);
        services.showMessage(QString::fromLatin1(NoSkinFilesMessage));
        services.application.Terminate();
        return StartupResult::Failed;
    }
    const QString title = QString::fromLatin1(Title);
    services.application.SetTitle(title);
    form.SetCaption(title);
    ApplyCaptions();
    return StartupResult::Ready;
}

bool TForm1::LoadAllProfiles() {
    if (const std::optional<SettingError> error =
            services.store.Files().LoadProfiles(AllProfiles)) {
        services.showMessage(error->Message());
        return false;
    }
    return true;
}

void TForm1::ShowTrayIcon() {
    tray.SetHint(QString::fromLatin1(Title));
    tray.SetShowHint(true);
    icons.Load(services.iconFolder);
    // The mouse is not known yet; the link tells once it has looked.
    SetTrayIcon(ConnectionState::Unplugged);
    tray.ShowIconNow();
}

void TForm1::FinishConstruction() {
    TellDamagedCopies();
    pictureReleaseTimer.SetInterval(PictureReleaseDelayMilliseconds);
    pictureReleaseTimer.OnTimer = [this](TTimer& timer) {
        timer.SetEnabled(false);
        ReleaseHiddenPictures();
    };
    // The window starts hidden.
    pictureReleaseTimer.SetEnabled(!form.Visible());
    link.Start();
    ShowPermissionHint();
    permissionCheckTimer.SetInterval(PermissionCheckDelayMilliseconds);
    permissionCheckTimer.OnTimer = [this](TTimer& timer) {
        timer.SetEnabled(false);
        ShowPermissionHint();
    };
    permissionCheckTimer.SetEnabled(true);
}

void TForm1::FormSightChanged(TForm::Sight sight) {
    if (sight == TForm::Sight::Shown) {
        pictureReleaseTimer.SetEnabled(false);
        skins.RestorePictures();
    } else if (FormReady()) {
        pictureReleaseTimer.SetEnabled(true);
    }
}

void TForm1::ReleaseHiddenPictures() {
    if (form.Visible() && !form.Minimized()) {
        return;
    }
    skins.ReleasePictures();
    form.ReleaseNativeWindow();
    ReturnFreedMemoryToSystem();
}

CloseAction TForm1::FormClose() {
    CloseChildWindows();
    if (exitRequested != 0) {
        return CloseAction::Close;
    }
    // Hidden with no tray to bring it back, the window could never be reached.
    return services.trayAvailable() ? CloseAction::Hide : CloseAction::Minimize;
}

void TForm1::CloseChildWindows() {
    // First the macro manager with its key capture: a recording must not go
    // on taking keys, nor its OK change a profile nobody sees any more.
    if (macroWindowCloser) {
        macroWindowCloser();
    }
    if (messageDialog != nullptr) {
        messageDialog->Close();
    }
}

void TForm1::HandleInstanceRequest(InstanceRequest request) {
    switch (request) {
    case InstanceRequest::Exit:
        exitRequested = 1;
        form.Close();
        break;
    case InstanceRequest::Show:
        OpenConfigWindow(WindowVisibility::Shown, ProfileReload::Keep);
        break;
    }
}

void TForm1::ExitClick() {
    exitRequested = 1;
    form.Close();
}

void TForm1::ConfigClick() {
    OpenConfigWindow(WindowVisibility::Shown, ProfileReload::Keep);
}

bool TForm1::BringToForeground() {
    return form.BringToForeground();
}

int TForm1::ShowMessageDialog(const QString& skinFileName, const QString& message,
                              const QString& title, const QString& secondMessage) {
    if (messageDialog == nullptr) {
        return ModalResultCancel;
    }
    return messageDialog->ShowMessageDialog(skinFileName, message, title, secondMessage);
}

} // namespace wgmouse
