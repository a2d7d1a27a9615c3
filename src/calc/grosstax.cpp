#include "calc/grosstax.h"
#include "platform/numbers.h"
#include <QtCore/QStringList>

using enum GrossField;

Exact grossTaxOn(const Exact& base, const Exact& po, const Exact& pz)
{
    // Below the tax-free amount there is no tax, not a negative one.
    const Exact tax = (base - po) * pz / 100;
    return tax < 0 ? Exact() : tax;
}

Money grossEmployerPart(GrossSheet& sheet, const GrossRates& rates, const Exact& base)
{
    const Exact rateOf[6] = {rates.piof, rates.zof, rates.nezf, rates.dodatni[0], rates.dodatni[1], rates.dodatni[2]};
    const GrossField boxes[6] = {txtDPIOF, txtDZOF, txtDNEZF, GrossSheet::dodatniBox(1), GrossSheet::dodatniBox(2),
                                 GrossSheet::dodatniBox(3)};
    for (int i = 0; i < 6; ++i)
        sheet.setTwoDecimals(boxes[i], (base * rateOf[i] / 100).rounded(2));
    Money total;
    for (GrossField box : boxes)
        total += sheet.money(box);
    sheet.setTwoDecimals(txtDUKUF, total);
    return sheet.money(txtDUKUF);
}

Money grossMinimumNet(const GrossSheet& sheet)
{
    if (sheet.tip() == 1 && sheet.mFondSati != Money())
        return (sheet.exact(txtRadni_Sati) * sheet.exact(txtMinNeto) / sheet.mFondSati).rounded(0);
    return sheet.money(txtMinNeto);
}

void grossTaxesFromGross(GrossSheet& sheet, const GrossContext& ctx)
{
    const GrossRates r = GrossRates::read(sheet);
    const Money b = sheet.money(txtBruto);

    sheet.setTwoDecimals(txtPZ, grossTaxOn(b, r.po, r.pz).rounded(2));
    sheet.setTwoDecimals(txtDPIO, (b * r.pio / 100).rounded(2));
    sheet.setTwoDecimals(txtDZO, (b * r.zo / 100).rounded(2));
    sheet.setTwoDecimals(txtDNEZ, (b * r.nez / 100).rounded(2));
    sheet.setTwoDecimals(txtDUK, sheet.money(txtDZO) + sheet.money(txtDPIO) + sheet.money(txtDNEZ));
    sheet.setTwoDecimals(txtNeto, (b - sheet.money(txtDUK) - sheet.money(txtPZ)).rounded(2));

    const Money dukuf = grossEmployerPart(sheet, r, b);
    sheet.setTwoDecimals(txtOBAVEZA, b + dukuf);

    ctx.runDeductions(sheet);
}

void grossNetShortcut(GrossSheet& sheet)
{
    const GrossRates rates = GrossRates::read(sheet);
    const Money b = sheet.money(txtBruto);
    const Money r = (rates.pio + rates.zo + rates.nez).money();
    const Money t = rates.pz.money();
    const Money p = rates.po.money();
    // A gross below the tax-free amount bears no tax (the tax terms would be negative).
    const bool taxed = !(b < p);
    Money neto;
    try {
        // Each product kept with four decimals.
        Money x = Money(100) * b - b * r;
        if (taxed)
            x = x - b * t + p * t;
        neto = (x / Money(100)).rounded(0);
    } catch (const MoneyRangeError&) {
        // A gross whose hundredfold leaves the money range: the same formula
        // exactly, so only a net beyond the range itself is refused.
        Exact x = Exact(b) * 100 - Exact(b) * r;
        if (taxed)
            x = x - Exact(b) * t + Exact(p) * t;
        neto = (x / 100).rounded(0);
    }
    sheet.setPlain(txtNeto, neto);
    sheet.setPlain(txtISplata,
                   sheet.money(txtNeto) - sheet.money(txtObustave));
}
