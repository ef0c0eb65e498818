// When a skin's pictures are in memory: loaded when the skin is made, let go
// of while its window is hidden, loaded again before it is seen.

#include "skin/shared_skin_pictures.h"
#include "skin/skin.h"

namespace wgmouse {

void TSkin::loadStatePictures() {
    NormalImage = LoadSharedSkinImage(pictureFiles_.normal);
    OverImage = LoadSharedSkinImage(pictureFiles_.over);
    DownImage = LoadSharedSkinImage(pictureFiles_.down);
    DisableImage = LoadSharedSkinImage(pictureFiles_.disable);
    HideImage = LoadSharedSkinImage(pictureFiles_.hide);
    ColorMaskImage = LoadSharedSkinImage(pictureFiles_.colorMask);
}

void TSkin::copyIntoImageBox(const TSkinButton& button, const Bitmap24& picture) {
    // The picture becomes part of the background, so that redrawing the
    // control (from NormalImage) keeps showing it.
    const Rect main = button.Main.rect();
    const Rect source{0, 0, main.width(), main.height()};
    NormalImage.copyFrom(picture, source, Point{main.left, main.top});
    Composed.copyFrom(picture, source, Point{main.left, main.top});
}

void TSkin::rememberImageBox(const QString& name, const QString& path) {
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
    loadStatePictures();
    for (const ImageBoxFile& box : imageBoxFiles_) {
        const TSkinButton* button = FindButton(box.name);
        const Bitmap24 picture = LoadSharedSkinImage(box.path);
        if (button != nullptr && !picture.isNull()) {
            copyIntoImageBox(*button, picture);
        }
    }
    Composed = NormalImage;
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
