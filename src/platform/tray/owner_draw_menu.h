#pragma once

#include <QMenu>
#include <QProxyStyle>

namespace wgmouse {

// A QMenu that tells its style which action each item option belongs to, so
// that OwnerDrawMenuStyle can ask the item for its size. Every popup menu and
// sub-menu is one, drawn in the dark palette and the skin's font.
class OwnerDrawMenu : public QMenu {
public:
    OwnerDrawMenu(QStyle& style, QWidget* parent);

    // Lays the items out again, asking each for its size anew; sizes are
    // otherwise kept from the last time the menu was shown.
    void MeasureItemsAgain();

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

// Gives an owner-drawn item the size its OnMeasureItem handler chooses, the way
// a menu asks its owner to measure each item before showing it. Items of menus
// that are not owner-drawn keep the size the underlying style gives them.
class OwnerDrawMenuStyle : public QProxyStyle {
public:
    OwnerDrawMenuStyle();
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

} // namespace wgmouse
