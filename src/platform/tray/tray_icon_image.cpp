/*
 * Loads icon files with all their pictures, draws the built-in tray icon and sets the
 * application's window icon.
 */
#include "platform/tray/tray_icon_image.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace wgmouse {

bool TIcon::LoadFromFile(const QString& path) {
    // Cleared first so that a missing or unreadable file leaves the icon empty, as the header
    // promises.
    image_ = QIcon();
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    // Every picture of the file, so the tray can pick the size it needs.
    QImageReader reader(path);
    QIcon loaded;
    // The do-while reads at least the first picture; pictures that fail to read are skipped.
    do {
        const QImage picture = reader.read();
        if (!picture.isNull()) {
            loaded.addPixmap(QPixmap::fromImage(picture));
        }
    } while (reader.jumpToNextImage());
    image_ = loaded;
    return !Empty();
}

TIcon BuiltInTrayIcon() {
    constexpr int Side = 64;
    QPixmap picture(Side, Side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    // A corner radius of 18 on a body 36 wide rounds both ends fully, and the line at x 32 runs
    // down its centre.
    body.addRoundedRect(QRectF(14, 4, 36, 56), 18, 18);
    painter.fillPath(body, QColor(0x20, 0x22, 0x28));
    painter.setPen(QPen(QColor(0xE0, 0x30, 0x40), 4));
    painter.drawPath(body);
    painter.drawLine(QPointF(32, 6), QPointF(32, 24));
    painter.end();
    return TIcon(QIcon(picture));
}

void SetApplicationIcon(const TIcon& icon) {
    QApplication::setWindowIcon(icon.Image());
}

} // namespace wgmouse
