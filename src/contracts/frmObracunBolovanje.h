#pragma once
// What the program sees of the compensation calculation window frmObracunBolovanje.
//
// What the main menu and the calculation-type dialog write into the window
// before the user works in it: the menu opens the window and then writes its
// presets, in the order the setters are listed, in the same handler, so a
// window that is new is already open and active when they arrive. A setter is
// therefore where a window takes its preset (a window that reads a label when
// it becomes active should also act on the label being written). Labels take
// the stored (YU-ASCII) form; the window shows them converted.
#include "contracts/frmObracunInvaliidi.h"
#include <QtCore/QString>

// `frmObracunBolovanje`, one instance for sick leave and maternity leave:
// `lblRZ` "0 - Bolovanje" or "1 - Porodiljsko".
class CompensationWindow : public MonthWindow {
public:
    virtual void setLblRZ(const QString& text) = 0;
};

inline const QString kObracunBolovanjeWindow = QStringLiteral("frmObracunBolovanje");
