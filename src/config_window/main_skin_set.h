#pragma once

#include "skin/shared_skin_pictures.h"
#include "skin/skin.h"

#include <functional>
#include <memory>

namespace wgmouse {

// The three skins of the configuration window: the frame and the two pages
// laid over it at one spot. Each may be missing; whoever uses one checks.
struct MainSkinSet {
    // What the skins below share of their decoded pictures; they are made
    // hidden and decode theirs when the window is first shown.
    SkinPictureSource PictureSource() const { return {pictures_, PictureDecoding::OnFirstShow}; }

    std::unique_ptr<TSkin> frame;
    std::unique_ptr<TSkin> buttonPage;
    std::unique_ptr<TSkin> dpiPage;

    void DestroyAll();
    // Clears the hover and pressed states of every skin that exists.
    void ClearAllHover();
    // The pictures of every skin that exists, for while the window is hidden;
    // releasing forgets what no skin holds any more.
    void ReleasePictures();
    void RestorePictures();

private:
    void ForEachSkin(const std::function<void(TSkin&)>& action);

    std::shared_ptr<SharedSkinPictures> pictures_ = std::make_shared<SharedSkinPictures>();
};

} // namespace wgmouse
