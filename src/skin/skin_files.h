#pragma once

#include <QString>

namespace wgmouse {

// Whether folder + fileName is a skin description whose Normal picture file
// exists: what CreateSkin needs, short of decoding the picture.
bool SkinFilesPresent(const QString& folder, const QString& fileName);

} // namespace wgmouse
