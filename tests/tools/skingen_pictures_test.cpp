// The picture writers and the small pictures of skingen, read back with the
// program's own BMP and JPEG readers and with Qt's icon reader.
#include "bmp_writer.h"
#include "control_painter.h"
#include "ico_writer.h"
#include "jpeg_writer.h"
#include "mouse_picture.h"
#include "platform/image/bmp_reader.h"
#include "platform/image/jpeg_reader.h"
#include "skin_set.h"
#include "small_pictures.h"
#include "theme.h"
#include "window_painter.h"
#include "window_parts/battery_pictures.h"
#include "windows.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <span>

namespace wgmouse::skingen {
namespace {

// Views the array's own storage as unsigned bytes without copying, so the span is only usable
// while that QByteArray is alive and unchanged; each call here passes it straight into a decoder
// within the same expression.
std::span<const std::uint8_t> Bytes(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// Drops alpha and packs the channels with MakeColour, so a Qt colour can be compared directly with
// the 24-bit pixels that ToBitmap24 returns.
ColourRef Colour(const QColor& colour) {
    return MakeColour(std::uint8_t(colour.red()), std::uint8_t(colour.green()),
                      std::uint8_t(colour.blue()));
}

// Each channel follows a different coordinate, so a pixel read from the wrong row or column almost
// always differs; for example, pixel (2, 1) is (74, 53, 33).
QImage Pattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x + y) * 11 % 256));
        }
    }
    return image;
}

// At three bytes a pixel, widths 1, 3, 5 and 8 give rows of 3, 9, 15 and 24 bytes, which BMP pads
// to a multiple of four with 1, 3, 1 and 0 extra bytes, so each padding length that occurs is
// exercised.
TEST(SkingenPictures, bmpKeepsEveryPixelWhateverTheRowPadding) {
    for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(5, 7), QSize(8, 3)}) {
        const QImage image = Pattern(size.width(), size.height());
        const auto decoded = DecodeBmp(Bytes(EncodeBmp24(image)));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->bitsPerPixel, 24);
        const Bitmap24 bitmap = ToBitmap24(*decoded);
        ASSERT_EQ(bitmap.width(), size.width());
        ASSERT_EQ(bitmap.height(), size.height());
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                EXPECT_EQ(bitmap.pixel(x, y), Colour(image.pixelColor(x, y))) << x << "," << y;
            }
        }
    }
}

// The SOF0 frame header lists each colour component with its sampling
// factors; 0x11 means full resolution.
std::vector<int> SamplingFactors(const QByteArray& jpeg) {
    // Takes the first FF C0 pair as the baseline frame marker; when there is none it returns an
    // empty list, which fails the comparison in the caller.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0) {
        return {};
    }
    // After the marker come the length (2 bytes), precision (1), height (2) and width (2), so the
    // component count is 9 bytes in; each component then takes 3 bytes (id, sampling factors,
    // quantisation table), and the factors are the second byte.
    const int components = std::uint8_t(jpeg[frame + 9]);
    std::vector<int> factors;
    for (int component = 0; component < components; ++component) {
        factors.push_back(std::uint8_t(jpeg[frame + 10 + component * 3 + 1]));
    }
    return factors;
}

// A one-pixel coloured line on black: if chroma were subsampled 2x2, its colour would be averaged
// with the black rows around it and fall outside the tolerance of 24.
TEST(SkingenPictures, jpegKeepsColourAtFullResolution) {
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int x = 0; x < 32; ++x) {
        image.setPixel(x, 8, qRgb(25, 211, 239));
    }
    const auto jpeg = EncodeJpeg(image, 95);
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_EQ(SamplingFactors(*jpeg), (std::vector<int>{0x11, 0x11, 0x11}));
    const auto decoded = DecodeJpeg(Bytes(*jpeg));
    ASSERT_TRUE(decoded.has_value());
    const ColourRef line = decoded->pixel(16, 8);
    EXPECT_NEAR(RedOf(line), 25, 24);
    EXPECT_NEAR(GreenOf(line), 211, 24);
    EXPECT_NEAR(BlueOf(line), 239, 24);
    // Four rows above the line, green must still be near zero, so the colour has not bled across
    // the picture.
    EXPECT_LT(GreenOf(decoded->pixel(16, 4)), 24);
}

