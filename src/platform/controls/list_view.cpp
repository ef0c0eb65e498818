/*
 * Shows macro steps in a non-editable, non-selectable QListWidget. Each item carries a caption, an
 * arrow icon, and two values under user roles: the 16-bit step data and the picture kind. The
 * accessors read these back by index and return an empty or default value for an index outside the
 * list. BeginUpdate and EndUpdate switch painting off and on, so a bulk refill is drawn once.
 */
#include "platform/controls/list_view.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>

namespace wgmouse {

namespace {

// Roles from Qt::UserRole upward are free for application data and do not clash with the item's
// text or icon.
constexpr int DataRole = Qt::UserRole;
constexpr int PictureRole = Qt::UserRole + 1;
constexpr int PictureSize = 12;

// A key going down (an arrow pointing down, accent green) or coming up (an
// arrow pointing up, grey).
QIcon StatePicture(StepPicture picture) {
    QPixmap pixmap(PictureSize, PictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const bool press = picture == StepPicture::Press;
    painter.setBrush(press ? QColor(0x3C, 0xDC, 0x78) : QColor(0xA0, 0xA0, 0xA0));
    // Coordinates are in the 12×12 pixmap. The press triangle has its flat side at y 3 and its tip
    // at y 10; the release triangle is mirrored, with its tip at y 2.
    const QPolygonF arrow = press ? QPolygonF({QPointF(1, 3), QPointF(11, 3), QPointF(6, 10)})
                                  : QPolygonF({QPointF(1, 9), QPointF(11, 9), QPointF(6, 2)});
    painter.drawPolygon(arrow);
    return QIcon(pixmap);
}

} // namespace

class TTntListView::ListWidget final : public QListWidget {};

TTntListView::TTntListView(TForm& form) : PlacedControl(form, new ListWidget), list_(nullptr) {
    list_ = static_cast<ListWidget*>(Widget());
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setIconSize(QSize(PictureSize, PictureSize));
}

int TTntListView::Count() const {
    return list_->count();
}

bool TTntListView::Add(const QString& caption, std::uint16_t data, StepPicture picture) {
    // Both icons are built once, on first use, and are shared by every list and item.
    static const QIcon pressPicture = StatePicture(StepPicture::Press);
    static const QIcon releasePicture = StatePicture(StepPicture::Release);
    auto* item =
        new QListWidgetItem(picture == StepPicture::Press ? pressPicture : releasePicture, caption);
    // Stored widened to 32 bits; Data() narrows it back, so the value round-trips unchanged.
    item->setData(DataRole, static_cast<std::uint32_t>(data));
    item->setData(PictureRole, static_cast<int>(picture));
    list_->addItem(item);
    return true;
}

QString TTntListView::Caption(int index) const {
    const QListWidgetItem* item = list_->item(index);
    return item != nullptr ? item->text() : QString();
}

std::uint16_t TTntListView::Data(int index) const {
    const QListWidgetItem* item = list_->item(index);
    return item != nullptr ? static_cast<std::uint16_t>(item->data(DataRole).toUInt()) : 0;
}

StepPicture TTntListView::Picture(int index) const {
    const QListWidgetItem* item = list_->item(index);
    // A missing line reports Press, the enum's zero value.
    return item != nullptr ? static_cast<StepPicture>(item->data(PictureRole).toInt())
                           : StepPicture::Press;
}

void TTntListView::Clear() {
    list_->clear();
}

void TTntListView::BeginUpdate() {
    list_->setUpdatesEnabled(false);
}

void TTntListView::EndUpdate() {
    list_->setUpdatesEnabled(true);
}

void TTntListView::ScrollToEnd() {
    list_->scrollToBottom();
    // Scrolled back to the left after going down, so long captions show from their start.
    list_->horizontalScrollBar()->setValue(list_->horizontalScrollBar()->minimum());
}

} // namespace wgmouse
