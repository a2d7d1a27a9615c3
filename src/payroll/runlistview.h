#pragma once
// What the run-list window offers the work of its buttons (pay slips,
// payroll records, the PPP-PD fill, the spreadsheet lists, the ledger
// posting): the run list as it stands, and the few things they do to the
// window: show a month, choose a work unit, read the slip's payment choice.
// They never look for a widget by name.
#include "payroll/ledgerposting.h"
#include "payroll/runlist.h"
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <optional>

class RunListView : public RunListLedgerSource {
public:
    // The hidden auxiliary lists listSpisak2 to listSpisak4 (n = 2, 3, 4),
    // which the spreadsheet lists fill.
    virtual RunListModel& auxiliaryList(int n) = 0;

    // The choosers as they stand now (they may differ from what the last
    // showing showed, which runList() holds).
    virtual QString cmbRJText() const = 0;
    virtual bool cmbIsplataEnabled() const = 0;
    // Item 0 is all units, 1 to cmbRJCount() - 1 the units.
    virtual int cmbRJCount() const = 0;
    virtual void selectRJ(int index) = 0;

    // The payment-date options of the slips.
    // The dates as shown; nothing when the box holds a text that is no date,
    // after a message naming the box.
    virtual bool optIspl1Selected() const = 0;  // paid on dtIspl1Date; otherwise unpaid, due dtIspl2Date
    virtual std::optional<QDate> dtIspl1Date() const = 0;
    virtual std::optional<QDate> dtIspl2Date() const = 0;
    virtual QString txtRazlogText() const = 0;  // stored form
    virtual bool chkPiPChecked() const = 0;     // print the stamp-and-signature picture
    virtual QImage pPiPPicture() const = 0;     // the firm's pip.jpg, or a null image

    // Values the slip printing keeps in the window between its commands: the
    // pay or due date, and whether the salary prints as unpaid (false at first).
    struct SlipValues {
        QDate mDatumIsplate;
        bool mNeisplaceno = false;
    };
    virtual SlipValues& slipValues() = 0;

    // "Poka`i za izabrani mesec" with the given month, year and part texts
    // (read as the choosers would be) and the work unit of cmbRJ. False when
    // the window closed (a month without parameters): the caller then
    // touches it no more.
    virtual bool showMonth(const QString& mesec, const QString& godina, const QString& isplata) = 0;
};
