// skinview: renders a skin description in chosen states to a PNG file, for
// people who draw skins.

#include "skin/skin.h"
#include "skin/window_shape.h"
#include "skinview_options.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace wgmouse {
namespace {

void Warn(const QString& message) {
    std::fprintf(stderr, "skinview: %s\n", message.toLocal8Bit().constData());
}

QImage ToQImage(const Bitmap24& picture) {
    return QImage(picture.bits(), picture.pixelWidth(), picture.pixelHeight(),
                  picture.bytesPerLine(), QImage::Format_BGR888)
        .copy();
}

// PNG, or the plain PPM of a name ending in ".ppm" (simple to read in a
// script that compares pictures).
const char* FormatOf(const QString& path) {
    return path.endsWith(QLatin1String(".ppm")) ? "PPM" : "PNG";
}

// The centre of the control's clickable area (its home rectangle when the
// area is empty), or nothing for an unknown name.
std::optional<Point> CentreOfControl(const TSkin& skin, const QString& name) {
    const TSkinButton* button = skin.FindButton(name);
    if (button == nullptr) {
        return std::nullopt;
    }
    const Rect area = button->Main.Bounds().isEmpty() ? button->HomeRect : button->Main.Bounds();
    return Point{area.left + area.width() / 2, area.top + area.height() / 2};
}

void WarnIfUnknown(const TSkin& skin, const QString& name) {
    if (skin.FindButton(name) == nullptr) {
        Warn(QStringLiteral("the skin has no control named \"%1\"").arg(name));
    }
}

bool WriteMask(const TSkin& skin, const QString& path) {
    QImage shape(skin.Composed.pixelWidth(), skin.Composed.pixelHeight(), QImage::Format_RGB888);
    const std::optional<WindowRegion> region =
        RegionFromBitmap(skin.MaskPath, 0xFFFFFF, skin.Scale());
    if (!region) {
        shape.fill(Qt::white); // no mask: the window keeps its rectangle
    } else {
        shape.fill(Qt::black);
        for (const Rect& rectangle : region->rectangles) {
            for (int x = rectangle.left; x < rectangle.right; ++x) {
                if (shape.rect().contains(x, rectangle.top)) {
                    shape.setPixelColor(x, rectangle.top, Qt::white);
                }
            }
        }
    }
    return shape.save(path, FormatOf(path));
}

// The scale must be known before the application starts: it is the
// screen's, and the skin draws at the scale of the screen it is on.
void TakeScaleFromArguments(int argc, char** argv) {
    for (int index = 1; index + 1 < argc; ++index) {
        if (QLatin1String(argv[index]) != QLatin1String("--scale")) {
            continue;
        }
        if (ParseSkinviewScale(QString::fromLocal8Bit(argv[index + 1]))) {
            // Off any real screen, whose own scale would multiply this one.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qputenv("QT_SCALE_FACTOR", argv[index + 1]);
            qunsetenv("QT_SCREEN_SCALE_FACTORS");
            qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
        }
    }
}

int Run(const SkinviewOptions& options) {
    QWidget owner;
    owner.setWindowFlags(Qt::FramelessWindowHint);
    std::unique_ptr<TSkin> skin =
        CreateSkin(options.folder, options.fileName, SystemClock(), {.owner = &owner});
    if (!skin) {
        Warn(QStringLiteral("cannot create a skin from %1%2: the file is missing or its "
                            "\"Normal\" picture cannot be loaded")
                 .arg(options.folder, options.fileName));
        return 1;
    }
    if (skin->Scale() != options.scale) {
        Warn(QStringLiteral("the screen's scale is %1, not %2")
                 .arg(skin->Scale())
                 .arg(options.scale));
        return 1;
    }
    for (const QString& name : options.disabled) {
        WarnIfUnknown(*skin, name);
        skin->SetEnabled(name, false);
    }
    for (const QString& name : options.checked) {
        WarnIfUnknown(*skin, name);
        skin->SetChecked(name, true);
    }
    for (const auto& [name, text] : options.captions) {
        WarnIfUnknown(*skin, name);
        skin->SetCaption(name, text);
    }
    skin->RedrawAll();
    for (const auto& [name, down] :
         {std::pair{options.hover, false}, std::pair{options.down, true}}) {
        if (name.isEmpty()) {
            continue;
        }
        if (const std::optional<Point> centre = CentreOfControl(*skin, name)) {
            skin->ProcessMouse(centre->x, centre->y, down, true);
        } else {
            WarnIfUnknown(*skin, name);
        }
    }
    if (!ToQImage(skin->Composed).save(options.outputPath, FormatOf(options.outputPath))) {
        Warn(QStringLiteral("cannot write %1").arg(options.outputPath));
        return 1;
    }
    if (!options.maskOutputPath.isEmpty() && !WriteMask(*skin, options.maskOutputPath)) {
        Warn(QStringLiteral("cannot write %1").arg(options.maskOutputPath));
        return 1;
    }
    return 0;
}

} // namespace
} // namespace wgmouse

int main(int argc, char** argv) {
    wgmouse::TakeScaleFromArguments(argc, argv);
    // Without a display the tool still renders, on Qt's offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QString error;
    const std::optional<wgmouse::SkinviewOptions> options =
        wgmouse::ParseSkinviewArguments(arguments, error);
    if (!options) {
        std::fprintf(stderr, "skinview: %s\n%s", error.toLocal8Bit().constData(),
                     wgmouse::SkinviewUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(wgmouse::SkinviewUsage, stdout);
        return 0;
    }
    return wgmouse::Run(*options);
}
