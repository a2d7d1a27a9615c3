#include "calc/netadvance.h"
#include "platform/money.h"
#include <cmath>

using enum NetField;

namespace {

// A month without a fund of hours, or with rates adding up to 100 %, would
// divide by zero; such a quotient counts as 0 instead of aborting the batch.
double orZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

void setRounded(NetSheet& sheet, NetField name, double value)
{
    sheet.setPlain(name, roundHalfEven(orZero(value), 2));
}

struct KindRow {
    NetField hours;
    NetField rate;
    NetField amount;
};

// Hours by kind, their surcharge rate and the box of their pay.
const KindRow kKinds[] = {
    {txtSatiNocni, lblNocni, txtZNocni},
    {txtsatiPraznik, lblPraznik, txtZPraznik},
    {txtSatiNedelja, lblNedelja, txtZNedelja},
    {txtSatiNedeljaStvarno, lblNedeljaStvarno, txtZNEdeljaStvarno},
    {txtSatiDezurstvo, lblDezurstvo, txtZDezurstvo},
    {txtSatiPripravnost, lblPripravnost, txtZPripravnost},
    // Active standby is paid at the overtime rate.
    {txtSatiPripravnostAktivna, lblProduzeni, txtZPripravnostAktivna},
    {txtSatiProduzeni, lblProduzeni, txtZProduzeni},
};

// A percentage item: computed from the base net when its % is set, else the
// typed amount written back in the plain form.
void percentItem(NetSheet& sheet, NetField procent, NetField amount)
{
    const double proc = sheet.number(procent);
    if (proc != 0)
        setRounded(sheet, amount, sheet.number(txtOBruto) * proc / 100);
    else
        sheet.setPlain(amount, sheet.number(amount));
}

// 20 % of the band 60000-100000 and 25 % above, in whole dinars, halves to even.
double advanceReduction(Money base)
{
    const Money low = Money(60000);
    const Money high = Money(100000);
    Money band1;
    if (base > high)
        band1 = Money(40000);
    else if (base > low)
        band1 = base - low;
    const Money band2 = base > high ? base - high : Money();
    return roundHalfEven(0.25 * band2.toDouble() + 0.2 * band1.toDouble(), 0);
}

}  // namespace

