// Builds a skin from an arbitrary description file and pictures, then draws
// it and drives its controls.
//
// Input layout: the description text, then pictures, the parts separated by
// the line "%%picture%%"; the parts after the text are written as
// picture0.bmp, picture1.bmp, ... (picture1.jpg for a part that starts like
// a JPEG file) next to the description, and the third and fourth also as the
// up and left scroll-arrow pictures that slider thumbs use.

#include "skin/skin.h"
#include "skin/window_shape.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

QApplication* application = nullptr;
QTemporaryDir* folder = nullptr;

void WriteFile(const QString& path, QByteArrayView content) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(content.data(), content.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    folder = new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString base = folder->path() + '/';
    QDir(base).removeRecursively();
    QDir().mkpath(base);
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArrayView separator("\n%%picture%%\n");
    qsizetype start = 0;
    for (int part = -1;; ++part) {
        const qsizetype end = input.indexOf(separator, start);
        const QByteArrayView chunk = input.sliced(start, (end < 0 ? input.size() : end) - start);
        if (part < 0) {
            WriteFile(base + "skin_fuzz.ini", chunk);
        } else {
            const bool jpeg = chunk.startsWith("\xFF\xD8");
            WriteFile(base + QStringLiteral("picture%1.%2").arg(part).arg(jpeg ? "jpg" : "bmp"),
                      chunk);
            if (part == 2 || part == 3) {
                WriteFile(base + (part == 2 ? "scroll_arrow_up.bmp" : "scroll_arrow_left.bmp"),
                          chunk);
            }
        }
        if (end < 0) {
            break;
        }
        start = end + separator.size();
    }

    QWidget owner;
    std::unique_ptr<wgmouse::TSkin> skin =
        wgmouse::CreateSkin(base, "skin_fuzz.ini", &owner, nullptr, {}, 0, 0);
    if (!skin) {
        return 0;
    }
    // Give the first controls every kind once, with their names as captions.
    int index = 0;
    for (const auto& button : skin->Buttons) {
        const QString name = button->Name;
        switch (index++ % 6) {
        case 0:
            skin->MakeSpin(name, -3, 7, 2, index % 2 == 0, name);
            break;
        case 1:
            skin->MakeSlider(name, -4, 5, 1, index % 3 == 0, true, index % 4 == 0);
            break;
        case 2:
            skin->MakeLevel(name, 100, 255, 180, 50, true, index % 5 == 0);
            break;
        case 3:
            skin->MakeToggle(name, index % 3 - 1);
            break;
        case 4:
            skin->MakeSwatch(name);
            break;
        default:
            skin->FormatCaption(name, name, index % 3 - 1, 8, wgmouse::KeepColour, 0, false,
                                index % 2 == 0, true, wgmouse::Rect{});
            break;
        }
        skin->SetCaption(name, name);
    }
    skin->RedrawAll();
    const wgmouse::Rect bounds = skin->Composed.bounds();
    for (int step = 0; step < 16; ++step) {
        const int x = bounds.width() * (step % 4) / 3 - 2;
        const int y = bounds.height() * (step / 4) / 3 - 2;
        skin->ProcessMouse(x, y, step % 3 != 0, true);
    }
    skin->ClearHover();
    (void)wgmouse::RegionFromBitmap(skin->MaskPath, 0xFFFFFF);
    return 0;
}
