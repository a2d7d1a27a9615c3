#pragma once
// The loan window as the windows that open it reach it, and the windows that
// open it as the loan window reaches them after a change.
#include <QtCore/QtGlobal>

class QString;
class QWidget;

class LoanWindow {
public:
    virtual ~LoanWindow() = default;
    // A new loan with every box as the window's load leaves it; each opening
    // starts here, so a new loan never becomes a change of the one shown.
    virtual void startAfresh() = 0;
    // Written into its employee box unchanged; the box looks the employee up.
    virtual void setEmployeeText(const QString& text) = 0;
    // A non-zero obustave_radnici.id_or loads that loan for updating.
    virtual void setLblID(qint32 idOr) = 0;
    // Written into its party box unchanged; the box looks the party up.
    virtual void setPartyText(const QString& text) = 0;
    // Both month choosers of the repayment period to this entry (0 January).
    virtual void setRepaymentMonth(int index) = 0;
    virtual void focusEmployee() = 0;
};

// A window that lists loans and shows them again after the loan window saved
// or deleted one.
class LoanOpener {
public:
    virtual ~LoanOpener() = default;
    virtual void refreshLoans() = 0;
};

// Opens the loan window (or brings it forward), starts it afresh and records
// `opener` as the window to refresh; nullptr when there is no loan window.
LoanWindow* openLoanWindow(QWidget* opener);
