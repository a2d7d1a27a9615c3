#include "calc/netposting.h"
#include "calc/netsheet.h"
#include "calc/postingmap.h"
#include "platform/database.h"
#include <algorithm>

namespace {

constexpr Storage N = Storage::Number;

// What both postings take from the same boxes.
#define PLATE_NET_COMMON_COLUMNS                                                                        \
    {"txtID_Radnik", "ID_RADNIK", N}, {"lblMesec", "MEsec", N}, {"lblGodina", "GODINA", N},             \
        {"txtKOeficijent", "KOEFICIJENT", N}, {"txtFD", "funkcijski_dodatak", N},                       \
        {"txtOU", "otezani_uslovi", N}, {"txtOcena", "ocena_radnog_ucinka", N},                         \
        {"txtGRD", "radni_staz", N}, {"txtRadni_Sati", "broj_sati", N},                                 \
        {"txtCena_rada", "cena_Rada", N}, {"txtONeto", "osnovna_neto", N},                              \
        {"txtSatiDezurstvo", "dezurstvo_s", N}, {"txtSatiPripravnost", "pripravnost_s", N},             \
        {"txtSatiPripravnostAktivna", "pripravnostaktivna_s", N},                                       \
        {"txtSatiProduzeni", "produzeni_rad_s", N}, {"txtSatiNocni", "nocni_rad_s", N},                 \
        {"txtsatiPraznik", "rad_na_praznik_s", N}, {"txtSatiNedelja", "rad_nedeljom_s", N},             \
        {"txtSatiNedeljaStvarno", "rad_nedeljomstvarno_s", N}, {"txtGRD", "god_staza", N},              \
        {"txtSatiBol65", "bolovnje65_s", N}, {"txtSatiBol100", "bolovanje100_s", N},                    \
        {"txtSatiGod", "godisnji_s", N}, {"txtSAtiODsustvo", "placeno_odsustvo_s", N},                  \
        {"txtProcStimulacija", "stimulacije_procenat", N},                                              \
        {"txtProcUredba", "stimulacije_procenat_uredba", N}, {"lblTIP", "tip_obracuna", N},             \
        {"txtProsek", "prosek_3_meseca", N}, {"txtOsnovica", "osnovica_doprinosa", N}

QString partTable(bool konacni)
{
    return konacni ? QStringLiteral("obracuni") : QStringLiteral("akontacija_obracuni");
}

}  // namespace

const PostingMap& netAdvancePostingMap()
{
    static const PostingMap map(sheetFields(NetField{}), QStringLiteral("akontacija_obracuni"),
                                QStringLiteral("Id_obracun"), true,
                                {PLATE_NET_COMMON_COLUMNS,
                                 {"txtOBruto", "osnovna_bruto", N},
                                 {"txtZDezurstvo", "dezurstvo_i", N},
                                 {"txtZPripravnost", "pripravnost_i", N},
                                 {"txtZPripravnostAktivna", "pripravnostaktivna_i", N},
                                 {"txtZProduzeni", "produzeni_rad_i", N},
                                 {"txtZNocni", "nocni_rad_i", N},
                                 {"txtZPraznik", "rad_na_praznik_i", N},
                                 {"txtZNedelja", "rad_nedeljom_i", N},
                                 {"txtZNEdeljaStvarno", "rad_nedeljomstvarno_i", N},
                                 {"txtZMinuli", "minuli_rad", N},
                                 {"txtBol65", "bolovnje65_i", N},
                                 {"txtBol100", "bolovanje100_i", N},
                                 {"txtGod", "godisnji_i", N},
                                 {"txtZOdsustvo", "placeno_odsustvo_i", N},
                                 {"txtTopli", "topli_obrok", N},
                                 {"txtRegres", "regres", N},
                                 {"txtFiksna", "fiksna_plata", N},
                                 {"txtOdvojeni", "odvojeni", N},
                                 {"txtStimulacija", "stimulacije", N},
                                 {"txtUredba", "stimulacije_uredba", N},
                                 {"txtBruto", "BRUTO", N},
                                 {"txtPZ", "porez_na_zaradu", N},
                                 {"txtDPIO", "Doprinosi_PIO", N},
                                 {"txtDZO", "Doprinosi_zo", N},
                                 {"txtDNEZ", "doprinosi_nezaposlenost", N},
                                 {"txtDUK", "ukupno_doprinosa", N},
                                 {"txtNeto", "NETO", N},
                                 {"txtDPIOF", "Doprinosi_PIO_F", N},
                                 {"txtDZOF", "Doprinosi_zo_F", N},
                                 {"txtDNEZF", "doprinosi_nezaposlenost_f", N},
                                 {"txtDRO", "doprinosi_ro_f", N},
                                 {"txtDUKUF", "ukupno_doprinosa_F", N},
                                 {"txtOBAVEZA", "ukupno_obaveza", N},
                                 {"txtSolidarni", "solidarni_porez", N},
                                 {"txtIIDeo", "II_deo", N}});
    return map;
}

