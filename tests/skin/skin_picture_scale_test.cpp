// Pictures and window shapes for screens of another scale: the "@2x" files
// where the skin has them, the normal ones resampled where it has not, and
// nothing decoded that the screen does not need.

#include "platform/image/bmp_reader.h"
#include "skin/load_skin_image.h"
#include "skin/shared_skin_pictures.h"
#include "skin/window_shape.h"
#include "skin_fixture.h"

#include <cmath>
#include <utility>

namespace wgmouse {
namespace {

constexpr ColourRef White = 0xFFFFFF;
constexpr ColourRef Black = 0x000000;

// The stored pixel at (x, y), whatever the picture's scale.
ColourRef StoredPixel(const Bitmap24& picture, int x, int y) {
    const std::uint8_t* at = picture.row(y) + std::size_t(x) * 3;
    return MakeColour(at[2], at[1], at[0]);
}

// Stored pixels in a checkerboard: what no enlarged picture can show.
ColourRef Checkerboard(int x, int y) {
    return (x + y) % 2 == 0 ? White : Black;
}

class PictureScaleTest : public ::testing::Test {
protected:
    Bitmap24 Load(const QString& name, double scale,
                  ScaleFilter filter = ScaleFilter::Smooth) const {
        return LoadSkinImage(folder_.FilePath(name), scale, filter);
    }
    testing::SkinFolder folder_;
};

TEST_F(PictureScaleTest, aboveScaleOneTheDoubleSizePictureIsTaken) {
    folder_.WriteFlat("face.bmp", 4, 3, 0x102030);
    folder_.WritePicture("face@2x.bmp", 8, 6, Checkerboard);

    const Bitmap24 doubled = Load("face.bmp", 2.0);
    EXPECT_EQ(doubled.bounds(), (Rect{0, 0, 4, 3}));
    ASSERT_EQ(doubled.pixelWidth(), 8);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(StoredPixel(doubled, x, y), Checkerboard(x, y));
        }
    }
    // At 1.5 it is shrunk smoothly to 6 x 5 stored pixels (4.5 rounded).
    const Bitmap24 oneAndAHalf = Load("face.bmp", 1.5);
    EXPECT_EQ(oneAndAHalf.bounds(), (Rect{0, 0, 4, 3}));
    EXPECT_EQ(oneAndAHalf.pixelWidth(), 6);
    EXPECT_EQ(oneAndAHalf.pixelHeight(), 5);
    EXPECT_EQ(oneAndAHalf.scale(), 1.5);
}

TEST_F(PictureScaleTest, atScaleOneOnlyTheNormalPictureIsRead) {
    folder_.WriteFlat("face.bmp", 4, 3, 0x102030);
    folder_.WriteText("face@2x.bmp", "not a picture");
    const Bitmap24 normal = Load("face.bmp", 1.0);
    EXPECT_EQ(normal.pixelWidth(), 4);
    EXPECT_EQ(normal.pixel(3, 2), 0x102030u);
}

TEST_F(PictureScaleTest, aSkinWithoutDoubleSizePicturesIsEnlargedSmoothly) {
    // Left half dark, right half light: enlarged smoothly, the edge gets
    // colours between the two; kept exact, it does not.
    folder_.WritePicture("plain.bmp", 8, 2, [](int x, int) { return x < 4 ? Black : White; });
    for (const double scale : {1.5, 2.0}) {
        SCOPED_TRACE(scale);
        const Bitmap24 smooth = Load("plain.bmp", scale);
        EXPECT_EQ(smooth.bounds(), (Rect{0, 0, 8, 2}));
        EXPECT_EQ(smooth.pixelWidth(), int(std::lround(8 * scale)));
        bool between = false;
        for (int x = 0; x < smooth.pixelWidth(); ++x) {
            const ColourRef colour = StoredPixel(smooth, x, 0);
            between = between || (colour != Black && colour != White);
        }
        EXPECT_TRUE(between);

        const Bitmap24 exact = Load("plain.bmp", scale, ScaleFilter::Nearest);
        for (int x = 0; x < exact.pixelWidth(); ++x) {
            const ColourRef colour = StoredPixel(exact, x, 0);
            EXPECT_TRUE(colour == Black || colour == White) << x;
        }
    }
}

TEST_F(PictureScaleTest, theSharedTableKeepsOnePicturePerScale) {
    folder_.WriteFlat("face.bmp", 4, 3, 0x102030);
    SharedSkinPictures table;
    const Bitmap24 normal = table.Load(folder_.FilePath("face.bmp"));
    const Bitmap24 doubled = table.Load(folder_.FilePath("face.bmp"), 2.0);
    EXPECT_EQ(normal.scale(), 1.0);
    EXPECT_EQ(doubled.scale(), 2.0);
    const Bitmap24 again = table.Load(folder_.FilePath("face.bmp"), 2.0);
    EXPECT_EQ(again.bits(), std::as_const(doubled).bits());
}

TEST(DoubleSizePath, putsTheMarkBeforeTheExtension) {
    EXPECT_EQ(DoubleSizePath("skins/normal.bmp"), "skins/normal@2x.bmp");
    EXPECT_EQ(DoubleSizePath("skins/MouseImage/Mouse0.jpg"), "skins/MouseImage/Mouse0@2x.jpg");
    EXPECT_EQ(DoubleSizePath("skins.d/plain"), "skins.d/plain@2x");
}

// A 4 x 4 mask cut at the top left corner by a diagonal of 2 pixels, and the
// same at twice the size with steps of one stored pixel.
bool CutAt(int x, int y, int cut) {
    return x + y < cut;
}

TEST_F(PictureScaleTest, theShapeComesFromTheDoubleSizeMaskAtTheScreensResolution) {
    folder_.WritePicture("mask.bmp", 4, 4, [](int x, int y) { return CutAt(x, y, 2) ? White : 0; });
    folder_.WritePicture("mask@2x.bmp", 8, 8,
                         [](int x, int y) { return CutAt(x, y, 4) ? White : 0; });
    const auto region = RegionFromBitmap(folder_.FilePath("mask.bmp"), White, 2.0);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->bounds, (Rect{0, 0, 8, 8}));
    // The first rows start at 4, 3, 2, 1: one stored pixel per row.
    ASSERT_GE(region->rectangles.size(), 4u);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(region->rectangles[std::size_t(row)], (Rect{4 - row, row, 8, row + 1}));
    }
    // At 1.5 it is resampled to the window's 6 x 6 pixels.
    const auto resampled = RegionFromBitmap(folder_.FilePath("mask.bmp"), White, 1.5);
    ASSERT_TRUE(resampled);
    EXPECT_EQ(resampled->bounds, (Rect{0, 0, 6, 6}));
}

TEST_F(PictureScaleTest, aMaskWithoutDoubleSizeFileIsEnlargedPixelForPixel) {
    folder_.WritePicture("mask.bmp", 4, 4, [](int x, int y) { return CutAt(x, y, 2) ? White : 0; });
    const auto region = RegionFromBitmap(folder_.FilePath("mask.bmp"), White, 2.0);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->bounds, (Rect{0, 0, 8, 8}));
    const std::vector<Rect> firstRows(region->rectangles.begin(), region->rectangles.begin() + 4);
    EXPECT_EQ(firstRows,
              (std::vector<Rect>{{4, 0, 8, 1}, {4, 1, 8, 2}, {2, 2, 8, 3}, {2, 3, 8, 4}}));
}

} // namespace
} // namespace wgmouse
