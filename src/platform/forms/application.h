#pragma once

#include <QString>
#include <memory>

class QApplication;

namespace wgmouse {

// The toolkit's application object, made first by the program's entry (tests
// make their own). Run serves events until TApplication::Terminate.
class GuiApplication {
public:
    GuiApplication(int& argc, char** argv);
    ~GuiApplication();
    GuiApplication(const GuiApplication&) = delete;
    GuiApplication& operator=(const GuiApplication&) = delete;

    // The exit code the event loop ended with.
    int Run();

private:
    std::unique_ptr<QApplication> application_;
};

// The program as a whole: its title and whether it is ending. The program lives in the notification
// area, so closing its last window does not end it; only Terminate does.
class TApplication {
public:
    TApplication();

    // Marks the program as ending and asks the running event loop to return.
    // Before the event loop runs, the caller checks Terminated() instead.
    void Terminate();
    bool Terminated() const { return terminated_; }

    const QString& Title() const { return title_; }
    void SetTitle(const QString& text);

private:
    QString title_;
    bool terminated_ = false;
};

} // namespace wgmouse
