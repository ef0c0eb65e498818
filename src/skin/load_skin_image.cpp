/*
 * Turns file names from skin descriptions into paths and loads skin pictures. The decoder is
 * picked by extension, and for scaled screens a double-size file is tried before resampling.
 */
#include "skin/load_skin_image.h"

#include "platform/image/bmp_reader.h"
#include "platform/image/image_file.h"
#include "platform/image/jpeg_reader.h"

#include <optional>

namespace wgmouse {

QString SkinFilePath(const QString& folder, const QString& fileName) {
    QString path = folder + fileName;
    path.replace(u'\\', u'/');
    return path;
}

QString DoubleSizePath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype end = dot > slash ? dot : path.size();
    return path.left(end) + QStringLiteral("@2x") + path.mid(end);
}

Bitmap24 LoadSkinImage(const QString& path) {
    const QString localPath = QString(path).replace(u'\\', u'/');
    if (!ImageFileExists(localPath)) {
        return Bitmap24();
    }
    // With no slash, lastIndexOf gives -1, so the whole path is the file name.
    const QString fileName = localPath.mid(localPath.lastIndexOf(u'/') + 1);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    const bool isJpeg = extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg");
    std::optional<Bitmap24> image = isJpeg ? LoadJpegImage(localPath) : LoadBmpImage(localPath);
    if (!image || image->isNull()) {
        return Bitmap24();
    }
    return std::move(*image);
}

Bitmap24 LoadSkinImage(const QString& path, double scale, ScaleFilter filter) {
    if (scale == 1.0) {
        return LoadSkinImage(path);
    }
    if (scale > 1.0) {
        const Bitmap24 large =
            LoadSkinImage(DoubleSizePath(QString(path).replace(u'\\', u'/'))).withScale(2.0);
        if (!large.isNull()) {
            return scale == 2.0 ? large
                                : ScalePicture(large, large.width(), large.height(), scale, filter);
        }
    }
    // Reached for scales below 1, and above 1 when no @2x file loads; e.g. 1.5 without one
    // resamples the plain picture.
    const Bitmap24 picture = LoadSkinImage(path);
    return ScalePicture(picture, picture.width(), picture.height(), scale, filter);
}

} // namespace wgmouse
