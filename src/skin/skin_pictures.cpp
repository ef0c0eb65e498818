// When a skin's pictures are in memory: loaded when the skin is made (or
// when its window is first shown), let go of while its window is hidden,
// loaded again before it is seen.

#include "skin/shared_skin_pictures.h"
#include "skin/skin.h"

#include <algorithm>

namespace wgmouse {

void TSkin::LoadStatePictures() {
    NormalImage = sharedPictures_->Load(pictureFiles_.normal);
    OverImage = sharedPictures_->Load(pictureFiles_.over);
    DownImage = sharedPictures_->Load(pictureFiles_.down);
    DisableImage = sharedPictures_->Load(pictureFiles_.disable);
    HideImage = sharedPictures_->Load(pictureFiles_.hide);
    ColorMaskImage = sharedPictures_->Load(pictureFiles_.colorMask);
}

void TSkin::CopyIntoImageBox(TSkinButton& button, const Bitmap24& picture) {
    // The picture becomes the control's own picture in every state: an image
    // box is disabled, and the pointer passing over it redraws it too.
    const Rect main = button.Main.Bounds();
    Bitmap24 part(std::min(main.width(), picture.width()),
                  std::min(main.height(), picture.height()));
    if (part.isNull()) {
        return;
    }
    part.copyFrom(picture, part.bounds(), Point{0, 0});
    button.OwnImages.fill(part);
    button.OwnImageRect =
        Rect{main.left, main.top, main.left + part.width(), main.top + part.height()};
    // Drawn even while the control is hidden, as the owner asked for it.
    Composed.copyFrom(part, part.bounds(), Point{main.left, main.top});
}

void TSkin::RememberImageBox(const QString& name, const QString& path) {
    // Restored in the order the boxes were last filled.
    std::erase_if(imageBoxFiles_, [&name](const ImageBoxFile& box) { return box.name == name; });
    imageBoxFiles_.push_back(ImageBoxFile{name, path});
}

void TSkin::ReleasePictures() {
    if (picturesReleased_) {
        return;
    }
    picturesReleased_ = true;
    NormalImage = OverImage = DownImage = DisableImage = HideImage = ColorMaskImage = Bitmap24();
    Composed = Bitmap24();
    for (const auto& button : Buttons) {
        button->OwnImages.fill(Bitmap24());
    }
    if (Surface != nullptr) {
        Surface->releasePicture();
    }
}

void TSkin::RestorePictures() {
    if (!picturesReleased_) {
        return;
    }
    picturesReleased_ = false;
    LoadStatePictures();
    Composed = NormalImage;
    for (const ImageBoxFile& box : imageBoxFiles_) {
        TSkinButton* button = FindButton(box.name);
        const Bitmap24 picture = sharedPictures_->Load(box.path);
        if (button != nullptr && !picture.isNull()) {
            CopyIntoImageBox(*button, picture);
        }
    }
    // Each call remembers its files again.
    const std::vector<StateImageFiles> stateImages = std::move(stateImageFiles_);
    stateImageFiles_.clear();
    for (const StateImageFiles& images : stateImages) {
        SetStateImages(images.name, images.folder, images.files[0], images.files[1],
                       images.files[2], images.rect);
    }
    RedrawAll();
}

} // namespace wgmouse
