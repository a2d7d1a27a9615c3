#include "calc/netadvance.h"
#include "calc/netfinal.h"
#include "calc/netgross.h"
#include "platform/money.h"

using enum NetField;

namespace {

// A month without a fund of hours, or with rates adding up to 100 %, would
// divide by zero; such a quotient counts as 0 instead of aborting the batch.
Exact quot(const Exact& a, const Exact& b)
{
    return b.isZero() ? Exact() : a / b;
}

void setRounded(NetSheet& sheet, NetField name, const Exact& value)
{
    sheet.setPlain(name, value.rounded(2));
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
    const Exact proc = sheet.exact(procent);
    if (!proc.isZero())
        setRounded(sheet, amount, sheet.exact(txtOBruto) * proc / 100);
    else
        sheet.setPlain(amount, sheet.number(amount));
}

}  // namespace

void obracunajAkontaciju(NetSheet& sheet, const NetContext& ctx)
{
    const bool monthly = ctx.postavke.nacinObracuna != 0;
    const Exact fond = sheet.mFondSati;
    auto x = [&](NetField name) { return sheet.exact(name); };

    // Grade factor and coefficient, both held with four decimals.
    const Money F = (Exact::decimal(776, 5) * x(txtOcena) + Exact::decimal(9612, 4)).money();
    const Money K = (x(txtKOeficijent) + x(txtFD) + x(txtOU)).money();
    const Exact price = x(txtCena_rada);

    if (monthly)
        setRounded(sheet, txtOBruto, quot(K * F * price * x(txtRadni_Sati), fond));
    else
        setRounded(sheet, txtOBruto, K * price * x(txtRadni_Sati));

    for (const KindRow& row : kKinds) {
        const Exact hours = x(row.hours);
        const Exact rate = x(row.rate);
        if (monthly)
            setRounded(sheet, row.amount, quot(F * rate * hours * K * price, fond * 100));
        else
            setRounded(sheet, row.amount, K * price / 100 * hours * rate);
    }

    const Exact prosek = x(txtProsek);
    setRounded(sheet, txtBol65, x(txtSatiBol65) * prosek * Exact::decimal(65, 2));
    setRounded(sheet, txtBol100, x(txtSatiBol100) * prosek);
    setRounded(sheet, txtGod, x(txtSatiGod) * prosek);
    setRounded(sheet, txtZOdsustvo, x(txtSAtiODsustvo) * x(lblOdsustvo) * prosek / 100);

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

    if (ctx.minuliRad)
        sheet.setPlain(txtZMinuli, *ctx.minuliRad);
    else
        setRounded(sheet, txtZMinuli, (x(txtOBruto) + x(txtFiksna)) * x(txtGRD) * x(lblMinuli) / 100);

    const Money net = subtotal + sheet.money(txtZMinuli) + sheet.money(txtTopli)
        + sheet.money(txtRegres) + sheet.money(txtOdvojeni);
    sheet.setPlain(txtNeto, net);

    // Night, holiday, Sunday and passive-standby hours are paid but are not
    // worked time. Hours, not amounts: summed as the plain numbers they are.
    auto num = [&](NetField name) { return sheet.number(name); };
    const double effective = num(txtRadni_Sati) + num(txtSatiDezurstvo) + num(txtSatiProduzeni)
        + num(txtSatiPripravnostAktivna) + num(txtSatiBol65) + num(txtSatiBol100)
        + num(txtSatiGod) + num(txtSAtiODsustvo);
    sheet.setPlain(txtSviSati, effective);

    if (monthly) {
        if (ctx.postavke.solidarniPorez) {
            // The advance is paid together with the previous month's second part.
            sheet.setPlain(txtOsnovicaUmanjenje, sheet.money(txtNeto) + sheet.money(txtIIDeo));
            sheet.setPlain(txtSolidarni, solidarityReduction(sheet.money(txtOsnovicaUmanjenje)));
        } else {
            sheet.setText(txtSolidarni, QStringLiteral("0"));
        }
    }

    const Exact hoursDone = x(txtSviSati);
    Money po;
    Money minBase;
    if (hoursDone >= fond) {
        po = sheet.money(lblPO);
        minBase = sheet.money(txtminO);
    } else {
        po = (x(lblPO) * quot(hoursDone, fond)).money();
        minBase = (x(txtminO) * quot(hoursDone, fond)).money();
    }
    sheet.setPlain(txtPoreskoOslobodjenje, po);

    const Money netNow = sheet.money(txtNeto);
    const WithholdingRates rates{x(lblPIO), x(lblZO), x(lblNEz), x(lblPZ), po};
    // Every part is its base times its rate, rounded once, and they leave the net exactly.
    const NetBasedGross g = netBasedGross(netNow, minBase, rates);
    const Money O = g.base;
    sheet.setPlain(txtPZ, g.parts.tax);
    sheet.setPlain(txtDPIO, g.parts.pio);
    sheet.setPlain(txtDZO, g.parts.zo);
    sheet.setPlain(txtDNEZ, g.parts.nez);
    sheet.setPlain(txtDUK, sheet.money(txtDPIO) + sheet.money(txtDZO) + sheet.money(txtDNEZ));
    sheet.setPlain(txtBruto, sheet.money(txtNeto) + sheet.money(txtDUK) + sheet.money(txtPZ));
    // A grossed-up base is the gross itself; a minimum base lies above the gross.
    sheet.setPlain(txtOsnovica, O);

    setRounded(sheet, txtDPIOF, O * x(lblPIOF) / 100);
    setRounded(sheet, txtDZOF, O * x(lblZOF) / 100);
    setRounded(sheet, txtDNEZF, O * x(lblNEZF) / 100);
    setRounded(sheet, txtDRO, O * x(lblRO) / 100);
    sheet.setPlain(txtDUKUF, sheet.money(txtDPIOF) + sheet.money(txtDNEZF) + sheet.money(txtDZOF)
                                 + sheet.money(txtDRO));
    sheet.setPlain(txtOBAVEZA, sheet.money(txtBruto) + sheet.money(txtDUKUF));

    ctx.runDeductions(sheet);
}
