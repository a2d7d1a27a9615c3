#pragma once
// What the program sees of a window that works on one month (the disability
// calculation frmObracunInvaliidi, and the windows built on it).
//
// What the main menu and the calculation-type dialog write into the window
// before the user works in it: the menu opens the window and then writes its
// presets, in the order the setters are listed, in the same handler, so a
// window that is new is already open and active when they arrive. A setter is
// therefore where a window takes its preset (a window that reads a label when
// it becomes active should also act on the label being written). Labels take
// the stored (YU-ASCII) form; the window shows them converted.
#include <QtCore/QString>

// A window that works on one month: it shows the month and year in `lblMesec`
// and `lblGodina` (the year as text, the month as the month dialog gave it).
// `frmObracunInvaliidi` implements this alone.
class MonthWindow {
public:
    virtual ~MonthWindow() = default;
    virtual void setLblMesec(const QString& text) = 0;
    virtual void setLblGodina(const QString& text) = 0;
};
