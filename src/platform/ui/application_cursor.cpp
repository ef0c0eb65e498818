/*
 * Keeps at most one application-wide override cursor and maps it to and from CursorShape.
 */
#include "platform/ui/application_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace wgmouse {
namespace {

Qt::CursorShape ToQt(CursorShape shape) {
    switch (shape) {
    case CursorShape::Hand:
        return Qt::PointingHandCursor;
    case CursorShape::Wait:
        return Qt::WaitCursor;
    case CursorShape::Default:
        break;
    }
    // Default, like any out-of-range value, maps to the arrow.
    return Qt::ArrowCursor;
}

} // namespace

CursorShape ApplicationCursor() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor == nullptr) {
        return CursorShape::Default;
    }
    switch (cursor->shape()) {
    case Qt::PointingHandCursor:
        return CursorShape::Hand;
    case Qt::WaitCursor:
        return CursorShape::Wait;
    // Any other override shape, such as one pushed elsewhere, reads as Default, so a later
    // SetApplicationCursor(Default) returns early and leaves it.
    default:
        return CursorShape::Default;
    }
}

void SetApplicationCursor(CursorShape shape) {
    if (shape == ApplicationCursor()) {
        return;
    }
    if (shape == CursorShape::Default) {
        // Pops every level, including overrides pushed outside this function.
        while (QGuiApplication::overrideCursor() != nullptr) {
            QGuiApplication::restoreOverrideCursor();
        }
        return;
    }
    // One shape at a time: replace rather than stack.
    if (QGuiApplication::overrideCursor() != nullptr) {
        // Setting Hand and then Wait changes the top entry, so the stack stays one deep and a
        // single Default clears it.
        QGuiApplication::changeOverrideCursor(QCursor(ToQt(shape)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(ToQt(shape)));
    }
}

} // namespace wgmouse
