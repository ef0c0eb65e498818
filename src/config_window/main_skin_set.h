#pragma once

#include "skin/skin.h"

#include <functional>
#include <memory>

namespace wgmouse {

// The three skins of the configuration window: the frame and the two pages
// laid over it at one spot. Each may be missing; whoever uses one checks.
struct MainSkinSet {
    std::unique_ptr<TSkin> frame;
    std::unique_ptr<TSkin> buttonPage;
    std::unique_ptr<TSkin> dpiPage;

    void DestroyAll();
    // Clears the hover and pressed states of every skin that exists.
    void ClearAllHover();
    // The pictures of every skin that exists, for while the window is hidden.
    void ReleasePictures();
    void RestorePictures();

private:
    void ForEachSkin(const std::function<void(TSkin&)>& action);
};

} // namespace wgmouse
