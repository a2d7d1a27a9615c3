/*
 * Takes one employee's monthly disability compensation from loading to posting, with the sheet as
 * the shared store of inputs, rates and results. Loading shows a posted calculation as stored, or
 * sets up a new one from the registered amount and the control record and calculates it. A
 * calculation first reads both rates again, then fills the result boxes and records them in the
 * stamp. Posting relies on that stamp: it has the calculation repeated where needed, writes the
 * row from the stamp's copy and then clears the boxes. A month's parameters have to be loaded
 * first, because calculating reuses the month and year kept then.
 */
#include "compensation/disabilitywork.h"
#include "calc/postingchecks.h"
#include "compensation/compensationposting.h"
#include "compensation/disability.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"

namespace {

constexpr const char* kNames[] = {PLATE_DISABILITY_FIELDS(PLATE_SHEET_FIELD_NAME)};
using enum DisabilityField;

// The boxes emptied when a calculation leaves the money range, so that no earlier result stays
// beside the new net.
constexpr DisabilityField kResults[] = {txtBruto, txtPZ, txtDZO, txtZa_Refundaciju};

std::vector<CalculationStamp::Input> inputs()
{
    using S = CalculationStamp;
    // The four values passed to Disability::izracunaj. The hours are absent because no amount is
    // worked out from them; they are only stored with the row.
    return {S::input(txtNETO, "NETO:"), S::input(txtUskladjeni, "Uskla|en iznos"), S::input(lblPZ, "Stopa poreza"),
            S::input(lblZOI, "Doprinosi ZO")};
}

std::vector<CalculationStamp::Input> results()
{
    using S = CalculationStamp;
    return {S::input(txtPZ, "Porez na naknadu:"), S::input(txtBruto, "BRUTO:"), S::input(txtDZO, "Doprinosi ZO"),
            S::input(txtZa_Refundaciju, "ZA REFUNDACJU:")};
}

// A field's amount for its column; one beyond the money type is refused with the field.
Money amountOf(const DisabilitySheet& s, DisabilityField f, const char* column)
{
    return CompensationPosting::amountFor(s, int(f), column);
}

}  // namespace

const SheetFields& sheetFields(DisabilityField)
{
    // Built on the first call and shared by later ones. The unnamed parameter serves only to pick
    // this overload by its enum type.
    static const SheetFields fields("disability", kNames);
    return fields;
}

DisabilityWork::DisabilityWork() : stamp_(inputs(), results())
{
    for (DisabilityField f : {txtSati, txtNETO, txtUskladjeni, txtPZ, txtBruto, txtDZO, txtZa_Refundaciju})
        sheet.setText(f, QStringLiteral("0"));
}

