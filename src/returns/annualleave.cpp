/*
 * Sums annual leave hours per employee from the database, shapes them into list rows, and prints
 * such a list. read() fills the cells in the order that columns() and the Column enum share, and
 * print() picks them out again by that enum, so the three must change together. The grand total is
 * gathered while reading, but print() receives the totals as finished text.
 */
#include "returns/annualleave.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/printer.h"

namespace AnnualLeave {

std::vector<TextListColumn> columns()
{
    std::vector<TextListColumn> c{{QStringLiteral("Zaposleni"), 5000},
                                  {QStringLiteral("ID"), 1100},
                                  {QStringLiteral("Sati GO"), 2000, true},
                                  {QStringLiteral("Dana GO"), 2000, true},
                                  {QStringLiteral("IDSort"), 0, true}};
    // A zero width alone does not mark the column as hidden; the flag does.
    c[IdSort].hidden = true;
    return c;
}

QString hoursText(Money hours)
{
    return plainNumber(hours);
}

// 20 hours give 2.5 days, shown with one decimal.
QString daysText(Money hours)
{
    return formatNumber(hours.toDouble() / 8, QStringLiteral("##0.0"));
}

Listing read(Database& plate, int startKey, int endKey)
{
    Listing listing;
    // The month keys decide which rows count. The year range is deliberately wider by one on each
    // side: for 201501 to 201512 it admits 2014 to 2016, and the key test then leaves only 2015.
    // The query sets no order, so the rows arrive in whatever order the database gives.
    plate.forEachRecord(
        QStringLiteral("SELECT r.ID_Radnik, r.Prezime, r.Ime, SUM(o.Godisnji_S) AS UKSATI "
                       "FROM obracuni AS o JOIN radnici AS r ON r.ID_Radnik = o.ID_Radnik "
                       "WHERE o.Godina BETWEEN ? AND ? AND o.Godina * 100 + o.Mesec BETWEEN ? AND ? "
                       "GROUP BY r.ID_Radnik, r.Prezime, r.Ime"),
        {startKey / 100 - 1, endKey / 100 + 1, startKey, endKey}, [&](const std::vector<FieldView>& f) {
            const qint64 id = f[0].integer();
            const Money sati = Money::fromDoubleOrZero(f[3].number());
            TextListRow row;
            // Adding 10000 gives IDs up to 89999 the same five digits: 7 and 123 become "10007"
            // and "10123", which compare correctly as text, while "7" would sort after "123".
            row.cells = {trimBlanks(f[1].text()) + QLatin1Char(' ') + trimBlanks(f[2].text()), QString::number(id),
                         hoursText(sati), daysText(sati), QString::number(id + 10000)};
            listing.rows.push_back(std::move(row));
            listing.totalHours += sati;
        });
    return listing;
}

// Months are padded to two digits, years are not.
QString periodText(int mesecOd, int godinaOd, int mesecDo, int godinaDo)
{
    const QString dvocifren = QStringLiteral("00");
    return formatNumber(double(mesecOd), dvocifren) + QLatin1Char('/') + QString::number(godinaOd)
           + QStringLiteral(" - ") + formatNumber(double(mesecDo), dvocifren) + QLatin1Char('/')
           + QString::number(godinaDo);
}

void print(const TextListModel& list, const QString& period, const QString& ukSati, const QString& ukDana,
           const std::optional<CompanyData>& podaci, const QImage& logo)
{
    // The titles are in stored YU-ASCII form, where { stands for š.
    PrintJob job(QStringLiteral("Pregled kori{tenja godi{njih odmora"), kA4Portrait);
    Printer& printer = job.printer();
    job.letterhead(podaci, logo);
    printer.setFontBold(false);
    printer.setFontSize(14);
    StampajCentrirano(QStringLiteral("Pregled kori{tenja godi{njih odmora"), Money(105), Money(45));
    StampajCentrirano(QStringLiteral("za period: ") + period, Money(105), Money(51));
    printer.setFontSize(8);
    CrtajHorizontalu(10, 190, 61);
    StampajTekst(QStringLiteral("Prezime i ime zaposlenog"), Money(10), Money(62));
    StampajTekst(QStringLiteral("ID"), Money(120), Money(62));
    StampajDesno(QStringLiteral("Broj sati"), Money(165), Money(62));
    StampajDesno(QStringLiteral("Br.radnih dana"), Money(190), Money(62));
    CrtajHorizontalu(10, 190, 66);
    // Each row steps down before it is drawn, so the first one lands at 68, below the rule at 66.
    int y = 64;
    for (int r = 0; r < list.rowCount(); ++r) {
        y += 4;
        // The first page holds 51 rows, at 68 to 268; the next would be at 272 and goes to 20 on a
        // new page. The column headings are not repeated there.
        if (y > 270) {
            printer.newPage();
            y = 20;
        }
        StampajTekst(list.cell(r, Zaposleni), Money(10), Money(y));
        StampajTekst(list.cell(r, Id), Money(120), Money(y));
        StampajDesno(list.cell(r, Sati), Money(165), Money(y));
        StampajDesno(list.cell(r, Dana), Money(190), Money(y));
    }
    // The totals stay on the last row's page without another limit test: that row is at 268 at the
    // lowest, which puts them at 274. With no rows they stand at 70.
    y += 4;
    CrtajHorizontalu(10, 190, y);
    y += 2;
    printer.setFontBold(true);
    StampajDesno(ukSati, Money(165), Money(y));
    StampajDesno(ukDana, Money(190), Money(y));
    printer.setFontBold(false);
    job.finish();
}

}  // namespace AnnualLeave
