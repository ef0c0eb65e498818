#pragma once

#include "platform/forms/dialog_result.h"

#include <QString>
#include <functional>

namespace wgmouse {

class TFormHint;

// The windows the program makes after the main window and that work on its
// profile: the message dialog and the macro manager. Both may be missing.
class ChildWindows {
public:
    // Without a message dialog every confirmation counts as refused.
    void SetMessageDialog(TFormHint* dialog) { messageDialog_ = dialog; }
    // Ends the macro manager window (in any of its modes) without keeping its
    // edits and switches its key capture off. An empty function: there is none.
    void SetMacroWindowCloser(std::function<void()> closer) {
        macroWindowCloser_ = std::move(closer);
    }

    DialogResult ShowMessageDialog(const QString& skinFileName, const QString& message,
                                   const QString& title, const QString& secondMessage);
    // They go with the configuration window when it closes or hides.
    void CloseAll();

private:
    TFormHint* messageDialog_ = nullptr;
    std::function<void()> macroWindowCloser_;
};

} // namespace wgmouse
