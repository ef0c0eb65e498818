// When a skin's pictures are in memory: loaded when the skin is made (or
// when its window is first shown), let go of while its window is hidden,
// loaded again before it is seen.

#include "platform/ui/window_placement.h"
#include "skin/load_skin_image.h"
#include "skin/shared_skin_pictures.h"
#include "skin/skin.h"

#include <algorithm>

namespace wgmouse {
namespace {

struct ArrowPicture {
    ArrowIndex arrow;
    ArrowVariant variant;
    const char* fileName;
};

// The scroll-arrow pictures every skin folder may carry; the description
// files do not name them.
constexpr ArrowPicture ArrowPictures[] = {
    {ArrowUp, ArrowEnabled, "scroll_arrow_up.bmp"},
    {ArrowUp, ArrowDisabled, "scroll_arrow_up_dis.bmp"},
    {ArrowDown, ArrowEnabled, "scroll_arrow_down.bmp"},
    {ArrowDown, ArrowDisabled, "scroll_arrow_down_dis.bmp"},
    {ArrowLeft, ArrowEnabled, "scroll_arrow_left.bmp"},
    {ArrowLeft, ArrowDisabled, "scroll_arrow_left_dis.bmp"},
    {ArrowRight, ArrowEnabled, "scroll_arrow_right.bmp"},
    {ArrowRight, ArrowDisabled, "scroll_arrow_right_dis.bmp"},
};

// The transparent colour of an arrow picture is sampled in the middle of an
// edge beside the arrow's shape, where the picture shows its background.
ColourRef ArrowKeyColour(const Bitmap24& picture, ArrowIndex arrow) {
    const std::int32_t width = picture.width();
    const std::int32_t height = picture.height();
    switch (arrow) {
    case ArrowUp:
        return picture.pixel(0, height / 2);
    case ArrowDown:
        return picture.pixel(width - 1, height / 2);
    case ArrowLeft:
        return picture.pixel(width / 2, 0);
    case ArrowRight:
        return picture.pixel(width / 2, height - 1);
    }
    return 0;
}

} // namespace

double TSkin::DeviceScale() const {
    return DeviceScaleOf(Surface != nullptr ? Surface->widget() : Owner);
}

void TSkin::LoadStatePictures() {
    scale_ = DeviceScale();
    const auto load = [this](const QString& path) {
        return sharedPictures_->Load(path, scale_, ScaleFilter::Smooth);
    };
    NormalImage = load(pictureFiles_.normal);
    OverImage = load(pictureFiles_.over);
    DownImage = load(pictureFiles_.down);
    DisableImage = load(pictureFiles_.disable);
    HideImage = load(pictureFiles_.hide);
    ColorMaskImage = load(pictureFiles_.colorMask);
    LoadArrowPictures();
}

void TSkin::LoadArrowPictures() {
    for (const ArrowPicture& arrow : ArrowPictures) {
        Bitmap24& picture = ArrowImages[arrow.arrow][arrow.variant];
        // A thumb is copied without its key colour: resampling must not mix
        // that colour into the thumb's edge.
        picture = sharedPictures_->Load(SkinFilePath(folder_, QString::fromLatin1(arrow.fileName)),
                                        scale_, ScaleFilter::Nearest);
        ArrowKeyColours[arrow.arrow][arrow.variant] =
            picture.isNull() ? 0 : ArrowKeyColour(picture, arrow.arrow);
    }
}

void TSkin::FollowDeviceScale() {
    if (picturesReleased_ || DeviceScale() == scale_) {
        return;
    }
    ReleasePictures();
    RestorePictures();
    if (shapeKey_) {
        ApplyWindowShape(*shapeKey_);
    }
}

void TSkin::CopyIntoImageBox(TSkinButton& button, const Bitmap24& picture) {
    // The picture becomes the control's own picture in every state: an image
    // box is disabled, and the pointer passing over it redraws it too.
    const Rect main = button.Main.Bounds();
    Bitmap24 part(std::min(main.width(), picture.width()),
                  std::min(main.height(), picture.height()), scale_);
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
        const Bitmap24 picture = sharedPictures_->Load(box.path, scale_);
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
