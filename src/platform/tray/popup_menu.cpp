#include "platform/tray/popup_menu.h"

#include "platform/tray/owner_draw_menu.h"

#include <QAction>
#include <QPoint>

namespace wgmouse {

namespace {

void MeasureAgain(const TTntMenuItem& item) {
    if (auto* menu = dynamic_cast<OwnerDrawMenu*>(item.SubMenu())) {
        menu->MeasureItemsAgain();
    }
    for (int index = 0; index < item.Count(); ++index) {
        MeasureAgain(item.Items(index));
    }
}

} // namespace

TntPopupMenu::TntPopupMenu(QString name)
    : name(std::move(name)), style(std::make_unique<OwnerDrawMenuStyle>()),
      menu(std::make_unique<OwnerDrawMenu>(*style, nullptr)),
      root(new TTntMenuItem(*this, nullptr, TTntMenuItem::Kind::Root, QString(), QString(),
                            menu.get())) {
    // Fires for the items of sub-menus as well, however the item was chosen.
    QObject::connect(menu.get(), &QMenu::triggered, menu.get(), [this](QAction* chosen) {
        if (!popupRunning) {
            Deliver(chosen);
        }
    });
}

TntPopupMenu::~TntPopupMenu() {
    // Items first: they remove their actions and sub-menus from the menus.
    root.reset();
}

TTntMenuItem* TntPopupMenu::Find(const QString& itemName) const {
    for (int index = 0; index < root->Count(); ++index) {
        if (TTntMenuItem* found = root->Items(index).Find(itemName)) {
            return found;
        }
    }
    return nullptr;
}

QMenu* TntPopupMenu::Menu() const {
    return menu.get();
}

QMenu* TntPopupMenu::CreateSubMenu(QMenu* parentMenu) {
    // Parented to the menu it opens from, so a choice in it is reported by
    // every menu above it.
    return new OwnerDrawMenu(*style, parentMenu);
}

void TntPopupMenu::Popup(int x, int y) {
    if (ownerDraw) {
        MeasureAgain(*root);
    }
    popupRunning = true;
    QAction* chosen = menu->exec(QPoint(x, y));
    popupRunning = false;
    Deliver(chosen);
}

void TntPopupMenu::Deliver(QAction* chosen) {
    if (TTntMenuItem* item = TTntMenuItem::FromAction(chosen)) {
        item->Click();
    }
}

} // namespace wgmouse
