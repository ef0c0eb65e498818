#pragma once

#include "layout.h"

#include <QByteArray>
#include <QString>

namespace wgmouse::skingen {

// File names of a window's state pictures, relative to the skins folder.
struct StatePictureNames {
    QString normal;
    QString over;
    QString down;
    QString disable;
    QString mask; // empty for a surface without a shape
};
StatePictureNames PictureNamesFor(const WindowLayout& window);

// The skin description file: [SCREEN] with the picture names, then one
// [BUTTONPOS] line per control in table order as
// "name,x,y,width,height[,dx,dy | ,textX,textY,textWidth,textHeight]".
QByteArray WriteSkinDescription(const WindowLayout& window);

} // namespace wgmouse::skingen
