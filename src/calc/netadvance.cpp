#include "calc/netadvance.h"
#include "platform/money.h"
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A month without a fund of hours, or with rates adding up to 100 %, would
// divide by zero; such a quotient counts as 0 instead of aborting the batch.
double orZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

void setRounded(NetSheet& sheet, const QString& name, double value)
{
    sheet.setPlain(name, roundHalfEven(orZero(value), 2));
}

struct KindRow {
    QString hours;
    QString rate;
    QString amount;
};

// Hours by kind, their surcharge rate and the box of their pay.
const KindRow kKinds[] = {
    {u"txtSatiNocni"_s, u"lblNocni"_s, u"txtZNocni"_s},
    {u"txtsatiPraznik"_s, u"lblPraznik"_s, u"txtZPraznik"_s},
    {u"txtSatiNedelja"_s, u"lblNedelja"_s, u"txtZNedelja"_s},
    {u"txtSatiNedeljaStvarno"_s, u"lblNedeljaStvarno"_s, u"txtZNEdeljaStvarno"_s},
    {u"txtSatiDezurstvo"_s, u"lblDezurstvo"_s, u"txtZDezurstvo"_s},
    {u"txtSatiPripravnost"_s, u"lblPripravnost"_s, u"txtZPripravnost"_s},
    // Active standby is paid at the overtime rate.
    {u"txtSatiPripravnostAktivna"_s, u"lblProduzeni"_s, u"txtZPripravnostAktivna"_s},
    {u"txtSatiProduzeni"_s, u"lblProduzeni"_s, u"txtZProduzeni"_s},
};

