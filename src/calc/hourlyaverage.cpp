/*
 * Works out an hourly average from an employee's pay in the 12 months before the sheet's month,
 * and the difference between a month's final and advance net. Hours and amounts are summed from an
 * AverageHistory when one was read for the sheet's month, otherwise from queries made month by
 * month. Both paths feed the same two adding lambdas, so they must pick the same rows: the first
 * by rowid for an employee, month and year. When either sum is zero, the price of work on the
 * sheet takes the place of the history.
 */
#include "calc/hourlyaverage.h"
#include "calc/netsheet.h"
#include "db/calctables.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <cmath>

using enum NetField;
using S = SalaryColumn;

// The inputs are taken by value, so the outputs may point at the caller's own month and year
// variables, as forEachOfPrevious12Months does. 1/2024 gives 12/2023.
void previousMonth(int mesec, int godina, int* prevMesec, int* prevGodina)
{
    if (mesec == 1) {
        *prevMesec = 12;
        *prevGodina = godina - 1;
    } else {
        *prevMesec = mesec - 1;
        *prevGodina = godina;
    }
}

namespace {

Money money(const Recordset& rs, const char* name)
{
    return rs.field(QString::fromLatin1(name)).money();
}

// The columns the average takes, in the order readObracun and readBolovanje read them from `first` on.
constexpr std::initializer_list<SalaryColumn> kObracunColumns = {
    S::broj_sati, S::produzeni_rad_s, S::bolovnje65_s, S::bolovanje100_s, S::godisnji_s, S::placeno_odsustvo_s,
    S::dezurstvo_s, S::NETO, S::bolovnje65_i};
// The positional readBolovanje relies on this order: hours at `first`, net right after it.
const char* const kBolovanjeColumns = "broj_sati, NETO";

AverageHistory::Obracun readObracun(const Recordset& o)
{
    const CalcTable& t = obracuniTable();
    auto n = [&](SalaryColumn c) { return o.field(t.column(c)).number(); };
    return {n(S::broj_sati), n(S::produzeni_rad_s), n(S::bolovnje65_s), n(S::bolovanje100_s), n(S::godisnji_s),
            n(S::placeno_odsustvo_s), n(S::dezurstvo_s), o.field(t.column(S::NETO)).money(),
            o.field(t.column(S::bolovnje65_i)).money()};
}

// Reads by position, so the indexes must stay in step with kObracunColumns: seven hour columns,
// then the two amounts. A column inserted in that list shifts the values behind it.
AverageHistory::Obracun readObracun(const Recordset& o, int first)
{
    auto n = [&](int i) { return o.view(first + i).number(); };
    return {n(0), n(1), n(2), n(3), n(4), n(5), n(6), o.view(first + 7).money(), o.view(first + 8).money()};
}

AverageHistory::Bolovanje readBolovanje(const Recordset& b)
{
    return {money(b, "broj_sati"), money(b, "NETO")};
}

AverageHistory::Bolovanje readBolovanje(const Recordset& b, int first)
{
    return {b.view(first).money(), b.view(first + 1).money()};
}

// A key column as an equality with a bound whole number would take it.
std::optional<qint64> wholeNumber(FieldView f)
{
    const QVariant& v = f.value();
    if (v.metaType().id() == QMetaType::LongLong)
        return v.toLongLong();
    // A key stored as a real still matches when it has no fraction: 5.0 gives 5, 5.5 gives
    // nothing. The 9e15 bound stays below 2^53, where doubles still hold whole numbers exactly and
    // the cast cannot overflow.
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == std::trunc(d) && std::fabs(d) < 9e15)
            return qint64(d);
    }
    return std::nullopt;
}

}  // namespace

