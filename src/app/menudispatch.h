#pragma once
// What each item of the main menu does: the windows it opens, the values it
// sets before, the month it asks for and the administrator gate. The windows
// belong to many folders; an item is served once a window it opens is
// registered (WindowRegistry::registerWindow), and until then it has no
// action, so the menu keeps it disabled. The presets reach the windows
// through the interfaces of the window contracts (src/contracts).
//
// Items this file does not serve: the one-record editor items and
// "Parametri po mesecima" (the reference-data folder registers them),
// "Izbor stampaca" (registerAppWindows), "Izvestaj za RZZO" (its own folder
// registers the action) and the popup menu's two items.
#include "db/records.h"
#include <QtCore/QString>
#include <QtCore/QStringList>

// Registers the action of every item served here whose window is registered
// and that has no action yet; an action registered by another folder is left
// alone. Called when the app registers its windows and each time a menu is
// about to show, so a window registered later brings its item to life.
void registerMenuDispatch();

// The window classes that the item opens, any of which serves it (both
// calculation windows for "Pojedinacni obracun"); empty for items not served
// here.
QStringList menuItemWindows(const QString& control);

// The month protocol of the calculation items: gGodinaObracuna := 0, the
// month dialog modally, then true when a month was chosen (year above 0).
bool askPayrollMonth();

// The settings record of the open payroll database; its start values when no
// database is open or the table has no record. A record that cannot be read
// is reported, and the start values are used.
Records::Postavke postavkePrograma();
