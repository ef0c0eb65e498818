/*
 * Writes the whole generated skin set and the tray icons. WriteSkinSet runs CheckLayout on every
 * window first and writes nothing if any problem is found. It then creates both folders, paints
 * the shared artwork once at both scales, and writes each window's state pictures, mask and
 * description, then the small pictures, mouse pictures and tray icons. Every write goes through
 * Writer, which adds a message to the caller's problems list when it fails. Each step returns
 * false at its first failure, and the caller stops there.
 */
#include "skin_set.h"

#include "bmp_writer.h"
#include "control_painter.h"
#include "ico_writer.h"
#include "ini_writer.h"
#include "jpeg_writer.h"
#include "layout_check.h"
#include "mouse_picture.h"
#include "platform/files/atomic_file.h"
#include "small_pictures.h"
#include "window_painter.h"
#include "window_parts/battery_pictures.h"
#include "windows.h"

#include <QDir>

namespace wgmouse::skingen {

// Index 0 is the picture with no button lit; 1..12 light that button.
QString MousePictureName(int index) {
    return QStringLiteral("MouseImage%1.jpg").arg(index);
}

namespace {

constexpr int JpegQuality = 95;

// Every picture is written twice: as the skin lays it out, and at twice the
// size beside it ("name@2x.ext") for screens at more than 100 %.
constexpr int PictureScales[] = {1, 2};

QString NameAtScale(const QString& name, int scale) {
    if (scale == 1) {
        return name;
    }
    const qsizetype dot = name.lastIndexOf(u'.');
    return name.left(dot) + QStringLiteral("@%1x").arg(scale) + name.mid(dot);
}

struct ArtworkAtScales {
    ArtworkPictures normal;
    ArtworkPictures doubled;
    // Any scale other than 1 selects the doubled set; PictureScales only holds 1 and 2.
    const ArtworkPictures& At(int scale) const { return scale == 1 ? normal : doubled; }
};

// Holds a reference to the caller's problems list, so it must not outlive that list.
class Writer {
public:
    explicit Writer(QStringList& problems) : problems_(problems) {}

    bool Write(const QString& path, const QByteArray& bytes) {
        // Atomically, so that a build stopped half-way never leaves a
        // truncated picture that a later build would take as up to date.
        // The skins are installed for every user of the machine.
        if (!WriteFileAtomically(path, bytes, NewFileAccess::Shared)) {
            problems_ << QStringLiteral("cannot write %1").arg(path);
            return false;
        }
        return true;
    }

