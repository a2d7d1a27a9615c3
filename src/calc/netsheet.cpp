/*
 * Holds the tables that describe the net-based sheet and the few operations driven by them. Each
 * table pairs an hours box or an amount box with its caption or its month and advance columns, and
 * clearing, captions and the spans handed to other code walk the same tables. A field added to a
 * table is therefore cleared and captioned without further code. The part being calculated is kept
 * as text in lblVrsta: setContext writes it and konacni reads it back. The fallback for deductions
 * turns net pay into payout and, for the final part, adds the advance.
 */
#include "calc/netsheet.h"

namespace {

const char* const kNames[] = {PLATE_NET_FIELDS(PLATE_SHEET_FIELD_NAME)};

using enum NetField;

// Amount boxes with their month and advance columns, in the sheet's order.
const NetColumns kColumns[] = {
    {txtOBruto, lblObrutoK, lblOBrutoA},
    {txtZNocni, lblZNocniK, lblZNocniA},
    {txtZNEdeljaStvarno, lblZNEdeljaStvarnoK, lblZNEdeljaStvarnoA},
    {txtZPraznik, lblZPraznikK, lblZPraznikA},
    {txtZNedelja, lblZNedeljaK, lblZNedeljaA},
    {txtZDezurstvo, lblZDezurstvoK, lblZDezurstvoA},
    {txtZProduzeni, lblZProduzeniK, lblZProduzeniA},
    {txtZPripravnostAktivna, lblZPripravnostAktivnaK, lblZPripravnostAktivnaA},
    {txtZPripravnost, lblZPripravnostK, lblZPripravnostA},
    {txtBol65, lblBol65K, lblBol65A},
    {txtBol100, lblBol100K, lblBol100A},
    {txtGod, lblGodK, lblGodA},
    {txtZOdsustvo, lblZOdsustvoK, lblZOdsustvoA},
    {txtSviSati, lblSviSatiK, lblSviSatiA},
    {txtZMinuli, lblzMinuliK, lblzMinuliA},
    {txtFiksna, lblFiksnaK, lblFiksnaA},
    {txtStimulacija, lblStimulacijaK, lblStimulacijaA},
    {txtUredba, lblUredbaK, lblUredbaA},
    {txtTopli, lblTopliK, lblTopliA},
    {txtRegres, lblRegresK, lblRegresA},
    {txtOdvojeni, lblOdvojeniK, lblOdvojeniA},
    {txtBruto, lblBrutoK, lblBrutoA},
    {txtPZ, lblPZK, lblPZA},
    {txtDPIO, lblDPIOK, lblDPIOA},
    {txtDZO, lblDZOK, lblDZOA},
    {txtDNEZ, lblDNEZK, lblDNEZA},
    {txtDUK, lblDUKK, lblDUKA},
    {txtNeto, lblNETOK, lblNETOA},
    {txtObustave, lblObustaveK, lblObustaveA},
    {txtSolidarni, lblSolidarniK, lblSolidarniK, false},
    {txtISplata, lblIsplataK, lblISplataA},
    {txtDPIOF, lblDPIOFK, lblDPIOFA},
    {txtDZOF, lblDZOFK, lblDZOFA},
    {txtDNEZF, lblDNEZFK, lblDNEZFA},
    {txtDRO, lblDROK, lblDROA},
    {txtDUKUF, lblDUKUFK, lblDUKUFA},
    {txtOBAVEZA, lblObavezaK, lblObavezaA},
};

// Not in the order of kHourRows; clearAmounts empties the boxes in this order.
const NetField kHours[] = {
    txtRadni_Sati, txtSatiNocni, txtSatiNedeljaStvarno, txtsatiPraznik, txtSatiNedelja,
    txtSatiDezurstvo, txtSatiProduzeni, txtSatiPripravnostAktivna, txtSatiPripravnost,
    txtSatiBol65, txtSatiBol100, txtSatiGod, txtSAtiODsustvo,
};

// The caption, not the field name, tells the kind of hours: txtSatiNedelja holds night work on a
// holiday, while Sunday work is in txtSatiNedeljaStvarno.
const NetHourRow kHourRows[] = {
    {"Redovan rad", txtRadni_Sati, txtOBruto},
    {"Prekovremeni", txtSatiProduzeni, txtZProduzeni},
    {"No}ni rad", txtSatiNocni, txtZNocni},
    {"Rad na praznik", txtsatiPraznik, txtZPraznik},
    {"No}ni rad na praznik", txtSatiNedelja, txtZNedelja},
    {"Rad nedeljom", txtSatiNedeljaStvarno, txtZNEdeljaStvarno},
    {"De`urstvo", txtSatiDezurstvo, txtZDezurstvo},
    {"Pripravnost", txtSatiPripravnost, txtZPripravnost},
    {"Aktivna pripravnost", txtSatiPripravnostAktivna, txtZPripravnostAktivna},
    {"Bolovanje 65%", txtSatiBol65, txtBol65},
    {"Bolovanje 100%", txtSatiBol100, txtBol100},
    {"Godi{nji odmor", txtSatiGod, txtGod},
    {"Pla}eno odsustvo", txtSAtiODsustvo, txtZOdsustvo},
};

struct Caption {
    NetField field;
    const char* naziv;
};

// Boxes of kHourRows are absent because netCaption finds them there. An amount box of kColumns
// must be in one of the two tables, or its month label would read only " (mesec)".
const Caption kCaptions[] = {
    {txtID_Radnik, "ID"}, {txtPrezime, "Prezime"}, {txtIme, "Ime"}, {txtJMBG, "JMBG"},
    {txtOpis, "Radno mesto"}, {txtKOeficijent, "Koeficijent"}, {txtFD, "Funk. dodatak"},
    {txtOU, "Ote`ani uslovi"}, {txtOcena, "Ocena"}, {txtPG, "Pr. sta` god."}, {txtPM, "mes."},
    {txtPD, "dana"}, {txtPocetak, "Po~etak rada"}, {txtTekuci, "Teku}i ra~un"}, {txtCena_rada, "Cena rada"},
    {txtProsek, "Prosek"}, {txtONeto, "Osnovna neto"}, {txtSviSati, "Efektivni sati"}, {txtGRD, "Sta`"},
    {txtGrd2, "Ukupan sta`"}, {txtZMinuli, "Minuli rad"}, {txtTopli, "Topli obrok"}, {txtRegres, "Regres"},
    {txtOdvojeni, "Odvojeni"}, {txtFiksna, "Fiksna plata"}, {txtProcStimulacija, "Stimulacija %"},
    {txtStimulacija, "Stimulacija"}, {txtProcUredba, "Uredba %"}, {txtUredba, "Uredba"}, {txtBruto, "Bruto"},
    {txtPZ, "Porez"}, {txtDPIO, "PIO"}, {txtDZO, "ZO"}, {txtDNEZ, "NEZ"}, {txtDUK, "Ukupno doprinosi"},
    {txtNeto, "Neto"}, {txtObustave, "Obustave"}, {txtISplata, "Isplata"}, {txtDPIOF, "PIO F"},
    {txtDZOF, "ZO F"}, {txtDNEZF, "NEZ F"}, {txtDRO, "RO"}, {txtDUKUF, "Ukupno F"}, {txtOBAVEZA, "Obaveza"},
    {txtPoreskoOslobodjenje, "Poresko oslob."}, {txtMinBruto, "Min. bruto"}, {txtRazlikaDoMin, "Razlika do min."},
    {txtOsnovica, "Osnovica"}, {txtminO, "Minimalna osnovica"}, {chkBezMinimalne, "Bez min. NETO zarade"},
    {txtIIDeo, "II deo"}, {txtOsnovicaUmanjenje, "Osnovica umanjenja"}, {txtSolidarni, "Umenjene"},
    {lblDo18, "Minuli rad do 18."}, {lblOd19, "Minuli rad od 19."}, {lblTIP, "Tip obra~una"},
};

// The month's rates, named as the window shows them.
const NetField kRates[] = {lblPIO, lblZO, lblNEz, lblPIOF, lblZOF, lblNEZF, lblPZ, lblPO, lblRO};

// Cleared with the amounts though they have no columns.
const NetField kOtherCleared[] = {
    txtProcStimulacija, txtProcUredba, lblDo18, lblOd19, txtPoreskoOslobodjenje,
    txtOsnovica, txtRazlikaDoMin, txtIIDeo, txtOsnovicaUmanjenje,
};

}  // namespace

