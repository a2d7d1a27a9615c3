/*
 * Builds a year's overview per employee from the stored salary and compensation calculations, and
 * recomputes its contributions on request. UcitajGodinu loads the employees, then runs redovi over
 * the salaries and after them the compensations, both adding into one map of sums. That order
 * matters, because the second pass looks up what the first recorded for the same employee and
 * month to avoid counting a month twice. PreracunajDoprinose later switches the visible
 * contributions between a rate applied to the gross and the sums kept in two hidden columns.
 */
#include "returns/m4overview.h"
#include "calc/exact.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include "returns/m4data.h"
#include <QtCore/QHash>
#include <functional>
#include <map>
#include <utility>

namespace M4Pregled {

namespace {

// One employee's running totals. A calculation with m4dani 0 counts as a whole month in `meseci`;
// any other value goes into `dani` instead, and days are not converted to months.
struct Zbir {
    int meseci = 0;
    int dani = 0;
    Money zarada;
    Money doprinos;
    Money naknada;
    Money doprinosNaknade;
};

// Each row of the year in `tabela`: its employee's sums (gross and both
// pension shares added to `bruto` and `pio` of them), its month and its m4dani.
void redovi(Database& plate, const QString& tabela, int godina, std::map<qint64, Zbir>& zbirovi, Money Zbir::*bruto,
            Money Zbir::*pio, const std::function<void(qint64 id, qint64 mesec, qint64 dani, Zbir& z)>& each)
{
    // The rowid order decides which final counts as the first of its month, so the lookup made
    // from it depends on this sort.
    plate.forEachRecord(QStringLiteral("SELECT id_radnik, mesec, BRUTO, Doprinosi_PIO, Doprinosi_PIO_F, m4dani FROM ")
                            + tabela + QStringLiteral(" WHERE godina = ? ORDER BY rowid"),
                        {godina}, [&](const std::vector<FieldView>& f) {
                            const qint64 id = f[0].integer();
                            // The first access creates a zeroed entry, and the callback gets the
                            // same entry to count months and days in.
                            Zbir& z = zbirovi[id];
                            z.*bruto += f[2].money();
                            z.*pio += f[3].money() + f[4].money();
                            each(id, f[1].integer(), f[5].integer(), z);
                        });
}

}  // namespace

std::vector<TextListColumn> columns()
{
    std::vector<TextListColumn> c = {{QStringLiteral("JMBG"), 2000},
                                     {QStringLiteral("Prezime i ime"), 4000},
                                     {QStringLiteral("Meseci"), 1000, true},
                                     {QStringLiteral("Dani"), 1000, true},
                                     {QStringLiteral("Zarada"), 1500, true},
                                     {QStringLiteral("Doprinos"), 1500, true},
                                     {QStringLiteral("Zarada po osnovu osiguranja"), 1500, true},
                                     {QStringLiteral("Doprinos"), 1500, true},
                                     {QStringLiteral("DoprinosZbir1"), 1, true},
                                     {QStringLiteral("DoprinosZbir2"), 1, true}};
    // Hidden, as these columns only preserve the summed contributions for PreracunajDoprinose to
    // restore.
    c[DoprinosZbir1].hidden = true;
    c[DoprinosZbir2].hidden = true;
    return c;
}

std::optional<std::vector<TextListRow>> UcitajGodinu(Database& plate, int godina)
{
    QHash<qint64, std::pair<QString, QString>> radnici;  // JMBG, name
    plate.forEachRecord(QStringLiteral("SELECT id_radnik, JMBG, Prezime, Ime FROM radnici ORDER BY rowid"), {},
                        [&](const std::vector<FieldView>& f) {
                            const qint64 id = f[0].integer();
                            // If an id occurs twice, the row with the lower rowid supplies the
                            // JMBG and name.
                            if (!radnici.contains(id))
                                radnici.insert(id, {f[1].text(), trimBlanks(f[2].text()) + QLatin1Char(' ')
                                                                     + trimBlanks(f[3].text())});
                        });
    // No employees at all gives nullopt, which a caller can tell from an empty vector, the result
    // when employees exist but none has months or days.
    if (radnici.isEmpty())
        return std::nullopt;

    std::map<qint64, Zbir> zbirovi;
    // The m4dani of the first final of each employee and month.
    QHash<std::pair<qint64, qint64>, qint64> daniZarade;
    redovi(plate, QStringLiteral("obracuni"), godina, zbirovi, &Zbir::zarada, &Zbir::doprinos,
           [&](qint64 id, qint64 mesec, qint64 dani, Zbir& z) {
               if (dani == 0)
                   ++z.meseci;
               else
                   z.dani += int(dani);
               const std::pair<qint64, qint64> kljuc(id, mesec);
               if (!daniZarade.contains(kljuc))
                   daniZarade.insert(kljuc, dani);
           });
    redovi(plate, QStringLiteral("bolovanja_obracuni"), godina, zbirovi, &Zbir::naknada, &Zbir::doprinosNaknade,
           [&](qint64 id, qint64 mesec, qint64 dani, Zbir& z) {
               // Without a final for the month, the compensation counts just as a salary would.
               // With one, its days are added and a whole month is taken back: a final with 0 and
               // a compensation with 10 leave 0 months and 10 days, while 20 and 10 leave 30 days.
               // A compensation with 0 then changes nothing, since the final already counted the
               // month.
               const auto zarada = daniZarade.constFind(std::pair(id, mesec));
               if (zarada == daniZarade.cend()) {
                   if (dani == 0)
                       ++z.meseci;
                   else
                       z.dani += int(dani);
               } else if (dani != 0) {
                   // A month the final counted whole gives way to the compensation's days.
                   if (zarada.value() == 0)
                       --z.meseci;
                   z.dani += int(dani);
               }
           });

    std::vector<TextListRow> rows;
    // The map is sorted by key, so the rows come out in ascending employee id.
    for (const auto& [id, z] : zbirovi) {
        // Amounts alone do not earn a row; an employee with neither months nor days is left out.
        if (z.meseci == 0 && z.dani == 0)
            continue;
        const auto radnik = radnici.constFind(id);
        if (radnik == radnici.cend())
            continue;
        TextListRow row;
        // The cells follow the order of columns(). Both contributions are entered twice, once to
        // be shown and possibly overwritten, once for the hidden columns.
        row.cells = {radnik->first,
                     radnik->second,
                     QString::number(z.meseci),
                     QString::number(z.dani),
                     z.zarada,
                     z.doprinos,
                     z.naknada,
                     z.doprinosNaknade,
                     z.doprinos,
                     z.doprinosNaknade};
        rows.push_back(std::move(row));
    }
    return rows;
}

void PreracunajDoprinose(TextListModel& list, bool brutoX, double stopa)
{
    // The rate is a percentage and the product is rounded once, at the end, to whole units: 25.5
    // on 1001 gives 255.255 and so 255.
    const auto proizvod = [stopa](Money bruto) { return (Exact::ofNumber(stopa) * bruto / 100).rounded(0); };
    for (int r = 0; r < list.rowCount(); ++r) {
        if (brutoX) {
            list.setCell(r, Doprinos, proizvod(list.amount(r, Zarada)));
            list.setCell(r, DoprinosNaknade, proizvod(list.amount(r, Naknada)));
        } else {
            // Nothing here writes to the hidden columns, so the original sums can be brought back
            // after any number of recalculations.
            list.setCell(r, Doprinos, list.amount(r, DoprinosZbir1));
            list.setCell(r, DoprinosNaknade, list.amount(r, DoprinosZbir2));
        }
    }
}

QString oznakaStope(Database& plate)
{
    const QVariant stopa =
        plate.queryValue(QStringLiteral("SELECT Doprinosi_PIO FROM parametri ORDER BY rowid LIMIT 1"));
    if (stopa.isNull())
        return QStringLiteral("%");
    // The stored rate is for one share and the label shows both together, so 11 becomes "22%". A
    // null rate leaves the bare sign.
    return plainNumber(2 * stopa.toDouble()) + QLatin1Char('%');
}

QString registarskiBrojPIO(Database& plate)
{
    // A null value converts to an empty string.
    return plate.queryValue(QStringLiteral("SELECT reg_broj_pio FROM parametri2 ORDER BY rowid LIMIT 1")).toString();
}

}  // namespace M4Pregled
