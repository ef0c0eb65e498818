#include "platform/forms/application.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace wgmouse {

GuiApplication::GuiApplication(int& argc, char** argv)
    : application_(std::make_unique<QApplication>(argc, argv)) {}

GuiApplication::~GuiApplication() = default;

int GuiApplication::Run() {
    return QApplication::exec();
}

TApplication::TApplication() {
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

void TApplication::ProcessMessagesWhile(const std::function<bool()>& condition,
                                        int checkIntervalMilliseconds) {
    // The timer only wakes the wait up; its tick needs no handler.
    QTimer wakeUp;
    wakeUp.start(checkIntervalMilliseconds);
    while (!terminated_ && condition()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

} // namespace wgmouse
