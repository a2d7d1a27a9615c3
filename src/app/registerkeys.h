#pragma once
// The key scheme of the register windows with an edit frame: F5 new, F6 edit,
// F9 delete, Esc hides an open frame first and closes the window only when no
// frame is open, Enter in the open frame presses its save button (a focused
// exit button answers for itself).
#include <functional>

class QKeyEvent;
class QPushButton;
class QWidget;

struct RegisterKeys {
    QWidget* frame = nullptr;
    QPushButton* save = nullptr;
    QPushButton* exit = nullptr;
    std::function<void()> onNew;
    std::function<void()> onEdit;
    std::function<void()> onDelete;
    std::function<void()> hideFrame;
    std::function<void()> closeWindow;
};

// True when the key was one of the scheme's and has been handled.
bool handleRegisterKey(QKeyEvent* event, const RegisterKeys& keys, const QWidget* focus);