bool DisabilityWork::UcitajParametre(int mesec, int godina)
{
    if (!baza)
        return false;
    Recordset rs = baza->openRecordset(
        QStringLiteral("SELECT porez_zarade FROM parametri_po_mesecima WHERE mesec = ? AND godina = ? "
                       "ORDER BY rowid LIMIT 1"),
        {mesec, godina});
    // Leaving here keeps the previous rate, month and year together, since the three are assigned
    // only once a row has been found.
    if (rs.eof()) {
        messages().message(QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!"), MessageIcon::Error);
        return false;
    }
    stopaPoreza_ = rs[0].money();
    // IzracunajNaknadu has no month of its own and reads the rate again for the month and year
    // stored here.
    mesec_ = mesec;
    godina_ = godina;
    // Kept on the sheet too: what was calculated at another rate is calculated again.
    sheet.setMoney(lblPZ, *stopaPoreza_);
    return true;
}

bool DisabilityWork::ucitajKontrolu()
{
    if (!baza)
        return false;
    Recordset rs = baza->openRecordset(QStringLiteral("SELECT Doprinosi_zo FROM invalidi_kontrol ORDER BY rowid LIMIT 1"));
    if (rs.eof()) {
        messages().message(QStringLiteral("Unesite parametre za obracun naknada invalida"), MessageIcon::Error);
        return false;
    }
    // Held in the member for the calculation and on the sheet for display and posting: proknjizi
    // takes dzoProcenat from lblZOI.
    stopaZO_ = rs[0].money();
    sheet.setMoney(lblZOI, stopaZO_);
    return true;
}

bool DisabilityWork::loadEmployee()
{
    if (!baza)
        return false;
    // Cleared before the boxes change, so a calculation made for the previous employee cannot
    // count for this one.
    stamp_.clear();
    const qint32 n = sheet.idRadnik();
    // In the order of the SELECT below, because the loop pairs box i with field i. Indexes 5 and
    // 6, txtFD and txtOU, are the ones read as numbers.
    constexpr DisabilityField frame[] = {txtIme, txtPrezime, txtJMBG, txtOpis, txtKOeficijent, txtFD, txtOU, txtTekuci};
    Recordset rs = baza->openRecordset(
        QStringLiteral("SELECT Ime, Prezime, JMBG, radno_mesto, KOEFICIJENT, funkcijski_dodatak, otezani_uslovi, "
                       "tekuci_Racun FROM radnici WHERE ID_RADNIK = ?"),
        {n});
    for (int i = 0; i < 8; ++i) {
        // Stays empty when the employee number has no record, which blanks the boxes of the
        // employee shown before.
        QString value;
        if (!rs.eof())
            value = (i == 5 || i == 6) ? plainNumber(rs[i].number()) : rs[i].text();
        sheet.setText(frame[i], value);
    }
    // A month already posted returns from this branch without calculating, so the stamp stays
    // cleared and the stored amounts are not replaced by ones at today's rates.
    if (const std::optional<Disability::Obracun> o = Disability::read(*baza, n, sheet.mesec(), sheet.godina())) {
        // As it was stored: a posting calculates it again with the rates kept.
        sheet.setText(txtSati, plainNumber(o->brojSati));
        sheet.setMoney(txtNETO, o->neto);
        sheet.setMoney(txtUskladjeni, o->uskladjeni);
        sheet.setMoney(txtPZ, o->porez);
        sheet.setMoney(txtDZO, o->doprinosZO);
        sheet.setMoney(txtBruto, o->bruto);
        sheet.setMoney(txtZa_Refundaciju, o->refundacija);
        return true;
    }
    if (const std::optional<Money> naknada = Disability::naknadaOf(*baza, n))
        sheet.setMoney(txtNETO, *naknada);
    // Without a control record there is no adjusted amount to start from, so loading stops before
    // the hours are reset and before anything is calculated.
    Recordset kontrola = baza->openRecordset(QStringLiteral("SELECT uskladjen FROM invalidi_kontrol ORDER BY rowid LIMIT 1"));
    if (kontrola.eof()) {
        messages().message(QStringLiteral("Unesite parametre za obracun naknada invalida"), MessageIcon::Error);
        return false;
    }
    sheet.setMoney(txtUskladjeni, kontrola[0].money());
    // Not the hours of the employee loaded before him.
    sheet.setText(txtSati, QStringLiteral("0"));
    // Quiet about a net of 0, which is no mistake while merely loading; missing rates are still
    // reported. The result is ignored, so loading succeeds even if nothing could be calculated.
    IzracunajNaknadu(false);
    return true;
}

bool DisabilityWork::IzracunajNaknadu(bool tell)
{
    // The employee is checked only when messages are wanted; the call from loadEmployee skips
    // this.
    if (tell && saidWithoutEmployee(sheet.idRadnik() != 0))
        return false;
    // The rates as stored now, whatever the sheet shows meanwhile: those
    // entered since the window opened count.
    if (!UcitajParametre(mesec_, godina_) || !ucitajKontrolu())
        return false;
    sheet.setMoney(lblPZ, stopaPoreza_.value_or(Money()));
    sheet.setMoney(lblZOI, stopaZO_);
    // From here until take at the end there is no valid calculation, so each early return below
    // leaves the sheet without one.
    stamp_.clear();
    const Money neto = sheet.money(txtNETO);
    std::optional<Disability::Result> r;
    try {
        r = Disability::izracunaj(neto, sheet.money(txtUskladjeni), stopaPoreza_.value_or(Money()), stopaZO_);
    } catch (const MoneyRangeError&) {
        // The results are emptied first and the failure is recorded afterwards, tied to the net
        // box, so the refusal asked for next can name it.
        for (DisabilityField f : kResults)
            sheet.setText(f, QString());
        stamp_.failed(int(txtNETO));
        // Named as the posting names it: the net the gross was worked out from.
        if (const std::optional<QString> why = stamp_.refusal(sheet, QString()))
            messages().message(*why, MessageIcon::Warning);
        return false;
    }
    // The tax rate is 100 or more. The result boxes keep their contents, but with the stamp
    // cleared they do not count as calculated.
    if (!r) {
        messages().message(QStringLiteral("Neispravna stopa poreza za izabrani mesec!"), MessageIcon::Error);
        return false;
    }
    sheet.setMoney(txtBruto, r->bruto);
    sheet.setMoney(txtPZ, r->porez);
    sheet.setMoney(txtDZO, r->doprinos);
    sheet.setMoney(txtZa_Refundaciju, r->refundacija);
    // The boxes already show the zeros that follow from a net of 0, but the stamp is not taken, so
    // this does not count as a calculation.
    if (neto == Money()) {
        if (tell)
            messages().message(
                QStringLiteral("U polju \"%1\" mora biti iznos ve}i od 0! Unesite ga pa izra~unajte ponovo.")
                    .arg(stamp_.naziv(int(txtNETO))),
                MessageIcon::Warning);
        return false;
    }
    // Has to follow the four result boxes being set, because the stamp takes its values from the
    // sheet.
    stamp_.take(sheet);
    return true;
}

bool DisabilityWork::proknjizi(const std::function<bool()>& typedNumbersTaken)
{
    // The checks run from the employee to the typed numbers to the calculation, so nothing is
    // recalculated from boxes that the typed-number check has refused.
    if (saidWithoutEmployee(sheet.idRadnik() != 0))
        return false;
    if (typedNumbersTaken && !typedNumbersTaken())
        return false;
    // What the boxes show since the last calculation is calculated again.
    if (!stamp_.readyToPost(sheet, [this] { return IzracunajNaknadu(); },
                            QStringLiteral("Izra~unajte naknadu (\"Izra~unaj iz NETO\") pa proknji`ite.")))
        return false;
    if (!baza)
        return false;
    DisabilitySheet row;
    // The row is built from the stamp's calculation, not straight from the boxes. Assigning
    // through the Sheet base puts it into a DisabilitySheet, which can be read by DisabilityField.
    static_cast<Sheet&>(row) = stamp_.calculation(sheet);
    try {
        // Converting the amounts and writing the row share one try block: an amount that does not
        // fit its column throws before post is reached, and a database error ends in the same
        // report. The boxes then stay filled for another attempt.
        stamp_.namingBoxes([&] {
            Disability::Obracun o;
            o.idRadnik = row.idRadnik();
            o.mesec = row.mesec();
            o.godina = row.godina();
            o.brojSati = row.number(txtSati);
            o.neto = amountOf(row, txtNETO, "NETO");
            o.uskladjeni = amountOf(row, txtUskladjeni, "uskladjeni");
            o.porez = amountOf(row, txtPZ, "porez_na_zaradu");
            o.doprinosZO = amountOf(row, txtDZO, "Doprinosi_zo_F");
            o.bruto = amountOf(row, txtBruto, "BRUTO");
            o.refundacija = amountOf(row, txtZa_Refundaciju, "za_refundaciju");
            o.tekuciRacun = row.text(txtTekuci);
            o.dzoProcenat = row.number(lblZOI);
            Disability::post(*baza, o);
        });
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod knjizenja obracuna! Nista nije proknjizeno."), e);
        return false;
    }
    messages().message(QStringLiteral("Obracun je proknjizen!"), MessageIcon::Information);
    PobrisiPolja();
    return true;
}

void DisabilityWork::PobrisiPolja()
{
    stamp_.clear();
    // Empties the boxes rather than setting them to 0 as the constructor does. The rate labels
    // lblPZ and lblZOI are not in the list, so the rates remain shown for the next employee.
    for (DisabilityField f : {txtID_Radnik, txtIme, txtPrezime, txtJMBG, txtOpis, txtKOeficijent, txtFD, txtOU,
                              txtTekuci, txtSati, txtNETO, txtUskladjeni, txtPZ, txtDZO, txtBruto, txtZa_Refundaciju})
        sheet.setText(f, QString());
}
