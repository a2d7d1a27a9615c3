#include "calc/grossposting.h"
#include "calc/postingmap.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QDate>

using enum GrossField;

const PostingMap& grossPostingMap()
{
    static const PostingMap map(sheetFields(GrossField{}), QStringLiteral("obracuni"), QStringLiteral("id_obracun"),
                                false,
                                {
                                    {"txtID_Radnik", "ID_RADNIK", Storage::Number},
                                    {"lblMesec", "MEsec", Storage::Number},
                                    {"lblGodina", "GODINA", Storage::Number},
                                    {"txtKOeficijent", "KOEFICIJENT", Storage::Number},
                                    {"txtGRD", "radni_staz", Storage::Number},
                                    {"txtRadni_Sati", "broj_sati", Storage::Number},
                                    {"txtPreNeradPraznik", "nerad_praznik", Storage::Number},
                                    {"txtCena_rada", "cena_Rada", Storage::Number},
                                    {"txtONeto", "osnovna_neto", Storage::Number},
                                    {"txtOBruto", "osnovna_bruto", Storage::Number},
                                    {"txtSatiProduzeni", "produzeni_rad_s", Storage::Number},
                                    {"txtZProduzeni", "produzeni_rad_i", Storage::Number},
                                    {"txtSatiNocni", "nocni_rad_s", Storage::Number},
                                    {"txtZNocni", "nocni_rad_i", Storage::Number},
                                    {"txtsatiPraznik", "rad_na_praznik_s", Storage::Number},
                                    {"txtZPraznik", "rad_na_praznik_i", Storage::Number},
                                    {"txtSatiNedelja", "rad_nedeljom_s", Storage::Number},
                                    {"txtZNedelja", "rad_nedeljom_i", Storage::Number},
                                    {"txtZMinuli", "minuli_rad", Storage::Number},
                                    {"txtSatiBol65", "bolovnje65_s", Storage::Number},
                                    {"txtBol65", "bolovnje65_i", Storage::Number},
                                    {"txtSatiBol100", "bolovanje100_s", Storage::Number},
                                    {"txtBol100", "bolovanje100_i", Storage::Number},
                                    {"txtSatiGod", "godisnji_s", Storage::Number},
                                    {"txtGod", "godisnji_i", Storage::Number},
                                    {"txtTopli", "topli_obrok", Storage::Number},
                                    {"txtRegres", "regres", Storage::Number},
                                    {"txtFiksna", "fiksna_plata", Storage::Number},
                                    {"txtStimulacija", "stimulacije", Storage::Number},
                                    {"txtStimulacijaProc", "stimulacije_procenat", Storage::Number},
                                    {"txtBruto", "BRUTO", Storage::Number},
                                    {"txtPZ", "porez_na_zaradu", Storage::Number},
                                    {"txtDPIO", "Doprinosi_PIO", Storage::Number},
                                    {"txtDZO", "Doprinosi_zo", Storage::Number},
                                    {"txtDNEZ", "doprinosi_nezaposlenost", Storage::Number},
                                    {"txtDUK", "ukupno_doprinosa", Storage::Number},
                                    {"txtNeto", "NETO", Storage::Number},
                                    {"txtDPIOF", "Doprinosi_PIO_F", Storage::Number},
                                    {"txtDZOF", "Doprinosi_zo_F", Storage::Number},
                                    {"txtDNEZF", "doprinosi_nezaposlenost_f", Storage::Number},
                                    {"txtDodatni1", "doprinosi_ro_f", Storage::Number},
                                    {"txtDOdatni2", "doprinosi_ro_f2", Storage::Number},
                                    {"txtDodatni3", "doprinosi_ro_f3", Storage::Number},
                                    {"lblProsek", "prosek_3_meseca", Storage::Number},
                                    {"txtDUKUF", "ukupno_doprinosa_F", Storage::Number},
                                    {"txtOBAVEZA", "ukupno_obaveza", Storage::Number},
                                    {"txtTekuci", "tekuci_Racun", Storage::TrimmedText},
                                    {"txtNaRuke", "na_ruke", Storage::Number},
                                    {"lblTIP", "tip_obracuna", Storage::Number},
                                    {"lblPO", "Oslobodjenje", Storage::Number},
                                    {"lblDani", "m4dani", Storage::Number},
                                });
    return map;
}

qint64 findGrossCalculation(Database& db, qint32 idRadnik, int mesec, int godina)
{
    return db
        .queryValue(QStringLiteral("SELECT id_obracun FROM obracuni WHERE id_radnik = ? AND mesec = ? AND godina = ? "
                                   "ORDER BY rowid LIMIT 1"),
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
    if (!sheet.flag(chkTekuci))
        stored.setText(txtTekuci, QString());
    stored.setPlain(txtNaRuke, cashPart(sheet));
    if (!sheet.flag(lblDani))
        stored.setText(lblDani, QStringLiteral("0"));

    Transaction t(db);
    // Looked up inside the write, so two postings cannot both add a row.
    const qint64 found = findGrossCalculation(db, sheet.idRadnik(), sheet.mesec(), sheet.godina());
    const qint64 id = grossPostingMap().post(db, stored, sheet.listObustave, found, cache);
    db.execute(QStringLiteral("UPDATE obracuni SET doprinosi_ro_f4 = 0 WHERE id_obracun = ?"), {id});
    db.execute(QStringLiteral("DELETE FROM Obracuni_Ostale_Zarade_Veza WHERE id_obracun = ?"), {id});
    for (const LinkedAdvance& a : advances)
        db.execute(QStringLiteral("INSERT INTO Obracuni_Ostale_Zarade_Veza (ID_obracun, ID_OOz) VALUES (?, ?)"),
                   {id, readNumber(a.idOoz)});
    t.commit();
    return id;
}

namespace {

LinkedAdvance advanceOf(const Recordset& rs)
{
    LinkedAdvance a;
    const Field datum = rs["Datum"];
    a.datum = datum.isNull() ? QString() : datum.date().toString(QStringLiteral("dd.MM.yyyy"));
    a.idOoz = plainNumber(rs["id_ooz"].number());
    a.iznos = formatNumber(rs["NETO"].money(), QStringLiteral("#,##0.00"));
    return a;
}

}  // namespace

LinkedAdvances linkedAdvances(Database& db, qint64 idObracun)
{
    LinkedAdvances list;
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
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT n.tip_noz, o.id_radnik, n.Datum AS Datum, o.NETO AS NETO, o.id_ooz AS id_ooz "
                       "FROM nalozi_ostale_Zarade n INNER JOIN obracun_ostale_zarade o ON n.id_noz = o.id_noz "
                       "WHERE n.tip_noz = 99 AND o.id_radnik = ? ORDER BY n.Datum DESC"),
        {idRadnik});
    for (; !rs.eof(); rs.moveNext())
        list.push_back(advanceOf(rs));
    return list;
}

QString advancesTotal(const LinkedAdvances& advances)
{
    Money sum;
    for (const LinkedAdvance& a : advances)
        sum += Money::fromDoubleOrZero(readAmount(a.iznos));
    return formatNumber(sum, QStringLiteral("#,##0.00"));
}
