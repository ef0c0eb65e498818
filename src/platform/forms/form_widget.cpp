/*
 * Ties the Qt window to its TForm. Close events are accepted or ignored as TForm::CloseRequested
 * decides. Show and hide events reach the form as a Sight after Qt's own handling. An
 * accessibility factory gives each FormWidget a role that follows its modality.
 */
#include "platform/forms/form_widget.h"

#include "platform/forms/form.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>

namespace wgmouse {
namespace {

// A form shown modally is a dialog to screen readers, which then read its
// title and description as it opens; otherwise it is a plain window.
class FormAccessible final : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}

    QAccessible::Role role() const override {
        return widget()->windowModality() != Qt::NonModal ? QAccessible::Dialog
                                                          : QAccessible::Window;
    }
};

QAccessibleInterface* FormAccessibleFactory(const QString& className, QObject* object) {
    // FormWidget has no meta-object of its own, so Qt names its class QWidget here; the cast then
    // picks forms out of plain widgets.
    if (className != QLatin1String("QWidget")) {
        return nullptr;
    }
    if (auto* form = dynamic_cast<FormWidget*>(object)) {
        return new FormAccessible(form);
    }
    return nullptr;
}

} // namespace

FormWidget::FormWidget(TForm& form)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form_(form) {
    // The static initialiser runs on the first form built, so the factory is installed once for
    // the process.
    static const bool installed = [] {
        QAccessible::installFactory(FormAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void FormWidget::ReleaseNativeWindow() {
    // Only a hidden widget that has a native window loses it.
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
