/*
 * Loads the employees still employed, marks in red those without a calculation for the month, and
 * picks the ones a batch may take. Loading replaces all rows, so ticks are lost, while the chosen
 * sort column stays and is applied again. Setting a tick goes through setChecked, which keeps it
 * for status 0 alone.
 */
#include "calc/grosslist.h"
#include "common/typedcodes.h"
#include "db/calctables.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QSet>
#include <algorithm>

const QString& GrossEmployeeRow::cell(int column) const
{
    switch (column) {
    case 1:
        return id;
    case 2:
        return status;
    default:
        return ime;
    }
}

void GrossEmployeeList::load(Database& db, int mesec, int godina)
{
    QSet<qint64> calculated;
    {
        using S = SalaryColumn;
        const CalcTable& t = obracuniTable();
        Recordset o = db.openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                                           .arg(t.column(S::ID_RADNIK), t.name(), t.column(S::MEsec), t.column(S::GODINA)),
                                       {mesec, godina});
        for (; !o.eof(); o.moveNext())
            calculated.insert(qint64(o.field(0).number()));
    }
    std::vector<GrossEmployeeRow> rows;
    // A null nije_u_ro counts as 0, so such an employee is listed.
    Recordset r = db.openRecordset(QStringLiteral(
        "SELECT Ime, Prezime, ID_RADNIK, tip_obracuna, vlasnik FROM radnici WHERE IFNULL(nije_u_ro, 0) = 0 ORDER BY rowid"));
    for (; !r.eof(); r.moveNext()) {
        GrossEmployeeRow row;
        row.ime = r.field(0).text() + QStringLiteral(" ") + r.field(1).text();
        const double id = r.field(2).number();
        row.id = plainNumber(id);
        // An owner of type 0 gets status 10, not 0, which keeps him from being ticked.
        row.status = plainNumber(r.field(3).number() + (r.field(4).yes() ? 10 : 0));
        row.red = !calculated.contains(qint64(id));
        rows.push_back(std::move(row));
    }
    rows_ = std::move(rows);
    sort();
}

void GrossEmployeeList::sortBy(int column)
{
    sortColumn_ = column;
    sort();
}

void GrossEmployeeList::sort()
{
    if (sortColumn_ < 0)
        return;
    const int c = sortColumn_;
    // Cells compare as text, so an ID of 10 stands before 9; rows with equal cells keep the order
    // they had.
    std::stable_sort(rows_.begin(), rows_.end(), [c](const GrossEmployeeRow& a, const GrossEmployeeRow& b) {
        return a.cell(c).compare(b.cell(c), Qt::CaseInsensitive) < 0;
    });
}

bool GrossEmployeeList::setChecked(std::size_t row, bool checked)
{
    // A row number beyond the list throws here.
    GrossEmployeeRow& r = rows_.at(row);
    r.checked = checked && readNumber(r.status) == 0;
    return r.checked;
}

void GrossEmployeeList::checkAll()
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        setChecked(i, true);
}

void GrossEmployeeList::uncheckAll()
{
    for (GrossEmployeeRow& r : rows_)
        r.checked = false;
}

std::vector<qint32> GrossEmployeeList::batchEmployees() const
{
    std::vector<qint32> ids;
    // A tick may stand on an employee whose month is already calculated; the red test leaves him
    // out of the batch.
    for (const GrossEmployeeRow& r : rows_)
        if (r.checked && r.red && readNumber(r.status) == 0)
            ids.push_back(leadingCode(r.id));
    return ids;
}
