/*
 * Reads monthly head counts and salary sums from the calculations, adds them up, and prints them
 * with averages for one or two firms. readMonths supplies the list rows, SaberiListu totals a list
 * and IzracunajZbirniProsek joins two such totals; print takes the finished results and computes
 * no amounts itself. Amounts are brought to the para before they are added, so the printed rows
 * add up to the printed total.
 */
#include "returns/averagesalaries.h"
#include "calc/exact.h"
#include "common/printjob.h"
#include "db/records.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/printer.h"

namespace AverageSalaries {

namespace {

const QString kIznos = QStringLiteral("#,##0.00");

// To the para as the two-decimal form rounds (halves away from zero).
Money toPara(Money amount)
{
    return amount.roundedAwayFromZero(2);
}

// The exact quotient, rounded once as the two-decimal form rounds.
std::optional<Money> average(const Exact& sum, double count)
{
    // A count of zero gives no value instead of a division by zero. Otherwise the quotient is
    // rounded once: 0.25 over 2 is 0.125 and gives 0.13.
    if (count == 0)
        return std::nullopt;
    return (sum / Exact::ofNumber(count)).rounded(2, Exact::Halves::AwayFromZero);
}

}  // namespace

std::vector<TextListColumn> columns()
{
    return {{QStringLiteral("Mesec"), 1100},
            {QStringLiteral("Br.zaposlenih"), 1300, true},
            {QStringLiteral("Uk.bruto"), 1700, true},
            {QStringLiteral("Uk.neto"), 1700, true}};
}

std::vector<TextListRow> readMonths(Database& plate, int startKey, int endKey)
{
    std::vector<TextListRow> rows;
    // Summed exactly, so a month adds up to the para.
    // The year bounds let the index narrow the rows before the key decides.
    plate.forEachRecord(
        QStringLiteral("SELECT Mesec, Godina, COUNT(ID_Radnik) AS BROJRADNIKA, "
                       "money_total(BRUTO) AS UKBRUTO, money_total(NETO) AS UKNETO "
                       "FROM obracuni WHERE Godina BETWEEN ? AND ? AND Godina * 100 + Mesec BETWEEN ? AND ? "
                       "GROUP BY Mesec, Godina ORDER BY Godina * 100 + Mesec"),
        {startKey / 100 - 1, endKey / 100 + 1, startKey, endKey}, [&](const std::vector<FieldView>& f) {
            TextListRow row;
            // Each month's sums to the para, as the report prints them and the totals add them.
            row.cells = {QString::number(f[0].integer()) + QLatin1Char('/') + QString::number(f[1].integer()),
                         QString::number(f[2].integer()), toPara(f[3].money()), toPara(f[4].money())};
            rows.push_back(std::move(row));
        });
    return rows;
}

Totals SaberiListu(const TextListModel& list)
{
    Totals t;
    for (int r = 0; r < list.rowCount(); ++r) {
        // The head count is held as text in its cell, so it is parsed back into a number here.
        t.ukRadnika += readNumber(list.cell(r, BrojRadnika));
        t.ukBruto += toPara(list.amount(r, Bruto));
        t.ukNeto += toPara(list.amount(r, Neto));
    }
    // Comes after the loop because it needs the full totals. The divisor is the sum of the monthly
    // counts: 10 employees in one month and 12 in the next make 22, so a gross of 2,200,000
    // averages 100,000.
    t.prBruto = average(t.ukBruto, t.ukRadnika);
    t.prNeto = average(t.ukNeto, t.ukRadnika);
    return t;
}

BothAverages IzracunajZbirniProsek(const Totals& own, const Totals& second)
{
    // Weights each side by its head count. A gross of 100,000 for 2 and 90,000 for 1 gives 190,000
    // / 3 = 63,333.33, not 70,000, the mean of the two averages.
    const double count = own.ukRadnika + second.ukRadnika;
    // Summed exactly: two totals the money type holds may add up to one it does not.
    return {average(Exact(own.ukBruto) + second.ukBruto, count), average(Exact(own.ukNeto) + second.ukNeto, count)};
}

QString printed(Money amount)
{
    return formatNumber(amount, kIznos);
}

QString printed(const std::optional<Money>& average)
{
    // A missing average prints as "0", while a real average of zero goes through the format with
    // its two decimals.
    return average ? printed(*average) : QStringLiteral("0");
}

QString firmName(Database& preduzece)
{
    const std::optional<CompanyData> podaci = readCompanyData(preduzece);
    return podaci ? podaci->naziv : QString();
}

namespace {

// One side's block from y on; gives the y after it.
double printSide(Printer& printer, const Side& side, double y)
{
    // Expects a list that is set, which print checks before calling. The position y runs down
    // through the block, and the returned value is the line of the averages.
    printer.setFontSize(12);
    StampajTekst(side.naslov, Money(10), Money::fromDouble(y));
    y += 5;
    printer.setFontSize(10);
    const Money my = Money::fromDouble(y);
    StampajTekst(QStringLiteral("MESEC"), Money(10), my);
    StampajDesno(QStringLiteral("Broj zaposlenih"), Money(70), my);
    StampajDesno(QStringLiteral("Ukupno BRUTO"), Money(120), my);
    StampajDesno(QStringLiteral("Ukupno NETO"), Money(160), my);
    CrtajHorizontalu(10, 160, y + 5);
    // With the 5 added at the start of each pass, the first row lands 8 below the headings and 3
    // below their line.
    y += 3;
    const TextListModel& list = *side.list;
    for (int r = 0; r < list.rowCount(); ++r) {
        y += 5;
        // A row that would fall below 270 opens a new page at 20. The column headings are not
        // repeated there.
        if (y > 270) {
            printer.newPage();
            y = 20;
        }
        const Money ry = Money::fromDouble(y);
        StampajTekst(list.cell(r, Mesec), Money(10), ry);
        StampajDesno(list.cell(r, BrojRadnika), Money(70), ry);
        StampajDesno(printed(list.amount(r, Bruto)), Money(120), ry);
        StampajDesno(printed(list.amount(r, Neto)), Money(160), ry);
    }
    CrtajHorizontalu(10, 160, y + 5);
    // The totals have no page check of their own. The row limit leaves room for them: after a last
    // row at 270 they stand at 277 and the averages at 284.
    y += 7;
    printer.setFontSize(12);
    Money ty = Money::fromDouble(y);
    StampajTekst(QStringLiteral("UKUPNO:"), Money(10), ty);
    StampajDesno(plainNumber(side.totals.ukRadnika), Money(70), ty);
    StampajDesno(printed(side.totals.ukBruto), Money(120), ty);
    StampajDesno(printed(side.totals.ukNeto), Money(160), ty);
    y += 7;
    ty = Money::fromDouble(y);
    printer.setFontBold(true);
    StampajTekst(QStringLiteral("PROSE^NO:"), Money(10), ty);
    StampajDesno(printed(side.totals.prBruto), Money(120), ty);
    StampajDesno(printed(side.totals.prNeto), Money(160), ty);
    printer.setFontBold(false);
    return y;
}

}  // namespace

void print(const Report& report, const std::optional<CompanyData>& podaci, const QImage& logo)
{
    PrintJob job(QStringLiteral("Pregled prose~nih zarada"), kA4Portrait);
    Printer& printer = job.printer();
    job.letterhead(podaci, logo);
    printer.setFontName(QStringLiteral("YUOPtimaR"));
    printer.setFontSize(14);
    printer.setFontBold(false);
    // Its line ends where the first table's title begins.
    StampajUSirinu(QStringLiteral("Pregled prose~nih zarada"), Money(105), Money(37), 0, TextAnchor::Centre, 5);
    double y = 42;
    // With no list or no rows the own block is left out and y stays at 42, so the second block
    // moves up.
    if (report.own.list && report.own.list->rowCount() > 0)
        y = printSide(printer, report.own, y);
    y += 10;
    if (report.second.list && report.second.list->rowCount() > 0) {
        // Keeps a title from standing alone at the foot of a page: from 250 the headings come at
        // 255 and the first row at 263, still within the row limit.
        if (y > 250) {
            printer.newPage();
            y = 20;
        }
        y = printSide(printer, report.second, y);
        y += 10;
        CrtajHorizontalu(10, 160, y);
        y += 2;
        printer.setFontSize(14);
        printer.setFontBold(true);
        const Money my = Money::fromDouble(y);
        // The amounts in their columns, the caption in what the first leaves.
        const double bruto = StampajUSirinu(printed(report.both.bruto), Money(120), my, 38, TextAnchor::Right);
        // A width of 39 ending at 160 reaches back to 121, which keeps the net amount clear of the
        // gross one ending at 120.
        StampajUSirinu(printed(report.both.neto), Money(160), my, 39, TextAnchor::Right);
        // The caption gets the space from 10 up to the gross amount, less a gap of 1: an amount 30
        // wide leaves 120 - 30 - 1 - 10 = 79.
        StampajUSirinu(QStringLiteral("PROSE^NO ZA OBE TABELE:"), Money(10), my, 120 - bruto - 1 - 10);
        printer.setFontBold(false);
    }
    job.finish();
}

}  // namespace AverageSalaries
