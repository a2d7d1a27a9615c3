#pragma once
// The base of the calculation windows: the month's employee list beside the
// chosen employee's sheet, whose controls are bound to it by name. What every
// calculation window does alike lives here:
// - Enter in the employee number box opens the employee register to pick
//   one, Enter or a double click in the list loads the selected employee,
//   Ctrl+T opens the search, a right click on the list the calculation popup;
// - every change of the employee, however it came (typed, picked, searched,
//   chosen in the list or through the popup), shows the whole sheet;
// - each action runs under one guard: a failure reaches the user as one
//   Serbian sentence with the error as detail, and the sheet is shown again;
// - one activation: when the window becomes the active child window;
// - the lists are filled in one place, from rows of stored text and amounts;
// - boxes named for it select their text when they get the focus.
#include "app/calcpopup.h"
#include "common/numberbox.h"
#include "common/textlist.h"
#include "master/employeepick.h"
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QTableView;
class Sheet;
class SheetBinding;

// A column of a calculation window's list.
struct CalcListColumn {
    QString header;      // stored text
    int width = 0;       // twips; 0 hides the column
    bool right = false;  // header and cells aligned right
    bool ticked = false; // carries the row's tick box
};

// A row of a calculation window's list.
struct CalcListRow {
    ListCells cells;           // stored texts, shown converted, and amounts
    bool red = false;          // drawn in red
    bool tick = false;         // ticked, in a list whose column carries ticks
    bool operator==(const CalcListRow&) const = default;
};

// The ranges of the calculation windows' number boxes, by what a box holds.
namespace CalcBoxRange {
// An employee's number.
NumberRange employee();
// The coefficient of a job and its additions.
NumberRange coefficient();
// The work-performance grade.
NumberRange grade();
// Years, months and days of earlier service (a fraction rounds when stored).
NumberRange previousYears();
NumberRange previousMonths();
NumberRange previousDays();
// A price of work, to the money type's four decimals.
NumberRange price();
// An amount the calculation writes with all the decimals it has, 0 or more:
// an average per hour, a base amount from the hours.
NumberRange written();
// What the calculation writes, with the decimals it has: one number within
// the money type, of either sign, since the final calculation of a month
// paid in two parts shows the month minus its advance. What the user types
// is an amount to the para.
NumberRange computed();
// The same for what is no amount: hours, years of service.
NumberRange computedCount();
}  // namespace CalcBoxRange

class CalculationWindowBase : public QWidget, public CalculationListWindow, public EmployeeNumberBox {
    Q_OBJECT
public:
    ~CalculationWindowBase() override;

    // EmployeeNumberBox
    QLineEdit* txtID_Radnik() override { return idBox_; }
    // CalculationListWindow: the list's selected row, the employee number.
    std::optional<Row> selectedRow() const override;
    void setIdRadnikText(const QString& text) override;

    // The sheet fields shown by a bound control.
    QStringList boundFields() const;

    // The columns of a deduction list (calculation lines).
    static std::vector<CalcListColumn> deductionColumns();
    // The rows a list made by makeList shows.
    static TextListModel& rowsOf(const QTableView* list);

protected:
    explicit CalculationWindowBase(QWidget* parent = nullptr);

    // Once the controls exist and `binding` joins them to `sheet`: the number
    // box is the control of `idField`, `list` the employee list (its column 1
    // holds the number), `selectAll` the boxes that select their text on
    // entry, `failure` the sentence an action's failure is reported with.
    void initCalculationWindow(Sheet& sheet, int idField, std::unique_ptr<SheetBinding> binding, QTableView* list,
                               const QStringList& selectAll, const QString& failure);
    // The binding's hooks point at the controls: it ends before they do.
    void unbind();

    // One guard per action: a failure is reported, the sheet shown again.
    void guarded(const std::function<void()>& action);
    // True when every number box the user can type into holds one number in
    // its range; otherwise false, after the message naming the box refused.
    // Every handler that calculates, posts or writes asks it first.
    bool typedNumbersTaken() const;
    // Runs a batch: meanwhile the controls are not updated and the sheet is
    // not shown for each employee; afterwards they show it again.
    void quietly(const std::function<void()>& batch);
    bool isQuiet() const { return quiet_; }

    // What the binding does not show (ticks, lists, enabled states); after
    // every guarded action and every change of the employee.
    virtual void showSheet() = 0;
    // The window became the active child window (the original's Form_Activate).
    virtual void activated() {}
    // Enter or a double click in the list: the selected row's employee.
    void chooseListRow();

    // A list with its columns, over a table model of its own.
    static QTableView* makeList(const QString& name, QWidget* parent, const std::vector<CalcListColumn>& columns);
    // Shows `rows` in `list`: rows that differ from what it shows are shown
    // anew, the whole list is rebuilt only when the number of rows changed
    // or most of them did; the selected row is kept. A tick set here does
    // not count as the user's (rowCheckChanged is not emitted).
    static void fillRows(QTableView* list, const std::vector<CalcListRow>& rows);
    // One row shown anew (after a posting), the rest of the list untouched.
    static void showRow(QTableView* list, int row, const CalcListRow& value);

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool sharedKey(QObject* watched, QKeyEvent* key);

    Sheet* sheet_ = nullptr;
    int idField_ = -1;
    std::unique_ptr<SheetBinding> binding_;
    QLineEdit* idBox_ = nullptr;
    QTableView* list_ = nullptr;
    QStringList selectAll_;
    QString failure_;
    bool connected_ = false;
    bool quiet_ = false;
};
