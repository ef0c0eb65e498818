/*
 * Reads a skin description file from a folder and checks that the SCREEN Normal picture it names
 * also exists as a file.
 */
#include "skin/skin_files.h"

#include "platform/files/file_read.h"
#include "platform/image/image_file.h"
#include "skin/load_skin_image.h"

namespace wgmouse {

std::optional<SkinDescription> ReadSkinDescription(const QString& folder, const QString& fileName) {
    const QString descriptionPath = SkinFilePath(folder, fileName);
    // Checking existence first means a missing file returns nothing without any attempt to read
    // it.
    if (!ImageFileExists(descriptionPath)) {
        return std::nullopt;
    }
    const std::optional<QByteArray> text = ReadWholeFile(descriptionPath);
    if (!text) {
        return std::nullopt;
    }
    // Parse takes the whole file as UTF-8, with or without a byte-order mark.
    return SkinDescription::Parse(*text);
}

bool SkinFilesPresent(const QString& folder, const QString& fileName) {
    const std::optional<SkinDescription> description = ReadSkinDescription(folder, fileName);
    return description &&
           ImageFileExists(SkinFilePath(
               folder, description->Value(QStringLiteral("SCREEN"), QStringLiteral("Normal"))));
}

} // namespace wgmouse
