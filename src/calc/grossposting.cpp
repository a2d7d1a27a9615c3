/*
 * Stores a gross-based calculation with its linked advances and reads advances back, either those
 * linked to a calculation or those of an employee. Posting adjusts a copy of the sheet, looks for
 * the month's row, writes through the posting map and replaces the advance links, with the lookup
 * and the writes inside one transaction. Both advance queries name their columns alike, so that
 * advanceOf can read either.
 */
#include "calc/grossposting.h"
#include "calc/postingmap.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QDate>

using enum GrossField;

const PostingMap& grossPostingMap()
{
    // Types 3 and 4 bear their contributions on the month's minimum or maximum
    // base, not on the gross: the returns take the base stored with the row.
    const auto osnovica = [](const Sheet& s) {
        // The cast holds only for a GrossSheet, so no other kind of sheet may be posted through
        // this map.
        const int tip = static_cast<const GrossSheet&>(s).tip();
        if (tip == 3 || tip == 4)
            return QVariant::fromValue(static_cast<const GrossSheet&>(s).money(tip == 3 ? txtMinBruto : txtMaxBruto));
        return QVariant::fromValue(Money());
    };
    // Built on the first call and shared by later ones; its functions get the sheet at posting
    // time, so it keeps nothing of a single employee.
    static const PostingMap map(sheetFields(GrossField{}), obracuniTable(), SheetKind::Gross,
                                {{SalaryColumn::doprinosi_ro_f4, [](const Sheet&) { return QVariant::fromValue(Money()); }},
                                 {SalaryColumn::osnovica_doprinosa, osnovica}});
    return map;
}

qint64 findGrossCalculation(Database& db, qint32 idRadnik, int mesec, int godina)
{
    using enum SalaryColumn;
    // Should several rows match, the first by rowid is taken; a null value converts to 0.
    const CalcTable& t = obracuniTable();
    return db
        .queryValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ? ORDER BY rowid LIMIT 1")
                        .arg(t.key(), t.name(), t.column(ID_RADNIK), t.column(MEsec), t.column(GODINA)),
                    {idRadnik, mesec, godina})
        .toLongLong();
}

Money cashPart(const GrossSheet& sheet)
{
    const Money isplata = sheet.money(txtISplata);
    if (isplata < Money())
        return Money();
    if (!sheet.flag(chkTekuci))
        return isplata;
    // With chkTekuci set, cash stays between 0 and the payout: of 50,000, an entry of 60,000 gives
    // 50,000, 20,000 stays as it is, and a negative one gives 0.
    const Money naRuke = sheet.money(txtNaRuke);
    if (naRuke < Money())
        return Money();
    return naRuke > isplata ? isplata : naRuke;
}

qint64 postGrossCalculation(Database& db, const GrossSheet& sheet, const LinkedAdvances& advances,
                            PostingCache* cache)
{
    // What the screen shows, turned into what is stored where the two differ.
    GrossSheet stored(sheet);
    // The changes go into the copy, so the sheet shown stays as it was. Without the tick, text
    // left in txtTekuci is not stored.
    stored.setText(txtTekuci, sheet.flag(chkTekuci) ? sheet.text(txtTekuci).trimmed() : QString());
    stored.setPlain(txtNaRuke, cashPart(sheet));
    if (!sheet.flag(lblDani))
        stored.setText(lblDani, QStringLiteral("0"));

    Transaction t(db);
    // Looked up inside the write, so two postings cannot both add a row.
    const qint64 found = findGrossCalculation(db, sheet.idRadnik(), sheet.mesec(), sheet.godina());
    const qint64 id = grossPostingMap().post(db, stored, sheet.listObustave, found, cache);
    // Old links go before the list is written again, so an advance removed from the list loses its
    // link and a second posting does not double the others.
    db.execute(QStringLiteral("DELETE FROM Obracuni_Ostale_Zarade_Veza WHERE id_obracun = ?"), {id});
    for (const LinkedAdvance& a : advances)
        db.execute(QStringLiteral("INSERT INTO Obracuni_Ostale_Zarade_Veza (ID_obracun, ID_OOz) VALUES (?, ?)"),
                   {id, a.idOoz});
    // The row and its links are committed together, after the last insert.
    t.commit();
    return id;
}

namespace {

LinkedAdvance advanceOf(const Recordset& rs)
{
    LinkedAdvance a;
    const Field datum = rs["Datum"];
    // A null date becomes an empty text.
    a.datum = datum.isNull() ? QString() : datum.date().toString(QStringLiteral("dd.MM.yyyy"));
    a.idOoz = rs["id_ooz"].integer();
    a.iznos = rs["NETO"].money();
    return a;
}

}  // namespace

LinkedAdvances linkedAdvances(Database& db, qint64 idObracun)
{
    LinkedAdvances list;
    // The inner joins leave out a link whose advance or order row is gone; the list follows the
    // rowid of the links.
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT v.ID_OOz AS id_ooz, o.NETO AS NETO, n.Datum AS Datum "
                       "FROM Obracuni_Ostale_Zarade_Veza v "
                       "INNER JOIN obracun_ostale_zarade o ON v.ID_OOz = o.id_ooz "
                       "INNER JOIN nalozi_ostale_Zarade n ON o.id_noz = n.id_noz "
                       "WHERE v.ID_obracun = ? ORDER BY v.rowid"),
        {idObracun});
    for (; !rs.eof(); rs.moveNext())
        list.push_back(advanceOf(rs));
    return list;
}

LinkedAdvances advancesOfEmployee(Database& db, qint32 idRadnik)
{
    LinkedAdvances list;
    // Returns the employee's advances newest first, whether or not a calculation already links
    // them, since the link table is not consulted.
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT n.tip_noz, o.id_radnik, n.Datum AS Datum, o.NETO AS NETO, o.id_ooz AS id_ooz "
                       "FROM nalozi_ostale_Zarade n INNER JOIN obracun_ostale_zarade o ON n.id_noz = o.id_noz "
                       "WHERE n.tip_noz = 99 AND o.id_radnik = ? ORDER BY n.Datum DESC"),
        {idRadnik});
    for (; !rs.eof(); rs.moveNext())
        list.push_back(advanceOf(rs));
    return list;
}

Money advancesTotal(const LinkedAdvances& advances)
{
    // An empty list totals 0.
    Money sum;
    for (const LinkedAdvance& a : advances)
        sum += a.iznos;
    return sum;
}
