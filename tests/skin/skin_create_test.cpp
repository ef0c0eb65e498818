/*
 * Tests for creating a skin from a folder. Each case fills a SkinFolder fixture with state
 * pictures and a description file, builds a skin through the fixture's Create or through
 * CreateSkin, and checks the TSkin it returns. The cases cover when creation gives nothing, the
 * order and default state of the controls read from the description, whether the skin owns or
 * borrows its surface, and how picture paths and extensions are resolved. They also cover arrow
 * key colours and what destroying a skin leaves on the owner widget and on a shared surface.
 */
#include "platform/timer/ttimer.h"
#include "platform/ui/skin_surface.h"
#include "skin/load_skin_image.h"
#include "skin_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMouseEvent>

namespace wgmouse {
namespace {

using testing::SkinFolder;

// Gives each test a fresh folder; folder_ also supplies the owner widget and clock that creation
// uses.
class CreateSkinTest : public ::testing::Test {
protected:
    SkinFolder folder_;
};

TEST_F(CreateSkinTest, givesNothingWithoutTheDescriptionFile) {
    folder_.WriteStatePictures(10, 10);
    // The pictures exist, but the named description file was never written, so creation must still
    // give null.
    EXPECT_EQ(folder_.Create({}, "skin_missing.ini"), nullptr);
}

TEST_F(CreateSkinTest, givesNothingWhenTheNormalPictureIsMissingEmptyOrDamaged) {
    // All four cases share one folder: each loop pass rewrites skin_test.ini, so only the Normal
    // line differs between them.
    const std::pair<const char*, QByteArray> cases[] = {
        {"no Normal key", "[SCREEN]\nOver=over.bmp\n"},
        {"Normal file missing", "[SCREEN]\nNormal=none.bmp\n"},
        {"Normal file damaged", "[SCREEN]\nNormal=damaged.bmp\n"},
        {"Normal is a folder", "[SCREEN]\nNormal=sub\n"},
    };
    folder_.WriteStatePictures(10, 10);
    // The file starts like a bitmap but holds no picture, so looking at the first bytes is not
    // enough to reject it.
    folder_.WriteText("damaged.bmp", "BM not really a picture");
    // Lets the Normal value name a folder rather than a file.
    QDir(folder_.Path()).mkdir("sub");
    for (const auto& [description, text] : cases) {
        SCOPED_TRACE(description);
        folder_.WriteText("skin_test.ini", text);
        EXPECT_EQ(folder_.Create(), nullptr);
        // A refused creation must not leave a half-built surface widget parented to the owner.
        EXPECT_TRUE(folder_.owner.findChildren<QWidget*>().isEmpty())
            << "nothing left on the owner";
    }
}

// The keys z, a, m, b, c are out of alphabetical order, so the result follows file order and not
// key order. Line a has zero width and line m an empty name, so both are dropped, leaving three
// controls.
TEST_F(CreateSkinTest, takesControlsInFileOrderAndSkipsBadLines) {
    folder_.WriteStatePictures(200, 100);
    folder_.WriteDescription("z=First,0,0,10,10\n"
                             "a=Broken,0,0,0,10\n"
                             "m=,0,0,10,10\n"
                             "b=Second,20,0,10,10\n"
                             "c=First,40,0,10,10\n");
    const auto skin = folder_.Create();
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->Buttons.size(), 3u);
    EXPECT_EQ(skin->Buttons[0]->Name, "First");
    EXPECT_EQ(skin->Buttons[1]->Name, "Second");
    EXPECT_EQ(skin->Buttons[2]->Name, "First");
    // First is both Buttons[0] and Buttons[2]; FindButton returns the earlier one and matches case
    // exactly.
    EXPECT_EQ(skin->FindButton("First"), skin->Buttons[0].get()) << "look-ups find the first";
    EXPECT_EQ(skin->FindButton("first"), nullptr) << "names compare exactly";
}

// The default text colour is the Normal pixel under the control's centre XOR 0xFFFFFF, so captions
// contrast with their background.
TEST_F(CreateSkinTest, givesEachControlItsDefaults) {
    // A background that differs under each control's centre.
    folder_.WritePicture("normal.bmp", 100, 50,
                         [](int x, int) { return x < 50 ? 0x203040u : 0xFFFFFFu; });
    folder_.WriteDescription("a=Dark,0,0,40,20\nb=Light,60,0,40,20,5,0\n");
    const auto skin = folder_.Create();
    ASSERT_NE(skin, nullptr);
    const TSkinButton& dark = *skin->FindButton("Dark");
    // Dark spans x 0 to 40, so its centre x is 20, below 50; the pixel is 0x203040 and its inverse
    // 0xDFCFBF.
    EXPECT_EQ(dark.TextColour, 0x203040u ^ 0xFFFFFFu);
    for (const FontState& font : dark.Fonts) {
        EXPECT_EQ(font, (FontState{8, 0, dark.TextColour}));
    }
    // Light spans x 60 to 100, so its centre x is 80, which is on white, and white XOR white is 0.
    EXPECT_EQ(skin->FindButton("Light")->TextColour, 0u);
    EXPECT_EQ(dark.Kind, ButtonKind::Push);
    EXPECT_TRUE(dark.Enabled);
    EXPECT_TRUE(dark.Visible);
    EXPECT_FALSE(dark.Checked);
    EXPECT_EQ(dark.Group, -1);
    EXPECT_EQ(dark.Align, -1);
    EXPECT_TRUE(dark.ShowNumber);
    EXPECT_TRUE(dark.UseThumb);
    EXPECT_EQ(dark.SpinValue, -1);
    EXPECT_EQ(dark.SliderValue, -1);
    EXPECT_EQ(dark.LevelMax, 100);
    EXPECT_EQ(dark.LevelValue, -1);
    // Width and height become the right and bottom edges: 0+40 and 0+20. Every hit area starts
    // with that rectangle.
    EXPECT_EQ(dark.HomeRect, (Rect{0, 0, 40, 20}));
    for (const HitArea* area : {&dark.Main, &dark.SpinUpArea, &dark.Thumb, &dark.Track}) {
        EXPECT_EQ(area->Bounds(), dark.HomeRect);
    }
    // The two fields after the size, 5 and 0, become the slant.
    EXPECT_EQ(skin->FindButton("Light")->Slant, (SlantOffset{5, 0}));
}

TEST_F(CreateSkinTest, showsTheNormalPictureOnASurfaceOfItsOwn) {
    folder_.WriteStatePictures(64, 32);
    folder_.WriteDescription("a=Ok,0,0,10,10\n");
    // With no surface given, the skin makes its own widget at the requested position, sized by the
    // Normal picture (64 by 32).
    auto skin = CreateSkin(folder_.Path(), "skin_test.ini", folder_.clock,
                           {.owner = &folder_.owner, .position = {7, 9}});
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->Surface, nullptr);
    EXPECT_FALSE(skin->SurfaceShared);
    QWidget* widget = skin->Surface->widget();
    EXPECT_EQ(widget->parentWidget(), &folder_.owner);
    EXPECT_EQ(widget->geometry(), QRect(7, 9, 64, 32));
    // Creation leaves the composed picture equal to Normal and already presented, so Dirty starts
    // false.
    EXPECT_EQ(skin->Composed, skin->NormalImage);
    EXPECT_EQ(skin->SurfacePicture(), skin->Composed);
    EXPECT_FALSE(skin->Dirty);
    EXPECT_TRUE(skin->DragEnabled);
    // MaskPath is the folder path followed by the description's mask value.
    EXPECT_EQ(skin->MaskPath, folder_.Path() + "mask.bmp");
    // Destroying the skin removes the surface it created from the owner's children.
    skin.reset();
    EXPECT_TRUE(folder_.owner.findChildren<QWidget*>().isEmpty()) << "its own surface goes with it";
}

