#include "config_window/main_skin_set.h"

namespace wgmouse {

void MainSkinSet::DestroyAll() {
    // The pages lie over the frame; they go first.
    dpiPage.reset();
    buttonPage.reset();
    frame.reset();
}

void MainSkinSet::ClearAllHover() {
    for (const std::unique_ptr<TSkin>* skin : {&frame, &buttonPage, &dpiPage}) {
        if (*skin) {
            (*skin)->ClearHover();
        }
    }
}

} // namespace wgmouse
