#pragma once

#include "platform/image/bitmap24.h"
#include "platform/ui/picture_scaling.h"

#include <QString>

namespace wgmouse {

// Joins a folder (ending with a separator) and a file name from a skin
// description. The skins name subfolders with Windows separators
// ("MouseImage\MouseImage0.jpg"); those become '/' here.
QString SkinFilePath(const QString& folder, const QString& fileName);

// The name of a picture drawn at twice the size: "name@2x.ext" beside
// "name.ext".
QString DoubleSizePath(const QString& path);

// Loads one skin picture: a ".jpg" or ".jpeg" extension (compared exactly,
// so ".JPG" is not one) is decoded as JPEG, anything else as a BMP file.
// A missing, empty or undecodable file gives a null picture.
Bitmap24 LoadSkinImage(const QString& path);

// The picture for a screen of scale (screen pixels per skin pixel): at 1 the
// file itself; above 1 its "@2x" picture when there is one (taken as it is
// at 2, resampled with filter at any other scale), else the file resampled
// with filter. Only the picture of that scale is decoded.
Bitmap24 LoadSkinImage(const QString& path, double scale, ScaleFilter filter);

} // namespace wgmouse
