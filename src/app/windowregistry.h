#pragma once
// Windows exist once and are reached by their class name, as every window of
// the program reaches another. Folders below app (master, calc, ...) cannot be
// called from here, so each registers its windows and the menu actions that
// open them; the main window's menu looks an item's action up by the item's
// control name and keeps an item without one disabled.
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace WindowRegistry {

using Factory = std::function<QWidget*()>;
using Action = std::function<void()>;

// A window class that can be opened by name; the factory makes a new instance.
void registerWindow(const QString& className, Factory factory);
bool hasWindow(const QString& className);
// The names of every registered window class, sorted.
QStringList registeredWindows();

// A new instance of a window class, owned by the caller and shown nowhere
// (the modal windows that the menu opens by name); nullptr when the class is
// not registered.
QWidget* create(const QString& className);

// The open instance of a window class, or nullptr.
QWidget* find(const QString& className);
template <class T>
T* find()
{
    return qobject_cast<T*>(find(QString::fromLatin1(T::staticMetaObject.className())));
}

// A child window of the main window: created on first use (placed 300 twips
// right of and below the active child, or at 0, 0 when none is open), brought
// forward when it is open already. nullptr when the class is not registered or
// no main window area is set.
QWidget* openChild(const QString& className);
template <class T>
T* openChild()
{
    return qobject_cast<T*>(openChild(QString::fromLatin1(T::staticMetaObject.className())));
}

// Places a new child window the way every child window places itself as the
// last step of its loading: `active` (the child that was active before it
// appeared) + 300 twips right and down, or 0, 0 when there is none.
void placeChild(QMdiSubWindow* child, QMdiSubWindow* active);

// Twips (1440 an inch) in pixels at the screen's logical resolution.
int twipsToPixels(int twips, const QWidget* widget = nullptr);

// Closes a child window: inside the main window its frame, otherwise the widget.
void closeChild(QWidget* child);
// Gives the frame of a child window a fixed border: no minimise or maximise box.
void fixChildBorder(QWidget* child);
// Grows a child window (its frame inside the main window) to show all it holds,
// after a part of it was shown; it never shrinks, and never grows past the
// main window's area (it moves back inside the area where it would stick out).
void growChildToFit(QWidget* child);

// Keeps a child window inside the main window's area: moved back where it
// would stick out, no larger than the area, and no smaller than its contents
// need where the area has room. Every new child is kept so after it is placed.
void keepInsideArea(QMdiSubWindow* child);

// The main window's area for child windows (set by the main window).
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

// Menu actions by the menu item's control name ("mnuUnPar").
void registerAction(const QString& menuItem, Action action);
bool hasAction(const QString& menuItem);
// Runs the action; false when there is none.
bool runAction(const QString& menuItem);

// Forgets every window and action (tests).
void clear();

}  // namespace WindowRegistry
