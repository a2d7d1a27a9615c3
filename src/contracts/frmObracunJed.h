#pragma once
// What the program sees of the salary calculation windows: frmObracunJed
// (from gross) and, through it, frmObracunNeto (from net); the popup over
// their employee lists reads them as calculation lists.
//
// What the main menu and the calculation-type dialog write into the window
// before the user works in it: the menu opens the window and then writes its
// presets, in the order the setters are listed, in the same handler, so a
// window that is new is already open and active when they arrive. A setter is
// therefore where a window takes its preset (a window that reads a label when
// it becomes active should also act on the label being written). Labels take
// the stored (YU-ASCII) form; the window shows them converted.
#include "contracts/frmObracunInvaliidi.h"
#include "contracts/windowopener.h"
#include <QtCore/QString>
#include <optional>

// The salary calculation windows `frmObracunJed` (from gross) and
// `frmObracunNeto` (from net): the month, and the heading and code of the
// calculation type that the calculation-type dialog writes ("REDOVNA ZARADA",
// "0 - Puno radno vreme"), from which the window takes the new calculation's
// type by reading `lblTIP` as a number.
class CalculationWindow : public MonthWindow {
public:
    virtual void setLblRZ(const QString& text) = 0;
    virtual void setLblTIP(const QString& text) = 0;
};

// What the popup needs of a calculation window (gross-based, net-based or
// compensation window).
class CalculationListWindow {
public:
    enum class Kind {
        Gross,         // frmObracunJed
        Net,           // frmObracunNeto: the part by lblVrsta
        Compensation,  // frmObracunBolovanje: the kind by lblRZ
    };
    struct Row {
        QString text;      // the list item's text (the employee's name)
        QString idRadnik;  // SubItems(1)
    };

    virtual ~CalculationListWindow() = default;
    virtual Kind calculationKind() const = 0;
    // The selected row of listZ; nothing when the list is empty or no row is selected.
    virtual std::optional<Row> selectedRow() const = 0;
    virtual QString lblMesecText() const = 0;
    virtual QString lblGodinaText() const = 0;
    // lblVrsta of the net-based window, lblRZ of the compensation window;
    // the gross-based window's is not read.
    virtual QString partLabelText() const = 0;
    virtual void setIdRadnikText(const QString& text) = 0;  // txtID_Radnik
    virtual void UcitajRadnike() = 0;
};

inline const QString kObracunJedWindow = QStringLiteral("frmObracunJed");

// The gross-based window, opened (or brought forward); nullptr when it cannot be opened.
inline CalculationWindow* openObracunJed()
{
    return contracts::openChild<CalculationWindow>(kObracunJedWindow);
}
