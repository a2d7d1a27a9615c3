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

const NetField kHours[] = {
    txtRadni_Sati, txtSatiNocni, txtSatiNedeljaStvarno, txtsatiPraznik, txtSatiNedelja,
    txtSatiDezurstvo, txtSatiProduzeni, txtSatiPripravnostAktivna, txtSatiPripravnost,
    txtSatiBol65, txtSatiBol100, txtSatiGod, txtSAtiODsustvo,
};

// Cleared with the amounts though they have no columns.
const NetField kOtherCleared[] = {
    txtProcStimulacija, txtProcUredba, lblDo18, lblOd19, txtPoreskoOslobodjenje,
    txtOsnovica, txtRazlikaDoMin, txtIIDeo, txtOsnovicaUmanjenje,
};

}  // namespace

const SheetFields& sheetFields(NetField)
{
    static const SheetFields fields("net-based", kNames);
    return fields;
}

namespace NetFields {

std::span<const NetField> hours()
{
    return kHours;
}

std::span<const NetColumns> amountColumns()
{
    return kColumns;
}

}  // namespace NetFields

bool NetSheet::konacni() const
{
    return number(lblVrsta) != 0;
}

void NetSheet::setContext(int mesec, int godina, bool konacni)
{
    setMonth(mesec, godina);
    setText(lblVrsta, konacni ? QStringLiteral("1 - KONA^NI OBRA^UN") : QStringLiteral("0 - AKONTACIJA"));
}

void NetSheet::clearAmounts()
{
    const QString zero = QStringLiteral("0");
    for (NetField h : kHours)
        setText(h, zero);
    for (const NetColumns& c : kColumns) {
        setText(c.box, zero);
        if (c.hasAdvance)
            setText(c.advance, zero);
        setText(c.month, zero);
    }
    for (NetField n : kOtherCleared)
        setText(n, zero);
}

void NetContext::runDeductions(NetSheet& sheet) const
{
    if (obustave)
        obustave(sheet, *this);
    else
        netNoDeductions(sheet, *this);
}

void netNoDeductions(NetSheet& sheet, const NetContext&)
{
    const Money isplata = sheet.money(txtNeto) - sheet.money(txtSolidarni);
    sheet.setText(txtObustave, QStringLiteral("0"));
    sheet.setPlain(txtISplata, isplata);
    if (sheet.konacni()) {
        sheet.setPlain(lblObustaveK, sheet.money(lblObustaveA));
        sheet.setPlain(lblIsplataK, isplata + sheet.money(lblISplataA));
    }
}
