#pragma once

#include <QWidget>

namespace wgmouse {

class TForm;

// The window behind TForm: frameless, and every close request, the desktop's
// included, goes to the form first.
class FormWidget final : public QWidget {
public:
    explicit FormWidget(TForm& form);

    // Destroys the native window of a hidden window; its size, place, title
    // and shape stay with the widget for the next one.
    void ReleaseNativeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TForm& form_;
};

} // namespace wgmouse
