/*
 * Turns the rows of the run list into two lists for a spreadsheet. Each row is matched to its
 * employee through the code in column 0, and its cells are picked by column number, so the column
 * layout of the run list must not shift under it. An employee's additions go into the second list
 * when their sum is above zero.
 */
#include "payroll/runlistexcel.h"
#include "calc/exact.h"
#include "db/radnici.h"
#include "payroll/runlist.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QHash>

namespace {

// Halves away from zero, as the "#0.00" pattern rounds.
ListCell twoDecimals(const Exact& value)
{
    return value.rounded(2, Exact::Halves::AwayFromZero);
}

}  // namespace

void PuniExcelListe(Database& plate, const RunListModel& spisak, RunListModel& novi, RunListModel& dodaci)
{
    const QHash<qint64, std::vector<Field>> employees =
        Radnici::poBroju(plate, {QStringLiteral("JMBG"), QStringLiteral("Ime"), QStringLiteral("Prezime")});

    std::vector<RunListModel::Row> noviRows;
    std::vector<RunListModel::Row> dodaciRows;
    for (int r = 0; r < spisak.rowCount(); ++r) {
        const auto it = employees.constFind(qint64(spisak.code(r, 0)));
        if (it == employees.cend())
            continue;
        auto cell = [&](int c) { return spisak.cell(r, c); };
        auto amount = [&](int c) { return spisak.amount(r, c); };
        // The nets of overtime, on-call and standby go over as amounts; an empty cell stays empty.
        auto net = [&](int c) { return cell(c).isEmpty() ? ListCell() : ListCell(amount(c)); };
        const QString jmbg = QStringLiteral("jmbg") + (*it)[0].text();
        const QString ime = (*it)[1].text();
        const QString prezime = (*it)[2].text();
        const Money bruto = amount(27);
        // Gross plus the employer's contributions in columns 33 to 36: 100000 with 10000, 5000,
        // 1000 and 0 gives 116000.
        const Money bruto2 = amount(27) + amount(33) + amount(34) + amount(35) + amount(36);
        const Money neto = amount(32);

        RunListModel::Row n;
        n.cells = {jmbg,     ime,      prezime, cell(68), cell(46), cell(43),
                   cell(62), cell(60), cell(66), net(63), net(61),  net(67),
                   cell(64), net(65),  twoDecimals(neto), twoDecimals(bruto), twoDecimals(bruto2)};
        noviRows.push_back(std::move(n));

        // An empty cell counts as 0 here, so a row without additions gives 0 and stays out of the
        // second list.
        const Money s = amount(69) + amount(70) + amount(71) + amount(72);
        if (s > Money()) {
            RunListModel::Row d;
            d.cells = {jmbg, ime, prezime};
            for (int c = 69; c <= 72; ++c)
                d.cells.push_back(amount(c));
            d.cells.push_back(s);
            // Without a net there is no proportion to gross up by. The
            // proportion is exact, rounded once to the para.
            d.cells.push_back(neto != Money() ? twoDecimals(Exact(s) * bruto / neto) : ListCell());
            // With additions of 7000, a net of 70000, a gross of 100000 and 116000 with
            // contributions, the two last cells are 10000 and 11600.
            d.cells.push_back(neto != Money() ? twoDecimals(Exact(s) * bruto2 / neto) : ListCell());
            dodaciRows.push_back(std::move(d));
        }
    }
    novi.setRows(std::move(noviRows));
    dodaci.setRows(std::move(dodaciRows));
}
