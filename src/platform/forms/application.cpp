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

void TApplication::ProcessMessagesWhile(Clock& clock, const std::function<bool()>& condition,
                                        int checkIntervalMilliseconds) {
    // The alarm only wakes the wait up; its tick needs no handler.
    const std::unique_ptr<ClockAlarm> wakeUp = clock.CreateAlarm([] {});
    wakeUp->Start(checkIntervalMilliseconds);
    clock.RunEventsWhile([&] { return !terminated_ && condition(); });
}

} // namespace wgmouse
