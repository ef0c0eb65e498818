#pragma once

#include "platform/forms/form.h"
#include "skin/skin.h"
#include "window_parts/language_table.h"

#include <QString>
#include <memory>

namespace wgmouse {

// The one skinned modal dialog for every warning and confirmation. The skin
// file a caller names decides which buttons and texts the dialog has; each
// call builds its own skin and destroys it again, on the same window.
class TFormHint {
public:
    // `mainWindow` is the window the dialog is centred over; the skin's
    // timers go by `clock`.
    TFormHint(const TForm& mainWindow, QString skinsFolder, const CurrentLanguageTable& language,
              Clock& clock);
    ~TFormHint();
    TFormHint(const TFormHint&) = delete;
    TFormHint& operator=(const TFormHint&) = delete;

    // Shows the dialog and waits for it: DialogResult::Ok for the OK buttons,
    // DialogResult::Cancel for Cancel, the close button, closing the window in
    // any other way, or a dialog that could not be built (nothing is shown
    // then). An empty title shows the language's "Warning!".
    DialogResult ShowMessageDialog(const QString& skinFileName, const QString& message,
                                   const QString& title, const QString& secondMessage);

    // The dialog skin's click handler.
    void MessageDialogEvent(TSkin& skin, TSkinButton& control);

    // Ends a dialog that is open, as Cancel.
    void Close() { form_.Close(); }

    TForm& Form() { return form_; }
    // The skin of the dialog being shown, or null.
    TSkin* DialogSkin() const { return skin_.get(); }

private:
    void PlaceOverMainWindow();
    void FormatTexts(const QString& message, const QString& title, const QString& secondMessage);

    const TForm& mainWindow_;
    QString skinsFolder_;
    const CurrentLanguageTable& language_;
    Clock& clock_;
    TForm form_{QStringLiteral("TFormHint")};
    std::unique_ptr<TSkin> skin_;
};

} // namespace wgmouse
