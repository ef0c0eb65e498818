#pragma once

#include "config_window/main_skin_set.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/dialog_result.h"
#include "profiles/profile_store.h"
#include "window_parts/language_table.h"
#include "window_parts/window_menus.h"

#include <QString>
#include <functional>

namespace wgmouse {

// What the two pages of the configuration window work with, all owned by the
// main window: the skins, the profiles and settings, the texts, the dialogs
// and the button function menu.
struct PageContext {
    using MessageDialog =
        std::function<DialogResult(const QString& skinFileName, const QString& message,
                                   const QString& title, const QString& secondMessage)>;

    MainSkinSet& skins;
    ProfileStore& store;
    const CurrentLanguageTable& language;
    const QString& skinsFolder;
    Dialogs& dialogs;
    WindowMenus& menus;
    MenuMetrics& menuMetrics;
    // The skinned message dialog; its result is DialogResult::Ok or DialogResult::Cancel.
    MessageDialog showMessageDialog;
};

} // namespace wgmouse
