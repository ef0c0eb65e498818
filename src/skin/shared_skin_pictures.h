#pragma once

#include "platform/image/bitmap24.h"
#include "platform/image/image_file.h"
#include "platform/ui/picture_scaling.h"

#include <QHash>
#include <QString>

namespace wgmouse {

// The decoded pictures of the skins of one owner (a window and its pages),
// for the pictures several of them may use at once (the state pictures, the
// scroll arrows, the mouse pictures): while any copy of a file's picture at
// a scale is alive, loading the same unchanged file at that scale again hands
// out that picture, whose pixels the copies share until one is drawn on.
// Nothing is kept for a file nobody holds any more. Used on the GUI thread
// only.
class SharedSkinPictures {
public:
    // LoadSkinImage, sharing what is already decoded.
    Bitmap24 Load(const QString& path, double scale = 1.0,
                  ScaleFilter filter = ScaleFilter::Smooth);
    // Lets go of the remembered pictures that no skin holds any more.
    void ForgetUnused();

private:
    struct Entry {
        FileStamp stamp;
        Bitmap24 picture;
    };
    QHash<QString, Entry> pictures_;
};

} // namespace wgmouse
