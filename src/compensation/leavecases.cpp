/*
 * Reads and writes long leave cases through one set of functions that serves both registers. The
 * caller picks a LeaveRegister, and its table and key names are spliced into the SQL text, because
 * a statement cannot bind identifiers; ids, dates and amounts go in as bound values. Deleting only
 * sets the obrisano mark, which liveCases filters on while readLeaveCase and saveLeaveCase ignore
 * it.
 */
#include "compensation/leavecases.h"
#include "platform/database.h"

const LeaveRegister& sickLeaveRegister()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const LeaveRegister reg{QStringLiteral("bolovanja"), QStringLiteral("id_bolovanje"), false};
    return reg;
}

const LeaveRegister& maternityRegister()
{
    static const LeaveRegister reg{QStringLiteral("bolovanjaPOR"), QStringLiteral("id_bolovanjePOR"), true};
    return reg;
}

const LeaveRegister& leaveRegister(bool porodiljsko)
{
    return porodiljsko ? maternityRegister() : sickLeaveRegister();
}

// For 2024-03-01 to 2024-03-31, a case from 2024-02-10 to 2024-03-05 is listed and one closed on
// 2024-02-29 is not. A case with a NULL opening or closing date fails the comparison and is left
// out.
std::vector<LeaveCase> liveCases(Database& db, const LeaveRegister& reg, const QDate& first, const QDate& last)
{
    std::vector<LeaveCase> cases;
    // date() also takes a date stored with its time.
    const QString sql = QStringLiteral(
                            "SELECT b.%1, b.ID_RADNIK, r.Prezime, r.Ime, b.datum_otvaranja, b.datum_zatvaranja, b.NETO "
                            "FROM %2 b JOIN radnici r ON r.ID_RADNIK = b.ID_RADNIK "
                            "WHERE IFNULL(b.obrisano, 0) = 0 AND date(b.datum_otvaranja) <= ? "
                            "AND date(b.datum_zatvaranja) >= ? ORDER BY b.rowid")
                            .arg(reg.key, reg.table);
    // The month's end is bound first, since the opening date is tested before the closing date.
    db.forEachRecord(sql, {last.toString(Qt::ISODate), first.toString(Qt::ISODate)},
                     [&cases](const std::vector<FieldView>& f) {
                         // Fields are read by position, so this order must follow the SELECT list.
                         LeaveCase c;
                         c.id = qint64(f[0].number());
                         c.idRadnik = qint32(f[1].number());
                         c.prezime = f[2].text();
                         c.ime = f[3].text();
                         c.otvaranje = f[4].date();
                         c.zatvaranje = f[5].date();
                         c.neto = f[6].money();
                         cases.push_back(std::move(c));
                     });
    return cases;
}

std::optional<LeaveCaseRecord> readLeaveCase(Database& db, const LeaveRegister& reg, qint64 id)
{
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT ID_RADNIK, datum_otvaranja, datum_zatvaranja, NETO FROM %1 WHERE %2 = ?")
            .arg(reg.table, reg.key),
        {id});
    if (rs.eof())
        return std::nullopt;
    return LeaveCaseRecord{qint32(rs.field(0).number()), rs.field(1).date(), rs.field(2).date(), rs.field(3).money()};
}

bool saveLeaveCase(Database& db, const LeaveRegister& reg, qint64 id, const LeaveCaseRecord& data)
{
    const QVariantList values{data.idRadnik, data.otvaranje, data.zatvaranje, QVariant::fromValue(data.neto)};
    if (id == 0) {
        db.execute(QStringLiteral("INSERT INTO %1 (ID_RADNIK, datum_otvaranja, datum_zatvaranja, NETO, obrisano) "
                                  "VALUES (?, ?, ?, ?, 0)")
                       .arg(reg.table),
                   values);
        return true;
    }
    // The id goes last to match the WHERE placeholder after the four SET values.
    QVariantList params = values;
    params << id;
    // obrisano is not set here, so rewriting a deleted case leaves it deleted.
    return db.execute(QStringLiteral("UPDATE %1 SET ID_RADNIK = ?, datum_otvaranja = ?, datum_zatvaranja = ?, "
                                     "NETO = ? WHERE %2 = ?")
                          .arg(reg.table, reg.key),
                      params)
           > 0;
}

bool deleteLeaveCase(Database& db, const LeaveRegister& reg, qint64 id)
{
    return db.execute(QStringLiteral("UPDATE %1 SET obrisano = 1 WHERE %2 = ?").arg(reg.table, reg.key), {id}) > 0;
}
