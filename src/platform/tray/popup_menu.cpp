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
    : name_(std::move(name)), style_(std::make_unique<OwnerDrawMenuStyle>()),
      menu_(std::make_unique<OwnerDrawMenu>(*style_, nullptr)),
      root_(new TTntMenuItem(*this, nullptr, TTntMenuItem::Kind::Root, QString(), QString(),
                             menu_.get())) {
    // Fires for the items of sub-menus as well, however the item was chosen.
    QObject::connect(menu_.get(), &QMenu::triggered, menu_.get(), [this](QAction* chosen) {
        if (!popupRunning_) {
            Deliver(chosen);
        }
    });
}

TntPopupMenu::~TntPopupMenu() {
    // Items first: they remove their actions and sub-menus from the menus.
    root_.reset();
}

TTntMenuItem* TntPopupMenu::Find(const QString& itemName) const {
    for (int index = 0; index < root_->Count(); ++index) {
        if (TTntMenuItem* found = root_->Items(index).Find(itemName)) {
            return found;
        }
    }
    return nullptr;
}

QMenu* TntPopupMenu::Menu() const {
    return menu_.get();
}

QMenu* TntPopupMenu::CreateSubMenu(QMenu* parentMenu) {
    // Parented to the menu it opens from, so a choice in it is reported by
    // every menu above it.
    return new OwnerDrawMenu(*style_, parentMenu);
}

void TntPopupMenu::Popup(int x, int y) {
    if (ownerDraw_) {
        MeasureAgain(*root_);
    }
    popupRunning_ = true;
    QAction* chosen = menu_->exec(QPoint(x, y));
    popupRunning_ = false;
    Deliver(chosen);
}

void TntPopupMenu::Deliver(QAction* chosen) {
    if (TTntMenuItem* item = TTntMenuItem::FromAction(chosen)) {
        item->Click();
    }
}

} // namespace wgmouse
