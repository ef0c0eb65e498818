#include "platform/forms/form_widget.h"

#include "platform/forms/form.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>

namespace wgmouse {

FormWidget::FormWidget(TForm& form)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form_(form) {}

void FormWidget::ReleaseNativeWindow() {
    if (!isVisible() && testAttribute(Qt::WA_WState_Created)) {
        destroy();
    }
}

void FormWidget::closeEvent(QCloseEvent* event) {
    if (form_.CloseRequested()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void FormWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    form_.SightChanged(TForm::Sight::Shown);
}

void FormWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    form_.SightChanged(TForm::Sight::Hidden);
}

} // namespace wgmouse
