#pragma once

#include <QImage>
#include <QString>
#include <array>

namespace wgmouse::skingen {

// Battery pictures by image index: 0 no reading, 1 empty … 7 full, named as
// the program reads them (BatteryPictureFile). Every picture is painted in
// the layout's pixels at scale picture pixels per layout pixel.
constexpr int BatteryPictureCount = 8;
QImage PaintBatteryPicture(int index, int scale = 1);

// Slider thumbs. The engine treats the pixel at the middle of the edge the
// arrow points away from as the see-through colour, so every picture keeps a
// one-pixel frame of that colour.
enum class ArrowDirection { Up, Down, Left, Right };
enum class ArrowVariant { Enabled, Disabled };
QString ArrowPictureName(ArrowDirection direction, ArrowVariant variant);
QImage PaintArrowPicture(ArrowDirection direction, ArrowVariant variant, int scale = 1);
constexpr std::array<ArrowDirection, 4> ArrowDirections{
    ArrowDirection::Up, ArrowDirection::Down, ArrowDirection::Left, ArrowDirection::Right};

// Tray icons: the mouse in the accent colour when it is connected, grey and
// struck through when it is not. Transparent background, dark outline, so they
// read on light and dark panels alike.
enum class TrayState { Connected, Unplugged };
QImage PaintTrayIcon(int size, TrayState state);
// Up to 64 pixels: a 32-pixel icon on a screen at 200 %.
constexpr std::array<int, 5> TrayIconSizes{16, 24, 32, 48, 64};

} // namespace wgmouse::skingen
