#pragma once
// What the run-list window offers the windows and printouts that work on the
// month it shows (pay slips, payroll records, payment orders, returns, the
// ledger posting). They read the rows, labels, rates and totals here and
// drive the showing through it; they never look for a widget by name.
#include "payroll/ledgerposting.h"
#include "payroll/runlist.h"
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <functional>

// The ledger posting reads the run list through its part of this view.
class RunListView : public RunListLedgerSource {
public:
    virtual ~RunListView() = default;

    // All the run list shows, without widgets.
    virtual const RunList& runList() const = 0;

    // The rows of the last showing: listSpisak sorted by column 1 (with its
    // selected row), listPRE the owner row of a final calculation.
    virtual const RunListModel& listSpisakModel() const = 0;
    virtual const RunListModel& listPREModel() const = 0;
    // listPRE is shown when the last showing met an owner (also when the
    // work-unit filter then removed his row).
    virtual bool listPREShown() const = 0;
    // The hidden auxiliary lists listSpisak2 to listSpisak4 (n = 2, 3, 4),
    // which the spreadsheet lists fill.
    virtual RunListModel& auxiliaryList(int n) = 0;

    // What the last showing showed; all empty before the first. Their leading
    // numbers are the month, year, payment part and work unit (0: all).
    virtual QString lblMesecText() const = 0;    // "3 - Mart"
    virtual QString lblGodinaText() const = 0;   // "2015"
    virtual QString lblISplataText() const = 0;  // "2 - Drugi deo", or empty (part 0)
    virtual QString lblRJText() const = 0;       // "0 - Sve radne jedinice"

    // The choosers as they stand now (they may differ from the labels).
    virtual QString cmbMEsecText() const = 0;
    virtual QString cmbGodText() const = 0;
    virtual QString cmbIsplataText() const = 0;
    virtual bool cmbIsplataEnabled() const = 0;
    virtual QString cmbRJText() const = 0;
    virtual int cmbRJCount() const = 0;
    // Item 0 is all units, 1 to cmbRJCount() - 1 the units.
    virtual void selectRJ(int index) = 0;
    virtual void setRJText(const QString& text) = 0;

    // The month's rates and the totals of the rows shown (Kumul., orders,
    // returns and ledger read them as text and back with readNumber).
    virtual const MonthRates& rates() const = 0;
    virtual const RunListTotals& totals() const = 0;

    // The payment-date options of the slips.
    virtual bool optIspl1Selected() const = 0;    // paid on dtIspl1Date; otherwise unpaid, due dtIspl2Date
    virtual QDate dtIspl1Date() const = 0;
    virtual QDate dtIspl2Date() const = 0;
    virtual QString txtRazlogText() const = 0;  // stored form
    virtual bool chkPiPChecked() const = 0;        // print the stamp-and-signature picture
    virtual QImage pPiPPicture() const = 0;        // the firm's pip.jpg, or a null image

    // Values the slip printing keeps in the window between its steps.
    struct SlipValues {
        QDate mDatumIsplate;
        bool mNeisplaceno = false;
    };
    virtual SlipValues& slipValues() = 0;

    // "Poka`i za izabrani mesec" with the choosers as they stand, or with the
    // given month, year and part texts (read as the choosers would be) and
    // the work unit of cmbRJ. False when the window closed (a month without
    // parameters): the caller then touches it no more.
    virtual bool showMonth() = 0;
    virtual bool showMonth(const QString& mesec, const QString& godina, const QString& isplata) = 0;
};

// The buttons of later subsystems (print, returns, orders, ledger) get their
// work here, registered once by the library that does it; the window runs it
// on a click. A button without one does nothing.
namespace RunListActions {
using Action = std::function<void(RunListView&)>;
void registerAction(const QString& button, Action action);
bool hasAction(const QString& button);
// Runs the action of the button; false when there is none.
bool run(const QString& button, RunListView& view);
}
