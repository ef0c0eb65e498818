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

Bitmap24 LoadSkinImage(const QString& path) {
    const QString localPath = QString(path).replace(u'\\', u'/');
    if (!ImageFileExists(localPath)) {
        return Bitmap24();
    }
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

} // namespace wgmouse