// The unnamed parameter only selects the overload for this sheet's field type; its value is not
// used.
const SheetFields& sheetFields(NetField)
{
    // Built once, on the first call, and shared by every later one, so the returned reference
    // stays valid.
    static const SheetFields fields("net-based", kNames);
    return fields;
}

namespace NetFields {

std::span<const NetField> hours()
{
    // The span views a static array, so callers may keep it.
    return kHours;
}

std::span<const NetColumns> amountColumns()
{
    return kColumns;
}

std::span<const NetHourRow> hourRows()
{
    return kHourRows;
}

}  // namespace NetFields

// Searches from the most specific table to the plainest and returns the first match. For example,
// lblObrutoK is found as the month column of txtOBruto, whose own caption is "Redovan rad
// (iznos)", giving "Redovan rad (iznos) (mesec)".
QString netCaption(NetField field)
{
    for (const NetHourRow& r : kHourRows) {
        if (r.hours == field)
            return QString::fromLatin1(r.caption) + QStringLiteral(" (sati)");
        if (r.amount == field)
            return QString::fromLatin1(r.caption) + QStringLiteral(" (iznos)");
    }
    for (const Caption& c : kCaptions)
        if (c.field == field)
            return QString::fromLatin1(c.naziv);
    for (const NetColumns& c : kColumns) {
        // The recursion goes one level deep, since a box is itself found in kHourRows or
        // kCaptions.
        if (c.month == field)
            return netCaption(c.box) + QStringLiteral(" (mesec)");
        if (c.hasAdvance && c.advance == field)
            return netCaption(c.box) + QStringLiteral(" (akontacija)");
    }
    // Dropping the three letters of "lbl" leaves the rate's name, so lblPIOF reads "PIOF".
    for (NetField rate : kRates)
        if (rate == field)
            return NetSheet::nameOf(field).mid(3);
    return {};
}

