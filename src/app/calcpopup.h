#pragma once
// The popup menu over the employee lists of the calculation windows: show the
// selected employee's calculation, or delete it. The windows that show the
// popup implement CalculationListWindow and set gPozivalacPopUp to themselves.
#include "contracts/frmObracunJed.h"
#include <QtCore/QString>
#include <optional>

class Database;

// The rows a window's calculations live in.
struct CalculationTable {
    QString table;               // obracuni, akontacija_obracuni or bolovanja_obracuni
    bool salary = true;          // deduction lines go with the row
    bool akontacija = false;     // the lines' flag (salary tables)
    bool porodiljsko = false;    // the kind of compensation rows
};
CalculationTable calculationTable(CalculationListWindow::Kind kind, const QString& partLabel);

// Deletes the first calculation of the employee, month and year in `target`
// together with its deduction lines (and a final calculation's linked
// advances), in one transaction. False when there is
// none; throws (with nothing deleted) when the deletion fails.
bool deleteCalculation(Database& db, const CalculationTable& target, double idRadnik, double mesec,
                       double godina);

// mnuPo: the selected employee of the gross-based window into its txtID_Radnik.
void mnuPo_Click();
// mnuOO: asks, deletes the calling window's calculation of the selected
// employee, reports and reloads the window.
void mnuOO_Click();

// Registers the popup items' actions (mnuPo, mnuOO).
void registerCalcPopupActions();
