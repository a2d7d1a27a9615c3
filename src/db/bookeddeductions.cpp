/*
 * Loads a month's booked deduction lines into memory, one query for each part asked for, and
 * answers sums and lookups from that list without going back to the database. The lookups share
 * one filter for part and work unit. Separate queries serve the totals that span months.
 */
#include "db/bookeddeductions.h"
#include "db/calctables.h"

namespace {

// A part other than 1 or 2 lets both kinds of line through, and a unit of 0 or less turns the unit
// filter off. With deo 2 an advance line fails; with idRj 5 a line of an employee who is gone
// fails too, whatever its part.
bool counts(const BookedDeduction& line, int deo, qint32 idRj)
{
    if ((deo == 1 && !line.prviDeo) || (deo == 2 && line.prviDeo))
        return false;
    return idRj <= 0 || (line.radnikPostoji && line.idRj == idRj);
}

void readPart(Database& db, const CalcTable& table, bool prviDeo, int mesec, int godina,
              std::vector<BookedDeduction>& out)
{
    // The inner join keeps a line only if its calculation row is in this table and month, while
    // the left joins keep lines whose assignment or employee is gone. The akontacija test is
    // needed because both calculation tables count their own ids, so the same id_obracun can occur
    // in each.
    const QString sql =
        QStringLiteral("SELECT o.id_obracun, c.%1 AS rid, o.id_obustava, o.id_or, o.Iznos, o.Kurs, "
                       "r.model, r.POziv_na_broj, w.ID_RADNIK AS postoji, w.id_rj "
                       "FROM obracun_obustava o INNER JOIN %2 c ON c.%3 = o.id_obracun "
                       "LEFT JOIN obustave_radnici r ON r.id_or = o.id_or "
                       "LEFT JOIN radnici w ON w.ID_RADNIK = c.%1 "
                       "WHERE o.akontacija %4 AND c.%5 = ? AND c.%6 = ? ORDER BY o.rowid")
            .arg(table.column(SalaryColumn::ID_RADNIK), table.name(), table.key(),
                 prviDeo ? QStringLiteral("<> 0") : QStringLiteral("= 0"), table.column(SalaryColumn::MEsec),
                 table.column(SalaryColumn::GODINA));
    for (Recordset rs = db.openRecordset(sql, {mesec, godina}); !rs.eof(); rs.moveNext()) {
        BookedDeduction line;
        line.prviDeo = prviDeo;
        // The indexes follow the select list above, so a column added or moved there must be moved
        // here too.
        line.idObracun = rs[0].integer();
        line.idRadnik = qint32(rs[1].integer());
        line.idObustava = qint32(rs[2].integer());
        line.idOr = qint32(rs[3].integer());
        line.iznos = rs[4].money();
        line.kurs = rs[5].number();
        line.model = rs[6].text();
        line.pozivNaBroj = rs[7].text();
        // The join matches on ID_RADNIK, so a null here means no such employee, which idRj alone
        // could not tell from an employee without a unit.
        line.radnikPostoji = !rs[8].isNull();
        line.idRj = qint32(rs[9].integer());
        out.push_back(std::move(line));
    }
}

}  // namespace

// Sees just the lines that were read: part 2 of a set read with deo 1 sums to nothing.
Money BookedDeductions::sum(qint32 idObustava, int part, qint32 idRj) const
{
    Money total;
    for (const BookedDeduction& line : lines)
        if (line.idObustava == idObustava && counts(line, part, idRj))
            total += line.iznos;
    return total;
}

// A kind without a counted line has no entry, while one whose lines cancel out stays with a zero
// sum.
QHash<qint32, Money> BookedDeductions::sums(int part, qint32 idRj) const
{
    QHash<qint32, Money> out;
    for (const BookedDeduction& line : lines)
        if (counts(line, part, idRj))
            out[line.idObustava] += line.iznos;
    return out;
}

// Tests for a line, not for an amount, so it is true even when the kind's lines add up to zero.
bool BookedDeductions::has(qint32 idObustava, int part) const
{
    for (const BookedDeduction& line : lines)
        if (line.idObustava == idObustava && counts(line, part, 0))
            return true;
    return false;
}

BookedDeductions readBookedDeductions(Database& db, int mesec, int godina, int deo)
{
    BookedDeductions out;
    out.mesec = mesec;
    out.godina = godina;
    out.deo = deo;
    // With deo 0 both conditions hold and the advances are read first, which gives the order of
    // lines; with deo 3 neither holds and the list stays empty.
    if (deo == 0 || deo == 1)
        readPart(db, akontacijaObracuniTable(), true, mesec, godina, out.lines);
    if (deo == 0 || deo == 2)
        readPart(db, obracuniTable(), false, mesec, godina, out.lines);
    return out;
}

QHash<qint32, Money> bookedSumsByAssignment(Database& db)
{
    QHash<qint32, Money> out;
    // Adding instead of assigning keeps both amounts if two groups, such as a NULL and a 0 id_or,
    // convert to the same key.
    db.forEachRecord(QStringLiteral("SELECT id_or, money_total(Iznos) FROM obracun_obustava GROUP BY id_or"), {},
                     [&out](const std::vector<FieldView>& f) { out[qint32(f[0].integer())] += f[1].money(); });
    return out;
}

// The condition is pasted into the SQL as it stands and must not be empty; its values belong in
// params, in the order of the question marks.
Money bookedLinesSum(Database& db, const QString& where, const QVariantList& params)
{
    return db.queryMoney(QStringLiteral("SELECT money_total(Iznos) FROM obracun_obustava WHERE ") + where, params);
}

Money inLoanCurrency(Money dinari, Money kurs)
{
    // At a rate of 117, 11700 dinars give 100; at a rate of 0 they stay 11700, which also avoids a
    // division by zero.
    return kurs > Money() ? dinari / kurs : dinari;
}
