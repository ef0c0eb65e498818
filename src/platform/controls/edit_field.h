#pragma once

// A one-line text field laid over a skin: the key field, the number fields
// and the in-place name editor.

#include "platform/controls/placed_control.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace wgmouse {

class EditField : public PlacedControl {
public:
    // Asked for every typed character (Enter is 13, Escape 27, Backspace 8);
    // false discards it.
    using KeyPressHandler = std::function<bool(QChar character)>;
    using ChangeHandler = std::function<void()>;

    explicit EditField(TForm& form);

    QString Text() const;
    // Also runs the change handler when the text differs.
    void SetText(const QString& text);
    std::intptr_t Tag() const { return tag_; }
    void SetTag(std::intptr_t value) { tag_ = value; }
    void SetMaxLength(int length);
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const;
    void SetCentred();

    void SetOnKeyPress(KeyPressHandler handler);
    void SetOnChange(ChangeHandler handler);

    // Types one character into the field as the keyboard would.
    void Type(QChar character);

private:
    class LineEdit;
    LineEdit* edit_;
    std::intptr_t tag_ = 0;
};

// The names the forms give their fields.
using TJvEdit = EditField;
using TTntEdit = EditField;

} // namespace wgmouse
