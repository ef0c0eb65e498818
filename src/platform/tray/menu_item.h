#pragma once

#include <QString>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace wgmouse {

class TntPopupMenu;

// One item of a popup menu, holding its sub-items. Every item has a real
// QAction; an item with sub-items also owns the QMenu that shows them.
class TTntMenuItem {
public:
    using ClickHandler = std::function<void(TTntMenuItem& item)>;
    // Asked for an owner-drawn item's size just before the menu lays it out;
    // `width` and `height` come in as the item's natural size.
    using MeasureHandler = std::function<void(TTntMenuItem& item, int& width, int& height)>;

    ~TTntMenuItem();
    TTntMenuItem(const TTntMenuItem&) = delete;
    TTntMenuItem& operator=(const TTntMenuItem&) = delete;

    // Appends a sub-item and returns it.
    TTntMenuItem& Add(const QString& name, const QString& caption);
    // Appends a separator line.
    TTntMenuItem& AddLine(const QString& name = {});

    int Count() const { return static_cast<int>(children_.size()); }
    // Sub-item `index` (0 ≤ index < Count()).
    TTntMenuItem& Items(int index) const;
    TTntMenuItem* Parent() const { return parent_; }
    TntPopupMenu& Owner() const { return owner_; }
    // This item or the first descendant with this exact name, depth first.
    TTntMenuItem* Find(const QString& name);

    const QString& Name() const { return name_; }
    QString Caption() const;
    void SetCaption(const QString& caption);
    std::intptr_t Tag() const { return tag_; }
    void SetTag(std::intptr_t value) { tag_ = value; }
    // What the item stands for, beside its number: a pointer to a record the
    // item's handler acts on. Asked for as another type it is null.
    template <typename Record> void SetPayload(const Record* record) { payload_ = record; }
    template <typename Record> const Record* Payload() const {
        const Record* const* held = std::any_cast<const Record*>(&payload_);
        return held != nullptr ? *held : nullptr;
    }
    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // The default item is shown in bold; a menu has at most one.
    bool Default() const;
    void SetDefault(bool isDefault);
    bool IsLine() const { return line_; }
    // A check mark beside the item, for an item that turns something on and
    // off; choosing such an item flips the mark before its click handler runs.
    bool Checked() const;
    void SetChecked(bool checked);

    const ClickHandler& OnClick() const { return clickHandler_; }
    void SetOnClick(ClickHandler handler) { clickHandler_ = std::move(handler); }
    const MeasureHandler& OnMeasureItem() const { return measureHandler_; }
    void SetOnMeasureItem(MeasureHandler handler) { measureHandler_ = std::move(handler); }

    // Runs the click handler, as choosing the item does.
    void Click();

    // The toolkit objects, for the menu that shows them.
    QAction* Action() const { return action_.get(); }
    QMenu* SubMenu() const { return subMenu_; }
    // The item an action of this library belongs to.
    static TTntMenuItem* FromAction(const QAction* action);

private:
    friend class TntPopupMenu;
    enum class Kind { Root, Command, Line };

    TTntMenuItem(TntPopupMenu& owner, TTntMenuItem* parent, Kind kind, QString name,
                 const QString& caption, QMenu* rootMenu = nullptr);
    TTntMenuItem& Append(Kind kind, const QString& name, const QString& caption);
    QMenu* MenuForChildren();
    QMenu* ShowingMenu() const;

    TntPopupMenu& owner_;
    TTntMenuItem* parent_ = nullptr;
    QString name_;
    std::intptr_t tag_ = 0;
    std::any payload_;
    bool line_ = false;
    std::unique_ptr<QAction> action_;
    // Shows the sub-items; for the root it is the popup menu itself.
    QMenu* subMenu_ = nullptr;
    bool ownsSubMenu_ = false;
    std::vector<std::unique_ptr<TTntMenuItem>> children_;
    ClickHandler clickHandler_;
    MeasureHandler measureHandler_;
};

} // namespace wgmouse
