#pragma once
// The month's ledger posting is opened from the run list, which writes its
// month and year labels into the posting window and shows it; the posting
// window reads the rest of the list last shown itself.
#include "payroll/runlist.h"
#include <QtCore/QString>

// What the ledger posting reads of the run-list window.
class RunListLedgerSource {
public:
    virtual ~RunListLedgerSource() = default;
    // Everything the list showed at its last showing.
    virtual const RunList& runList() const = 0;
    // The month and year choosers as they stand now.
    virtual QString cmbMEsecText() const = 0;
    virtual QString cmbGodText() const = 0;
};

// What the ledger posting window offers the run list. The window registers
// under kLedgerPostingWindow; until it does, the run list's button stays disabled.
class LedgerPostingTarget {
public:
    virtual ~LedgerPostingTarget() = default;
    virtual void setSpisak(const RunListLedgerSource* spisak) = 0;
    virtual void setLblMesec(const QString& text) = 0;
    virtual void setLblGodina(const QString& text) = 0;
    // Shows the window modally and returns when it has closed.
    virtual void showModal() = 0;
};

inline QString ledgerPostingWindow()
{
    return QStringLiteral("frmNalogzaKnjizenje");
}
