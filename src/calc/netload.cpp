#include "calc/netload.h"
#include "calc/netcalculate.h"
#include "calc/postingmap.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"

using enum NetField;

namespace {

struct Row {
    const char* hoursColumn;  // nullptr: no hours
    NetField hours;
    const char* amountColumn;
    NetField box;
    NetField advance;
    NetField month;
};

// The screen's rows in the loaders' order: the regular hours, the hours by
// kind up to Sunday work, the seniority pay, the leaves.
const Row kHourRows[] = {
    {"dezurstvo_s", txtSatiDezurstvo, "dezurstvo_i", txtZDezurstvo, lblZDezurstvoA, lblZDezurstvoK},
    {"pripravnost_s", txtSatiPripravnost, "pripravnost_i", txtZPripravnost, lblZPripravnostA, lblZPripravnostK},
    {"pripravnostaktivna_s", txtSatiPripravnostAktivna, "pripravnostaktivna_i", txtZPripravnostAktivna,
     lblZPripravnostAktivnaA, lblZPripravnostAktivnaK},
    {"produzeni_rad_s", txtSatiProduzeni, "produzeni_rad_i", txtZProduzeni, lblZProduzeniA, lblZProduzeniK},
    {"nocni_rad_s", txtSatiNocni, "nocni_rad_i", txtZNocni, lblZNocniA, lblZNocniK},
    {"rad_na_praznik_s", txtsatiPraznik, "rad_na_praznik_i", txtZPraznik, lblZPraznikA, lblZPraznikK},
    {"rad_nedeljom_s", txtSatiNedelja, "rad_nedeljom_i", txtZNedelja, lblZNedeljaA, lblZNedeljaK},
    {"rad_nedeljomstvarno_s", txtSatiNedeljaStvarno, "rad_nedeljomstvarno_i", txtZNEdeljaStvarno,
     lblZNEdeljaStvarnoA, lblZNEdeljaStvarnoK},
    {nullptr, txtZMinuli, "minuli_rad", txtZMinuli, lblzMinuliA, lblzMinuliK},
    {"bolovnje65_s", txtSatiBol65, "bolovnje65_i", txtBol65, lblBol65A, lblBol65K},
    {"bolovanje100_s", txtSatiBol100, "bolovanje100_i", txtBol100, lblBol100A, lblBol100K},
    {"godisnji_s", txtSatiGod, "godisnji_i", txtGod, lblGodA, lblGodK},
    {"placeno_odsustvo_s", txtSAtiODsustvo, "placeno_odsustvo_i", txtZOdsustvo, lblZOdsustvoA, lblZOdsustvoK},
};

const Row kAdditions[] = {
    {nullptr, txtTopli, "topli_obrok", txtTopli, lblTopliA, lblTopliK},
    {nullptr, txtRegres, "regres", txtRegres, lblRegresA, lblRegresK},
    {nullptr, txtOdvojeni, "odvojeni", txtOdvojeni, lblOdvojeniA, lblOdvojeniK},
    {nullptr, txtFiksna, "fiksna_plata", txtFiksna, lblFiksnaA, lblFiksnaK},
    {nullptr, txtStimulacija, "stimulacije", txtStimulacija, lblStimulacijaA, lblStimulacijaK},
    {nullptr, txtUredba, "stimulacije_uredba", txtUredba, lblUredbaA, lblUredbaK},
};

const Row kResults[] = {
    {nullptr, txtBruto, "BRUTO", txtBruto, lblBrutoA, lblBrutoK},
    {nullptr, txtPZ, "porez_na_zaradu", txtPZ, lblPZA, lblPZK},
    {nullptr, txtDPIO, "Doprinosi_PIO", txtDPIO, lblDPIOA, lblDPIOK},
    {nullptr, txtDZO, "Doprinosi_zo", txtDZO, lblDZOA, lblDZOK},
    {nullptr, txtDNEZ, "doprinosi_nezaposlenost", txtDNEZ, lblDNEZA, lblDNEZK},
    {nullptr, txtDUK, "ukupno_doprinosa", txtDUK, lblDUKA, lblDUKK},
    {nullptr, txtNeto, "NETO", txtNeto, lblNETOA, lblNETOK},
    {nullptr, txtDPIOF, "Doprinosi_PIO_F", txtDPIOF, lblDPIOFA, lblDPIOFK},
    {nullptr, txtDZOF, "Doprinosi_zo_F", txtDZOF, lblDZOFA, lblDZOFK},
    {nullptr, txtDNEZF, "doprinosi_nezaposlenost_f", txtDNEZF, lblDNEZFA, lblDNEZFK},
    {nullptr, txtDRO, "doprinosi_ro_f", txtDRO, lblDROA, lblDROK},
    {nullptr, txtDUKUF, "ukupno_doprinosa_F", txtDUKUF, lblDUKUFA, lblDUKUFK},
    {nullptr, txtOBAVEZA, "ukupno_obaveza", txtOBAVEZA, lblObavezaA, lblObavezaK},
};

// A column read leniently, as plain number text (missing or empty: 0).
QString num(const Recordset& rs, const char* column)
{
    const QString c = QString::fromLatin1(column);
    return plainNumber(rs.hasField(c) ? rs.field(c).number() : 0.0);
}

double value(const Recordset& rs, const char* column)
{
    const QString c = QString::fromLatin1(column);
    return rs.hasField(c) ? rs.field(c).number() : 0.0;
}

Recordset findRow(Database& db, bool konacni, qint32 idRadnik, int mesec, int godina)
{
    return db.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE MEsec = ? AND GODINA = ? AND ID_RADNIK = ? ORDER BY rowid LIMIT 1")
            .arg(konacni ? QStringLiteral("obracuni") : QStringLiteral("akontacija_obracuni")),
        {mesec, godina, idRadnik});
}

