#pragma once
// What the program sees of the other-income order windows (frmUgovorODelu,
// frmOtpremnine, frmAkontacije).
//
// What the main menu and the calculation-type dialog write into the window
// before the user works in it: the menu opens the window and then writes its
// presets, in the order the setters are listed, in the same handler, so a
// window that is new is already open and active when they arrive. A setter is
// therefore where a window takes its preset (a window that reads a label when
// it becomes active should also act on the label being written). Labels take
// the stored (YU-ASCII) form; the window shows them converted.
#include <QtCore/QString>

// The order windows of the other incomes: `frmUgovorODelu` (kinds 3 to 10,
// 12, 13), `frmOtpremnine` (11) and `frmAkontacije` (99). The kind number is
// written first, as text into `lblID_TIp` (the window configures itself for
// the kind there), then the window caption (the menu sets it converted with
// QWidget::setWindowTitle), then the title label `lblNaziv`; `frmAkontacije`
// gets the kind alone.
class OtherIncomeWindow {
public:
    virtual ~OtherIncomeWindow() = default;
    virtual void setLblID_TIp(const QString& text) = 0;
    virtual void setLblNaziv(const QString& text) = 0;
};
