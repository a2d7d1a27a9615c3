#pragma once
// The main window's menu tree as data, and its building into a menu bar. An
// item runs the action registered under its control name
// (WindowRegistry::runAction); an item with none is shown disabled.
#include <QtCore/QString>
#include <vector>

class QMenu;
class QMenuBar;

enum class MenuKind {
    Item,        // an item of a menu (or of a submenu)
    Separator,   // a separator line
    BarEntry,    // a menu bar entry that acts itself when clicked
    WindowList,  // the menu bar entry listing the open child windows
};

struct MenuItem {
    QString menuBar;         // caption of the menu bar entry, as stored
    QString menuBarControl;  // its control name, where it has one
    QString subMenu;         // caption of the submenu, as stored; empty on the menu itself
    QString subMenuControl;
    QString caption;         // as stored; "-" for a separator
    QString control;         // the control name: objectName of the item's QAction
    MenuKind kind = MenuKind::Item;
    bool hidden = false;     // the popup menu, not on the menu bar
};

// Every item in menu order, the popup menu's last.
const std::vector<MenuItem>& mainMenuItems();

// The popup menu's control name ("mnuPopUp").
QString popupMenuControl();

// Fills `bar` with the menu tree and `popup` with the popup menu's items.
// Captions are shown converted from the stored form.
void buildMainMenu(QMenuBar* bar, QMenu* popup);

// Enables each item that has an action and disables the others (done again
// each time a menu opens, so actions registered later are picked up).
void refreshMainMenu(QMenuBar* bar, QMenu* popup);

// The windows and menu actions that the app folder itself serves, and the
// items of app/menudispatch.h whose windows are registered.
void registerAppWindows();
