#pragma once

#include <QString>
#include <QStringList>

namespace wgmouse::skingen {

// Where the generated files go: the skins folder and the folder of the
// executables, which takes the two tray icons.
struct OutputFolders {
    QString skins;
    QString icons;
};

// Writes every skin description file, state and mask picture, slider thumb,
// battery picture, mouse picture (each picture also at twice the size, as
// "name@2x.ext") and both tray icons. Stops at the first
// failure and describes it in `problems`; returns true when all are written.
bool WriteSkinSet(const OutputFolders& folders, QStringList& problems);

// The mouse pictures live in this subfolder of the skins folder; the program
// names them "MouseImage\MouseImageN.jpg", with the Windows separator.
inline const QString MousePictureFolder = QStringLiteral("MouseImage");
QString MousePictureName(int index);

} // namespace wgmouse::skingen
