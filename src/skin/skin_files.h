#pragma once

#include "skin/skin_description.h"

#include <QString>
#include <optional>

namespace wgmouse {

// The description file folder + fileName, or nothing when it does not exist
// or cannot be read.
std::optional<SkinDescription> ReadSkinDescription(const QString& folder, const QString& fileName);

// Whether folder + fileName is a skin description whose Normal picture file
// exists: what CreateSkin needs, short of decoding the picture.
bool SkinFilesPresent(const QString& folder, const QString& fileName);

} // namespace wgmouse
