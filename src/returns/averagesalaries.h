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
// the sums of `BRUTO` and `NETO` as amounts to the para (halves away from zero).
std::vector<TextListRow> readMonths(Database& plate, int startKey, int endKey);

// What the boxes of one side show.
struct Totals {
    double ukRadnika = 0;
    Money ukBruto;
    Money ukNeto;
    // Per employee-month; nothing without employees.
    std::optional<Money> prBruto;
    std::optional<Money> prNeto;
};

// The totals of the monthly sums, each taken to the para as the report
// prints it (halves away from zero), and the averages per employee-month,
// rounded the same way.
Totals SaberiListu(const TextListModel& list);

// The averages over both sides from their totals; nothing without employees.
struct BothAverages {
    std::optional<Money> bruto;
    std::optional<Money> neto;
};
BothAverages IzracunajZbirniProsek(const Totals& own, const Totals& second);

// How the report prints an amount: "#,##0.00"; an average without
// employees as "0".
QString printed(Money amount);
QString printed(const std::optional<Money>& average);

// The `Naziv` of the first `podaci` record of a company database; empty without one.
QString firmName(Database& preduzece);

// What the report prints: what the window shows.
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
