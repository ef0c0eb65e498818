#pragma once

// A list of text lines with one current line, laid over a skin.

#include "platform/controls/placed_control.h"

#include <QString>
#include <functional>

namespace wgmouse {

class TTntListBox : public PlacedControl {
public:
    explicit TTntListBox(TForm& form);

    int Count() const;
    // Appends a line and gives its index.
    int Add(const QString& text);
    QString Line(int index) const;
    void SetLine(int index, const QString& text);
    void Delete(int index);
    void Clear();
    // The current line, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Line `index`'s rectangle in the form.
    Rect LineBoundsInForm(int index) const;

    // Runs when the user makes another line current (the program's own
    // SetItemIndex does not run it).
    void SetOnClick(std::function<void()> handler) { clickHandler_ = std::move(handler); }
    // Makes line `index` current as a click would.
    void Click(int index);

private:
    class ListWidget;
    ListWidget* list_;
    std::function<void()> clickHandler_;
    bool settingIndex_ = false;
};

} // namespace wgmouse
