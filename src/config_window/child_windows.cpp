#include "config_window/child_windows.h"

#include "window_parts/message_dialog.h"

namespace wgmouse {

DialogResult ChildWindows::ShowMessageDialog(const QString& skinFileName, const QString& message,
                                             const QString& title, const QString& secondMessage) {
    if (messageDialog_ == nullptr) {
        return DialogResult::Cancel;
    }
    return messageDialog_->ShowMessageDialog(skinFileName, message, title, secondMessage);
}

void ChildWindows::CloseAll() {
    // First the macro manager with its key capture: a recording must not go
    // on taking keys, nor its OK change a profile nobody sees any more.
    if (macroWindowCloser_) {
        macroWindowCloser_();
    }
    if (messageDialog_ != nullptr) {
        messageDialog_->Close();
    }
}

} // namespace wgmouse
