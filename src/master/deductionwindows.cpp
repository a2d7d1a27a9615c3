/*
 * Gives the window registry factories for the deduction windows, and picks the number range that
 * belongs to a deduction kind, so the editing box and the lists can treat its figure by the same
 * rule.
 */
#include "master/deductionwindows.h"
#include "app/windowregistry.h"
#include "master/frmKrediti.h"
#include "master/frmKrediti_po_kreditorima.h"
#include "master/frmObustaveKrediti.h"
#include "master/frmObustaveMEsec.h"
#include "master/frmObustaveProc.h"
#include "master/frmObustaveRadnik.h"
#include "platform/numbers.h"

NumberRange procenatRange(int tip)
{
    // Only the percentage kind gets the rate range; any other value of tip falls to the amount
    // range.
    return tip == Obustave::Procentualna ? NumberRange::rate() : NumberRange::amount();
}

QString shownProcenat(const Obustave::Vrsta& vrsta)
{
    // The range comes from the same kind as the figure, so the two cannot disagree.
    return shownNumber(plainNumber(vrsta.procenat), procenatRange(vrsta.tip));
}

void registerMasterWindowsDeductions()
{
    WindowRegistry::registerWindow(QStringLiteral("frmObustaveProc"), [] { return new frmObustaveProc; });
    WindowRegistry::registerWindow(QStringLiteral("frmObustaveRadnik"), [] { return new frmObustaveRadnik; });
    WindowRegistry::registerWindow(QStringLiteral("frmObustaveMEsec"), [] { return new frmObustaveMEsec; });
    WindowRegistry::registerWindow(QStringLiteral("frmObustaveKrediti"), [] { return new frmObustaveKrediti; });
    WindowRegistry::registerWindow(QStringLiteral("frmKrediti"), [] { return new frmKrediti; });
    WindowRegistry::registerWindow(QStringLiteral("frmKrediti_po_kreditorima"),
                                   [] { return new frmKrediti_po_kreditorima; });
}
