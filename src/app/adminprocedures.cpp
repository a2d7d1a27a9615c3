/*
 * Repairs the calculation tables row by row through recordsets, while the deduction lines in
 * obracun_obustava follow by SQL. The two transfer procedures share the same steps: pair the
 * columns by name, write the advance row, then hand over the final calculation's lines. Each
 * public procedure opens a Transaction first and commits last, so an exception on the way leaves
 * without the commit. The order inside a loop matters, because the lines must have left a final
 * row before that row is deleted.
 */
#include "app/adminprocedures.h"

#include "db/calctables.h"
#include "platform/database.h"
#include <QtCore/QSet>
#include <utility>
#include <vector>

namespace AdminProcedures {

namespace {

// Final calculations and advances keep their lines in one table, and akontacija tells them apart;
// NULL counts as 0, a final line. The placeholder takes the final calculation's id.
const char* const kFinalLines = "id_obracun = ? AND IFNULL(akontacija, 0) = 0";

using S = SalaryColumn;

bool isSecondPart(const QString& column)
{
    return column.compare(akontacijaObracuniTable().column(S::II_deo), Qt::CaseInsensitive) == 0;
}

// The advance's columns 1 to the last paired with the final row's columns of
// the same names; the key and II_deo stay as they are, a column the final row
// lacks too.
std::vector<std::pair<int, int>> columnsByName(const Recordset& advance, const Recordset& konacni)
{
    // Field 0 is the key, hence the start at 1. With advance columns (key, A, II_deo, B) and final
    // columns (key, B, A), the pairs are (1, 2) and (3, 1), so the two tables need not share a
    // column order.
    std::vector<std::pair<int, int>> columns;
    for (int i = 1; i < advance.fieldCount(); ++i) {
        const QString column = advance.fieldName(i);
        if (isSecondPart(column))
            continue;
        const int j = konacni.fieldIndex(column);
        if (j >= 0)
            columns.emplace_back(i, j);
    }
    return columns;
}

// Only sets values: the caller must have called edit() or addNew() on `advance` before, and must
// call update() after.
void copyByName(Recordset& advance, const Recordset& konacni, const std::vector<std::pair<int, int>>& columns)
{
    for (const auto& [i, j] : columns)
        advance.setValue(i, konacni.field(j).value());
}

// The final calculation's deduction lines handed to the advance `advanceId`:
// moved when the final row goes, copied when it stays, so neither calculation
// ends up without its lines or with a line twice.
void handOverLines(Database& db, const QVariant& finalId, const QVariant& advanceId, bool move)
{
    // The id and the flag change in one statement, so the line never belongs to the final
    // calculation's id with an advance's flag. The SET placeholder comes first, so advanceId is
    // bound before finalId.
    if (move) {
        db.execute(QStringLiteral("UPDATE obracun_obustava SET id_obracun = ?, akontacija = 1 WHERE ")
                       + QLatin1String(kFinalLines),
                   {advanceId, finalId});
        return;
    }
    // The column names are read from the table itself, so the copy carries whatever other columns
    // a line has. The two left out are the ones that get new values.
    QStringList columns;
    for (const FieldDef& f : db.fields(QStringLiteral("obracun_obustava"))) {
        if (f.name.compare(QLatin1String("id_obracun"), Qt::CaseInsensitive) != 0
            && f.name.compare(QLatin1String("akontacija"), Qt::CaseInsensitive) != 0)
            columns << QLatin1Char('"') + f.name + QLatin1Char('"');
    }
    // %1 stands twice in the statement, so the same list names the target and the source columns
    // and their order cannot differ.
    const QString list = columns.join(QLatin1String(", "));
    db.execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, %1) SELECT ?, 1, %1 "
                              "FROM obracun_obustava WHERE %2 ORDER BY rowid")
                   .arg(list, QLatin1String(kFinalLines)),
               {advanceId, finalId});
}

}  // namespace

int ObrisiNulteObracune(Database& db)
{
    const CalcTable& obracuni = obracuniTable();
    Transaction t(db);
    std::vector<qint64> ids;
    // The ids are collected and the recordset is closed before the first deletion, so no row
    // disappears from under the loop that reads it.
    for (Recordset rs = db.openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 0")
                                             .arg(obracuni.key(), obracuni.name(),
                                                  obracuni.column(SalaryColumn::ID_RADNIK)));
         !rs.eof(); rs.moveNext())
        ids.push_back(rs.field(0).integer());
    for (const qint64 id : ids)
        deleteCalculation(db, obracuni, id);
    t.commit();
    return int(ids.size());
}