bool NetSheet::konacni() const
{
    // Only the number matters, so the wording after it in lblVrsta may change but the leading 1 or
    // 0 may not.
    return number(lblVrsta) != 0;
}

void NetSheet::setContext(int mesec, int godina, bool konacni)
{
    setMonth(mesec, godina);
    setText(lblVrsta, konacni ? QStringLiteral("1 - KONA^NI OBRA^UN") : QStringLiteral("0 - AKONTACIJA"));
}

// Writes "0" rather than an empty text. Boxes outside the three tables, such as txtCena_rada,
// txtProsek and txtMinBruto, are not written here.
void NetSheet::clearAmounts()
{
    const QString zero = QStringLiteral("0");
    for (NetField h : kHours)
        setText(h, zero);
    for (const NetColumns& c : kColumns) {
        setText(c.box, zero);
        // txtSolidarni has no advance column; its row repeats the month label there only to fill
        // the place.
        if (c.hasAdvance)
            setText(c.advance, zero);
        setText(c.month, zero);
    }
    for (NetField n : kOtherCleared)
        setText(n, zero);
}

void NetContext::runDeductions(NetSheet& sheet) const
{
    // Calling an empty std::function would throw, hence the test. The hook receives this whole
    // context, so it sees the same month and settings as the calculation.
    if (obustave)
        obustave(sheet, *this);
    else
        netNoDeductions(sheet, *this);
}

// Needs txtNeto and txtSolidarni to be final already, because the payout is worked out from them
// once.
void netNoDeductions(NetSheet& sheet, const NetContext&)
{
    const Money isplata = sheet.money(txtNeto) - sheet.money(txtSolidarni);
    sheet.setText(txtObustave, QStringLiteral("0"));
    sheet.setPlain(txtISplata, isplata);
    // The month is this part plus the advance. With a net of 50000, txtSolidarni 2000 and an
    // advance payout of 20000, txtISplata is 48000 and lblIsplataK 68000. For an advance the month
    // columns stay as they are.
    if (sheet.konacni()) {
        // This part deducts nothing, so the month's deductions equal those of the advance.
        sheet.setPlain(lblObustaveK, sheet.money(lblObustaveA));
        sheet.setPlain(lblIsplataK, isplata + sheet.money(lblISplataA));
    }
}
