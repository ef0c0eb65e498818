#pragma once

#include "platform/tray/menu_item.h"

#include <QString>
#include <cstdint>
#include <memory>

class QMenu;

namespace wgmouse {

class OwnerDrawMenu;
class OwnerDrawMenuStyle;

// A popup menu: a tree of TTntMenuItems shown by QMenus. Chosen from a menu
// that Popup shows, an item's click handler runs once the menu has closed;
// chosen from a menu someone else shows (the tray icon's), it runs at once.
class TntPopupMenu {
public:
    explicit TntPopupMenu(QString name = {});
    ~TntPopupMenu();
    TntPopupMenu(const TntPopupMenu&) = delete;
    TntPopupMenu& operator=(const TntPopupMenu&) = delete;

    const QString& Name() const { return name_; }
    // The invisible root whose sub-items are the menu's items.
    TTntMenuItem& Items() const { return *root_; }
    // This menu's item with this exact name, at any depth.
    TTntMenuItem* Find(const QString& itemName) const;

    // When set, every item with an OnMeasureItem handler takes the size the
    // handler chooses.
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool enabled) { ownerDraw_ = enabled; }

    std::intptr_t Tag() const { return tag_; }
    void SetTag(std::intptr_t value) { tag_ = value; }

    // Shows the menu with its top-left corner at the screen point (x, y) and
    // waits, running a local event loop, until it closes. The chosen item's
    // click handler then runs before Popup returns.
    void Popup(int x, int y);

    // The toolkit menu that shows the items, for whoever shows it.
    QMenu* Menu() const;

private:
    friend class TTntMenuItem;
    QMenu* CreateSubMenu(QMenu* parentMenu);
    void Deliver(QAction* chosen);

    QString name_;
    std::unique_ptr<OwnerDrawMenuStyle> style_;
    std::unique_ptr<OwnerDrawMenu> menu_;
    std::unique_ptr<TTntMenuItem> root_;
    bool ownerDraw_ = false;
    bool popupRunning_ = false;
    std::intptr_t tag_ = 0;
};

} // namespace wgmouse
