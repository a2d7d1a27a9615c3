#include "payroll/runlistexcel.h"
#include "db/radnici.h"
#include "payroll/runlist.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QHash>
#include <cmath>

namespace {

QString twoDecimals(double value)
{
    return formatNumber(value, QStringLiteral("#0.00"));
}

}  // namespace

void PuniExcelListe(Database& plate, const RunListModel& spisak, RunListModel& novi, RunListModel& dodaci)
{
    const QHash<qint64, std::vector<Field>> employees =
        Radnici::poBroju(plate, {QStringLiteral("JMBG"), QStringLiteral("Ime"), QStringLiteral("Prezime")});

    std::vector<RunListModel::Row> noviRows;
    std::vector<RunListModel::Row> dodaciRows;
    for (int r = 0; r < spisak.rowCount(); ++r) {
        const auto it = employees.constFind(qint64(std::nearbyint(spisak.number(r, 0))));
        if (it == employees.cend())
            continue;
        auto cell = [&](int c) { return spisak.cell(r, c); };
        auto num = [&](int c) { return spisak.number(r, c); };
        const QString jmbg = QStringLiteral("jmbg") + (*it)[0].text();
        const QString ime = (*it)[1].text();
        const QString prezime = (*it)[2].text();
        const double bruto = num(27);
        const double bruto2 = num(27) + num(33) + num(34) + num(35) + num(36);
        const double neto = num(32);

        RunListModel::Row n;
        n.cells = {jmbg,     ime,      prezime,     cell(68), cell(46),          cell(43),
                   cell(62), cell(60), cell(66),    cell(63), cell(61),          cell(67),
                   cell(64), cell(65), twoDecimals(neto), twoDecimals(bruto), twoDecimals(bruto2)};
        noviRows.push_back(std::move(n));

        const Money s = readMoney(cell(69)) + readMoney(cell(70)) + readMoney(cell(71)) + readMoney(cell(72));
        if (s > Money()) {
            RunListModel::Row d;
            d.cells = {jmbg, ime, prezime};
            for (int c = 69; c <= 72; ++c)
                d.cells.push_back(plainNumber(num(c)));
            d.cells.push_back(s.toString());
            // Without a net there is no proportion to gross up by. The
            // proportion is floating point, formatted with two decimals.
            d.cells.push_back(neto != 0 ? twoDecimals(s.toDouble() * bruto / neto) : QString());
            d.cells.push_back(neto != 0 ? twoDecimals(s.toDouble() * bruto2 / neto) : QString());
            dodaciRows.push_back(std::move(d));
        }
    }
    novi.setRows(std::move(noviRows));
    dodaci.setRows(std::move(dodaciRows));
}
