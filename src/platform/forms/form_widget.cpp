#include "platform/forms/form_widget.h"

#include "platform/forms/form.h"

#include <QCloseEvent>

namespace wgmouse {

FormWidget::FormWidget(TForm& form)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form(form) {}

void FormWidget::closeEvent(QCloseEvent* event) {
    if (form.CloseRequested()) {
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace wgmouse
