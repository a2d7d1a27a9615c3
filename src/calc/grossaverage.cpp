/*
 * Works out the average gross per hour from the twelve months before the sheet's month and writes
 * it into lblProsek. The sums come from a GrossHistory read in advance for the same month, or else
 * from the database month by month; both roads add through historyHours and historyAmount, so they
 * round alike. Without usable sums the average is derived from the price of work on the sheet.
 */
#include "calc/grossaverage.h"
#include "calc/hourlyaverage.h"
#include "db/calctables.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QSet>

using enum GrossField;
using S = SalaryColumn;

namespace {

double num(const Recordset& rs, const char* name)
{
    return rs.field(QString::fromLatin1(name)).number();
}

}  // namespace

namespace {

Exact stored(double value)
{
    return Exact::ofNumber(value);
}

// A month's addition to each total is held with four decimals.
Money historyHours(double broj, double produzeni, double bol65, double bol100, double god, double odsustvo,
                   double dezurstvo)
{
    // The parts are added exactly and rounded once, at the end; rounding each of them first could
    // shift the total.
    return (stored(broj) + stored(produzeni) + stored(bol65) + stored(bol100) + stored(god) + stored(odsustvo)
            + stored(dezurstvo))
        .money();
}

// Sick leave paid at 65 % counts at its full value.
Money historyAmount(double bruto, double bol65)
{
    // A month with BRUTO 50000, of which 6500 is sick leave at 65 %, adds 6500 * 35 / 65 = 3500
    // and counts as 53500, as if the leave had been paid with 10000.
    return (stored(bruto) + stored(bol65) * 35 / 65).money();
}

}  // namespace

void izracunajProsekBruto(GrossSheet& sheet, const GrossContext& ctx)
{
    Money sati;
    Money iznos;
    // Sums read for another month would cover the wrong twelve, so they are used only when month
    // and year both match.
    if (ctx.history && ctx.history->mesec() == sheet.mesec() && ctx.history->godina() == sheet.godina()) {
        ctx.history->sums(sheet.idRadnik(), &sati, &iznos);
    } else if (ctx.baza) {
        // Either recordset may be empty for a month; each is tested by itself.
        forEachOfPrevious12Months(*ctx.baza, sheet.idRadnik(), sheet.mesec(), sheet.godina(),
                                  [&](const Recordset& o, const Recordset& b) {
            if (!o.eof()) {
                const CalcTable& t = obracuniTable();
                auto n = [&](SalaryColumn c) { return o.field(t.column(c)).number(); };
                sati += historyHours(n(S::broj_sati), n(S::produzeni_rad_s), n(S::bolovnje65_s), n(S::bolovanje100_s),
                                     n(S::godisnji_s), n(S::placeno_odsustvo_s), n(S::dezurstvo_s));
                iznos += historyAmount(n(S::BRUTO), n(S::bolovnje65_i));
            }
            if (!b.eof()) {
                sati += stored(num(b, "broj_sati")).money();
                iznos += stored(num(b, "BRUTO")).money();
            }
        });
    }

    // Written with two decimals, halves away from zero, as the box shows amounts.
    const auto twoDecimals = Exact::Halves::AwayFromZero;
    // Both sums must differ from 0: no hours would mean a division by 0, and no amount would give
    // an average of 0 instead of the price of work.
    if (sati != Money() && iznos != Money()) {
        sheet.setTwoDecimals(lblProsek, (Exact(iznos) / sati).rounded(2, twoDecimals));
        return;
    }
    auto x = [&sheet](GrossField f) { return sheet.exact(f); };
    const Exact radniSati = x(txtRadni_Sati);
    if (radniSati.isZero())
        return;
    // With lblMinuli 0.4, 10 years, coefficient 1 and an hourly price of 200 this gives 1.04 * 200
    // = 208. In the other mode a price of 35200 gives 36608, which divided by 176 hours is again
    // 208.
    Exact value = (1 + x(lblMinuli) * x(txtGRD) / 100) * x(txtKOeficijent) * x(txtCena_rada);
    if (ctx.postavke.nacinObracuna != 0)
        value = value / radniSati;
    sheet.setTwoDecimals(lblProsek, value.rounded(2, twoDecimals));
}

GrossHistory GrossHistory::read(Database& db, int mesec, int godina)
{
    GrossHistory h;
    h.mesec_ = mesec;
    h.godina_ = godina;
    // Months are numbered in one row, year * 12 + month - 1. For March 2024 that is 24290, so the
    // range runs from 24278 (March 2023) to 24289 (February 2024).
    const int first = godina * 12 + (mesec - 1) - 12;
    const int last = godina * 12 + (mesec - 1) - 1;
    // Only the first row of an employee's month counts, as the month-by-month read takes it.
    QSet<qint64> seen;
    auto take = [&](const QString& sql, bool obracun) {
        Recordset rs = db.openRecordset(sql, {first, last});
        for (; !rs.eof(); rs.moveNext()) {
            const qint32 id = qint32(rs.field(0).number());
            // The month number stays below bit 19, which marks the compensation table, and the
            // employee number starts at bit 20, so the three parts cannot overlap.
            const qint64 key = (qint64(id) << 20) ^ qint64(rs.field(1).number()) ^ (obracun ? 0 : (qint64(1) << 19));
            if (seen.contains(key))
                continue;
            seen.insert(key);
            auto& [sati, iznos] = h.sums_[id];
            if (obracun) {
                // The positions follow the SELECT below: 2 to 8 are the hours, 9 is BRUTO and 10
                // the sick leave amount. Reorder both together.
                sati += historyHours(rs.field(2).number(), rs.field(3).number(), rs.field(4).number(),
                                     rs.field(5).number(), rs.field(6).number(), rs.field(7).number(),
                                     rs.field(8).number());
                iznos += historyAmount(rs.field(9).number(), rs.field(10).number());
            } else {
                sati += stored(rs.field(2).number()).money();
                iznos += stored(rs.field(3).number()).money();
            }
        }
    };
    const CalcTable& o = obracuniTable();
    // The order by rowid is what makes the first row met the one that counts.
    take(QStringLiteral("SELECT %1, %2 * 12 + %3 - 1 AS m, %4 FROM %5 WHERE %2 * 12 + %3 - 1 BETWEEN ? AND ? "
                        "ORDER BY rowid")
             .arg(o.column(S::ID_RADNIK), o.column(S::GODINA), o.column(S::MEsec),
                  o.columnList({S::broj_sati, S::produzeni_rad_s, S::bolovnje65_s, S::bolovanje100_s, S::godisnji_s,
                                S::placeno_odsustvo_s, S::dezurstvo_s, S::BRUTO, S::bolovnje65_i}),
                  o.name()),
         true);
    take(QStringLiteral("SELECT id_radnik, godina * 12 + mesec - 1 AS m, broj_sati, BRUTO FROM bolovanja_obracuni "
                        "WHERE godina * 12 + mesec - 1 BETWEEN ? AND ? ORDER BY rowid"),
         false);
    return h;
}

void GrossHistory::sums(qint32 idRadnik, Money* sati, Money* iznos) const
{
    const auto it = sums_.constFind(idRadnik);
    *sati = it == sums_.constEnd() ? Money() : it->first;
    *iznos = it == sums_.constEnd() ? Money() : it->second;
}
