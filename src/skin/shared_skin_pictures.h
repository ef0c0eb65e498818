#pragma once

#include "platform/image/bitmap24.h"

#include <QString>

namespace wgmouse {

// LoadSkinImage for pictures that several skins may use at once (the state
// pictures, the scroll arrows, the mouse pictures): while any copy of a
// file's picture is alive, loading the same unchanged file again hands out
// that picture, whose pixels the copies share until one is drawn on. Nothing
// is kept for a file nobody holds any more.
Bitmap24 LoadSharedSkinImage(const QString& path);

// Lets go of the remembered pictures that no skin holds any more.
void ForgetUnusedSkinPictures();

} // namespace wgmouse
