// A skin lets go of its pictures while its window is hidden and gets them
// back before it is seen; skins that use the same file share its picture.

#include "skin/shared_skin_pictures.h"
#include "skin_fixture.h"

#include <functional>
#include <utility>

namespace wgmouse {
namespace {

using testing::AreaHasColour;
using testing::NormalColour;

// The flat colour of box.bmp; once Use loads that file into the Box control, the rectangle (10,
// 40)-(50, 60) must show it.
constexpr ColourRef BoxColour = 0x3366CC;
// Flat colours of the Mouse control's three state pictures; own_d.bmp is 30 x 30 while the other
// two match the 20 x 20 rectangle given to SetStateImages.
constexpr ColourRef OwnColours[] = {0x111111, 0x222222, 0x333333};

// Each test gets a fresh folder whose files the constructor writes before any skin exists, so
// every skin made in a test reads the same files unless the test rewrites one.
class SkinPicturesTest : public ::testing::Test {
protected:
    SkinPicturesTest() {
        // A skin made from these 200 x 100 state pictures reports Bounds of (0, 0, 200, 100), even
        // before its pictures are decoded.
        folder_.WriteStatePictures(200, 100);
        // Each line gives a label, then left, top, width and height: Box at 10, 40, 40, 20 covers
        // (10, 40)-(50, 60), the rectangle the colour checks use.
        folder_.WriteDescription("a=Button,10,10,40,20\n"
                                 "b=Other,60,10,40,20\n"
                                 "c=Box,10,40,40,20\n"
                                 "d=Mouse,60,40,120,20\n"
                                 "e=Slider,10,70,120,20\n");
        folder_.WriteFlat("box.bmp", 40, 20, BoxColour);
        folder_.WriteFlat("own_n.bmp", 20, 20, OwnColours[0]);
        folder_.WriteFlat("own_o.bmp", 20, 20, OwnColours[1]);
        folder_.WriteFlat("own_d.bmp", 30, 30, OwnColours[2]);
        // Left five columns one colour and right five another, so ArrowImages holds a picture the
        // tests can compare between skins.
        folder_.WritePicture("scroll_arrow_up.bmp", 10, 12,
                             [](int x, int) { return x < 5 ? 0xFF00FFu : 0x00FF00u; });
    }

    // Gives a skin the controls every test here works with.
    void SetUpControls(TSkin& skin) {
        skin.MakeToggleList({"Button", "Other"}, 0);
        skin.MakeImageBox("Box");
        // Mouse gets its own state pictures at (150, 40)-(170, 60); the same call on a released
        // skin must keep that rectangle through restore.
        skin.SetStateImages("Mouse", folder_.Path(), "own_n.bmp", "own_o.bmp", "own_d.bmp",
                            Rect{150, 40, 170, 60});
        skin.MakeSlider("Slider", 0, 10, 3, SliderOptions{});
    }

    // The changes a person's use brings, on a skin with or without pictures.
    void Use(TSkin& skin) {
        skin.SetChecked("Other", true);
        skin.FormatCaption("Button", "Go", CaptionStyle{.size = 10, .colour = 0xFFFFFF});
        skin.LoadImageBox("Box", folder_.Path(), "box.bmp");
        skin.SetSliderPos("Slider", 7);
    }

    // A skin with a picture table of its own, or one shared with other skins.
    std::unique_ptr<TSkin> Create(SkinPictureSource pictures = {}) {
        std::unique_ptr<TSkin> skin =
            CreateSkin(folder_.Path(), "skin_test.ini", folder_.clock,
                       {.owner = &folder_.owner, .pictures = std::move(pictures)});
        // EXPECT_NE records a null result as a failure but lets the test go on, so controls are
        // set up only on a skin that exists.
        EXPECT_NE(skin, nullptr);
        if (skin) {
            SetUpControls(*skin);
        }
        return skin;
    }

