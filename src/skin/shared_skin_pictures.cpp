#include "skin/shared_skin_pictures.h"

#include "skin/load_skin_image.h"

namespace wgmouse {

void SharedSkinPictures::ForgetUnused() {
    for (auto entry = pictures_.begin(); entry != pictures_.end();) {
        // Only the table's own copy is left.
        entry = entry->picture.isDetached() ? pictures_.erase(entry) : std::next(entry);
    }
}

Bitmap24 SharedSkinPictures::Load(const QString& path) {
    ForgetUnused();
    const QString localPath = SkinFilePath(QString(), path);
    const std::optional<FileStamp> stamp = ImageFileStamp(localPath);
    if (!stamp) {
        return Bitmap24();
    }
    const auto known = pictures_.constFind(localPath);
    if (known != pictures_.constEnd() && known->stamp == *stamp) {
        return known->picture;
    }
    Bitmap24 picture = LoadSkinImage(localPath);
    if (picture.isNull()) {
        pictures_.remove(localPath);
        return picture;
    }
    pictures_.insert(localPath, Entry{*stamp, picture});
    return picture;
}

} // namespace wgmouse
