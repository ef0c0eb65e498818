#include "config_window/main_window.h"

#include "platform/image/picture_memory.h"

namespace wgmouse {

namespace {

// How long the window stays out of sight before its pictures go: long enough
// that closing and reopening it (or the window a start opens when the mouse
// arrives) finds them in place.
constexpr int PictureReleaseDelayMilliseconds = 5000;

} // namespace

MainWindowStart TForm1::Start(MainWindowServices services, StartWord startWord,
                              const std::function<void()>& beforeLookingForTheMouse) {
    std::unique_ptr<TForm1> window(new TForm1(std::move(services)));
    const StartupResult result = window->StartupSequence(startWord);
    if (result != StartupResult::Ready) {
        // What the start built goes before the caller sees the result.
        return MainWindowStart{.result = result, .window = nullptr};
    }
    if (beforeLookingForTheMouse) {
        beforeLookingForTheMouse();
    }
    window->FinishStart();
    return MainWindowStart{.result = result, .window = std::move(window)};
}

TForm1::TForm1(MainWindowServices services)
    : services_(std::move(services)), skinsFolder_(services_.store.Paths().SkinsFolder()),
      link_(services_.hidCtrl, services_.store.Settings(), services_.clock),
      sync_(link_, services_.store, services_.mouseSettings, services_.clock),
      tray_(MainWindowTray::Setup{.menu = menus_.trayIcon,
                                  .hidCtrl = services_.hidCtrl,
                                  .settings = services_.store.Settings(),
                                  .iconFolder = services_.iconFolder,
                                  .title = QString::fromLatin1(Title),
                                  .trayAvailable = services_.trayAvailable,
                                  .clock = services_.clock,
                                  .openWindow = [this] { ConfigClick(); },
                                  .exitProgram = [this] { ExitClick(); }}),
      pageContext_{skins_,
                   services_.store,
                   language_,
                   skinsFolder_,
                   services_.dialogs,
                   menus_,
                   menuMetrics_,
                   [this](const QString& skinFileName, const QString& message, const QString& title,
                          const QString& secondMessage) {
                       return children_.ShowMessageDialog(skinFileName, message, title,
                                                          secondMessage);
                   }},
      dpiPage_(pageContext_), buttonPage_(pageContext_, dpiPage_),
      battery_(skins_, skinsFolder_, services_.store.Profiles()),
      view_(skins_, services_.store, buttonPage_, dpiPage_, battery_),
      deviceView_(MainWindowDeviceView::Parts{.store = services_.store,
                                              .showMessage = services_.showMessage,
                                              .form = form_,
                                              .skins = skins_,
                                              .battery = battery_,
                                              .dpiPage = dpiPage_,
                                              .view = view_,
                                              .tray = tray_,
                                              .children = children_,
                                              .link = link_,
                                              .sync = sync_}),
      frameCommands_(FrameCommands::Parts{.form = form_,
                                          .skins = skins_,
                                          .store = services_.store,
                                          .dialogs = services_.dialogs,
                                          .openAddress = services_.openAddress,
                                          .language = language_,
                                          .languageMenu = menus_.language,
                                          .menuMetrics = menuMetrics_,
                                          .view = view_,
                                          .sync = sync_,
                                          .deviceView = deviceView_,
                                          .children = children_}) {
    form_.SetOnClose([this] { return FormClose(); });
    form_.SetOnClosed([this] {
        link_.Stop();
        services_.application.Terminate();
    });
    form_.SetOnSightChanged([this](TForm::Sight sight) { FormSightChanged(sight); });

    // The texts are there before any skin, so building the window can use them.
    language_.Select(Language::English);
}

TForm1::~TForm1() {
    form_.SetOnSightChanged({});
    skins_.DestroyAll();
    services_.singleInstance.Release();
    services_.singleInstance.SetRequestHandler({});
}

StartupResult TForm1::StartupSequence(StartWord startWord) {
    // The window stays hidden at start; it opens when the mouse arrives.
    const StartMode mode = startWord == StartWord::Destroy ? StartMode::Destroy : StartMode::Run;
    if (startWord == StartWord::Hide) {
        deviceView_.SetShowOnArrival(false);
    }
    services_.singleInstance.SetRequestHandler(
        [this](InstanceRequest request) { HandleInstanceRequest(request); });
    const StartOutcome outcome = services_.singleInstance.Start(mode);
    if (outcome != StartOutcome::FirstInstance && outcome != StartOutcome::Unguarded) {
        services_.application.Terminate();
        return StartupResult::OtherCopyHandled;
    }
    // Two copies, or a copy and wgmousectl, writing to one receiver would
    // interleave their commands and take each other's answers.
    if (outcome == StartOutcome::Unguarded) {
        takesReceiver_ = false;
        services_.showMessage(QString::fromLatin1(UnguardedMessage));
    } else if (services_.claimReceiver) {
        if (const std::optional<QString> held = services_.claimReceiver()) {
            takesReceiver_ = false;
            services_.showMessage(*held);
        }
    }
    if (!LoadAllProfiles()) {
        services_.application.Terminate();
        return StartupResult::Failed;
    }
    // The files are looked at before the tray icon appears, so that a
    // missing skin is told instead of showing an icon; building the window
    // from them comes after the icon.
    if (!SkinFilesPresent()) {
        services_.showMessage(QString::fromLatin1(NoSkinFilesMessage));
        services_.application.Terminate();
        return StartupResult::Failed;
    }
    tray_.Show();
    if (!BuildMainWindow()) {
        tray_.Hide();
        services_.showMessage(QString::fromLatin1(NoSkinFilesMessage));
        services_.application.Terminate();
        return StartupResult::Failed;
    }
    const QString title = QString::fromLatin1(Title);
    services_.application.SetTitle(title);
    form_.SetCaption(title);
    ApplyCaptions();
    return StartupResult::Ready;
}

bool TForm1::LoadAllProfiles() {
    if (const std::optional<SettingError> error =
            services_.store.Files().LoadProfiles(AllProfiles)) {
        services_.showMessage(error->Message());
        return false;
    }
    return true;
}

void TForm1::FinishStart() {
    started_ = true;
    link_.SetListening(takesReceiver_);
    tray_.TellDamagedFilesKept(services_.store.Files().TakeDamagedCopies());
    tray_.TellFilesLeftAlone(services_.store.Files().TakeFilesLeftAlone());
    pictureReleaseTimer_.SetInterval(PictureReleaseDelayMilliseconds);
    pictureReleaseTimer_.OnTimer = [this](TTimer& timer) {
        timer.SetEnabled(false);
        ReleaseHiddenPictures();
    };
    // The window starts hidden.
    pictureReleaseTimer_.SetEnabled(!form_.Visible());
    if (takesReceiver_) {
        link_.Start();
        tray_.WatchForUnopenableMouse();
    }
}

void TForm1::ReloadStoredFiles() {
    {
        // Read as a whole: another process's change is not seen half-way.
        const std::optional<ExclusiveFileLock> lock = services_.store.LockStoredFiles();
        static_cast<void>(LoadAllProfiles());
    }
    tray_.TellDamagedFilesKept(services_.store.Files().TakeDamagedCopies());
    tray_.TellFilesLeftAlone(services_.store.Files().TakeFilesLeftAlone());
    view_.RefreshProfileView();
}

void TForm1::FormSightChanged(TForm::Sight sight) {
    if (sight == TForm::Sight::Shown) {
        pictureReleaseTimer_.SetEnabled(false);
        skins_.RestorePictures();
    } else if (started_) {
        pictureReleaseTimer_.SetEnabled(true);
    }
}

void TForm1::ReleaseHiddenPictures() {
    if (form_.Visible() && !form_.Minimized()) {
        return;
    }
    skins_.ReleasePictures();
    form_.ReleaseNativeWindow();
    ReturnFreedMemoryToSystem();
}

CloseAction TForm1::FormClose() {
    children_.CloseAll();
    if (exitRequested_ != 0) {
        return CloseAction::Close;
    }
    // Hidden with no tray to bring it back, the window could never be reached.
    return services_.trayAvailable() ? CloseAction::Hide : CloseAction::Minimize;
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
    exitRequested_ = 1;
    // A write in progress ends first (its time-outs bound the wait), so the
    // mouse is not left half written.
    deviceView_.CloseWhenWriteEnds();
}

void TForm1::ConfigClick() {
    deviceView_.OpenConfigWindow(WindowVisibility::Shown, ProfileReload::Keep);
}

} // namespace wgmouse