    testing::SkinFolder folder_;
};

// The copies taken before release are what restore must reproduce pixel for pixel; in between,
// every picture is null while control state, such as Other's check, stays.
TEST_F(SkinPicturesTest, releasedPicturesComeBackAsTheWindowShowedThem) {
    std::unique_ptr<TSkin> skin = Create();
    Use(*skin);
    skin->RedrawAll();
    const Bitmap24 shown = skin->SurfacePicture();
    const Bitmap24 normal = skin->NormalImage;

    skin->ReleasePictures();
    EXPECT_TRUE(skin->PicturesReleased());
    EXPECT_TRUE(skin->NormalImage.isNull());
    EXPECT_TRUE(skin->OverImage.isNull());
    EXPECT_TRUE(skin->Composed.isNull());
    EXPECT_TRUE(skin->SurfacePicture().isNull());
    EXPECT_TRUE(skin->FindButton("Mouse")->OwnImages[0].isNull());
    EXPECT_EQ(skin->FindButton("Other")->Checked, true) << "the controls keep their state";

    skin->RestorePictures();
    EXPECT_FALSE(skin->PicturesReleased());
    EXPECT_EQ(skin->SurfacePicture(), shown);
    EXPECT_EQ(skin->Composed, shown);
    EXPECT_EQ(skin->NormalImage, normal);
    // The image box shows its loaded picture again, as its own picture.
    EXPECT_FALSE(skin->FindButton("Box")->OwnImages[0].isNull());
    EXPECT_TRUE(AreaHasColour(skin->Composed, Rect{10, 40, 50, 60}, BoxColour));
}

// One skin takes the changes while it is drawn, the other only while released; after restore both
// must hold the same pixels, so restore must draw what changed meanwhile.
TEST_F(SkinPicturesTest, whatChangesWhileReleasedIsDrawnOnRestore) {
    std::unique_ptr<TSkin> resident = Create();
    Use(*resident);
    resident->RedrawAll();

    std::unique_ptr<TSkin> hidden = Create();
    hidden->ReleasePictures();
    Use(*hidden);
    hidden->SetStateImages("Mouse", folder_.Path(), "own_n.bmp", "own_o.bmp", "own_d.bmp",
                           Rect{150, 40, 170, 60});
    EXPECT_TRUE(hidden->SurfacePicture().isNull()) << "nothing is drawn meanwhile";
    hidden->RestorePictures();

    EXPECT_EQ(hidden->SurfacePicture(), resident->SurfacePicture());
    EXPECT_EQ(hidden->NormalImage, resident->NormalImage);
    EXPECT_EQ(hidden->FindButton("Mouse")->OwnImageRect, (Rect{150, 40, 170, 60}));
    EXPECT_EQ(hidden->FindButton("Slider")->SliderValue, 7);
}

// Restore on a resident skin and a second release must both do nothing visible: the surface after
// the last restore equals the one drawn first.
TEST_F(SkinPicturesTest, releasingTwiceOrRestoringAResidentSkinChangesNothing) {
    std::unique_ptr<TSkin> skin = Create();
    Use(*skin);
    skin->RedrawAll();
    const Bitmap24 shown = skin->SurfacePicture();
    skin->RestorePictures();
    EXPECT_EQ(skin->SurfacePicture(), shown);
    skin->ReleasePictures();
    skin->ReleasePictures();
    skin->RestorePictures();
    EXPECT_EQ(skin->SurfacePicture(), shown);
}

// OnFirstShow makes the skin already released, with nothing decoded but its size and text colours
// known; its first restore must give what a skin decoded at once shows.
TEST_F(SkinPicturesTest, aSkinMadeForLaterDecodesItsPicturesWhenFirstShown) {
    std::unique_ptr<TSkin> resident = Create();
    Use(*resident);
    resident->RedrawAll();

    std::unique_ptr<TSkin> later = Create({nullptr, PictureDecoding::OnFirstShow});
    EXPECT_TRUE(later->PicturesReleased());
    EXPECT_TRUE(later->NormalImage.isNull());
    EXPECT_TRUE(later->Composed.isNull());
    EXPECT_TRUE(later->SurfacePicture().isNull());
    EXPECT_EQ(later->Bounds(), (Rect{0, 0, 200, 100})) << "its size is known before";
    // The expected text colour is the Normal colour with all 24 bits inverted.
    EXPECT_EQ(later->FindButton("Button")->TextColour, NormalColour ^ 0xFFFFFF)
        << "the text colours come from the Normal picture all the same";
    Use(*later);
    later->RestorePictures();

    EXPECT_FALSE(later->PicturesReleased());
    EXPECT_EQ(later->SurfacePicture(), resident->SurfacePicture());
    EXPECT_EQ(later->NormalImage, resident->NormalImage);
    EXPECT_EQ(later->OverImage, resident->OverImage);
    EXPECT_EQ(later->ArrowImages, resident->ArrowImages);
}

// Even when decoding waits, the Normal picture must decode at creation, so an unreadable one makes
// CreateSkin return null.
TEST_F(SkinPicturesTest, aSkinForLaterNeedsADecodableNormalPicture) {
    folder_.WriteText("normal.bmp", "not a picture");
    EXPECT_EQ(
        CreateSkin(folder_.Path(), "skin_test.ini", folder_.clock,
                   {.owner = &folder_.owner, .pictures = {nullptr, PictureDecoding::OnFirstShow}}),
        nullptr);
}

// With one SharedSkinPictures table both skins get the same pixel buffer for each picture; the
// lambda compares buffer addresses through the const bits().
TEST_F(SkinPicturesTest, skinsOfTheSameFilesShareOnePicture) {
    const SkinPictureSource shared{std::make_shared<SharedSkinPictures>()};
    std::unique_ptr<TSkin> first = Create(shared);
    std::unique_ptr<TSkin> second = Create(shared);
    const auto pixels = [](const Bitmap24& picture) { return std::as_const(picture).bits(); };

    EXPECT_EQ(pixels(first->OverImage), pixels(second->OverImage));
    EXPECT_EQ(pixels(first->ArrowImages[ArrowUp][ArrowEnabled]),
              pixels(second->ArrowImages[ArrowUp][ArrowEnabled]));
    EXPECT_EQ(pixels(first->FindButton("Mouse")->OwnImages[0]),
              pixels(second->FindButton("Mouse")->OwnImages[0]))
        << "a picture of the control's size is used as it is";

    // Drawing on one skin's background leaves the other's alone.
    first->LoadImageBox("Box", folder_.Path(), "box.bmp");
    // Drawing into the first skin must not reach the second: its Normal picture still shows
    // NormalColour under the Box rectangle.
    EXPECT_TRUE(AreaHasColour(second->NormalImage, Rect{10, 40, 50, 60}, NormalColour));
}

// Without a shared table each skin decodes its own copy: different buffers, equal pixels.
TEST_F(SkinPicturesTest, skinsOfOtherOwnersKeepTheirOwnPictures) {
    std::unique_ptr<TSkin> first = Create();
    std::unique_ptr<TSkin> second = Create();
    const auto pixels = [](const Bitmap24& picture) { return std::as_const(picture).bits(); };

    EXPECT_NE(pixels(first->OverImage), pixels(second->OverImage));
    EXPECT_EQ(first->OverImage, second->OverImage);
}

// A table entry is reused only while its file is unchanged: the second skin sees the rewritten
// over.bmp while the first keeps its 200-wide copy.
TEST_F(SkinPicturesTest, aChangedFileIsReadAgain) {
    const SkinPictureSource shared{std::make_shared<SharedSkinPictures>()};
    std::unique_ptr<TSkin> first = Create(shared);
    // Another size, so the file's stamp differs even within one clock tick.
    folder_.WriteFlat("over.bmp", 201, 100, 0x0F0F0F);
    std::unique_ptr<TSkin> second = Create(shared);
    EXPECT_EQ(first->OverImage.width(), 200);
    EXPECT_EQ(second->OverImage.pixel(0, 0), 0x0F0F0Fu);

    // Once both skins are gone, ForgetUnused can drop the entries no skin holds.
    first.reset();
    second.reset();
    shared.table->ForgetUnused();
    // Nothing held: a new skin reads the files afresh.
    folder_.WriteFlat("over.bmp", 202, 100, 0x0E0E0E);
    EXPECT_EQ(Create(shared)->OverImage.pixel(0, 0), 0x0E0E0Eu);
}

} // namespace
} // namespace wgmouse