// Every tray size goes into one ICO per state, and Qt's own ico reader must return them in the
// order written, each with a transparent corner and an opaque centre.
TEST(SkingenPictures, trayIconsHoldEverySizeWithSeeThroughCorners) {
    for (TrayState state : {TrayState::Connected, TrayState::Unplugged}) {
        std::vector<QImage> pictures;
        for (int size : TrayIconSizes) {
            pictures.push_back(PaintTrayIcon(size, state));
        }
        QByteArray file = EncodeIco(pictures);
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "ico");
        // A count mismatch means sizes were lost or duplicated, and the loop below depends on one
        // image per size.
        ASSERT_EQ(reader.imageCount(), int(TrayIconSizes.size()));
        for (int size : TrayIconSizes) {
            const QImage read = reader.read();
            ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(read.size(), QSize(size, size));
            EXPECT_EQ(qAlpha(read.pixel(0, 0)), 0);
            EXPECT_EQ(qAlpha(read.pixel(size / 2, size / 2)), 255);
            reader.jumpToNextImage();
        }
    }
}

TEST(SkingenPictures, trayIconsTellConnectedFromUnplugged) {
    const QImage connected = PaintTrayIcon(32, TrayState::Connected);
    const QImage unplugged = PaintTrayIcon(32, TrayState::Unplugged);
    // The body is accent-coloured only while connected.
    EXPECT_EQ(connected.pixelColor(12, 24).rgb(), palette::Accent.rgb());
    EXPECT_NE(unplugged.pixelColor(12, 24).rgb(), palette::Accent.rgb());
}

// The picture passes through a BMP write and read first, so the check covers the colours as the
// engine sees them after the 24-bit round trip.
TEST(SkingenPictures, arrowPicturesShowTheKeyColourWhereTheEngineSamplesIt) {
    for (ArrowDirection direction : ArrowDirections) {
        for (ArrowVariant variant : {ArrowVariant::Enabled, ArrowVariant::Disabled}) {
            const auto decoded =
                DecodeBmp(Bytes(EncodeBmp24(PaintArrowPicture(direction, variant))));
            ASSERT_TRUE(decoded.has_value());
            const Bitmap24 picture = ToBitmap24(*decoded);
            const int width = picture.width();
            const int height = picture.height();
            // The key pixel sits in the middle of one edge: right edge for Down, top edge for
            // Left, bottom edge for Right, and left edge for any other direction.
            Point key{0, height / 2};
            if (direction == ArrowDirection::Down) {
                key = {width - 1, height / 2};
            } else if (direction == ArrowDirection::Left) {
                key = {width / 2, 0};
            } else if (direction == ArrowDirection::Right) {
                key = {width / 2, height - 1};
            }
            const ColourRef keyColour = picture.pixel(key.x, key.y);
            EXPECT_EQ(keyColour, Colour(palette::ThumbKey));
            // The knob itself has no pixel of that colour at its centre.
            EXPECT_NE(picture.pixel(width / 2 + 2, height / 2 + 2), keyColour);
        }
    }
}

// QRect's right() and bottom() are inclusive, hence the <= bounds; a colour must match exactly,
// alpha ignored.
int CountColour(const QImage& image, const QColor& colour, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
        }
    }
    return count;
}

TEST(SkingenPictures, batteryPicturesFillUpFromEmptyToFull) {
    int previous = -1;
    // Index 0 is skipped, and previous starts at -1, so the first charged picture passes even with
    // no lit pixels; every later one must light strictly more.
    for (int index = 1; index < BatteryPictureCount; ++index) {
        const QImage picture = PaintBatteryPicture(index);
        EXPECT_EQ(picture.size(), metrics::BatteryPicture);
        // Inside the outline: only the charge segments can be lit.
        const QRect inside = picture.rect().adjusted(3, 3, -6, -3);
        const int lit = CountColour(picture, palette::Accent, inside) +
                        CountColour(picture, palette::Warning, inside);
        EXPECT_GT(lit, previous) << index;
        previous = lit;
    }
    // The last picture must light exactly 336 pixels of one of the two colours.
    EXPECT_EQ(previous, 6 * 4 * 14);
    // File names lag the index by one: index 0 is the "None" picture and index n is
    // BatteryState(n-1), so index 7 gives BatteryState6.
    EXPECT_EQ(BatteryPictureFile(0), "BatteryStateNone.bmp");
    EXPECT_EQ(BatteryPictureFile(1), "BatteryState0.bmp");
    EXPECT_EQ(BatteryPictureFile(7), "BatteryState6.bmp");
}

