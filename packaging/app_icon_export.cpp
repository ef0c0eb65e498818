// app_icon_export: draws the application icon at the sizes of the hicolor icon
// theme, from the same drawing as the tray icon, so the menu entry and the tray
// show one picture. Usage: app_icon_export FOLDER SIZE...
// Writes FOLDER/<SIZE>x<SIZE>/apps/wgmouse.png for each size.

#include "platform/files/atomic_file.h"
#include "small_pictures.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    // Drawing needs a GUI application but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: app_icon_export FOLDER SIZE...\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    for (qsizetype index = 2; index < arguments.size(); ++index) {
        bool isNumber = false;
        const int size = arguments.at(index).toInt(&isNumber);
        // 512 is the largest size the hicolor theme names.
        if (!isNumber || size < 16 || size > 512) {
            std::fprintf(stderr, "app_icon_export: \"%s\" is not an icon size from 16 to 512\n",
                         qPrintable(arguments.at(index)));
            return 2;
        }
        const QString appsFolder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = folder.filePath(appsFolder + QStringLiteral("/wgmouse.png"));
        const QImage picture =
            wgmouse::skingen::PaintTrayIcon(size, wgmouse::skingen::TrayState::Connected);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Atomically, so that a build stopped half-way never leaves a cut picture.
        if (!picture.save(&buffer, "PNG") || !folder.mkpath(appsFolder) ||
            !wgmouse::WriteFileAtomically(path, png)) {
            std::fprintf(stderr, "app_icon_export: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
