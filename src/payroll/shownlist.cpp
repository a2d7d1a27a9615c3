#include "payroll/shownlist.h"
#include "platform/numbers.h"

namespace {
constexpr int kRowCells = 75;
constexpr int kOwnerCells = 13;
}

ShownList ShownList::of(const PrintRunList& view)
{
    ShownList s;
    const int n = view.rowCount();
    s.rows.reserve(std::size_t(std::max(n, 0)));
    for (int r = 0; r < n; ++r) {
        std::vector<QString> cells(kRowCells);
        for (int c = 0; c < kRowCells; ++c)
            cells[std::size_t(c)] = view.cell(r, c);
        s.rows.push_back(std::move(cells));
    }
    for (int r = 0; r < view.ownerRowCount(); ++r) {
        std::vector<QString> cells(kOwnerCells);
        for (int c = 0; c < kOwnerCells; ++c)
            cells[std::size_t(c)] = view.ownerCell(r, c);
        s.owner.push_back(std::move(cells));
    }
    s.ownerShown = view.ownerListShown();
    s.mesec = view.lblMesecText();
    s.godina = view.lblGodinaText();
    s.isplata = view.lblISplataText();
    s.rj = view.lblRJText();
    s.totals = view.totals();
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

int ShownList::monthNumber() const { return int(readNumber(mesec)); }
int ShownList::yearNumber() const { return int(readNumber(godina)); }
int ShownList::part() const { return int(readNumber(isplata)); }
int ShownList::unit() const { return int(readNumber(rj)); }

QString ShownList::monthTitle() const
{
    return QString::number(monthNumber()) + QLatin1Char('-') + QString::number(yearNumber());
}
