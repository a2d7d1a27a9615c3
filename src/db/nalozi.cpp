/*
 * Reads the payment-order queue, appends to it and corrects single orders. An order read here
 * carries its rowid, and that is what a later correction finds it by; its number in the queue is
 * assigned on appending and is not changed by a correction.
 */
#include "db/nalozi.h"
#include "platform/database.h"

namespace Nalozi {

std::vector<Nalog> citaj(Database& plate)
{
    std::vector<Nalog> nalozi;
    Recordset rs = plate.openRecordset(QStringLiteral(
        "SELECT rowid, Broj, nalogododavac, SVRHA, poverilac, SIFRA, Iznos, racun_duznika, "
        "racun_poverioca, POziv_na_broj FROM nalozi ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext()) {
        Nalog n;
        // Fields are read by position, so these indexes must follow the column list of the SELECT.
        n.rowid = rs[0].integer();
        n.broj = int(rs[1].integer());
        n.nalogododavac = rs[2].text();
        n.svrha = rs[3].text();
        n.poverilac = rs[4].text();
        n.sifra = rs[5].text();
        n.iznos = rs[6].money();
        n.racunDuznika = rs[7].text();
        n.racunPoverioca = rs[8].text();
        n.pozivNaBroj = rs[9].text();
        nalozi.push_back(std::move(n));
    }
    return nalozi;
}

void dodaj(Database& plate, const std::vector<Nalog>& nalozi, bool obrisiPrethodne)
{
    // Emptying the queue, finding the highest number and adding the orders share this transaction;
    // a failure on a later order also undoes the deletion.
    Transaction transaction(plate);
    // With numbers up to 7 kept, the first new order gets 8; an empty table has no maximum, reads
    // as 0 and starts at 1.
    int broj = 1;
    if (obrisiPrethodne)
        plate.execute(QStringLiteral("DELETE FROM nalozi"));
    else
        broj = int(plate.queryValue(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) FROM nalozi")).toLongLong()) + 1;
    // Through a recordset, so each value is checked against its column's kind
    // (a number past the range of Broj is refused, not stored).
    Recordset rs = plate.openRecordset(QStringLiteral("nalozi"));
    // The orders keep the sequence of the vector, and the caller's copies get neither their new
    // number nor a rowid.
    for (const Nalog& n : nalozi) {
        rs.addNew();
        rs.setValue(QStringLiteral("Broj"), broj++);
        rs.setValue(QStringLiteral("nalogododavac"), n.nalogododavac);
        rs.setValue(QStringLiteral("SVRHA"), n.svrha);
        rs.setValue(QStringLiteral("poverilac"), n.poverilac);
        rs.setValue(QStringLiteral("SIFRA"), n.sifra);
        rs.setValue(QStringLiteral("Iznos"), QVariant::fromValue(n.iznos));
        rs.setValue(QStringLiteral("racun_duznika"), n.racunDuznika);
        rs.setValue(QStringLiteral("racun_poverioca"), n.racunPoverioca);
        rs.setValue(QStringLiteral("POziv_na_broj"), n.pozivNaBroj);
        rs.update();
    }
    transaction.commit();
}

bool snimi(Database& plate, const Nalog& n)
{
    // The values are bound in the order of the question marks, the rowid last. The count of
    // changed rows tells whether the order was still there.
    return plate.execute(QStringLiteral("UPDATE nalozi SET nalogododavac = ?, SVRHA = ?, poverilac = ?, SIFRA = ?, "
                                        "Iznos = ?, racun_duznika = ?, racun_poverioca = ?, POziv_na_broj = ? "
                                        "WHERE rowid = ?"),
                         {n.nalogododavac, n.svrha, n.poverilac, n.sifra, QVariant::fromValue(n.iznos),
                          n.racunDuznika, n.racunPoverioca, n.pozivNaBroj, n.rowid})
           > 0;
}

}  // namespace Nalozi
