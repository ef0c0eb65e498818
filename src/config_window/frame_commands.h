#pragma once

#include "config_window/child_windows.h"
#include "config_window/frame_names.h"
#include "config_window/main_skin_set.h"
#include "config_window/main_window_device_view.h"
#include "config_window/profile_view.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "profile_sync/profile_sync.h"
#include "profiles/profile_store.h"
#include "window_parts/language_table.h"
#include "window_parts/window_menus.h"

#include <QUrl>
#include <functional>

namespace wgmouse {

// What the frame's controls do: the page tabs, the profile selectors and the
// frame's commands (the window's buttons, the reset confirmations, loading and
// saving a profile file, the web addresses, the language menu).
class FrameCommands {
public:
    struct Parts {
        TForm& form;
        MainSkinSet& skins;
        ProfileStore& store;
        Dialogs& dialogs;
        // Hands an address that passed OpenableWebAddress to the desktop.
        std::function<void(const QUrl& address)> openAddress;
        const CurrentLanguageTable& language;
        TntPopupMenu& languageMenu;
        MenuMetrics& menuMetrics;
        ProfileView& view;
        ProfileSync& sync;
        MainWindowDeviceView& deviceView;
        ChildWindows& children;
    };

    explicit FrameCommands(Parts parts) : parts_(std::move(parts)) {}

    // The frame skin's event handler.
    void MainWindowEvent(TSkin& skin, TSkinButton& control);

private:
    void RunFrameCommand(FrameCommand command, TSkinButton& control);
    enum class ResetTarget { EditedProfile, AllProfiles };
    void ConfirmReset(ResetTarget target);
    void LoadProfileFromFile();
    void SaveProfileToFile();
    void OpenAddress(const QString& address);

    Parts parts_;
};

} // namespace wgmouse
