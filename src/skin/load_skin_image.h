#pragma once

#include "platform/image/bitmap24.h"

#include <QString>

namespace wgmouse {

// Joins a folder (ending with a separator) and a file name from a skin
// description. The skins name subfolders with Windows separators
// ("MouseImage\MouseImage0.jpg"); those become '/' here.
QString SkinFilePath(const QString& folder, const QString& fileName);

// Loads one skin picture: a ".jpg" or ".jpeg" extension (compared exactly,
// so ".JPG" is not one) is decoded as JPEG, anything else as a BMP file.
// A missing, empty or undecodable file gives a null picture.
Bitmap24 LoadSkinImage(const QString& path);

} // namespace wgmouse