void notFound(NetSheet& sheet)
{
    messages().message(QStringLiteral("Nije pronadjen obracun u bazi!"), MessageIcon::Error,
                       QStringLiteral("Dralen"));
    netClearCalculation(sheet);
}

// The grade as stored; "5" when the row has none.
QString grade(const Recordset& rs)
{
    const QString c = QStringLiteral("ocena_radnog_ucinka");
    if (!rs.hasField(c) || rs.field(c).isNull() || rs.field(c).text().trimmed().isEmpty())
        return QStringLiteral("5");
    return plainNumber(rs.field(c).number());
}

QString base(const Recordset& rs)
{
    return value(rs, "osnovica_doprinosa") == 0 ? num(rs, "BRUTO") : num(rs, "osnovica_doprinosa");
}

void setMoney(NetSheet& s, NetField f, Money m)
{
    s.setPlain(f, m);
}

}  // namespace

void netClearCalculation(NetSheet& sheet)
{
    sheet.clearAmounts();
    sheet.setText(txtGRD, QStringLiteral("0"));
    sheet.setText(txtGrd2, QStringLiteral("0"));
    sheet.setText(txtOsnovica, QString());
    sheet.listObustave.clear();
    sheet.setFlag(kObrutoKMinimum, false);
}

void netEffectiveHours(NetSheet& sheet)
{
    double h = 0;
    for (NetField f : {txtRadni_Sati, txtSatiDezurstvo, txtSatiProduzeni, txtSatiPripravnostAktivna, txtSatiBol65,
                       txtSatiBol100, txtSatiGod, txtSAtiODsustvo})
        h += sheet.number(f);
    sheet.setPlain(txtSviSati, h);
}

void netSetType(NetSheet& sheet, int tip)
{
    static const char* const kTypes[][2] = {{"REDOVNA ZARADA", "0 - Puno radno vreme"},
                                             {"REDOVNA ZARADA", "1 - Nepuno radno vreme"},
                                             {"BOLOVANJE", "2 - do 30 dana"},
                                             {"BOLOVANJE", "3 - preko 30 dana"}};
    if (tip < 0 || tip > 3)
        return;
    sheet.setText(lblRZ, QString::fromLatin1(kTypes[tip][0]));
    sheet.setText(lblTIP, QString::fromLatin1(kTypes[tip][1]));
}

void netPartTimeShare(NetSheet& sheet)
{
    if (int(sheet.number(lblTIP)) != 1 || sheet.mFondSati == Money())
        return;
    sheet.setWhole(lblPO, sheet.mPoreskoOslobodjenje.toDouble() * sheet.number(txtRadni_Sati)
                              / sheet.mFondSati.toDouble());
}

