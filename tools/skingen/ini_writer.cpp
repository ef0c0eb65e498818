/*
 * Builds one window's skin description: state picture names derived from its stem, then one
 * numbered [BUTTONPOS] line per control, returned as UTF-8.
 */
#include "ini_writer.h"

#include <QTextStream>

namespace wgmouse::skingen {

StatePictureNames PictureNamesFor(const WindowLayout& window) {
    const QString& stem = window.pictureStem;
    // Only a window with a corner cut gets a mask name. The others get an empty name, which leaves
    // the Mask line out.
    return StatePictureNames{stem + "_normal.bmp", stem + "_over.bmp", stem + "_down.bmp",
                             stem + "_disable.bmp",
                             window.cornerCut > 0 ? stem + "_mask.bmp" : QString()};
}

namespace {

QString RectFields(const QRect& rect) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

QByteArray WriteSkinDescription(const WindowLayout& window) {
    const StatePictureNames names = PictureNamesFor(window);
    QString text;
    QTextStream out(&text);
    out << "; Made by tools/skingen from its layout table; change the table, not this file.\n";
    out << "[SCREEN]\n";
    out << "Normal=" << names.normal << "\n";
    if (!names.mask.isEmpty()) {
        out << "Mask=" << names.mask << "\n";
    }
    out << "Over=" << names.over << "\n";
    out << "Down=" << names.down << "\n";
    out << "Disable=" << names.disable << "\n";
    out << "\n[BUTTONPOS]\n";
    // Controls are numbered from 1 in table order, so the first line reads "Control1=".
    int index = 0;
    for (const ControlLayout& control : window.controls) {
        out << "Control" << ++index << '=' << control.name << ',' << RectFields(control.rect);
        // A slanted control writes its shift and a zero after its rectangle. Because the slant is
        // checked first, a text rectangle on a slanted control is never written.
        if (control.slant != 0) {
            out << ',' << control.slant << ",0";
        } else if (control.textRect.isValid()) {
            out << ',' << RectFields(control.textRect);
        }
        out << "\n";
    }
    out.flush();
    return text.toUtf8();
}

} // namespace wgmouse::skingen
