#pragma once
// The popup menu over the employee lists of the calculation windows: show the
// selected employee's calculation, or delete it. The windows that show the
// popup implement CalculationListWindow and set gPozivalacPopUp to themselves.
#include <QtCore/QString>
#include <optional>

class Database;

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
