/*
 * Supplies the employee list and the few direct changes made from it. ucitajZaposlene turns a
 * filter into a query on radnici and formats the records as rows of text cells, in the column
 * order that zaglavlja names. The other functions delete an employee, set the municipality for all
 * of them, or move the owner flag, which is done in a transaction.
 */
#include "db/zaposleni.h"
#include "db/radnici.h"
#include "platform/database.h"
#include <QtCore/QDate>

namespace Zaposleni {

const QStringList& zaglavlja()
{
    static const QStringList headers = {
        QStringLiteral("Prezime"), QStringLiteral("Ime"),          QStringLiteral("ID"),
        QStringLiteral("JMBG"),    QStringLiteral("IDSORT"),       QStringLiteral("Tip RO"),
        QStringLiteral("Datum do"), QStringLiteral("Akt"),         QStringLiteral("Broj ugovora"),
        QStringLiteral("Aneks"),   QStringLiteral("Vrsta"),
    };
    return headers;
}

QList<Red> ucitajZaposlene(Database& db, const Filter& filter)
{
    // Conditions and values are gathered side by side. The placeholders are filled by position, so
    // a condition with a question mark must add its value in the same step.
    QStringList where;
    QVariantList params;
    if (filter.idRj > 0) {
        where << QStringLiteral("id_rj = ?");
        params << filter.idRj;
    }
    // Tests whether a value was given, not what it is, so a given 0 still filters.
    if (filter.tipObracuna) {
        where << QStringLiteral("tip_obracuna = ?");
        params << *filter.tipObracuna;
    }
    // A NULL na_odredjeno counts as 0 here. In the other branch NULL <> 0 is not true, so such a
    // row appears under kind 1 and not under 2. Other values of tipRo set no condition.
    if (filter.tipRo == 1)
        where << QStringLiteral("COALESCE(na_odredjeno, 0) = 0");
    else if (filter.tipRo == 2)
        where << QStringLiteral("na_odredjeno <> 0");
    // A row without a status shows only with the inactive ones.
    if (!filter.neaktivni)
        where << QStringLiteral("nije_u_ro = 0");

    // The loop below reads the columns by number, 0 to 10 in this order; inserting one in the
    // middle shifts the rest.
    QString sql = QStringLiteral(
        "SELECT id_radnik, Prezime, Ime, JMBG, na_odredjeno, datum_na_odredjeno, nije_u_ro, "
        "broj_ugovora, aneks, tip_obracuna, vlasnik FROM radnici");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY rowid");

    QList<Red> rows;
    Recordset rs = db.openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 id = rs.field(0).integer();
        const bool odredjeno = rs.field(4).yes();
        QString datumDo;
        if (odredjeno) {
            const Field datum = rs.field(5);
            const QDate d = datum.date();
            // A value that is no valid date is shown as its text instead of being lost.
            datumDo = d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : datum.text();
        }
        Red red;
        red.celije.reserve(kBrojKolona);
        // The cells must follow zaglavlja one for one. The fifth is the id plus 10000: 7 and 12
        // become 10007 and 10012, which also sort correctly as text while ids stay within 0 to
        // 89999.
        red.celije << rs.field(1).text() << rs.field(2).text() << QString::number(id) << rs.field(3).text()
                   << QString::number(id + 10000)
                   << QString::fromLatin1(odredjeno ? Radnici::kOdredjenoSpisak : Radnici::kNeodredjenoSpisak)
                   << datumDo << QString::fromLatin1(rs.field(6).yes() ? "N" : "A") << rs.field(7).text()
                   << rs.field(8).text() << Radnici::tipObracunaSpisak(int(rs.field(9).integer()));
        red.vlasnik = rs.field(10).yes();
        rows.push_back(std::move(red));
    }
    return rows;
}

bool obrisiRadnika(Database& db, qint64 idRadnik)
{
    return db.execute(QStringLiteral("DELETE FROM radnici WHERE id_radnik = ?"), {idRadnik}) > 0;
}

int postaviOpstinuSvima(Database& db, qint64 sifra)
{
    return db.execute(QStringLiteral("UPDATE radnici SET sifra_opstine = ?"), {sifra});
}

bool postaviVlasnika(Database& db, qint64 idRadnik, bool vlasnik)
{
    Transaction t(db);
    // Checked before the flag is cleared; otherwise an unknown id would take the flag from the
    // present owner and give it to nobody.
    if (!db.queryValue(QStringLiteral("SELECT 1 FROM radnici WHERE id_radnik = ?"), {idRadnik}).isValid())
        return false;
    // At most one owner: whoever had the flag loses it first.
    if (vlasnik)
        db.execute(QStringLiteral("UPDATE radnici SET vlasnik = 0 WHERE vlasnik <> 0"));
    // With vlasnik false, only this employee's flag is cleared and others are left as they are.
    db.execute(QStringLiteral("UPDATE radnici SET vlasnik = ? WHERE id_radnik = ?"), {vlasnik ? 1 : 0, idRadnik});
    t.commit();
    return true;
}

}  // namespace Zaposleni
