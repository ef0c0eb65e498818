/*
 * Wraps a single-selection QListWidget with fixed-height lines. currentRowChanged feeds the click
 * handler, but Delete, Clear and SetItemIndex set settingIndex_ around their changes, so row
 * changes they cause are not reported as clicks. Click() calls setCurrentRow without the flag and
 * therefore does run the handler.
 */
#include "platform/controls/list_box.h"

#include <QListWidget>

namespace wgmouse {

namespace {
// Every line is as high as a line of the window's small font.
constexpr int LineHeight = 16;
} // namespace

class TTntListBox::ListWidget final : public QListWidget {};

TTntListBox::TTntListBox(TForm& form) : PlacedControl(form, new ListWidget), list_(nullptr) {
    list_ = static_cast<ListWidget*>(Widget());
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFrameShape(QFrame::NoFrame);
    QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int) {
        if (!settingIndex_ && clickHandler_) {
            clickHandler_();
        }
    });
}

int TTntListBox::Count() const {
    return list_->count();
}

int TTntListBox::Add(const QString& text) {
    auto* item = new QListWidgetItem(text);
    // A width of 0 leaves the width to the view; with uniform item sizes every line takes this
    // height.
    item->setSizeHint(QSize(0, LineHeight));
    list_->addItem(item);
    return list_->count() - 1;
}

QString TTntListBox::Line(int index) const {
    const QListWidgetItem* item = list_->item(index);
    return item != nullptr ? item->text() : QString();
}

void TTntListBox::SetLine(int index, const QString& text) {
    if (QListWidgetItem* item = list_->item(index)) {
        item->setText(text);
    }
}

void TTntListBox::Delete(int index) {
    settingIndex_ = true;
    delete list_->takeItem(index);
    settingIndex_ = false;
}

void TTntListBox::Clear() {
    settingIndex_ = true;
    list_->clear();
    settingIndex_ = false;
}

int TTntListBox::ItemIndex() const {
    return list_->currentRow();
}

void TTntListBox::SetItemIndex(int index) {
    settingIndex_ = true;
    // An index outside the list, e.g. 5 in a three-line list, clears the current line instead of
    // being passed on.
    list_->setCurrentRow(index >= 0 && index < list_->count() ? index : -1);
    settingIndex_ = false;
}

Rect TTntListBox::LineBoundsInForm(int index) const {
    const QListWidgetItem* item = list_->item(index);
    if (item == nullptr) {
        return {};
    }
    const QRect line = list_->visualItemRect(item);
    // visualItemRect is in viewport coordinates; mapping to the list's parent, the form's window,
    // gives form coordinates, and the result has exclusive right and bottom edges.
    const QPoint topLeft = list_->viewport()->mapTo(list_->parentWidget(), line.topLeft());
    return Rect{topLeft.x(), topLeft.y(), topLeft.x() + line.width(), topLeft.y() + line.height()};
}

void TTntListBox::Click(int index) {
    list_->setCurrentRow(index);
}

} // namespace wgmouse
