#pragma once
// Head count, gross and net per month of a period, with totals and the
// average gross and net per employee and month, for the firm and optionally
// a second firm beside it.
#include "common/printing.h"
#include "common/textlist.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <optional>
#include <vector>

class Database;
class QImage;

namespace AverageSalaries {

// Columns of both lists: month, head count, gross, net.
enum Column { Mesec = 0, BrojRadnika, Bruto, Neto };
std::vector<TextListColumn> columns();

// One row per month key (year x 100 + month) from startKey to endKey with
// final calculations, in key order: "3/2015", the count of calculations,
// the sums of `BRUTO` and `NETO` as "#,##0.00".
std::vector<TextListRow> readMonths(Database& plate, int startKey, int endKey);

// The boxes of one side.
struct Totals {
    QString ukRadnika = QStringLiteral("0");
    QString ukBruto = QStringLiteral("0");
    QString ukNeto = QStringLiteral("0");
    QString prBruto = QStringLiteral("0");
    QString prNeto = QStringLiteral("0");
};

// The totals of the cells as shown, read back with their thousands commas,
// and the averages per employee-month ("0" without employees).
Totals SaberiListu(const TextListModel& list);

// The averages over both sides from their "Ukupno" boxes.
struct BothAverages {
    QString bruto = QStringLiteral("0");
    QString neto = QStringLiteral("0");
};
BothAverages IzracunajZbirniProsek(const Totals& own, const Totals& second);

// The `Naziv` of the first `podaci` record of a company database; empty without one.
QString firmName(Database& preduzece);

// What the report prints: the window's texts as they stand.
struct Side {
    QString naslov;
    const TextListModel* list = nullptr;
    Totals totals;
};
struct Report {
    Side own;
    Side second;
    BothAverages both;
};

// "Pregled prose~nih zarada" on A4 portrait: the letterhead on the first
// page, each side's block, and the averages over both when the second side
// has rows.
void print(const Report& report, const std::optional<CompanyData>& podaci, const QImage& logo);

}  // namespace AverageSalaries
