#include "skin/shared_skin_pictures.h"

#include "platform/image/image_file.h"
#include "skin/load_skin_image.h"

#include <QHash>

namespace wgmouse {
namespace {

struct SharedPicture {
    FileStamp stamp;
    Bitmap24 picture;
};

// Every skin of the program draws on the one GUI thread; the table only
// remembers pictures that some skin holds, so it carries no state of its own
// between two independent users.
QHash<QString, SharedPicture>& SharedPictures() {
    static QHash<QString, SharedPicture> pictures;
    return pictures;
}

} // namespace

void ForgetUnusedSkinPictures() {
    QHash<QString, SharedPicture>& pictures = SharedPictures();
    for (auto entry = pictures.begin(); entry != pictures.end();) {
        // Only the table's own copy is left.
        entry = entry->picture.isDetached() ? pictures.erase(entry) : std::next(entry);
    }
}

Bitmap24 LoadSharedSkinImage(const QString& path) {
    ForgetUnusedSkinPictures();
    const QString localPath = SkinFilePath(QString(), path);
    const std::optional<FileStamp> stamp = ImageFileStamp(localPath);
    if (!stamp) {
        return Bitmap24();
    }
    QHash<QString, SharedPicture>& pictures = SharedPictures();
    const auto known = pictures.constFind(localPath);
    if (known != pictures.constEnd() && known->stamp == *stamp) {
        return known->picture;
    }
    Bitmap24 picture = LoadSkinImage(localPath);
    if (picture.isNull()) {
        pictures.remove(localPath);
        return picture;
    }
    pictures.insert(localPath, SharedPicture{*stamp, picture});
    return picture;
}

} // namespace wgmouse