// A percentage item: computed from the base net when its % is set, else the
// typed amount written back in the plain form.
void percentItem(NetSheet& sheet, const QString& procent, const QString& amount)
{
    const double proc = sheet.number(procent);
    if (proc != 0)
        setRounded(sheet, amount, sheet.number(QStringLiteral("txtOBruto")) * proc / 100);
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
    auto num = [&](const QString& name) { return sheet.number(name); };

    // Grade factor and coefficient, both held with four decimals.
    const Money factor = Money::fromDoubleOrZero(0.00776 * num(u"txtOcena"_s) + 0.9612);
    const Money coef = Money::fromDoubleOrZero(num(u"txtKOeficijent"_s) + num(u"txtFD"_s) + num(u"txtOU"_s));
    const double F = factor.toDouble();
    const double K = coef.toDouble();
    const double price = num(u"txtCena_rada"_s);

    if (monthly)
        setRounded(sheet, u"txtOBruto"_s, orZero(K * F * price * num(u"txtRadni_Sati"_s) / fond));
    else
        setRounded(sheet, u"txtOBruto"_s, K * price * num(u"txtRadni_Sati"_s));

    for (const KindRow& row : kKinds) {
        const double hours = num(row.hours);
        const double rate = num(row.rate);
        if (monthly)
            setRounded(sheet, row.amount, orZero(F * rate * hours * K * price / (100 * fond)));
        else
            setRounded(sheet, row.amount, K * price / 100 * hours * rate);
    }

    const double prosek = num(u"txtProsek"_s);
    setRounded(sheet, u"txtBol65"_s, num(u"txtSatiBol65"_s) * prosek * 0.65);
    setRounded(sheet, u"txtBol100"_s, num(u"txtSatiBol100"_s) * prosek);
    setRounded(sheet, u"txtGod"_s, num(u"txtSatiGod"_s) * prosek);
    setRounded(sheet, u"txtZOdsustvo"_s, num(u"txtSAtiODsustvo"_s) * num(u"lblOdsustvo"_s) * prosek / 100);

    Money subtotal;
    static const QString kSubtotal[] = {
        u"txtOBruto"_s,  u"txtZDezurstvo"_s, u"txtZPripravnost"_s, u"txtZPripravnostAktivna"_s,
        u"txtZProduzeni"_s, u"txtZNocni"_s, u"txtZPraznik"_s,   u"txtZNedelja"_s,
        u"txtZNEdeljaStvarno"_s, u"txtBol65"_s, u"txtBol100"_s, u"txtGod"_s,
        u"txtZOdsustvo"_s, u"txtFiksna"_s};
    for (const QString& box : kSubtotal)
        subtotal += sheet.money(box);

    percentItem(sheet, QStringLiteral("txtProcStimulacija"), QStringLiteral("txtStimulacija"));
    percentItem(sheet, QStringLiteral("txtProcUredba"), QStringLiteral("txtUredba"));
    subtotal += sheet.money(QStringLiteral("txtStimulacija"));
    subtotal += sheet.money(QStringLiteral("txtUredba"));

    setRounded(sheet, u"txtZMinuli"_s,
               (num(u"txtOBruto"_s) + num(u"txtFiksna"_s)) * num(u"txtGRD"_s) * num(u"lblMinuli"_s) / 100);

    const Money net = subtotal + sheet.money(u"txtZMinuli"_s) + sheet.money(u"txtTopli"_s)
        + sheet.money(u"txtRegres"_s) + sheet.money(u"txtOdvojeni"_s);
    sheet.setPlain(u"txtNeto"_s, net);

    // Night, holiday, Sunday and passive-standby hours are paid but are not worked time.
    const double effective = num(u"txtRadni_Sati"_s) + num(u"txtSatiDezurstvo"_s) + num(u"txtSatiProduzeni"_s)
        + num(u"txtSatiPripravnostAktivna"_s) + num(u"txtSatiBol65"_s) + num(u"txtSatiBol100"_s)
        + num(u"txtSatiGod"_s) + num(u"txtSAtiODsustvo"_s);
    sheet.setPlain(u"txtSviSati"_s, effective);

    if (monthly) {
        if (ctx.postavke.solidarniPorez) {
            // The advance is paid together with the previous month's second part.
            sheet.setPlain(u"txtOsnovicaUmanjenje"_s, num(u"txtNeto"_s) + num(u"txtIIDeo"_s));
            sheet.setPlain(u"txtSolidarni"_s,
                           advanceReduction(sheet.money(u"txtOsnovicaUmanjenje"_s)));
        } else {
            sheet.setText(u"txtSolidarni"_s, QStringLiteral("0"));
        }
    }

    const double hoursDone = num(u"txtSviSati"_s);
    Money po;
    Money minBase;
    if (hoursDone >= fond) {
        po = sheet.money(u"lblPO"_s);
        minBase = sheet.money(u"txtminO"_s);
    } else {
        po = Money::fromDoubleOrZero(num(u"lblPO"_s) * orZero(hoursDone / fond));
        minBase = Money::fromDoubleOrZero(num(u"txtminO"_s) * orZero(hoursDone / fond));
    }
    sheet.setPlain(u"txtPoreskoOslobodjenje"_s, po);

    const double pio = num(u"lblPIO"_s);
    const double zo = num(u"lblZO"_s);
    const double nez = num(u"lblNEz"_s);
    const double pz = num(u"lblPZ"_s);
    const Money netMin = Money::fromDoubleOrZero(po.toDouble() * pz / 100
                                 + minBase.toDouble() * (100 - pio - zo - nez - pz) / 100);

    const Money netNow = sheet.money(u"txtNeto"_s);
    Money base;
    if (netNow >= netMin)
        base = Money::fromDoubleOrZero(orZero((100 * num(u"txtNeto"_s) - po.toDouble() * pz) / (100 - pz - pio - nez - zo)));
    else
        base = minBase;
    const double O = base.toDouble();
    setRounded(sheet, u"txtOsnovica"_s, O);

    const Money contributions = Money::fromDoubleOrZero(O * (zo + pio + nez) / 100);
    Money tax = Money::fromDoubleOrZero(orZero(pz * (netNow.toDouble() + contributions.toDouble() - po.toDouble())
                               / (100 - pz)));
    if (tax < Money())
        tax = Money();
    setRounded(sheet, u"txtPZ"_s, tax.toDouble());

    setRounded(sheet, u"txtDPIO"_s, O * pio / 100);
    setRounded(sheet, u"txtDZO"_s, O * zo / 100);
    setRounded(sheet, u"txtDNEZ"_s, O * nez / 100);
    sheet.setPlain(u"txtDUK"_s, num(u"txtDPIO"_s) + num(u"txtDZO"_s) + num(u"txtDNEZ"_s));
    sheet.setPlain(u"txtBruto"_s, num(u"txtNeto"_s) + num(u"txtDUK"_s) + num(u"txtPZ"_s));

    setRounded(sheet, u"txtDPIOF"_s, O * num(u"lblPIOF"_s) / 100);
    setRounded(sheet, u"txtDZOF"_s, O * num(u"lblZOF"_s) / 100);
    setRounded(sheet, u"txtDNEZF"_s, O * num(u"lblNEZF"_s) / 100);
    setRounded(sheet, u"txtDRO"_s, O * num(u"lblRO"_s) / 100);
    sheet.setPlain(u"txtDUKUF"_s, num(u"txtDPIOF"_s) + num(u"txtDNEZF"_s) + num(u"txtDZOF"_s) + num(u"txtDRO"_s));
    sheet.setPlain(u"txtOBAVEZA"_s, num(u"txtBruto"_s) + num(u"txtDUKUF"_s));

    ctx.runDeductions(sheet);
}
