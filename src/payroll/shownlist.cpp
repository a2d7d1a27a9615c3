#include "payroll/shownlist.h"
#include "platform/numbers.h"

ShownList ShownList::of(const RunList& list)
{
    ShownList s;
    s.rows.reserve(list.listSpisak->rows().size());
    for (const TextListRow& row : list.listSpisak->rows())
        s.rows.push_back(row.cells);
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

QString ShownList::cell(std::size_t row, int column) const
{
    if (row >= rows.size() || column < 0 || std::size_t(column) >= rows[row].size())
        return {};
    return rows[row][std::size_t(column)];
}

double ShownList::number(std::size_t row, int column) const
{
    return readNumber(cell(row, column));
}

Money ShownList::amount(std::size_t row, int column) const
{
    return readMoney(cell(row, column));
}

QString ShownList::ownerCell(int column) const
{
    if (owner.empty() || column < 0 || std::size_t(column) >= owner.front().size())
        return {};
    return owner.front()[std::size_t(column)];
}

double ShownList::ownerNumber(int column) const
{
    return readNumber(ownerCell(column));
}

Money ShownList::ownerAmount(int column) const
{
    return readMoney(ownerCell(column));
}

int ShownList::monthNumber() const { return int(readNumber(mesec)); }
int ShownList::yearNumber() const { return int(readNumber(godina)); }
int ShownList::part() const { return int(readNumber(isplata)); }
int ShownList::unit() const { return int(readNumber(rj)); }

QString ShownList::monthTitle() const
{
    return QString::number(monthNumber()) + QLatin1Char('-') + QString::number(yearNumber());
}
