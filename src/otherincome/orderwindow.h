#pragma once
// The base of the other-income order windows (contract incomes, awards,
// advances, severance): the order chooser, the frame with the order's row
// list, the payee's posting and the deletion of a row, the order dialog's
// buttons and Ctrl+T. What differs per window (the payee panel, the columns,
// the calculation) the window adds through the hooks below.
#include "common/textlist.h"
#include "db/ostalezarade.h"
#include "master/employeepick.h"
#include "otherincome/contractlist.h"
#include "otherincome/orderinput.h"
#include "platform/money.h"
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <functional>
#include <optional>

class DateBox;
class PayeeStamp;
class Sheet;
class SheetBinding;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QTableView;

// Asks `question` with the number dialog and takes the answer by the rule of
// the number boxes (the question's prompt names it in a refusal): the
// AskNumber the order windows hand to their engines.
std::optional<TypedNumber> askTypedNumber(const NumberQuestion& question);

class OrderWindowBase : public QWidget, public EmployeeNumberBox {
    Q_OBJECT
public:
    ~OrderWindowBase() override;

    // EmployeeNumberBox: the search writes the chosen employee here.
    QLineEdit* txtID_Radnik() override { return idBox_; }

    QComboBox* cmbNalog = nullptr;
    DateBox* dtDatum = nullptr;
    QGroupBox* fraNalog = nullptr;
    QTableView* listNalog = nullptr;
    QPushButton* cmdNovi = nullptr;
    QPushButton* cmdAzur = nullptr;
    QPushButton* cmdKnjizi = nullptr;
    QPushButton* cmdIzlaz = nullptr;
    // Shown while the payee's amounts are his stored row worked out again at
    // the order's changed rates or non-taxable part.
    QLabel* lblPreracunato = nullptr;

    TextListModel& rows() const { return *rows_; }
    // A control by its object name (tests, outputs).
    QLineEdit* box(const QString& name) const;
    QLabel* label(const QString& name) const;
    // The order's totals into the boxes under the list, in the one form of a
    // shown amount; the normed costs' box and caption show from the first
    // totals on.
    void showOrderTotals(const ContractList::Totals& totals);
    // The order the chooser names (its leading number), when it is one of the kind's.
    qint64 chosenOrder() const { return chosen_; }

    // Empties the chooser, fills it with the kind's orders and hides the frame.
    void PopuniNaloge();
    // The order dialog for a new order, or for the chosen one; then the chooser anew.
    void cmdNovi_Click();
    void cmdAzur_Click();
    // Posts the payee, then lists the order again.
    void cmdKnjizi_Click();
    // A double click on the row list: the selected row deleted after the question.
    void listNalog_DblClick();
    // The order's rows listed again, with their totals.
    void UcitajObracuneNaloga();

protected:
    explicit OrderWindowBase(QWidget* parent = nullptr);

    // The row list inside the frame, with the window's columns.
    void createList(std::vector<TextListColumn> columns);
    // Once the window's controls exist: `idBox` is the employee number box,
    // `searchFocus` the box Ctrl+T moves to, `selectAll` the boxes that select
    // their text on entry, `idColumn` the list column holding the row's id_ooz.
    void initOrderWindow(QLineEdit* idBox, QWidget* searchFocus, const QStringList& selectAll, int idColumn);
    // lblPreracunato follows `payee`: shown while its amounts are a stored
    // row worked out again at the order's values.
    void showRecalculatedRows(PayeeStamp& payee);

    // An amount box the user types into to drive the calculation: its sheet
    // field, its control and its caption (stored form).
    struct AmountBox {
        int field;
        QLineEdit* box;
        QString naziv;
    };
    // Only what the user types into one of `boxes` runs `typed` with the
    // field, once the sheet holds the typed text; what the window writes
    // there (a load, a payee, a result) is only shown. Each box takes an
    // amount by the rule of `binding`.
    void calculateOnTyping(SheetBinding& binding, Sheet& sheet, const std::vector<AmountBox>& boxes,
                           std::function<void(int field)> typed);
    // Before a posting: the amount box the user typed into last, then every
    // number box of `binding`, so that a refusal names what was typed rather
    // than a result emptied for it; after a calculation whose results left
    // the money range (`resultsOutOfRange`) the posting's guard names the box
    // it came from. False after the message.
    bool typedNumbersTaken(const SheetBinding& binding, bool resultsOutOfRange) const;

    virtual int orderKind() const = 0;
    // The order chosen (nullptr: none) into the window's labels and panel.
    virtual void showOrder(const OstaleZarade::Nalog* order) = 0;
    // The order's rows for the list; `complete` false (after the message)
    // when the load stopped early: the rows so far are still shown and totalled.
    virtual std::vector<TextListRow> loadOrderRows(qint64 idNoz, bool* complete) = 0;
    virtual void showTotals() = 0;
    // Posts the payee shown; false when nothing was written.
    virtual bool postPayee() = 0;
    // After a posting: the payee panel cleared.
    virtual void clearPayee() = 0;

    // Ctrl+T: the employee search for the payee.
    virtual void ctrlT();
    // Deletes the row `idOoz` after the question; false when nothing was deleted.
    virtual bool deleteRow(qint64 idOoz);

    // One guard per action: a failure is told with `whatFailed` and the error.
    bool guarded(const QString& whatFailed, const std::function<void()>& action);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseOrder();
    void openOrderDialog(qint64 number);

    TextListModel* rows_ = nullptr;
    QLineEdit* idBox_ = nullptr;
    QWidget* searchFocus_ = nullptr;
    QStringList selectAll_;
    int idColumn_ = 0;
    qint64 chosen_ = 0;
    bool filling_ = false;
    // The amount box the user has just typed into, until the sheet has it.
    std::optional<int> typing_;
    std::vector<AmountBox> amountBoxes_;
    // The amount box the user typed into last (its index in amountBoxes_).
    std::optional<std::size_t> lastTyped_;
};
