#include "platform/controls/list_box.h"

#include <QListWidget>

namespace wgmouse {

namespace {
// Every line is as high as a line of the window's small font.
constexpr int LineHeight = 16;
} // namespace

class TTntListBox::ListWidget final : public QListWidget {};

TTntListBox::TTntListBox(TForm& form) : PlacedControl(form, new ListWidget), list(nullptr) {
    list = static_cast<ListWidget*>(Widget());
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(QFrame::NoFrame);
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int) {
        if (!settingIndex && clickHandler) {
            clickHandler();
        }
    });
}

int TTntListBox::Count() const {
    return list->count();
}

int TTntListBox::Add(const QString& text) {
    auto* item = new QListWidgetItem(text);
    item->setSizeHint(QSize(0, LineHeight));
    list->addItem(item);
    return list->count() - 1;
}

QString TTntListBox::Line(int index) const {
    const QListWidgetItem* item = list->item(index);
    return item != nullptr ? item->text() : QString();
}

void TTntListBox::SetLine(int index, const QString& text) {
    if (QListWidgetItem* item = list->item(index)) {
        item->setText(text);
    }
}

void TTntListBox::Delete(int index) {
    settingIndex = true;
    delete list->takeItem(index);
    settingIndex = false;
}

void TTntListBox::Clear() {
    settingIndex = true;
    list->clear();
    settingIndex = false;
}

int TTntListBox::ItemIndex() const {
    return list->currentRow();
}

void TTntListBox::SetItemIndex(int index) {
    settingIndex = true;
    list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
    settingIndex = false;
}

Rect TTntListBox::LineBoundsInForm(int index) const {
    const QListWidgetItem* item = list->item(index);
    if (item == nullptr) {
        return {};
    }
    const QRect line = list->visualItemRect(item);
    const QPoint topLeft = list->viewport()->mapTo(list->parentWidget(), line.topLeft());
    return Rect{topLeft.x(), topLeft.y(), topLeft.x() + line.width(), topLeft.y() + line.height()};
}

void TTntListBox::Click(int index) {
    list->setCurrentRow(index);
}

} // namespace wgmouse