bool ucitajAkontaciju(NetSheet& sheet, Database& db, qint32 idRadnik)
{
    const Recordset rs = findRow(db, false, idRadnik, sheet.mesec(), sheet.godina());
    if (rs.eof()) {
        notFound(sheet);
        return false;
    }
    const int tip = int(value(rs, "tip_obracuna"));
    netSetType(sheet, tip);
    sheet.setText(txtKOeficijent, num(rs, "KOEFICIJENT"));
    sheet.setText(txtOcena, grade(rs));
    sheet.setText(txtGRD, num(rs, "radni_staz"));
    sheet.setText(txtGrd2, num(rs, "ukradni_staz"));
    sheet.setText(txtRadni_Sati, num(rs, "broj_sati"));
    if (tip == 1)
        netPartTimeShare(sheet);
    sheet.setText(txtCena_rada, num(rs, "cena_Rada"));
    sheet.setText(txtONeto, num(rs, "osnovna_neto"));
    sheet.setText(txtOBruto, num(rs, "osnovna_bruto"));
    for (const Row& r : kHourRows) {
        if (r.hoursColumn)
            sheet.setText(r.hours, num(rs, r.hoursColumn));
        sheet.setText(r.box, num(rs, r.amountColumn));
    }
    for (const Row& r : kAdditions)
        sheet.setText(r.box, num(rs, r.amountColumn));
    sheet.setText(txtProcStimulacija, num(rs, "stimulacije_procenat"));
    sheet.setText(txtProcUredba, num(rs, "stimulacije_procenat_uredba"));
    sheet.setText(txtOsnovica, base(rs));
    for (const Row& r : kResults)
        sheet.setText(r.box, num(rs, r.amountColumn));
    sheet.setText(txtPoreskoOslobodjenje, num(rs, "Oslobodjenje"));
    netEffectiveHours(sheet);
    if (value(rs, "prosek_3_meseca") != 0)
        sheet.setText(txtProsek, num(rs, "prosek_3_meseca"));
    sheet.setFlag(chkTekuci, !rs.field(QStringLiteral("tekuci_Racun")).text().trimmed().isEmpty());
    sheet.setText(txtSolidarni, num(rs, "solidarni_porez"));
    sheet.setText(txtIIDeo, num(rs, "II_deo"));
    sheet.setPlain(txtOsnovicaUmanjenje, sheet.number(txtNeto) + sheet.number(txtIIDeo));
    ucitajObustaveAkontacije(sheet, db, rs.field(QStringLiteral("Id_obracun")).integer());
    return true;
}

bool ucitajAkontacijuZaKonacni(NetSheet& sheet, const NetContext& ctx, const NetCalcServices& services,
                               qint32 idRadnik, bool quiet)
{
    Database& db = *ctx.baza;
    const Recordset rs = findRow(db, false, idRadnik, sheet.mesec(), sheet.godina());
    if (rs.eof()) {
        if (quiet)
            netClearCalculation(sheet);
        else
            notFound(sheet);
        return false;
    }
    const QString ocena = sheet.text(lblOcena).trimmed();
    sheet.setText(txtOcena, ocena.isEmpty() ? QStringLiteral("5") : plainNumber(readNumber(ocena)));
    sheet.setText(txtRadni_Sati, num(rs, "broj_sati"));
    sheet.setText(lblOBrutoA, num(rs, "osnovna_bruto"));
    for (const Row& r : kHourRows) {
        if (r.hoursColumn)
            sheet.setText(r.hours, num(rs, r.hoursColumn));
        sheet.setText(r.advance, num(rs, r.amountColumn));
    }
    for (const Row& r : kAdditions) {
        sheet.setText(r.advance, num(rs, r.amountColumn));
        sheet.setText(r.box, num(rs, r.amountColumn));
        if (r.box == txtStimulacija)
            sheet.setText(txtProcStimulacija, num(rs, "stimulacije_procenat"));
    }
    sheet.setText(txtProcUredba, num(rs, "stimulacije_procenat_uredba"));
    for (const Row& r : kResults)
        sheet.setText(r.advance, num(rs, r.amountColumn));
    netHourlyAverage(sheet, ctx, services);
    netEffectiveHours(sheet);
    sheet.setText(lblSviSatiA, sheet.text(txtSviSati));
    ucitajObustaveAkontacije(sheet, db, rs.field(QStringLiteral("Id_obracun")).integer());
    return true;
}

