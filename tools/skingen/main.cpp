// skingen: writes the skins folder and the two tray icons from the layout
// tables in this folder. Usage: skingen SKINS_FOLDER ICON_FOLDER
#include "layout_check.h"
#include "skin_set.h"
#include "windows.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // Drawing needs a GUI application but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: skingen SKINS_FOLDER ICON_FOLDER\n");
        return 2;
    }
    for (const auto& window : wgmouse::skingen::AllWindows()) {
        for (const QString& warning : wgmouse::skingen::CheckCaptionsFit(window)) {
            std::fprintf(stderr, "skingen: warning: %s\n", qPrintable(warning));
        }
    }
    QStringList problems;
    if (!wgmouse::skingen::WriteSkinSet({arguments.at(1), arguments.at(2)}, problems)) {
        for (const QString& problem : problems) {
            std::fprintf(stderr, "skingen: %s\n", qPrintable(problem));
        }
        return 1;
    }
    return 0;
}
