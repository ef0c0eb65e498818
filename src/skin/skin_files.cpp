#include "skin/skin_files.h"

#include "platform/files/file_read.h"
#include "platform/image/image_file.h"
#include "skin/load_skin_image.h"
#include "skin/skin_description.h"

namespace wgmouse {

bool SkinFilesPresent(const QString& folder, const QString& fileName) {
    const QString descriptionPath = SkinFilePath(folder, fileName);
    if (!ImageFileExists(descriptionPath)) {
        return false;
    }
    const std::optional<QByteArray> text = ReadWholeFile(descriptionPath);
    if (!text) {
        return false;
    }
    const SkinDescription description = SkinDescription::Parse(*text);
    return ImageFileExists(SkinFilePath(
        folder, description.value(QStringLiteral("SCREEN"), QStringLiteral("Normal"))));
}

} // namespace wgmouse