const PostingMap& netFinalPostingMap()
{
    static const PostingMap map(sheetFields(NetField{}), QStringLiteral("obracuni"), QStringLiteral("Id_obracun"),
                                false,
                                {PLATE_NET_COMMON_COLUMNS,
                                 {"lblObrutoK", "osnovna_bruto", N},
                                 {"lblZDezurstvoK", "dezurstvo_i", N},
                                 {"lblZPripravnostK", "pripravnost_i", N},
                                 {"lblZPripravnostAktivnaK", "pripravnostaktivna_i", N},
                                 {"lblZProduzeniK", "produzeni_rad_i", N},
                                 {"lblZNocniK", "nocni_rad_i", N},
                                 {"lblZPraznikK", "rad_na_praznik_i", N},
                                 {"lblZNedeljaK", "rad_nedeljom_i", N},
                                 {"lblZNEdeljaStvarnoK", "rad_nedeljomstvarno_i", N},
                                 {"lblzMinuliK", "minuli_rad", N},
                                 {"lblBol65K", "bolovnje65_i", N},
                                 {"lblBol100K", "bolovanje100_i", N},
                                 {"lblGodK", "godisnji_i", N},
                                 {"lblZOdsustvoK", "placeno_odsustvo_i", N},
                                 {"lblTopliK", "topli_obrok", N},
                                 {"lblRegresK", "regres", N},
                                 {"lblOdvojeniK", "odvojeni", N},
                                 {"lblFiksnaK", "fiksna_plata", N},
                                 {"lblStimulacijaK", "stimulacije", N},
                                 {"lblUredbaK", "stimulacije_uredba", N},
                                 {"lblBrutoK", "BRUTO", N},
                                 {"lblPZK", "porez_na_zaradu", N},
                                 {"lblDPIOK", "Doprinosi_PIO", N},
                                 {"lblDZOK", "Doprinosi_zo", N},
                                 {"lblDNEZK", "doprinosi_nezaposlenost", N},
                                 {"lblDUKK", "ukupno_doprinosa", N},
                                 {"lblNETOK", "NETO", N},
                                 {"lblDPIOFK", "Doprinosi_PIO_F", N},
                                 {"lblDZOFK", "Doprinosi_zo_F", N},
                                 {"lblDNEZFK", "doprinosi_nezaposlenost_f", N},
                                 {"lblDROK", "doprinosi_ro_f", N},
                                 {"lblDUKUFK", "ukupno_doprinosa_F", N},
                                 {"lblObavezaK", "ukupno_obaveza", N},
                                 {"lblSolidarniK", "solidarni_porez", N},
                                 {"txtRazlikaDoMin", "razlika_do_min", N},
                                 {"txtGrd2", "ukradni_staz", N}});
    return map;
}

qint64 findNetCalculation(Database& db, bool konacni, qint32 idRadnik, int mesec, int godina)
{
    return db
        .queryValue(QStringLiteral("SELECT Id_obracun FROM %1 WHERE MEsec = ? AND GODINA = ? AND ID_RADNIK = ? "
                                   "ORDER BY rowid LIMIT 1")
                        .arg(partTable(konacni)),
                    {mesec, godina, idRadnik})
        .toLongLong();
}

QString netPostingRefusal(NetPostOutcome outcome)
{
    switch (outcome) {
    case NetPostOutcome::NoEmployee:
        return QStringLiteral("GRESKA!!!! Nije pronadjen radnik sa unetim ID!");
    case NetPostOutcome::EmployeeZero:
        return QStringLiteral("GRESKA!!!! ID Radnika je 0. Obracun nece biti proknjizen!");
    case NetPostOutcome::Posted:
        break;
    }
    return {};
}

NetPosting postNetCalculation(Database& db, const NetSheet& sheet, PostingCache* cache)
{
    using enum NetField;
    const qint32 id = sheet.idRadnik();
    if (db.queryValue(QStringLiteral("SELECT count(*) FROM radnici WHERE id_radnik = ?"), {id}).toInt() == 0)
        return {NetPostOutcome::NoEmployee, 0};
    if (id == 0)
        return {NetPostOutcome::EmployeeZero, 0};

    const bool konacni = sheet.konacni();
    const PostingMap& map = konacni ? netFinalPostingMap() : netAdvancePostingMap();
    Transaction t(db);
    const qint64 existing = findNetCalculation(db, konacni, id, sheet.mesec(), sheet.godina());
    const qint64 key = map.post(db, sheet, konacni ? sheet.listObustave2 : sheet.listObustave, existing, cache);

    // The tax-free amount used is never more than the gross of the part posted.
    const double bruto = sheet.number(konacni ? lblBrutoK : txtBruto);
    const double oslobodjenje = std::min(bruto, sheet.number(txtPoreskoOslobodjenje));
    const QString tekuci = sheet.flag(chkTekuci) ? sheet.text(txtTekuci).trimmed() : QString();
    db.execute(QStringLiteral("UPDATE %1 SET Oslobodjenje = ?, tekuci_Racun = ? WHERE Id_obracun = ?")
                   .arg(partTable(konacni)),
               {oslobodjenje, tekuci, key});
    // Seniority pay split at the 19th exists for September 2014 alone.
    if (konacni && sheet.mesec() == 9 && sheet.godina() == 2014)
        db.execute(QStringLiteral("UPDATE obracuni SET minuli_do19 = ?, minuli_od19 = ? WHERE Id_obracun = ?"),
                   {sheet.number(lblDo18), sheet.number(lblOd19), key});
    t.commit();
    return {NetPostOutcome::Posted, key};
}
