#pragma once

#include <QIcon>
#include <QString>

namespace wgmouse {

// An icon as read from an icon file (all the sizes the file holds).
class TIcon {
public:
    TIcon() = default;
    explicit TIcon(QIcon image) : image_(std::move(image)) {}

    // Replaces the icon by the file's; false, leaving the icon empty, when the
    // file is missing or holds no picture.
    bool LoadFromFile(const QString& path);
    bool Empty() const { return image_.isNull() || image_.availableSizes().isEmpty(); }
    const QIcon& Image() const { return image_; }

private:
    QIcon image_;
};

// The icon the tray shows until a file's icon replaces it: a mouse outline
// drawn by the program, so the tray is never blank.
TIcon BuiltInTrayIcon();

// Makes the icon the one every window of the program shows.
void SetApplicationIcon(const TIcon& icon);

} // namespace wgmouse
