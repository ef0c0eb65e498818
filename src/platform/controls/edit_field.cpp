/*
 * Wraps a QLineEdit subclass in a PlacedControl and forwards text, length, read-only, alignment
 * and handler settings to it. Each typed character first passes through the keyPress handler,
 * which can swallow it. Type() builds a synthetic key event, so scripted input takes the same path
 * as the keyboard.
 */
#include "platform/controls/edit_field.h"

#include "platform/theme/dark_theme.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace wgmouse {

class EditField::LineEdit final : public QLineEdit {
public:
    KeyPressHandler keyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = event->text();
        // Events with no text, such as arrows or modifiers alone, bypass the handler; a false
        // answer consumes the key so the line edit never sees it.
        if (keyPress && !text.isEmpty() && !keyPress(text.front())) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    // The toolkit's edit menu, drawn like the program's own popup menus.
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (QMenu* menu = createStandardContextMenu()) {
            menu->setAttribute(Qt::WA_DeleteOnClose);
            ApplyDarkTheme(*menu);
            menu->popup(event->globalPos());
        }
    }
};

// The base parents and stores the widget as a plain QWidget, so edit_ is recovered from Widget()
// with a cast.
EditField::EditField(TForm& form) : PlacedControl(form, new LineEdit), edit_(nullptr) {
    edit_ = static_cast<LineEdit*>(Widget());
}

QString EditField::Text() const {
    return edit_->text();
}

void EditField::SetText(const QString& text) {
    edit_->setText(text);
}

void EditField::SetMaxLength(int length) {
    edit_->setMaxLength(length);
}

void EditField::SetReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}

bool EditField::ReadOnly() const {
    return edit_->isReadOnly();
}

void EditField::SetCentred() {
    edit_->setAlignment(Qt::AlignCenter);
}

void EditField::SetOnKeyPress(KeyPressHandler handler) {
    edit_->keyPress = std::move(handler);
}

void EditField::SetOnChange(ChangeHandler handler) {
    // Removes every earlier textChanged connection first, so repeated calls replace the handler
    // instead of stacking handlers; an empty handler just clears it.
    QObject::disconnect(edit_, &QLineEdit::textChanged, nullptr, nullptr);
    if (handler) {
        QObject::connect(edit_, &QLineEdit::textChanged, edit_,
                         [handler = std::move(handler)](const QString&) { handler(); });
    }
}

void EditField::Type(QChar character) {
    // The key code is the upper-case character, as Qt's letter keys use: 'a' gives Qt::Key_A
    // (0x41). Enter, Escape and Backspace map to their named keys so the line edit acts on them,
    // while the event text still carries the raw character for the keyPress handler.
    int key = character.toUpper().unicode();
    if (character == u'\r') {
        key = Qt::Key_Return;
    } else if (character == u'\x1b') {
        key = Qt::Key_Escape;
    } else if (character == u'\b') {
        key = Qt::Key_Backspace;
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(edit_, &press);
}

} // namespace wgmouse
