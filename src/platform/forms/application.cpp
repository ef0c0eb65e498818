/*
 * GuiApplication owns the QApplication and runs its event loop; TApplication keeps the title and
 * the ending flag, and quits the loop on Terminate.
 */
#include "platform/forms/application.h"

#include <QApplication>

namespace wgmouse {

GuiApplication::GuiApplication(int& argc, char** argv)
    : application_(std::make_unique<QApplication>(argc, argv)) {}

GuiApplication::~GuiApplication() = default;

int GuiApplication::Run() {
    return QApplication::exec();
}

TApplication::TApplication() {
    // The setting is applied only if the toolkit application already exists, so the order in which
    // the two objects are created matters.
    if (QGuiApplication::instance() != nullptr) {
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::quit();
}

void TApplication::SetTitle(const QString& text) {
    title_ = text;
    QGuiApplication::setApplicationDisplayName(text);
}

} // namespace wgmouse
