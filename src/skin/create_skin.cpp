/*
 * Builds a TSkin from its description file and tears it down again. CreateSkin reads the SCREEN
 * section's picture names and decodes every state picture now, or only the Normal picture when
 * decoding waits for the first show. It then wires the hover timer and the surface's mouse,
 * controls and scale handlers to the new skin. It makes one button per described position, then
 * either presents the composed picture or releases the pictures again. The destructor unhooks the
 * surface's handlers, since a shared surface can outlive the skin.
 */
#include "platform/timer/ttimer.h"
#include "platform/ui/skin_surface.h"
#include "skin/load_skin_image.h"
#include "skin/shared_skin_pictures.h"
#include "skin/skin.h"
#include "skin/skin_controls.h"
#include "skin/skin_description.h"
#include "skin/skin_files.h"

namespace wgmouse {
namespace {

// A control centre outside the Normal picture samples black.
ColourRef BackgroundAt(const Bitmap24& picture, Point point) {
    if (!picture.bounds().contains(point)) {
        return 0;
    }
    return picture.pixel(point.x, point.y);
}

} // namespace

std::unique_ptr<TSkin> CreateSkin(const QString& folder, const QString& fileName, Clock& clock,
                                  SkinOptions options) {
    const std::optional<SkinDescription> read = ReadSkinDescription(folder, fileName);
    if (!read) {
        return nullptr;
    }
    const SkinDescription& description = *read;
    const QString screen = QStringLiteral("SCREEN");

    std::unique_ptr<TSkin> skin(new TSkin);
    skin->EventHandler = std::move(options.handler);
    skin->Owner = options.owner;
    const auto file = [&](const char* key) {
        return SkinFilePath(folder, description.Value(screen, QString::fromLatin1(key)));
    };
    skin->pictureFiles_ =
        TSkin::StatePictureFiles{file("Normal"),  file("Over"), file("Down"),
                                 file("Disable"), file("Hide"), file("ColorMask")};
    skin->folder_ = folder;
    SkinPictureSource& pictures = options.pictures;
    // A supplied table is moved out of the options; otherwise the skin gets a table of its own.
    skin->sharedPictures_ =
        pictures.table ? std::move(pictures.table) : std::make_shared<SharedSkinPictures>();
    const bool decodeNow = pictures.decoding == PictureDecoding::AtCreation;
    if (decodeNow) {
        skin->LoadStatePictures();
    } else {
        // Read past the shared table: nobody holds it once the skin has
        // sampled it.
        skin->NormalImage = LoadSkinImage(skin->pictureFiles_.normal);
    }
    // Without a Normal picture there is no size and no button background, so no skin is made and
    // the unique_ptr frees the partial one.
    if (skin->NormalImage.isNull()) {
        return nullptr;
    }
    skin->bounds_ = skin->NormalImage.bounds();
    // Joined without SkinFilePath, so backslashes in the Mask value are left as written.
    skin->MaskPath = folder + description.Value(screen, "Mask");
    if (!decodeNow) {
        // Their sizes shape the sliders made before the window is shown.
        skin->LoadArrowPictures();
    }

    // The handlers below capture this raw pointer; the destructor removes them from the surface.
    TSkin* self = skin.get();
    skin->HoverTimer = std::make_unique<TTimer>(clock);
    skin->HoverTimer->OnTimer = [self](TTimer&) { self->HoverTimerTick(); };

    // Only ownSurface_ is destroyed with the skin; a shared surface is just borrowed.
    if (options.surface != nullptr) {
        skin->Surface = options.surface;
        skin->SurfaceShared = true;
    } else {
        skin->ownSurface_ = std::make_unique<SkinSurface>(options.owner);
        skin->Surface = skin->ownSurface_.get();
    }
    skin->Surface->prepare();
    skin->Surface->setMouseHandler(
        [self](int x, int y, MouseAction action) { self->HandleMouse(x, y, action); });
    skin->controls_ = std::make_unique<SkinControls>(*skin);
    skin->Surface->setControls(skin->controls_.get());
    skin->Surface->setScaleChangeHandler([self] { self->FollowDeviceScale(); });

    for (const ButtonPosition& position : ButtonPositions(description)) {
        const Rect& rect = position.rect;
        // Each button samples the Normal picture at its rect's centre, e.g. left 10, right 30, top
        // 4, bottom 14 samples (20, 9).
        const ColourRef background =
            BackgroundAt(skin->NormalImage, Point{rect.left + (rect.right - rect.left) / 2,
                                                  rect.top + (rect.bottom - rect.top) / 2});
        auto button = std::make_unique<TSkinButton>(position.name, rect, background);
        button->Slant = position.slant;
        button->TextRect = position.textRect;
        skin->Buttons.push_back(std::move(button));
    }

    skin->Composed = skin->NormalImage;
    if (decodeNow) {
        skin->Present(PresentMode::Force);
    } else {
        // With deferred decoding, the Normal picture read above is let go again until the window
        // is shown.
        skin->ReleasePictures();
    }
    skin->Surface->move(options.position);
    return skin;
}

// alive_ is cleared first, so input code still running after a handler destroyed the skin can
// tell.
TSkin::~TSkin() {
    *alive_ = false;
    StopHoverTimer();
    HoverTimer.reset();
    if (Surface != nullptr) {
        Surface->setMouseHandler({});
        Surface->setControls(nullptr);
        Surface->setScaleChangeHandler({});
    }
    // Cleared before Buttons, which owns the control it points to.
    CapturedButton = nullptr;
    Buttons.clear();
    NormalImage = OverImage = DownImage = DisableImage = HideImage = ColorMaskImage = Bitmap24();
    Composed = Bitmap24();
    for (auto& arrow : ArrowImages) {
        arrow.fill(Bitmap24());
    }
    ownSurface_.reset();
    Surface = nullptr;
    MaskPath.clear();
}

const Bitmap24& TSkin::SurfacePicture() const {
    // Without a surface, a static empty picture is returned so the reference stays valid.
    static const Bitmap24 none;
    return Surface != nullptr ? Surface->picture() : none;
}

} // namespace wgmouse