TEST_F(CreateSkinTest, leavesASharedSurfaceToItsOwner) {
    folder_.WriteStatePictures(16, 16);
    // A description with no controls still gives a valid skin.
    folder_.WriteDescription("");
    SkinSurface shared(&folder_.owner);
    auto skin = CreateSkin(folder_.Path(), "skin_test.ini", folder_.clock,
                           {.owner = &folder_.owner, .surface = &shared});
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->SurfaceShared);
    EXPECT_EQ(skin->Surface, &shared);
    // A borrowed surface outlives the skin and keeps the last picture it was given, which is 16
    // wide.
    skin.reset();
    EXPECT_NE(shared.widget(), nullptr);
    EXPECT_EQ(shared.picture().width(), 16);
}

// Only Normal is named, so the empty mask leaves just the folder path and the missing Over picture
// stays null without failing creation.
TEST_F(CreateSkinTest, keepsAnEmptyMaskValueAsTheFolder) {
    folder_.WriteStatePictures(8, 8);
    folder_.WriteText("skin_test.ini", "[SCREEN]\nNormal=normal.bmp\n");
    const auto skin = folder_.Create();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->MaskPath, folder_.Path());
    EXPECT_TRUE(skin->OverImage.isNull());
}

// Backslash and slash both work as folder separators in picture values; the two flat colours show
// that each picture came from its own file.
TEST_F(CreateSkinTest, readsPicturesFromSubfoldersNamedWithEitherSeparator) {
    QDir(folder_.Path()).mkpath("Look/Inner");
    folder_.WriteFlat("Look/Inner/normal.bmp", 12, 6, 0x123456);
    folder_.WriteFlat("Look/Inner/over.bmp", 12, 6, 0x654321);
    folder_.WriteText("skin_test.ini",
                      "[SCREEN]\nNormal=Look\\Inner\\normal.bmp\nOver=Look/Inner/over.bmp\n");
    const auto skin = folder_.Create();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->NormalImage.pixel(0, 0), 0x123456u);
    EXPECT_EQ(skin->OverImage.pixel(0, 0), 0x654321u);
}