// Picture 0 is the overview; picture n must light, in the accent colour, the pixel where leader
// BtnExt n meets the mouse area, and the overview must not.
TEST(SkingenPictures, eachMousePictureLightsItsOwnLeaderWhereThePageLeaderEnds) {
    const WindowLayout page = ButtonPage();
    const QRect area = page.Find(QStringLiteral("MouseImage"))->rect;
    const QImage overview = PaintMousePicture(page, 0);
    ASSERT_EQ(overview.size(), area.size());
    for (int number = 1; number <= MouseButtonCount; ++number) {
        const QRect leader = page.Find("BtnExt" + QString::number(number))->rect;
        // The leader's vertical middle, converted to picture coordinates by subtracting the area's
        // top.
        const int row = leader.y() + leader.height() / 2 - area.y();
        // One pixel in from whichever side of the area faces the leader: column 1 for a leader on
        // the left, otherwise width minus 2.
        const int column = leader.x() < area.x() ? 1 : area.width() - 2;
        const QImage lit = PaintMousePicture(page, number);
        EXPECT_EQ(lit.pixelColor(column, row).rgb(), palette::Accent.rgb()) << number;
        EXPECT_NE(overview.pixelColor(column, row).rgb(), palette::Accent.rgb()) << number;
    }
}

// Only windows with a nonzero corner cut get a mask: white is cut away and black is kept, checked
// at 1x and 2x.
TEST(SkingenPictures, maskCutsAwayExactlyWhatTheArtworkLeavesWhite) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        for (const WindowLayout& window : AllWindows()) {
            if (window.cornerCut == 0) {
                continue;
            }
            const QImage mask = PaintMask(window, scale);
            const QImage normal = PaintWindow(window, SkinState::Normal, ArtworkPictures{}, scale);
            const QSize size = window.size * scale;
            ASSERT_EQ(mask.size(), size);
            ASSERT_EQ(normal.size(), size);
            EXPECT_EQ(mask.pixel(0, 0), qRgb(255, 255, 255));
            EXPECT_EQ(mask.pixel(size.width() - 1, size.height() - 1), qRgb(255, 255, 255));
            EXPECT_EQ(mask.pixel(size.width() / 2, size.height() / 2), qRgb(0, 0, 0));
            for (int row = 0; row < size.height(); ++row) {
                const RowSpan span = WindowRowSpan(window, row, scale);
                // The first shown pixel of each row is the border, never white.
                EXPECT_EQ(mask.pixel(span.start, row), qRgb(0, 0, 0));
                EXPECT_NE(normal.pixel(span.start, row), qRgb(255, 255, 255));
                if (span.start > 0) {
                    EXPECT_EQ(mask.pixel(span.start - 1, row), qRgb(255, 255, 255));
                }
                // The cut steps one picture pixel a row, at every scale.
                if (row > 0 && row < window.cornerCut * scale) {
                    // At scale 2 with a cut of 4, rows 1 to 7 each start exactly one pixel to the
                    // left of the row above.
                    EXPECT_EQ(WindowRowSpan(window, row - 1, scale).start - span.start, 1);
                }
            }
        }
    }
}

// A plain file called "file" blocks the creation of "file/skins", so WriteSkinSet must return
// false and add at least one message to problems.
TEST(SkingenPictures, writingIntoAFolderThatCannotExistReportsTheProblem) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    QFile blocker(temporary.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QStringList problems;
    // The first path receives the skin files and the second the tray icons, as the next test
    // checks.
    EXPECT_FALSE(WriteSkinSet({temporary.filePath("file/skins"), temporary.path()}, problems));
    EXPECT_FALSE(problems.isEmpty());
}

// Checks each window file, mouse pictures 0 to MouseButtonCount inside MousePictureFolder, and
// both icons in the second folder.
TEST(SkingenPictures, skinSetHoldsEveryFileTheProgramLoads) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    QStringList problems;
    ASSERT_TRUE(WriteSkinSet({temporary.filePath("skins"), temporary.path()}, problems))
        << problems.join("; ").toStdString();
    const QDir skins(temporary.filePath("skins"));
    for (const WindowLayout& window : AllWindows()) {
        EXPECT_TRUE(skins.exists(window.fileName)) << window.fileName.toStdString();
    }
    for (int index = 0; index <= MouseButtonCount; ++index) {
        EXPECT_TRUE(skins.exists(MousePictureFolder + "/" + MousePictureName(index)));
    }
    EXPECT_TRUE(QDir(temporary.path()).exists("Icon.ico"));
    EXPECT_TRUE(QDir(temporary.path()).exists("IconUnplug.ico"));
}

} // namespace
} // namespace wgmouse::skingen
