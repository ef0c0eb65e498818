/*
 * Turns a macro file's bytes into a checked image and back, and lists the names of the entries in
 * use. ListMacroNames reads as many entries as the count says, which ParseMacroStore keeps at
 * MacroCapacity or below.
 */
#include "macros/macro_store_bytes.h"

namespace wgmouse {

std::optional<MacroStoreImage> ParseMacroStore(QByteArrayView bytes) {
    const std::optional<MacroStoreImage> image = RecordFromBytes<MacroStoreImage>(bytes);
    // A wrong length, a count above capacity or a checksum mismatch each reject the whole file.
    if (!image || image->count.Value() > MacroCapacity ||
        image->checksum.Value() != MacroStoreChecksum(*image)) {
        return std::nullopt;
    }
    return image;
}

QByteArray MacroStoreBytes(MacroStoreImage& image) {
    image.checksum.Set(MacroStoreChecksum(image));
    return ToByteArray(image);
}

QStringList ListMacroNames(MacroStoreImage& image) {
    QStringList names;
    names.reserve(image.count.Value());
    for (int index = 0; index < image.count.Value(); ++index) {
        names.append(image.entries.at(static_cast<std::size_t>(index)).DisplayName());
    }
    return names;
}

} // namespace wgmouse
