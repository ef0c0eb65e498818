/*
 * Tests the JPEG decoder on pictures that Qt encodes in memory. They cover the size and
 * blue-green-red order of the decoded pixels, greyscale input, the refusal of empty, truncated,
 * non-JPEG and oversized-frame data, and loading from a file or a missing path. EncodeJpeg and
 * TwoColourPicture supply the inputs the tests share.
 */
#include "platform/image/jpeg_reader.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// Saves at quality 100 into a byte array. Passing another format, such as PNG, produces data the
// decoder must refuse.
std::vector<std::uint8_t> EncodeJpeg(const QImage& picture, const char* format = "JPEG") {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, 100);
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

QImage TwoColourPicture() {
    // Left half red, right half blue: flat areas survive compression.
    QImage picture(32, 16, QImage::Format_RGB888);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            picture.setPixelColor(x, y, x < 16 ? QColor(255, 0, 0) : QColor(0, 0, 255));
        }
    }
    return picture;
}

TEST(JpegReader, decodesToBlueGreenRedPixels) {
    const std::optional<Bitmap24> image = DecodeJpeg(EncodeJpeg(TwoColourPicture()));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width(), 32);
    EXPECT_EQ(image->height(), 16);
    // Columns 4 and 28 lie well inside each half, away from the colour edge at x = 16. The checks
    // use bounds because JPEG is lossy.
    const ColourRef left = image->pixel(4, 8);
    const ColourRef right = image->pixel(28, 8);
    EXPECT_GT(RedOf(left), 240);
    EXPECT_LT(BlueOf(left), 16);
    EXPECT_GT(BlueOf(right), 240);
    EXPECT_LT(RedOf(right), 16);
}

TEST(JpegReader, decodesGreyscalePictures) {
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(200);
    const std::optional<Bitmap24> image = DecodeJpeg(EncodeJpeg(grey));
    ASSERT_TRUE(image.has_value());
    // Grey 200 should come back with close to equal channels, allowing a difference of 2 for lossy
    // rounding.
    EXPECT_NEAR(GreenOf(image->pixel(3, 3)), 200, 2);
    EXPECT_EQ(RedOf(image->pixel(3, 3)), BlueOf(image->pixel(3, 3)));
}

TEST(JpegReader, refusesDamagedData) {
    const std::vector<std::uint8_t> valid = EncodeJpeg(TwoColourPicture());
    // Empty input, the start marker alone, the first 20 bytes of a valid file, and a PNG.
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {},
        {0xFF, 0xD8},
        std::vector<std::uint8_t>(valid.begin(), valid.begin() + 20),
        EncodeJpeg(TwoColourPicture(), "PNG"),
    };
    for (const auto& bytes : damaged) {
        EXPECT_FALSE(DecodeJpeg(bytes).has_value()) << bytes.size() << " bytes";
    }
}

TEST(JpegReader, refusesAbsurdDimensionsBeforeDecoding) {
    std::vector<std::uint8_t> bytes = EncodeJpeg(TwoColourPicture());
    // The frame header (SOF0) holds height and width as 16-bit big-endian.
    for (std::size_t index = 0; index + 8 < bytes.size(); ++index) {
        if (bytes[index] == 0xFF && bytes[index + 1] == 0xC0) {
            bytes[index + 5] = 0xFF;
            bytes[index + 6] = 0xFF;
            bytes[index + 7] = 0xFF;
            bytes[index + 8] = 0xFF;
            break;
        }
    }
    EXPECT_FALSE(DecodeJpeg(bytes).has_value());
}

TEST(JpegReader, loadsFilesAndTreatsMissingOnesAsNothing) {
    QTemporaryDir folder;
    const QString path = folder.filePath("picture.jpg");
    ASSERT_TRUE(TwoColourPicture().save(path, "JPEG", 100));
    EXPECT_TRUE(LoadJpegImage(path).has_value());
    // A missing file yields no value rather than an error.
    EXPECT_FALSE(LoadJpegImage(folder.filePath("none.jpg")).has_value());
}

} // namespace
} // namespace wgmouse
