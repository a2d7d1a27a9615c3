#pragma once
// What the program sees of the compensation run list frmSpisakZaradaBol.
//
// What the main menu and the calculation-type dialog write into the window
// before the user works in it: the menu opens the window and then writes its
// presets, in the order the setters are listed, in the same handler, so a
// window that is new is already open and active when they arrive. A setter is
// therefore where a window takes its preset (a window that reads a label when
// it becomes active should also act on the label being written). Labels take
// the stored (YU-ASCII) form; the window shows them converted.
#include <QtCore/QString>

// `frmSpisakZaradaBol`, the run list of both compensation kinds: `lblVrsta`
// "0 - Bolovanje" or "1 - Porodiljsko", read when the user asks for a month.
class CompensationListWindow {
public:
    virtual ~CompensationListWindow() = default;
    virtual void setLblVrsta(const QString& text) = 0;
};
