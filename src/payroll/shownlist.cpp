/*
 * Copies the rows, captions and totals of a run list into a value of its own, which stays the same
 * when the list is loaded again. Lookups check their bounds and answer with empty text or zero,
 * and the month, year, part and unit numbers are read from the caption texts when asked for.
 */
#include "payroll/shownlist.h"
#include "common/typedcodes.h"
#include "platform/numbers.h"

ShownList ShownList::of(const RunList& list)
{
    ShownList s;
    s.rows.reserve(list.listSpisak->rows().size());
    for (const TextListRow& row : list.listSpisak->rows())
        s.rows.push_back(row.cells);
    // Copied even when the owner list is not shown; hasOwner() tests both conditions.
    for (const TextListRow& row : list.listPRE->rows())
        s.owner.push_back(row.cells);
    s.ownerShown = list.imaPreduzetnika;
    s.mesec = list.lblMesec;
    s.godina = list.lblGodina;
    s.isplata = list.lblISplata;
    s.rj = list.lblRJ;
    s.totals = list.totals;
    return s;
}

namespace {
// The one bounds check behind the text and amount lookups. The pointer is good only while the rows
// stay unchanged.
const ListCell* cellOf(const std::vector<ShownList::Cells>& rows, std::size_t row, int column)
{
    if (row >= rows.size() || column < 0 || std::size_t(column) >= rows[row].size())
        return nullptr;
    return &rows[row][std::size_t(column)];
}
}  // namespace

int codeIn(const ShownList::Cells& row, int column)
{
    return column >= 0 && std::size_t(column) < row.size() ? leadingCode(row[std::size_t(column)]) : 0;
}

QString ShownList::cell(std::size_t row, int column) const
{
    const ListCell* c = cellOf(rows, row, column);
    return c ? c->text() : QString();
}

Money ShownList::amount(std::size_t row, int column) const
{
    const ListCell* c = cellOf(rows, row, column);
    return c ? c->amount() : Money();
}

int ShownList::code(std::size_t row, int column) const
{
    return row < rows.size() ? codeIn(rows[row], column) : 0;
}

QString ShownList::ownerCell(int column) const
{
    const ListCell* c = cellOf(owner, 0, column);
    return c ? c->text() : QString();
}

Money ShownList::ownerAmount(int column) const
{
    const ListCell* c = cellOf(owner, 0, column);
    return c ? c->amount() : Money();
}

int ShownList::ownerCode(int column) const
{
    // Just the first owner row is consulted, as in the two lookups above.
    return owner.empty() ? 0 : codeIn(owner.front(), column);
}

int ShownList::monthNumber() const { return leadingCode(mesec); }
int ShownList::yearNumber() const { return leadingCode(godina); }
int ShownList::part() const { return leadingCode(isplata); }
int ShownList::unit() const { return leadingCode(rj); }

QString ShownList::monthTitle() const
{
    return QString::number(monthNumber()) + QLatin1Char('-') + QString::number(yearNumber());
}
