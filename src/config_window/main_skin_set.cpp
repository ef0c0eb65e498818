/*
 * Owns the window's three skins and applies actions to whichever of them exist, in the order
 * frame, button page, DPI page. ReleasePictures lets each skin drop its pictures before telling
 * the shared store to forget unused ones.
 */
#include "config_window/main_skin_set.h"

namespace wgmouse {

void MainSkinSet::DestroyAll() {
    // The pages lie over the frame; they go first.
    dpiPage.reset();
    buttonPage.reset();
    frame.reset();
}

void MainSkinSet::ForEachSkin(const std::function<void(TSkin&)>& action) {
    for (const std::unique_ptr<TSkin>* skin : {&frame, &buttonPage, &dpiPage}) {
        if (*skin) {
            action(**skin);
        }
    }
}

void MainSkinSet::ClearAllHover() {
    ForEachSkin([](TSkin& skin) { skin.ClearHover(); });
}

void MainSkinSet::ReleasePictures() {
    ForEachSkin([](TSkin& skin) { skin.ReleasePictures(); });
    pictures_->ForgetUnused();
}

void MainSkinSet::RestorePictures() {
    ForEachSkin([](TSkin& skin) { skin.RestorePictures(); });
}

} // namespace wgmouse
