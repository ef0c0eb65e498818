#include "config_window/main_window.h"

#include "platform/image/picture_memory.h"

namespace wgmouse {

namespace {

// How long the window stays out of sight before its pictures go: long enough
// that closing and reopening it (or the window a start opens when the mouse
// arrives) finds them in place.
constexpr int PictureReleaseDelayMilliseconds = 5000;

} // namespace

TForm1::TForm1(MainWindowServices services, StartWord startWord)
    : services(std::move(services)), skinsFolder(this->services.store.Paths().SkinsFolder()),
      tray(MainWindowTray::Setup{.application = this->services.application,
                                 .menu = menus.trayIcon,
                                 .hidCtrl = this->services.hidCtrl,
                                 .settings = this->services.store.Settings(),
                                 .iconFolder = this->services.iconFolder,
                                 .title = QString::fromLatin1(Title),
                                 .trayAvailable = this->services.trayAvailable,
                                 .clock = *this->services.clock,
                                 .openWindow = [this] { ConfigClick(); },
                                 .exitProgram = [this] { ExitClick(); }}),
      pageContext{skins,
                  this->services.store,
                  language,
                  skinsFolder,
                  this->services.dialogs,
                  menus,
                  menuMetrics,
                  [this](const QString& skinFileName, const QString& message, const QString& title,
                         const QString& secondMessage) {
                      return children.ShowMessageDialog(skinFileName, message, title,
                                                        secondMessage);
                  }},
      dpiPage(pageContext), buttonPage(pageContext, dpiPage),
      view(skins, this->services.store, buttonPage, dpiPage, link),
      deviceHost(MainWindowDeviceHost::Parts{.application = this->services.application,
                                             .store = this->services.store,
                                             .showMessage = this->services.showMessage,
                                             .form = form,
                                             .skins = skins,
                                             .skinsFolder = skinsFolder,
                                             .dpiPage = dpiPage,
                                             .view = view,
                                             .tray = tray,
                                             .children = children,
                                             .link = link}),
      link(this->services.hidCtrl, this->services.store, this->services.mouseSettings, deviceHost,
           *this->services.clock),
      frameCommands(FrameCommands::Parts{.form = form,
                                         .skins = skins,
                                         .store = this->services.store,
                                         .dialogs = this->services.dialogs,
                                         .openAddress = this->services.openAddress,
                                         .language = language,
                                         .languageMenu = menus.language,
                                         .menuMetrics = menuMetrics,
                                         .view = view,
                                         .link = link,
                                         .children = children}) {
    form.SetOnClose([this] { return FormClose(); });
    form.SetOnClosed([this] { this->services.application.Terminate(); });
    form.SetOnSightChanged([this](TForm::Sight sight) { FormSightChanged(sight); });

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
    tray.Show();
    if (!BuildMainWindow()) {
        tray.Hide();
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

void TForm1::FinishConstruction() {
    tray.TellDamagedFilesKept(services.store.Files().TakeDamagedCopies());
    pictureReleaseTimer.SetInterval(PictureReleaseDelayMilliseconds);
    pictureReleaseTimer.OnTimer = [this](TTimer& timer) {
        timer.SetEnabled(false);
        ReleaseHiddenPictures();
    };
    // The window starts hidden.
    pictureReleaseTimer.SetEnabled(!form.Visible());
    link.Start();
    tray.WatchForUnopenableMouse();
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
    children.CloseAll();
    if (exitRequested != 0) {
        return CloseAction::Close;
    }
    // Hidden with no tray to bring it back, the window could never be reached.
    return services.trayAvailable() ? CloseAction::Hide : CloseAction::Minimize;
}

void TForm1::HandleInstanceRequest(InstanceRequest request) {
    switch (request) {
    case InstanceRequest::Exit:
        ExitClick();
        break;
    case InstanceRequest::Show:
        ConfigClick();
        break;
    }
}

void TForm1::ExitClick() {
    exitRequested = 1;
    form.Close();
}

void TForm1::ConfigClick() {
    deviceHost.OpenConfigWindow(WindowVisibility::Shown, ProfileReload::Keep);
}

} // namespace wgmouse
