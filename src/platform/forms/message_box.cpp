#include "platform/forms/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace wgmouse {

bool ShowMessageBox(const QString& title, const QString& text) {
    // Nobody could see or close a box on a platform without a screen; it
    // would only keep the program waiting.
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("offscreen") || platform == QStringLiteral("minimal")) {
        return false;
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box.exec();
    return true;
}

} // namespace wgmouse
