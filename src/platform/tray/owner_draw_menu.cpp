#include "platform/tray/owner_draw_menu.h"

#include "platform/theme/dark_theme.h"
#include "platform/tray/menu_item.h"
#include "platform/tray/popup_menu.h"

#include <QAction>
#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace wgmouse {

namespace {

// The item option as the underlying style expects it: its style object is the
// menu, not the action OwnerDrawMenu put there.
QStyleOptionMenuItem PlainMenuItemOption(const QStyleOptionMenuItem& option,
                                         const QWidget* widget) {
    QStyleOptionMenuItem plain = option;
    plain.styleObject = const_cast<QWidget*>(widget);
    return plain;
}

} // namespace

OwnerDrawMenu::OwnerDrawMenu(QStyle& style, QWidget* parent) : QMenu(parent) {
    setStyle(&style);
    ApplyDarkTheme(*this);
}

void OwnerDrawMenu::MeasureItemsAgain() {
    QEvent styleChange(QEvent::StyleChange);
    QApplication::sendEvent(this, &styleChange);
}

void OwnerDrawMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    option->styleObject = const_cast<QAction*>(action);
}

// Fusion draws every part of a menu from the palette, so the menus take the
// dark palette whatever style the desktop chose for other programs.
OwnerDrawMenuStyle::OwnerDrawMenuStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QSize OwnerDrawMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                           const QSize& size, const QWidget* widget) const {
    const auto* itemOption = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || itemOption == nullptr) {
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    const QStyleOptionMenuItem plain = PlainMenuItemOption(*itemOption, widget);
    const QSize natural = QProxyStyle::sizeFromContents(type, &plain, size, widget);
    TTntMenuItem* item = TTntMenuItem::FromAction(qobject_cast<QAction*>(option->styleObject));
    if (item == nullptr || !item->Owner().OwnerDraw() || !item->OnMeasureItem()) {
        return natural;
    }
    int width = natural.width();
    int height = natural.height();
    item->OnMeasureItem()(*item, width, height);
    // The measured width is what the menu should have; the style's own
    // check column and margins are wider than the ones the measure allows for,
    // so a caption that would not fit widens the menu instead of being cut.
    return {std::max(width, natural.width()), height};
}

void OwnerDrawMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (const auto* itemOption = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        const QStyleOptionMenuItem plain = PlainMenuItemOption(*itemOption, widget);
        QProxyStyle::drawControl(element, &plain, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

} // namespace wgmouse
