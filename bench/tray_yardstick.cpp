// The yardstick of the tray benchmark: the least a Qt tray program costs. A
// tray icon with a two-item menu and nothing else; the tray program's own
// figures are read against this one's, measured in the same run.

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QMenu menu;
    menu.addAction(QStringLiteral("Config"));
    QObject::connect(menu.addAction(QStringLiteral("Exit")), &QAction::triggered, &application,
                     &QApplication::quit);

    QPixmap picture(32, 32);
    picture.fill(QColor(0x20, 0x90, 0xE0));
    QSystemTrayIcon icon{QIcon(picture)};
    icon.setContextMenu(&menu);
    icon.setToolTip(QStringLiteral("Yardstick"));
    icon.show();
    return application.exec();
}