bool ucitajKonacni(NetSheet& sheet, Database& db, qint32 idRadnik)
{
    const Recordset rs = findRow(db, true, idRadnik, sheet.mesec(), sheet.godina());
    if (rs.eof()) {
        notFound(sheet);
        return false;
    }
    // The row's own type and base net, so a re-posting stores this employee's and not the last one's.
    netSetType(sheet, int(value(rs, "tip_obracuna")));
    sheet.setText(txtONeto, num(rs, "osnovna_neto"));
    sheet.setText(txtOcena, grade(rs));
    sheet.setText(txtCena_rada, num(rs, "cena_Rada"));
    sheet.setText(txtRadni_Sati, num(rs, "broj_sati"));
    sheet.setText(lblObrutoK, num(rs, "osnovna_bruto"));
    for (const Row& r : kHourRows) {
        if (r.hoursColumn)
            sheet.setText(r.hours, num(rs, r.hoursColumn));
        sheet.setText(r.month, num(rs, r.amountColumn));
    }
    sheet.setText(txtGRD, num(rs, "radni_staz"));
    sheet.setText(txtGrd2, num(rs, "ukradni_staz"));
    if (sheet.mesec() == 9 && sheet.godina() == 2014) {
        sheet.setText(lblDo18, num(rs, "minuli_do19"));
        sheet.setText(lblOd19, num(rs, "minuli_od19"));
    }
    for (const Row& r : kAdditions)
        sheet.setText(r.month, num(rs, r.amountColumn));
    for (const Row& r : kResults)
        sheet.setText(r.month, num(rs, r.amountColumn));
    sheet.setText(txtPoreskoOslobodjenje, num(rs, "Oslobodjenje"));
    sheet.setText(lblSolidarniK, num(rs, "solidarni_porez"));
    if (value(rs, "prosek_3_meseca") != 0)
        sheet.setText(txtProsek, num(rs, "prosek_3_meseca"));
    netEffectiveHours(sheet);
    sheet.setText(lblSviSatiK, sheet.text(txtSviSati));
    sheet.setText(txtOsnovica, base(rs));

    auto secondPart = [&sheet](NetField box, NetField a, NetField k) {
        sheet.setPlain(box, sheet.number(k) - sheet.number(a));
    };
    secondPart(txtOBruto, lblOBrutoA, lblObrutoK);
    for (const Row& r : kHourRows)
        secondPart(r.box, r.advance, r.month);
    for (const Row& r : kAdditions)
        secondPart(r.box, r.advance, r.month);
    sheet.setText(txtProcStimulacija, num(rs, "stimulacije_procenat"));
    sheet.setText(txtProcUredba, num(rs, "stimulacije_procenat_uredba"));
    for (const Row& r : kResults)
        secondPart(r.box, r.advance, r.month);
    sheet.setText(txtSolidarni, sheet.text(lblSolidarniK));
    sheet.setText(txtRazlikaDoMin, num(rs, "razlika_do_min"));
    ucitajObustave(sheet, db, rs.field(QStringLiteral("Id_obracun")).integer());
    return true;
}

void ucitajObustaveAkontacije(NetSheet& sheet, Database& db, qint64 idObracun)
{
    sheet.listObustave = readDeductionLines(db, idObracun, true);
    const Money total = deductionTotal(sheet.listObustave);
    if (sheet.konacni()) {
        setMoney(sheet, lblObustaveA, total);
        sheet.setPlain(lblISplataA, roundHalfEven(sheet.number(lblNETOA) - total.toDouble(), 2));
    } else {
        setMoney(sheet, txtObustave, total);
        sheet.setPlain(txtISplata,
                       roundHalfEven(sheet.number(txtNeto) - total.toDouble() - sheet.number(txtSolidarni), 2));
    }
}

void ucitajObustave(NetSheet& sheet, Database& db, qint64 idObracun)
{
    sheet.listObustave2 = readDeductionLines(db, idObracun, false);
    const Money total = deductionTotal(sheet.listObustave2);
    setMoney(sheet, txtObustave, total);
    setMoney(sheet, lblObustaveK, total + sheet.money(lblObustaveA));
    sheet.setPlain(lblIsplataK,
                   sheet.number(lblNETOK) - sheet.number(lblObustaveK) - sheet.number(lblSolidarniK));
    sheet.setPlain(txtISplata, sheet.number(txtNeto) - sheet.number(txtObustave) - sheet.number(txtSolidarni));
}

void promeniIznosObustave(NetSheet& sheet, bool drugaLista, int row, std::optional<Money> iznos)
{
    DeductionList& lines = drugaLista ? sheet.listObustave2 : sheet.listObustave;
    if (!iznos || row < 0 || row >= int(lines.size()) || (!drugaLista && sheet.konacni()))
        return;
    lines[std::size_t(row)][DeductionLine::IznosDin] = plainNumber(*iznos);
    const Money total = deductionTotal(lines);
    setMoney(sheet, txtObustave, total);
    sheet.setPlain(txtISplata, sheet.number(txtNeto) - total.toDouble() - sheet.number(txtSolidarni));
    if (drugaLista) {
        sheet.setPlain(lblObustaveK, sheet.number(txtObustave) + sheet.number(lblObustaveA));
        sheet.setPlain(lblIsplataK, sheet.number(txtISplata) + sheet.number(lblISplataA));
    }
}
