#include "skin/shared_skin_pictures.h"

#include "skin/load_skin_image.h"

namespace wgmouse {

void SharedSkinPictures::ForgetUnused() {
    for (auto entry = pictures_.begin(); entry != pictures_.end();) {
        // Only the table's own copy is left.
        entry = entry->picture.isDetached() ? pictures_.erase(entry) : std::next(entry);
    }
}

Bitmap24 SharedSkinPictures::Load(const QString& path, double scale, ScaleFilter filter) {
    ForgetUnused();
    const QString localPath = SkinFilePath(QString(), path);
    const std::optional<FileStamp> stamp = ImageFileStamp(localPath);
    if (!stamp) {
        return Bitmap24();
    }
    // One entry per file, scale and filter: the same file may be on screens
    // of two scales at once.
    const QString key = scale == 1.0 ? localPath
                                     : QStringLiteral("%1\n%2\n%3")
                                           .arg(localPath)
                                           .arg(scale)
                                           .arg(filter == ScaleFilter::Smooth ? 0 : 1);
    const auto known = pictures_.constFind(key);
    if (known != pictures_.constEnd() && known->stamp == *stamp) {
        return known->picture;
    }
    Bitmap24 picture = LoadSkinImage(localPath, scale, filter);
    if (picture.isNull()) {
        pictures_.remove(key);
        return picture;
    }
    pictures_.insert(key, Entry{*stamp, picture});
    return picture;
}

} // namespace wgmouse
