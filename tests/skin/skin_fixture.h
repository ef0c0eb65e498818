#pragma once

// A temporary skins folder that tests fill with tiny pictures and
// description files, the owner window the skins are created on, and the
// manual clock their hover timers run on.

#include "../platform/image_bmp_writer.h"
#include "skin/skin.h"
#include "support/manual_clock.h"
#include "support/skin_clicks.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace wgmouse::testing {

// Flat state pictures in colours a pixel check can tell apart.
constexpr ColourRef NormalColour = 0x101010;
constexpr ColourRef OverColour = 0x00A000;
constexpr ColourRef DownColour = 0x0000C0;
constexpr ColourRef DisableColour = 0x606060;

class SkinFolder {
public:
    SkinFolder() { EXPECT_TRUE(folder_.isValid()); }

    // The folder with its trailing separator, as CreateSkin takes it.
    QString Path() const { return folder_.path() + '/'; }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }

    void WritePicture(const QString& name, int width, int height,
                      const std::function<ColourRef(int, int)>& colour) const {
        ASSERT_TRUE(WriteBmp24(FilePath(name), width, height, colour));
    }
    void WriteFlat(const QString& name, int width, int height, ColourRef colour) const {
        WritePicture(name, width, height, [colour](int, int) { return colour; });
    }
    void WriteText(const QString& name, const QByteArray& text) const {
        QFile file(FilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Normal, Over, Down and Disable pictures of the given size, flat.
    void WriteStatePictures(int width, int height) const {
        WriteFlat("normal.bmp", width, height, NormalColour);
        WriteFlat("over.bmp", width, height, OverColour);
        WriteFlat("down.bmp", width, height, DownColour);
        WriteFlat("disable.bmp", width, height, DisableColour);
    }

    // A description naming the four state pictures, with the given
    // [BUTTONPOS] lines ("key=value" each).
    void WriteDescription(const QByteArray& buttonLines,
                          const QByteArray& fileName = "skin_test.ini") const {
        WriteText(fileName, "[SCREEN]\nNormal=normal.bmp\nOver=over.bmp\nDown=down.bmp\n"
                            "Disable=disable.bmp\nMask=mask.bmp\n[BUTTONPOS]\n" +
                                buttonLines);
    }

    std::unique_ptr<TSkin> Create(SkinEventHandler handler = {},
                                  const QString& fileName = "skin_test.ini") {
        return CreateSkin(Path(), fileName, clock,
                          {.owner = &owner, .handler = std::move(handler)});
    }

    // Declared first: it outlives the skins and their timers.
    ManualClock clock;
    QWidget owner;

private:
    QTemporaryDir folder_;
};

// Whether every pixel of area in picture has colour.
inline ::testing::AssertionResult AreaHasColour(const Bitmap24& picture, const Rect& area,
                                                ColourRef colour) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (picture.pixel(x, y) != colour) {
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is " << std::hex << picture.pixel(x, y)
                       << " instead of " << colour;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace wgmouse::testing
