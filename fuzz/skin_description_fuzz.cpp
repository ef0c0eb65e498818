// Reads an arbitrary skin description file the way the skin loader does, in
// memory: the picture names of [SCREEN] and the controls of [BUTTONPOS]. Each
// control is then placed on a small picture the way it is drawn (cut to its
// slanted shape) and hit-tested across its rectangle. The pictures themselves
// are the BMP reader's target.

#include "platform/image/bitmap24.h"
#include "skin/hit_test.h"
#include "skin/load_skin_image.h"
#include "skin/skin_button.h"
#include "skin/skin_description.h"
#include "skin/slant_shape.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::int32_t PictureWidth = 48;
constexpr std::int32_t PictureHeight = 32;

void PlaceControl(const wgmouse::ButtonPosition& position, wgmouse::Bitmap24& target,
                  const wgmouse::Bitmap24& picture) {
    const wgmouse::Rect& rect = position.rect;
    if (position.name.isEmpty() || position.name.size() > wgmouse::MaximumControlNameLength ||
        position.name.contains(u',') || rect.right <= rect.left || rect.bottom <= rect.top) {
        __builtin_trap();
    }
    wgmouse::TSkinButton button(position.name, rect, 0x808080);
    button.Slant = position.slant;
    button.TextRect = position.textRect;
    wgmouse::CopyPart(target, picture, rect, position.slant);
    // Corners, centre and the points just outside, the way the pointer meets them.
    const std::int32_t xs[] = {rect.left - 1, rect.left, rect.left + (rect.right - rect.left) / 2,
                               rect.right - 1, rect.right};
    const std::int32_t ys[] = {rect.top - 1, rect.top, rect.top + (rect.bottom - rect.top) / 2,
                               rect.bottom - 1, rect.bottom};
    for (const std::int32_t x : xs) {
        for (const std::int32_t y : ys) {
            const bool hit = wgmouse::HitTest(button, button.Main, wgmouse::Point{x, y});
            if (hit && position.slant.IsNone() &&
                (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom)) {
                __builtin_trap();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wgmouse::SkinDescription description = wgmouse::SkinDescription::Parse(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString screen = QStringLiteral("SCREEN");
    for (const char* picture : {"Normal", "Mask", "Over", "Down", "Disable", "Hide", "ColorMask"}) {
        (void)wgmouse::SkinFilePath(QStringLiteral("/skins/"),
                                    description.Value(screen, QString::fromLatin1(picture)));
    }
    const QString buttons = QStringLiteral("BUTTONPOS");
    if (description.Keys(buttons).size() != description.ValuesOfKeys(buttons).size()) {
        __builtin_trap();
    }
    const wgmouse::Bitmap24 picture(PictureWidth, PictureHeight);
    wgmouse::Bitmap24 target(PictureWidth, PictureHeight);
    for (const wgmouse::ButtonPosition& position : wgmouse::ButtonPositions(description)) {
        PlaceControl(position, target, picture);
    }
    return 0;
}
