/*
 * Resamples a 24-bit BGR picture to a new pixel size with Qt's image scaling.
 */
#include "platform/ui/picture_scaling.h"

#include <QImage>
#include <cstring>

namespace wgmouse {

Bitmap24 ScalePicture(const Bitmap24& source, std::int32_t width, std::int32_t height, double scale,
                      ScaleFilter filter) {
    Bitmap24 result(width, height, scale);
    // A size that gives a null result yields null too.
    if (source.isNull() || result.isNull()) {
        return Bitmap24();
    }
    // Wraps the source's pixels in place, honouring its row stride, without copying them.
    const QImage view(source.bits(), source.pixelWidth(), source.pixelHeight(),
                      source.bytesPerLine(), QImage::Format_BGR888);
    // Qt's smooth scaling averages the source pixels a target pixel covers
    // when it shrinks and interpolates when it enlarges.
    const QImage scaled =
        view.scaled(result.pixelWidth(), result.pixelHeight(), Qt::IgnoreAspectRatio,
                    filter == ScaleFilter::Smooth ? Qt::SmoothTransformation
                                                  : Qt::FastTransformation)
            .convertToFormat(QImage::Format_BGR888);
    // Rows are copied one by one because the two images may pad rows differently; at 101 pixels
    // each row carries 303 bytes of colour.
    const std::size_t rowBytes = std::size_t(result.pixelWidth()) * 3;
    for (std::int32_t y = 0; y < result.pixelHeight(); ++y) {
        std::memcpy(result.row(y), scaled.constScanLine(y), rowBytes);
    }
    return result;
}

} // namespace wgmouse
