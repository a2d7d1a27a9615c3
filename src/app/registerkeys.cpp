/*
 * Turns one key press into a callback or a button click; a false result leaves the key to the
 * caller.
 */
#include "app/registerkeys.h"
#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>

bool handleRegisterKey(QKeyEvent* event, const RegisterKeys& keys, const QWidget* focus)
{
    // The keypad's Enter carries KeypadModifier, so that modifier alone passes, while Shift+F5 is
    // refused.
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier)
        return false;
    const bool editing = !keys.frame->isHidden();
    switch (event->key()) {
    case Qt::Key_F5:
        keys.onNew();
        return true;
    case Qt::Key_F6:
        keys.onEdit();
        return true;
    case Qt::Key_F9:
        keys.onDelete();
        return true;
    case Qt::Key_Escape:
        if (editing)
            keys.hideFrame();
        else
            keys.closeWindow();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With the frame hidden Enter stays unhandled and goes on to the focused control.
        if (!editing)
            return false;
        (focus == keys.exit ? keys.exit : keys.save)->click();
        return true;
    default:
        return false;
    }
}
