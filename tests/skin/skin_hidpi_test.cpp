// The skin engine on a screen at 200 % (this program runs with
// QT_SCALE_FACTOR=2): pictures, text and the composed picture in the
// screen's pixels, positions and hit tests in the skin's.

#include "platform/ui/skin_surface.h"
#include "skin_fixture.h"

#include <QCoreApplication>
#include <QWidget>
#include <set>

namespace wgmouse {
namespace {

// Set before the test environment makes the application, which reads it.
[[maybe_unused]] const bool ScaledScreen = qputenv("QT_SCALE_FACTOR", "2");

constexpr ColourRef White = 0xFFFFFF;
constexpr ColourRef Black = 0x000000;

ColourRef StoredPixel(const Bitmap24& picture, int x, int y) {
    const std::uint8_t* at = picture.row(y) + std::size_t(x) * 3;
    return MakeColour(at[2], at[1], at[0]);
}

// How many aligned 2 x 2 blocks of stored pixels inside area (skin pixels)
// hold more than one colour: none for a picture enlarged from skin pixels.
int MixedBlocks(const Bitmap24& picture, const Rect& area) {
    const Rect stored = picture.deviceRect(area);
    int mixed = 0;
    for (int y = stored.top; y + 1 < stored.bottom; y += 2) {
        for (int x = stored.left; x + 1 < stored.right; x += 2) {
            const std::set<ColourRef> colours{
                StoredPixel(picture, x, y), StoredPixel(picture, x + 1, y),
                StoredPixel(picture, x, y + 1), StoredPixel(picture, x + 1, y + 1)};
            mixed += colours.size() > 1;
        }
    }
    return mixed;
}

class SkinAtScaleTwoTest : public ::testing::Test {
protected:
    SkinAtScaleTwoTest() {
        folder_.WriteStatePictures(60, 30);
        folder_.WriteDescription("a=Button,10,10,20,10\nb=Label,0,20,60,10\n");
    }
    testing::SkinFolder folder_;
};

TEST_F(SkinAtScaleTwoTest, theScreenIsAtScaleTwo) {
    ASSERT_EQ(folder_.owner.devicePixelRatioF(), 2.0);
}

TEST_F(SkinAtScaleTwoTest, statePicturesComeFromTheDoubleSizeFilesPixelForPixel) {
    folder_.WritePicture("over@2x.bmp", 120, 60,
                         [](int x, int y) { return (x + y) % 2 == 0 ? White : Black; });
    folder_.WriteFlat("normal@2x.bmp", 120, 60, testing::NormalColour);
    const auto skin = folder_.Create();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Scale(), 2.0);
    EXPECT_EQ(skin->Bounds(), (Rect{0, 0, 60, 30}));
    EXPECT_EQ(skin->Composed.pixelWidth(), 120);

    // The pointer at (15, 12) in skin pixels is over Button (10, 10)-(30, 20).
    skin->ProcessMouse(15, 12, false, true);
    ASSERT_TRUE(skin->FindButton("Button")->Main.Hover);
    for (int y = 20; y < 40; ++y) {
        for (int x = 20; x < 60; ++x) {
            ASSERT_EQ(StoredPixel(skin->Composed, x, y), (x + y) % 2 == 0 ? White : Black)
                << x << "," << y;
        }
    }
    EXPECT_EQ(StoredPixel(skin->Composed, 19, 20), testing::NormalColour);
    // The surface shows it at the skin's size, each stored pixel one of the
    // screen's.
    EXPECT_EQ(skin->Surface->widget()->size(), QSize(60, 30));
    EXPECT_EQ(skin->SurfacePicture(), skin->Composed);
}

TEST_F(SkinAtScaleTwoTest, aSkinWithOnlyNormalPicturesIsDrawnAtTheScreensSize) {
    const auto skin = folder_.Create();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Composed.pixelWidth(), 120);
    EXPECT_EQ(skin->Composed.pixelHeight(), 60);
    skin->ProcessMouse(15, 12, false, true);
    EXPECT_TRUE(testing::AreaHasColour(skin->Composed, Rect{10, 10, 30, 20}, testing::OverColour));
    EXPECT_TRUE(
        testing::AreaHasColour(skin->Composed, Rect{30, 10, 40, 20}, testing::NormalColour));
}

TEST_F(SkinAtScaleTwoTest, captionsAreDrawnAtTheScreensResolution) {
    const auto skin = folder_.Create();
    ASSERT_NE(skin, nullptr);
    skin->FormatCaption("Label", "Sharp text", CaptionStyle{.size = 8, .colour = White});
    const Rect label = skin->FindButton("Label")->TextRect;
    EXPECT_GT(MixedBlocks(skin->Composed, label), 10);
}

TEST(SkinSurfaceAtScaleTwo, aPictureOfAnotherScaleAsksForARedraw) {
    QWidget window;
    SkinSurface surface(&window);
    EXPECT_EQ(surface.deviceScale(), 2.0);
    int asked = 0;
    surface.setScaleChangeHandler([&asked] { ++asked; });
    // What the surface receives when its window lands on another screen.
    const auto screenChanged = [&surface] {
        QEvent event(QEvent::ScreenChangeInternal);
        QCoreApplication::sendEvent(surface.widget(), &event);
        QCoreApplication::processEvents();
    };

    surface.showPicture(Bitmap24(20, 10));
    screenChanged();
    EXPECT_EQ(asked, 1);
    surface.showPicture(Bitmap24(20, 10, 2.0));
    screenChanged();
    EXPECT_EQ(asked, 1) << "a picture of the screen's scale needs nothing";
}

} // namespace
} // namespace wgmouse