// Encodes an 8 by 8 reddish picture as JPEG in memory, so the same bytes can be written under any
// file name. Quality 100 keeps the red channel near 200 after lossy encoding.
std::vector<std::uint8_t> JpegBytes() {
    QImage picture(8, 8, QImage::Format_RGB888);
    picture.fill(QColor(200, 10, 10));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 100);
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

// The decoder is chosen by the file name, not by the content: the same JPEG bytes load as .jpg and
// .jpeg but not as .JPG, .bmp or with no extension.
TEST_F(CreateSkinTest, decodesJpegOnlyForLowerCaseExtensions) {
    const struct {
        const char* fileName;
        bool loads;
    } cases[] = {
        {"a.jpg", true}, {"b.jpeg", true}, {"c.JPG", false}, {"d.bmp", false}, {"e", false}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.fileName);
        ASSERT_TRUE(testing::WriteBytes(folder_.FilePath(testCase.fileName), JpegBytes()));
        const Bitmap24 picture = LoadSkinImage(folder_.FilePath(testCase.fileName));
        EXPECT_EQ(!picture.isNull(), testCase.loads);
        if (testCase.loads) {
            EXPECT_GT(RedOf(picture.pixel(4, 4)), 180);
        }
    }
    EXPECT_TRUE(LoadSkinImage("").isNull());
}

// Every pixel is 1 except the one the test checks, so a match proves where each picture was
// sampled. In the 9 by 7 pictures these are the middle of the left edge (0,3) for up, the right
// edge (8,3) for down, the top edge (4,0) for left and the bottom edge (4,6) for right.
TEST_F(CreateSkinTest, samplesTheKeyColourOfEachArrowPictureBesideTheArrow) {
    folder_.WriteStatePictures(20, 20);
    folder_.WriteDescription("");
    // Each picture has its key colour only at the sampling point.
    folder_.WritePicture("scroll_arrow_up.bmp", 9, 7,
                         [](int x, int y) { return x == 0 && y == 3 ? 0xAAu : 1u; });
    folder_.WritePicture("scroll_arrow_down_dis.bmp", 9, 7,
                         [](int x, int y) { return x == 8 && y == 3 ? 0xBBu : 1u; });
    folder_.WritePicture("scroll_arrow_left.bmp", 9, 7,
                         [](int x, int y) { return x == 4 && y == 0 ? 0xCCu : 1u; });
    folder_.WritePicture("scroll_arrow_right.bmp", 9, 7,
                         [](int x, int y) { return x == 4 && y == 6 ? 0xDDu : 1u; });
    const auto skin = folder_.Create();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->ArrowKeyColours[ArrowUp][ArrowEnabled], 0xAAu);
    EXPECT_EQ(skin->ArrowKeyColours[ArrowDown][ArrowDisabled], 0xBBu);
    EXPECT_EQ(skin->ArrowKeyColours[ArrowLeft][ArrowEnabled], 0xCCu);
    EXPECT_EQ(skin->ArrowKeyColours[ArrowRight][ArrowEnabled], 0xDDu);
    // A picture that is absent leaves its key colour 0 and its image null.
    EXPECT_EQ(skin->ArrowKeyColours[ArrowUp][ArrowDisabled], 0u) << "missing picture";
    EXPECT_TRUE(skin->ArrowImages[ArrowUp][ArrowDisabled].isNull());
}

TEST_F(CreateSkinTest, destructionStopsTheTimerAndDetachesTheMouse) {
    folder_.WriteStatePictures(20, 20);
    folder_.WriteDescription("a=Ok,0,0,10,10\n");
    SkinSurface shared(&folder_.owner);
    int events = 0;
    auto skin = CreateSkin(folder_.Path(), "skin_test.ini", folder_.clock,
                           {.owner = &folder_.owner,
                            .surface = &shared,
                            .handler = [&](TSkin&, TSkinButton&) { ++events; }});
    ASSERT_NE(skin, nullptr);
    // The point (5,5) lies inside Ok's rectangle from 0 to 10, so the pointer hovers it.
    skin->ProcessMouse(5, 5, false, true);
    EXPECT_TRUE(skin->HoverTimer->Enabled()) << "hover started the timer";
    skin.reset();
    // The surface outlives the skin and must not call into it any more.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so events already holds its final value on the next line.
    QApplication::sendEvent(shared.widget(), &press);
    EXPECT_EQ(events, 0);
}

} // namespace
} // namespace wgmouse