    bool MakeFolder(const QString& path) {
        if (!QDir().mkpath(path)) {
            problems_ << QStringLiteral("cannot create folder %1").arg(path);
            return false;
        }
        return true;
    }

private:
    QStringList& problems_;
};

// Writes, for each scale in turn, the four state pictures and then the mask. The description file
// is written once, at the end, and only after every picture has been written.
bool WriteWindow(Writer& writer, const QDir& skins, const WindowLayout& window,
                 const ArtworkAtScales& pictures) {
    const StatePictureNames names = PictureNamesFor(window);
    const std::pair<SkinState, QString> states[] = {{SkinState::Normal, names.normal},
                                                    {SkinState::Over, names.over},
                                                    {SkinState::Down, names.down},
                                                    {SkinState::Disable, names.disable}};
    for (const int scale : PictureScales) {
        for (const auto& [state, name] : states) {
            if (!writer.Write(skins.filePath(NameAtScale(name, scale)),
                              EncodeBmp24(PaintWindow(window, state, pictures.At(scale), scale)))) {
                return false;
            }
        }
        // An empty mask name means the window has no mask picture at all.
        if (!names.mask.isEmpty() && !writer.Write(skins.filePath(NameAtScale(names.mask, scale)),
                                                   EncodeBmp24(PaintMask(window, scale)))) {
            return false;
        }
    }
    return writer.Write(skins.filePath(window.fileName), WriteSkinDescription(window));
}

// Writes 13 pictures (0..12) at two scales, 26 JPEGs in all. Encoding failures go straight to
// problems, because Writer only reports file and folder errors.
bool WriteMousePictures(Writer& writer, const QDir& skins, const WindowLayout& buttonPage,
                        QStringList& problems) {
    // The subfolder has to exist before any picture can be written into it.
    if (!writer.MakeFolder(skins.filePath(MousePictureFolder))) {
        return false;
    }
    const QDir folder(skins.filePath(MousePictureFolder));
    for (int index = 0; index <= MouseButtonCount; ++index) {
        for (const int scale : PictureScales) {
            const QString name = NameAtScale(MousePictureName(index), scale);
            const std::optional<QByteArray> jpeg =
                EncodeJpeg(PaintMousePicture(buttonPage, index, scale), JpegQuality);
            if (!jpeg) {
                problems << QStringLiteral("cannot encode %1").arg(name);
                return false;
            }
            if (!writer.Write(folder.filePath(name), *jpeg)) {
                return false;
            }
        }
    }
    return true;
}

// For one scale, writes the eight battery pictures, then each of the four arrow directions in its
// enabled and disabled variants.
bool WriteSmallPictures(Writer& writer, const QDir& skins, int scale) {
    for (int index = 0; index < BatteryPictureCount; ++index) {
        if (!writer.Write(skins.filePath(NameAtScale(BatteryPictureFile(index), scale)),
                          EncodeBmp24(PaintBatteryPicture(index, scale)))) {
            return false;
        }
    }
    for (ArrowDirection direction : ArrowDirections) {
        for (ArrowVariant variant : {ArrowVariant::Enabled, ArrowVariant::Disabled}) {
            if (!writer.Write(
                    skins.filePath(NameAtScale(ArrowPictureName(direction, variant), scale)),
                    EncodeBmp24(PaintArrowPicture(direction, variant, scale)))) {
                return false;
            }
        }
    }
    return true;
}

// Each .ico bundles every size in TrayIconSizes, so the icons have no "@2x" copies.
bool WriteTrayIcons(Writer& writer, const QDir& icons) {
    for (const auto& [state, name] :
         {std::pair{TrayState::Connected, QStringLiteral("Icon.ico")},
          std::pair{TrayState::Unplugged, QStringLiteral("IconUnplug.ico")}}) {
        std::vector<QImage> sizes;
        for (int size : TrayIconSizes) {
            sizes.push_back(PaintTrayIcon(size, state));
        }
        if (!writer.Write(icons.filePath(name), EncodeIco(sizes))) {
            return false;
        }
    }
    return true;
}

} // namespace

bool WriteSkinSet(const OutputFolders& folders, QStringList& problems) {
    const std::vector<WindowLayout> windows = AllWindows();
    for (const WindowLayout& window : windows) {
        // Problems from all windows are gathered before the check, so one run reports every layout
        // fault at once.
        problems << CheckLayout(window);
    }
    if (!problems.isEmpty()) {
        return false;
    }
    Writer writer(problems);
    if (!writer.MakeFolder(folders.skins) || !writer.MakeFolder(folders.icons)) {
        return false;
    }
    const QDir skins(folders.skins);
    const WindowLayout buttonPage = ButtonPage();
    // Painted once here, unlit and with battery picture 0, and passed to every window's painting
    // at the matching scale.
    const ArtworkAtScales pictures{
        {PaintMousePicture(buttonPage, 0), PaintBatteryPicture(0)},
        {PaintMousePicture(buttonPage, 0, 2), PaintBatteryPicture(0, 2)}};
    for (const WindowLayout& window : windows) {
        if (!WriteWindow(writer, skins, window, pictures)) {
            return false;
        }
    }
    for (const int scale : PictureScales) {
        if (!WriteSmallPictures(writer, skins, scale)) {
            return false;
        }
    }
    // The && short-circuits, so the tray icons are written only if all mouse pictures were.
    return WriteMousePictures(writer, skins, buttonPage, problems) &&
           WriteTrayIcons(writer, QDir(folders.icons));
}

} // namespace wgmouse::skingen
