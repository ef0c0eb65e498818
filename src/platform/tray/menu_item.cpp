#include "platform/tray/menu_item.h"

#include "platform/tray/popup_menu.h"

#include <QAction>
#include <QMenu>
#include <cstddef>

namespace wgmouse {

namespace {

// The action of one item, knowing the item it belongs to.
class MenuItemAction final : public QAction {
public:
    explicit MenuItemAction(TTntMenuItem& item) : item(item) {}
    TTntMenuItem& item;
};

// A line's caption, as menus conventionally name separators. Its action has
// no text: a style would draw the text next to the line.
const QString LineCaption = QStringLiteral("-");

} // namespace

TTntMenuItem::TTntMenuItem(TntPopupMenu& owner, TTntMenuItem* parent, Kind kind, QString name,
                           const QString& caption, QMenu* rootMenu)
    : owner(owner), parent(parent), name(std::move(name)), line(kind == Kind::Line),
      subMenu(rootMenu) {
    if (kind == Kind::Root) {
        return;
    }
    action = std::make_unique<MenuItemAction>(*this);
    action->setSeparator(line);
    if (!line) {
        action->setText(caption);
    }
}

TTntMenuItem::~TTntMenuItem() {
    // Deepest first, so each menu is deleted before the menu it opens from.
    children.clear();
    if (ownsSubMenu) {
        delete subMenu;
    }
}

TTntMenuItem& TTntMenuItem::Add(const QString& itemName, const QString& caption) {
    return Append(Kind::Command, itemName, caption);
}

TTntMenuItem& TTntMenuItem::AddLine(const QString& itemName) {
    return Append(Kind::Line, itemName, LineCaption);
}

TTntMenuItem& TTntMenuItem::Append(Kind kind, const QString& itemName, const QString& caption) {
    auto child =
        std::unique_ptr<TTntMenuItem>(new TTntMenuItem(owner, this, kind, itemName, caption));
    MenuForChildren()->addAction(child->action.get());
    children.push_back(std::move(child));
    return *children.back();
}

QMenu* TTntMenuItem::MenuForChildren() {
    if (subMenu == nullptr) {
        subMenu = owner.CreateSubMenu(ShowingMenu());
        ownsSubMenu = true;
        action->setMenu(subMenu);
    }
    return subMenu;
}

QMenu* TTntMenuItem::ShowingMenu() const {
    return parent != nullptr ? parent->subMenu : nullptr;
}

TTntMenuItem& TTntMenuItem::Items(int index) const {
    return *children.at(static_cast<std::size_t>(index));
}

TTntMenuItem* TTntMenuItem::Find(const QString& wanted) {
    if (action && name == wanted) {
        return this;
    }
    for (const auto& child : children) {
        if (TTntMenuItem* found = child->Find(wanted)) {
            return found;
        }
    }
    return nullptr;
}

QString TTntMenuItem::Caption() const {
    if (line) {
        return LineCaption;
    }
    return action ? action->text() : QString();
}

void TTntMenuItem::SetCaption(const QString& caption) {
    if (action && !line) {
        action->setText(caption);
    }
}

bool TTntMenuItem::Visible() const {
    return !action || action->isVisible();
}

void TTntMenuItem::SetVisible(bool visible) {
    if (action) {
        action->setVisible(visible);
    }
}

bool TTntMenuItem::Enabled() const {
    return !action || action->isEnabled();
}

void TTntMenuItem::SetEnabled(bool enabled) {
    if (action) {
        action->setEnabled(enabled);
    }
}

bool TTntMenuItem::Default() const {
    const QMenu* menu = ShowingMenu();
    return action && menu != nullptr && menu->defaultAction() == action.get();
}

void TTntMenuItem::SetDefault(bool isDefault) {
    QMenu* menu = ShowingMenu();
    if (!action || menu == nullptr) {
        return;
    }
    if (isDefault) {
        menu->setDefaultAction(action.get());
    } else if (menu->defaultAction() == action.get()) {
        menu->setDefaultAction(nullptr);
    }
}

void TTntMenuItem::Click() {
    if (clickHandler) {
        clickHandler(*this);
    }
}

TTntMenuItem* TTntMenuItem::FromAction(const QAction* action) {
    const auto* own = dynamic_cast<const MenuItemAction*>(action);
    return own != nullptr ? &own->item : nullptr;
}

} // namespace wgmouse