void izracunajProsek(NetSheet& sheet, const NetContext& ctx)
{
    Money hours;
    Money amount;
    auto addObracun = [&](const AverageHistory::Obracun& o) {
        // Sick leave at 65 % is added and taken away again: it earns no hours.
        auto h = [](double stored) { return Exact::ofNumber(stored); };
        hours = (hours + h(o.brojSati) + h(o.produzeni) + h(o.bol65) + h(o.bol100) + h(o.godisnji) + h(o.odsustvo)
                 + h(o.dezurstvo) - h(o.bol65))
                    .money();
        // The 65 % sick pay leaves the amount just as its hours leave the hours, or the average
        // would be too high: a net of 60000 with 5000 of such pay adds 55000.
        amount += o.neto - o.bol65Iznos;
    };
    auto addBolovanje = [&](const AverageHistory::Bolovanje& b) {
        hours += b.brojSati;
        amount += b.neto;
    };
    // A null pointer here means no history, a history of another month, or an employee whose
    // amounts could not be read; these cases go to the database. An employee without rows gets
    // twelve empty months instead, so no query is made for him.
    const AverageHistory::Months* months =
        ctx.history && ctx.history->covers(sheet.mesec(), sheet.godina()) ? ctx.history->months(sheet.idRadnik())
                                                                          : nullptr;
    if (months) {
        for (const AverageHistory::Month& m : *months) {
            if (m.obracun)
                addObracun(*m.obracun);
            if (m.bolovanje)
                addBolovanje(*m.bolovanje);
        }
    } else if (ctx.baza) {
        forEachOfPrevious12Months(*ctx.baza, sheet.idRadnik(), sheet.mesec(), sheet.godina(),
                                  [&](const Recordset& o, const Recordset& b) {
            if (!o.eof())
                addObracun(readObracun(o));
            if (!b.eof())
                addBolovanje(readBolovanje(b));
        });
    }

    Exact average;
    if (hours != Money() && amount != Money()) {
        // An advance gets half the average: 600000 over 2000 hours is 300 on a final sheet and 150
        // on an advance. The quotient stays exact until the one rounding at the end.
        average = sheet.konacni() ? Exact(amount) / hours : Exact(amount) / (hours * 2);
    } else {
        auto x = [&sheet](NetField f) { return sheet.exact(f); };
        const Exact sati = x(txtRadni_Sati);
        // This also stops the hourly price, which is not divided by the hours below; txtProsek
        // then keeps its old value.
        if (sati.isZero())
            return;
        // Coefficients times price, raised by seniority: lblMinuli 0.4 and txtGRD 10 give a factor
        // of 1.04.
        average = (x(txtFD) + x(txtKOeficijent) + x(txtOU)) * x(txtCena_rada) * (x(lblMinuli) * x(txtGRD) / 100 + 1);
        // With a nonzero nacinObracuna the product is pay for the month and has to be spread over
        // its hours; with 0 the price is already hourly.
        if (ctx.postavke.nacinObracuna != 0)
            average = average / sati;
    }
    sheet.setPlain(txtProsek, average.rounded(2));
}

// The result can be negative: a final net of 80000 and an advance of 30000 give 50000, but an
// advance without a final row gives -30000.
Money izracunajDrugiDeo(Database& db, qint32 idRadnik, int mesec, int godina)
{
    Money d;
    const CalcTable& konacni = obracuniTable();
    Recordset k = firstRowOfMonth(db, konacni, idRadnik, mesec, godina);
    if (!k.eof())
        d = k.field(konacni.column(S::NETO)).money();
    const CalcTable& akontacija = akontacijaObracuniTable();
    Recordset a = firstRowOfMonth(db, akontacija, idRadnik, mesec, godina);
    if (!a.eof())
        d = d - a.field(akontacija.column(S::NETO)).money();
    return d;
}

Recordset firstRowOfMonth(Database& db, const char* table, qint32 idRadnik, int mesec, int godina)
{
    // `table` is one of the program's own table names, never data.
    return db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE id_radnik = ? AND mesec = ? AND godina = ? "
                                           "ORDER BY rowid LIMIT 1")
                                .arg(QLatin1String(table)),
                            {idRadnik, mesec, godina});
}

Recordset firstRowOfMonth(Database& db, const CalcTable& table, qint32 idRadnik, int mesec, int godina)
{
    return db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ? ORDER BY rowid LIMIT 1")
                                .arg(table.name(), table.column(S::ID_RADNIK), table.column(S::MEsec),
                                     table.column(S::GODINA)),
                            {idRadnik, mesec, godina});
}

