/*
 * Keeps a tree of menu items over the toolkit's actions and menus. Each item below the root owns a
 * MenuItemAction that points back to it. An item gets its own submenu, made by the owning popup
 * menu, when its first child is added. The root wraps the menu passed in and has no action, so the
 * getters give defaults for it. FromAction turns an action the toolkit reports back into its item.
 */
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
    : owner_(owner), parent_(parent), name_(std::move(name)), line_(kind == Kind::Line),
      subMenu_(rootMenu) {
    if (kind == Kind::Root) {
        return;
    }
    action_ = std::make_unique<MenuItemAction>(*this);
    // A line is a separator action with no text; Caption reports LineCaption for it instead.
    action_->setSeparator(line_);
    if (!line_) {
        action_->setText(caption);
    }
}

TTntMenuItem::~TTntMenuItem() {
    // Deepest first, so each menu is deleted before the menu it opens from.
    children_.clear();
    if (ownsSubMenu_) {
        delete subMenu_;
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
        std::unique_ptr<TTntMenuItem>(new TTntMenuItem(owner_, this, kind, itemName, caption));
    // The first child makes this item's submenu, so the child's action is placed there; for the
    // root it is the menu passed in.
    MenuForChildren()->addAction(child->action_.get());
    children_.push_back(std::move(child));
    return *children_.back();
}

QMenu* TTntMenuItem::MenuForChildren() {
    if (subMenu_ == nullptr) {
        // The new submenu opens from the menu this item is shown in, which is its parent's
        // submenu.
        subMenu_ = owner_.CreateSubMenu(ShowingMenu());
        ownsSubMenu_ = true;
        // Attaching the menu turns this item's entry into one that opens a submenu.
        action_->setMenu(subMenu_);
    }
    return subMenu_;
}

QMenu* TTntMenuItem::ShowingMenu() const {
    return parent_ != nullptr ? parent_->subMenu_ : nullptr;
}

TTntMenuItem& TTntMenuItem::Items(int index) const {
    // at() throws for a bad index; a negative one, such as -1, becomes a huge size and throws too.
    return *children_.at(static_cast<std::size_t>(index));
}

TTntMenuItem* TTntMenuItem::Find(const QString& wanted) {
    // The search is depth-first and the first match wins when names repeat; the root, having no
    // action, is never returned.
    if (action_ && name_ == wanted) {
        return this;
    }
    for (const auto& child : children_) {
        if (TTntMenuItem* found = child->Find(wanted)) {
            return found;
        }
    }
    return nullptr;
}

QString TTntMenuItem::Caption() const {
    if (line_) {
        return LineCaption;
    }
    return action_ ? action_->text() : QString();
}

void TTntMenuItem::SetCaption(const QString& caption) {
    if (action_ && !line_) {
        action_->setText(caption);
    }
}

bool TTntMenuItem::Visible() const {
    // The root counts as visible and enabled but never as checked.
    return !action_ || action_->isVisible();
}

void TTntMenuItem::SetVisible(bool visible) {
    if (action_) {
        action_->setVisible(visible);
    }
}

bool TTntMenuItem::Checked() const {
    return action_ && action_->isChecked();
}

void TTntMenuItem::SetChecked(bool checked) {
    if (action_) {
        // Making the action checkable first means even SetChecked(false) turns a plain item into a
        // check item.
        action_->setCheckable(true);
        action_->setChecked(checked);
    }
}

bool TTntMenuItem::Enabled() const {
    return !action_ || action_->isEnabled();
}

void TTntMenuItem::SetEnabled(bool enabled) {
    if (action_) {
        action_->setEnabled(enabled);
    }
}

bool TTntMenuItem::Default() const {
    const QMenu* menu = ShowingMenu();
    return action_ && menu != nullptr && menu->defaultAction() == action_.get();
}

void TTntMenuItem::SetDefault(bool isDefault) {
    QMenu* menu = ShowingMenu();
    if (!action_ || menu == nullptr) {
        return;
    }
    if (isDefault) {
        menu->setDefaultAction(action_.get());
    } else if (menu->defaultAction() == action_.get()) {
        menu->setDefaultAction(nullptr);
    }
}

void TTntMenuItem::Click() {
    // Only calls the handler; the action itself is not triggered.
    if (clickHandler_) {
        clickHandler_(*this);
    }
}

TTntMenuItem* TTntMenuItem::FromAction(const QAction* action) {
    // Actions not made here, such as others placed in the same menu, give nullptr.
    const auto* own = dynamic_cast<const MenuItemAction*>(action);
    return own != nullptr ? &own->item : nullptr;
}

} // namespace wgmouse
