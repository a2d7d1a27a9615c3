/*
 * Turns a popup choice over an employee list into work on the window that showed it. The popup
 * actions find that window through gPozivalacPopUp in the program state and read the employee,
 * month and year from it. The window's kind and part label then decide which table and which rows
 * are meant, and deleteCalculation removes one calculation there. A message can keep the user
 * waiting while windows close, so the window is looked up again after each one.
 */
#include "app/calcpopup.h"
#include "app/firmdatabases.h"

#include "app/programstate.h"
#include "app/windowregistry.h"
#include "db/calctables.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"

namespace {

// Null both for a null widget and for one that does not implement CalculationListWindow, so
// callers need a single test.
CalculationListWindow* asCalculationWindow(QWidget* widget)
{
    return dynamic_cast<CalculationListWindow*>(widget);
}

}  // namespace

// The part label means something different for each kind. For Net, a label that reads as 0 selects
// the advances and another number the final calculations; for Compensation, a number other than 0
// selects the porodiljsko rows; for Gross it is ignored.
CalculationTable calculationTable(CalculationListWindow::Kind kind, const QString& partLabel)
{
    CalculationTable t;
    switch (kind) {
    case CalculationListWindow::Kind::Gross:
        t.table = QStringLiteral("obracuni");
        break;
    case CalculationListWindow::Kind::Compensation:
        t.table = QStringLiteral("bolovanja_obracuni");
        t.salary = false;
        t.porodiljsko = readNumber(partLabel) != 0;
        break;
    case CalculationListWindow::Kind::Net:
        t.akontacija = readNumber(partLabel) == 0;
        t.table = t.akontacija ? QStringLiteral("akontacija_obracuni") : QStringLiteral("obracuni");
        break;
    }
    return t;
}

bool deleteCalculation(Database& db, const CalculationTable& target, double idRadnik, double mesec,
                       double godina)
{
    if (target.salary) {
        using enum SalaryColumn;
        const CalcTable& table = target.akontacija ? akontacijaObracuniTable() : obracuniTable();
        Transaction t(db);
        // An employee may have several calculations in the month; the lowest rowid is taken, so
        // one call deletes one of them.
        const QVariant id = db.queryValue(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ? ORDER BY rowid LIMIT 1")
                .arg(table.key(), table.name(), table.column(ID_RADNIK), table.column(GODINA), table.column(MEsec)),
            {idRadnik, godina, mesec});
        // Returning without commit() drops the transaction, so a deletion that reports false
        // leaves no trace.
        if (!id.isValid() || !deleteCalculation(db, table, id.toLongLong()))
            return false;
        t.commit();
        return true;
    }

    QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE id_radnik = ? AND godina = ? AND mesec = ?").arg(target.table);
    // A NULL porodiljsko counts as 0, so such rows belong to the ordinary compensation and are
    // found there.
    sql += target.porodiljsko ? QStringLiteral(" AND porodiljsko <> 0") : QStringLiteral(" AND IFNULL(porodiljsko, 0) = 0");
    sql += QStringLiteral(" ORDER BY rowid LIMIT 1");
    Transaction t(db);
    const QVariant rowid = db.queryValue(sql, {idRadnik, godina, mesec});
    if (!rowid.isValid())
        return false;
    db.execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(target.table), {rowid});
    t.commit();
    return true;
}

void mnuPo_Click()
{
    // Over the net-based list the employee is shown there; otherwise in the gross-based window.
    CalculationListWindow* caller = asCalculationWindow(programState().gPozivalacPopUp.data());
    // The caller is used only when it is a Net window; in the other cases openChild supplies the
    // window, and the selection is then read from that window, not from the caller.
    auto* window = caller && caller->calculationKind() == CalculationListWindow::Kind::Net
                       ? caller
                       : asCalculationWindow(WindowRegistry::openChild(kObracunJedWindow));
    if (!window)
        return;
    const std::optional<CalculationListWindow::Row> row = window->selectedRow();
    if (!row)
        return;
    // Going through a number brings the list's text into the plain form before it reaches the text
    // box.
    window->setIdRadnikText(plainNumber(readNumber(row->idRadnik)));
}

void mnuOO_Click()
{
    ProgramState& s = programState();
    CalculationListWindow* window = asCalculationWindow(s.gPozivalacPopUp.data());
    if (!window || !bazaPlateOtvorena())
        return;
    // The row, and below it the month and year, are copied before the question, so the deletion
    // uses the values the user confirmed and needs no live window for them.
    const std::optional<CalculationListWindow::Row> row = window->selectedRow();
    if (!row)
        return;

    const QString name = row->text.trimmed();
    const double mesec = readNumber(window->lblMesecText());
    const double godina = readNumber(window->lblGodinaText());
    if (!messages().confirm(QStringLiteral("Da li ste sigurni da zelite da obrisete obracun za radnika: ") + name
                            + QStringLiteral(" za mesec: ") + plainNumber(mesec) + QStringLiteral("/")
                            + plainNumber(godina)))
        return;
    // The window may have closed while the question waited.
    window = asCalculationWindow(s.gPozivalacPopUp.data());
    if (!window)
        return;

    const CalculationTable target = calculationTable(window->calculationKind(), window->partLabelText());
    bool deleted = false;
    try {
        deleted = deleteCalculation(bazaPlate(), target, readNumber(row->idRadnik), mesec, godina);
    } catch (const std::exception& e) {
        // The transaction is rolled back: the calculation and its lines are all still there.
        reportError(QStringLiteral("Greska kod brisanja obracuna! Nista nije obrisano."), e);
        return;
    }
    // Nothing matched, for instance because the selected employee has no calculation in that
    // month. The window is left as it was.
    if (!deleted) {
        messages().message(QStringLiteral("Greska kod pronalazenja obracuna u bazi!"), MessageIcon::Error);
        return;
    }
    messages().message(QStringLiteral("Brisanje je zavrseno!"), MessageIcon::Information);

    // The closing message waited for the user too, so the earlier pointer may no longer be valid.
    window = asCalculationWindow(s.gPozivalacPopUp.data());
    if (!window)
        return;
    // The employee shown has just lost the calculation, so the number is cleared before the list
    // is loaded again.
    window->setIdRadnikText(QString());
    window->UcitajRadnike();
}

// Must run before the popup is used, since the registry finds the actions by these names.
void registerCalcPopupActions()
{
    WindowRegistry::registerAction(QStringLiteral("mnuPo"), [] { mnuPo_Click(); });
    WindowRegistry::registerAction(QStringLiteral("mnuOO"), [] { mnuOO_Click(); });
}
