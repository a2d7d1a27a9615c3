/*
 * Opens the loan window through the window registry, empties it and remembers which window asked
 * for it.
 */
#include "master/loanwindow.h"
#include "app/programstate.h"
#include "app/windowregistry.h"

LoanWindow* openLoanWindow(QWidget* opener)
{
    // A null from openChild and a window that is no LoanWindow both end here as nullptr, leaving
    // gPozivalacKrediti unchanged.
    auto* loan = dynamic_cast<LoanWindow*>(WindowRegistry::openChild(QStringLiteral("frmKrediti")));
    if (!loan)
        return nullptr;
    loan->startAfresh();
    programState().gPozivalacKrediti = opener;
    return loan;
}