void obracunajAkontaciju(NetSheet& sheet, const NetContext& ctx)
{
    const bool monthly = ctx.postavke.nacinObracuna != 0;
    const double fond = sheet.mFondSati.toDouble();
    auto num = [&](NetField name) { return sheet.number(name); };

    // Grade factor and coefficient, both held with four decimals.
    const Money factor = Money::fromDoubleOrZero(0.00776 * num(txtOcena) + 0.9612);
    const Money coef = Money::fromDoubleOrZero(num(txtKOeficijent) + num(txtFD) + num(txtOU));
    const double F = factor.toDouble();
    const double K = coef.toDouble();
    const double price = num(txtCena_rada);

    if (monthly)
        setRounded(sheet, txtOBruto, orZero(K * F * price * num(txtRadni_Sati) / fond));
    else
        setRounded(sheet, txtOBruto, K * price * num(txtRadni_Sati));

    for (const KindRow& row : kKinds) {
        const double hours = num(row.hours);
        const double rate = num(row.rate);
        if (monthly)
            setRounded(sheet, row.amount, orZero(F * rate * hours * K * price / (100 * fond)));
        else
            setRounded(sheet, row.amount, K * price / 100 * hours * rate);
    }

    const double prosek = num(txtProsek);
    setRounded(sheet, txtBol65, num(txtSatiBol65) * prosek * 0.65);
    setRounded(sheet, txtBol100, num(txtSatiBol100) * prosek);
    setRounded(sheet, txtGod, num(txtSatiGod) * prosek);
    setRounded(sheet, txtZOdsustvo, num(txtSAtiODsustvo) * num(lblOdsustvo) * prosek / 100);

    Money subtotal;
    static const NetField kSubtotal[] = {
        txtOBruto,  txtZDezurstvo, txtZPripravnost, txtZPripravnostAktivna,
        txtZProduzeni, txtZNocni, txtZPraznik,   txtZNedelja,
        txtZNEdeljaStvarno, txtBol65, txtBol100, txtGod,
        txtZOdsustvo, txtFiksna};
    for (NetField box : kSubtotal)
        subtotal += sheet.money(box);

    percentItem(sheet, txtProcStimulacija, txtStimulacija);
    percentItem(sheet, txtProcUredba, txtUredba);
    subtotal += sheet.money(txtStimulacija);
    subtotal += sheet.money(txtUredba);

    setRounded(sheet, txtZMinuli,
               (num(txtOBruto) + num(txtFiksna)) * num(txtGRD) * num(lblMinuli) / 100);

    const Money net = subtotal + sheet.money(txtZMinuli) + sheet.money(txtTopli)
        + sheet.money(txtRegres) + sheet.money(txtOdvojeni);
    sheet.setPlain(txtNeto, net);

    // Night, holiday, Sunday and passive-standby hours are paid but are not worked time.
    const double effective = num(txtRadni_Sati) + num(txtSatiDezurstvo) + num(txtSatiProduzeni)
        + num(txtSatiPripravnostAktivna) + num(txtSatiBol65) + num(txtSatiBol100)
        + num(txtSatiGod) + num(txtSAtiODsustvo);
    sheet.setPlain(txtSviSati, effective);

    if (monthly) {
        if (ctx.postavke.solidarniPorez) {
            // The advance is paid together with the previous month's second part.
            sheet.setPlain(txtOsnovicaUmanjenje, num(txtNeto) + num(txtIIDeo));
            sheet.setPlain(txtSolidarni,
                           advanceReduction(sheet.money(txtOsnovicaUmanjenje)));
        } else {
            sheet.setText(txtSolidarni, QStringLiteral("0"));
        }
    }

    const double hoursDone = num(txtSviSati);
    Money po;
    Money minBase;
    if (hoursDone >= fond) {
        po = sheet.money(lblPO);
        minBase = sheet.money(txtminO);
    } else {
        po = Money::fromDoubleOrZero(num(lblPO) * orZero(hoursDone / fond));
        minBase = Money::fromDoubleOrZero(num(txtminO) * orZero(hoursDone / fond));
    }
    sheet.setPlain(txtPoreskoOslobodjenje, po);

    const double pio = num(lblPIO);
    const double zo = num(lblZO);
    const double nez = num(lblNEz);
    const double pz = num(lblPZ);
    const Money netMin = Money::fromDoubleOrZero(po.toDouble() * pz / 100
                                 + minBase.toDouble() * (100 - pio - zo - nez - pz) / 100);

    const Money netNow = sheet.money(txtNeto);
    Money base;
    if (netNow >= netMin)
        base = Money::fromDoubleOrZero(orZero((100 * num(txtNeto) - po.toDouble() * pz) / (100 - pz - pio - nez - zo)));
    else
        base = minBase;
    const double O = base.toDouble();
    setRounded(sheet, txtOsnovica, O);

    const Money contributions = Money::fromDoubleOrZero(O * (zo + pio + nez) / 100);
    Money tax = Money::fromDoubleOrZero(orZero(pz * (netNow.toDouble() + contributions.toDouble() - po.toDouble())
                               / (100 - pz)));
    if (tax < Money())
        tax = Money();
    setRounded(sheet, txtPZ, tax.toDouble());

    setRounded(sheet, txtDPIO, O * pio / 100);
    setRounded(sheet, txtDZO, O * zo / 100);
    setRounded(sheet, txtDNEZ, O * nez / 100);
    sheet.setPlain(txtDUK, num(txtDPIO) + num(txtDZO) + num(txtDNEZ));
    sheet.setPlain(txtBruto, num(txtNeto) + num(txtDUK) + num(txtPZ));

    setRounded(sheet, txtDPIOF, O * num(lblPIOF) / 100);
    setRounded(sheet, txtDZOF, O * num(lblZOF) / 100);
    setRounded(sheet, txtDNEZF, O * num(lblNEZF) / 100);
    setRounded(sheet, txtDRO, O * num(lblRO) / 100);
    sheet.setPlain(txtDUKUF, num(txtDPIOF) + num(txtDNEZF) + num(txtDZOF) + num(txtDRO));
    sheet.setPlain(txtOBAVEZA, num(txtBruto) + num(txtDUKUF));

    ctx.runDeductions(sheet);
}