int PrebaciKonacniUPostojeceAvanse(Database& db, long long godina, long long mesec, bool obrisiKonacni)
{
    const CalcTable& k = obracuniTable();
    const CalcTable& a = akontacijaObracuniTable();
    Transaction t(db);
    Recordset advances = db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? ORDER BY rowid")
                                              .arg(a.name(), a.column(S::GODINA), a.column(S::MEsec)),
                                          {godina, mesec});
    Recordset backup = db.openRecordset(QStringLiteral("akontacija_obracuni_obrisani"));
    // The backup row is filled by position, not by name: akontacija_obracuni_obrisani must have
    // the advance table's columns in the same order.
    const int n = advances.fieldCount();
    int moved = 0;
    for (; !advances.eof(); advances.moveNext()) {
        Recordset konacni = db.openRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ? ORDER BY rowid LIMIT 1")
                .arg(k.name(), k.column(S::GODINA), k.column(S::MEsec), k.column(S::ID_RADNIK)),
            {godina, mesec, advances[a.column(S::ID_RADNIK)].value()});
        // No final calculation for this employee: the advance and its lines stay untouched and are
        // not counted. An advance with a NULL id_radnik also ends here, since = never matches NULL
        // in SQL.
        if (konacni.eof())
            continue;

        // Must come before edit(), while the recordset still holds the old values. The key is left
        // out, so the backup row does not carry the advance's number.
        backup.addNew();
        for (int i = 1; i < n; ++i)
            backup.setValue(i, advances.field(i).value());
        backup.update();

        advances.edit();
        copyByName(advances, konacni, columnsByName(advances, konacni));
        advances.update();

        // The advance's earlier lines go with the calculation they belonged to.
        const QVariant advanceId = advances.field(0).value();
        const QVariant finalId = konacni[k.key()].value();
        // Has to run before the handover: the lines handed over get the same id and akontacija =
        // 1, and this DELETE would take them too.
        db.execute(QStringLiteral("DELETE FROM obracun_obustava WHERE id_obracun = ? AND akontacija <> 0"),
                   {advanceId});
        handOverLines(db, finalId, advanceId, obrisiKonacni);
        if (obrisiKonacni)
            konacni.deleteRecord();
        ++moved;
    }
    t.commit();
    return moved;
}

int PrebaciKonacniUNoveAvanse(Database& db, long long godina, long long mesec, bool obrisiKonacni)
{
    const CalcTable& k = obracuniTable();
    const CalcTable& a = akontacijaObracuniTable();
    Transaction t(db);
    // Who has an advance of the month, read once; each new advance joins them.
    QSet<QString> withAdvance;
    // The employee numbers are kept as text, and the same toString() conversion is applied to the
    // final rows below, so the two can be compared.
    for (Recordset rs = db.openRecordset(
             QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %1 IS NOT NULL")
                 .arg(a.column(S::ID_RADNIK), a.name(), a.column(S::GODINA), a.column(S::MEsec)),
             {godina, mesec});
         !rs.eof(); rs.moveNext())
        withAdvance.insert(rs.field(0).value().toString());
    Recordset finals = db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? ORDER BY rowid")
                                            .arg(k.name(), k.column(S::GODINA), k.column(S::MEsec)),
                                        {godina, mesec});
    Recordset advances = db.openRecordset(a.name());
    // Both recordsets stay open for the whole loop, so one pairing serves all rows.
    const auto columns = columnsByName(advances, finals);
    int added = 0;
    for (; !finals.eof(); finals.moveNext()) {
        const QVariant idRadnik = finals[k.column(S::ID_RADNIK)].value();
        // An employee without a number matches no advance, as in SQL.
        if (!idRadnik.isNull()) {
            const QString employee = idRadnik.toString();
            if (withAdvance.contains(employee))
                continue;
            // Also guards against two final rows of one employee: the first becomes the advance,
            // the second is passed over. The `continue` skips the deletion as well, so a
            // passed-over final row stays even with `obrisiKonacni`.
            withAdvance.insert(employee);
        }

        advances.addNew();
        copyByName(advances, finals, columns);
        advances.update();

        // The counter is the row's rowid.
        handOverLines(db, finals[k.key()].value(), advances.lastModifiedId(), obrisiKonacni);
        // The lines were moved off this row just above, so its deletion leaves none behind under
        // its id.
        if (obrisiKonacni)
            finals.deleteRecord();
        ++added;
    }
    t.commit();
    return added;
}

}  // namespace AdminProcedures