void forEachOfPrevious12Months(Database& db, qint32 idRadnik, int mesec, int godina,
                               const std::function<void(const Recordset& obracun, const Recordset& bolovanje)>& visit)
{
    int m = mesec;
    int y = godina;
    for (int i = 0; i < 12; ++i) {
        // Stepping back before reading keeps the sheet's own month out: 3/2024 visits 2/2024 first
        // and 3/2023 last. The visitor is called for months without rows too, so it must test
        // eof() on both recordsets.
        previousMonth(m, y, &m, &y);
        const Recordset o = firstRowOfMonth(db, obracuniTable(), idRadnik, m, y);
        const Recordset b = firstRowOfMonth(db, "bolovanja_obracuni", idRadnik, m, y);
        visit(o, b);
    }
}

AverageHistory AverageHistory::read(Database& db, int mesec, int godina)
{
    AverageHistory h;
    h.mesec_ = mesec;
    h.godina_ = godina;
    // Months are counted on one scale so that distances cross year ends by plain subtraction:
    // 3/2024 is 2024 * 12 + 2 = 24290.
    const qint64 month = qint64(godina) * 12 + (mesec - 1);
    // `select` names the table and its columns, the program's own names. The
    // computed column makes it a snapshot, read in one pass.
    auto take = [&](const QString& select, bool obracun) {
        // The bounds are the years of the oldest and the newest month wanted: 2023 and 2024 for
        // 3/2024, but 2023 twice for 1/2024. Whole years bring in surplus months, which are
        // dropped below.
        Recordset rs = db.openRecordset(select, {(month - 12) / 12, (month - 1) / 12});
        for (; !rs.eof(); rs.moveNext()) {
            const std::optional<qint64> id = wholeNumber(rs.view(0));
            const std::optional<qint64> m = wholeNumber(rs.view(1));
            const std::optional<qint64> g = wholeNumber(rs.view(2));
            // An id too large for qint32 would be cut down to another employee's key, and month 13
            // would count as January of the next year, so such rows are passed over.
            if (!id || !m || !g || *id != qint32(*id) || *m < 1 || *m > 12)
                continue;
            // Distance back from the sheet's month, 1 to 12, stored at index 0 to 11. For 3/2024,
            // 2/2024 gives 1 and 3/2023 gives 12, while 2/2023 gives 13 and is skipped.
            const qint64 back = month - (*g * 12 + (*m - 1));
            if (back < 1 || back > 12)
                continue;
            const qint32 key = qint32(*id);
            if (h.unreadable_.contains(key))
                continue;
            Month& slot = h.months_[key][std::size_t(back - 1)];
            // Only the first row of a month counts, as the month's own read takes it.
            if (obracun ? slot.obracun.has_value() : slot.bolovanje.has_value())
                continue;
            // One bad amount must not end the read for the other employees. The employee is marked
            // instead, and months() then gives nullptr even if some of his slots were filled.
            try {
                if (obracun)
                    slot.obracun = readObracun(rs, 3);
                else
                    slot.bolovanje = readBolovanje(rs, 3);
            } catch (const DbError&) {
                h.unreadable_.insert(key);
            }
        }
    };
    const CalcTable& o = obracuniTable();
    take(QStringLiteral("SELECT %1, %2, %3, %4, 0 AS snapshot FROM %5 WHERE %3 BETWEEN ? AND ? ORDER BY rowid")
             .arg(o.column(S::ID_RADNIK), o.column(S::MEsec), o.column(S::GODINA), o.columnList(kObracunColumns),
                  o.name()),
         true);
    take(QStringLiteral("SELECT id_radnik, mesec, godina, %1, 0 AS snapshot FROM bolovanja_obracuni "
                        "WHERE godina BETWEEN ? AND ? ORDER BY rowid")
             .arg(QLatin1String(kBolovanjeColumns)),
         false);
    return h;
}

const AverageHistory::Months* AverageHistory::months(qint32 idRadnik) const
{
    // Shared by employees without rows, so that "no history" stays distinct from the nullptr of
    // "could not be read". Other results point into months_ and hold only as long as this object
    // does.
    static const Months none{};
    if (unreadable_.contains(idRadnik))
        return nullptr;
    const auto it = months_.constFind(idRadnik);
    return it == months_.constEnd() ? &none : &*it;
}
