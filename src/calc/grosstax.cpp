#include "calc/grosstax.h"
#include "platform/numbers.h"
#include <QtCore/QStringList>
#include <stdexcept>

using enum GrossField;

double grossTaxOn(double base, double po, double pz)
{
    // Below the tax-free amount there is no tax, not a negative one.
    const double tax = (base - po) * pz / 100;
    return tax < 0 ? 0.0 : tax;
}

Money grossEmployerPart(GrossSheet& sheet, const GrossRates& rates, double base, bool rateFirst)
{
    const double rateOf[6] = {rates.piof, rates.zof, rates.nezf, rates.dodatni[0], rates.dodatni[1], rates.dodatni[2]};
    const GrossField boxes[6] = {txtDPIOF, txtDZOF, txtDNEZF, GrossSheet::dodatniBox(1), GrossSheet::dodatniBox(2),
                                 GrossSheet::dodatniBox(3)};
    for (int i = 0; i < 6; ++i) {
        const double amount = rateFirst ? rateOf[i] * base / 100 : base * rateOf[i] / 100;
        sheet.setTwoDecimals(boxes[i], roundHalfEven(amount, 2));
    }
    Money total;
    for (GrossField box : boxes)
        total += sheet.money(box);
    sheet.setTwoDecimals(txtDUKUF, total);
    return sheet.money(txtDUKUF);
}

Money grossMinimumNet(const GrossSheet& sheet)
{
    if (sheet.tip() == 1 && sheet.mFondSati != Money()) {
        const double m = sheet.number(txtRadni_Sati) * sheet.number(txtMinNeto)
                         / sheet.mFondSati.toDouble();
        return Money::fromDoubleOrZero(roundHalfEven(m, 0));
    }
    return sheet.money(txtMinNeto);
}

void grossTaxesFromGross(GrossSheet& sheet, const GrossContext& ctx)
{
    const GrossRates r = GrossRates::read(sheet);
    const Money b = sheet.money(txtBruto);
    const double bd = b.toDouble();

    sheet.setTwoDecimals(txtPZ, roundHalfEven(grossTaxOn(bd, r.po, r.pz), 2));
    sheet.setTwoDecimals(txtDPIO, roundHalfEven(bd * r.pio / 100, 2));
    sheet.setTwoDecimals(txtDZO, roundHalfEven(bd * r.zo / 100, 2));
    sheet.setTwoDecimals(txtDNEZ, roundHalfEven(bd * r.nez / 100, 2));
    sheet.setTwoDecimals(txtDUK, sheet.money(txtDZO) + sheet.money(txtDPIO) + sheet.money(txtDNEZ));
    sheet.setTwoDecimals(txtNeto, (b - sheet.money(txtDUK) - sheet.money(txtPZ)).rounded(2));

    const Money dukuf = grossEmployerPart(sheet, r, bd);
    sheet.setTwoDecimals(txtOBAVEZA, b + dukuf);

    ctx.runDeductions(sheet);
}

void grossNetShortcut(GrossSheet& sheet)
{
    const GrossRates rates = GrossRates::read(sheet);
    const Money b = sheet.money(txtBruto);
    const Money r = Money::fromDoubleOrZero(rates.pio + rates.zo + rates.nez);
    const Money t = Money::fromDoubleOrZero(rates.pz);
    const Money p = Money::fromDoubleOrZero(rates.po);
    // A gross below the tax-free amount bears no tax (the tax terms would be negative).
    const bool taxed = !(b < p);
    try {
        Money x = Money(100) * b - b * r;
        if (taxed)
            x = x - b * t + p * t;
        sheet.setPlain(txtNeto, (x / Money(100)).rounded(0));
    } catch (const std::overflow_error&) {
        // An amount beyond the currency's range: the same formula in double.
        const double bd = b.toDouble();
        double x = 100 * bd - bd * r.toDouble();
        if (taxed)
            x = x - bd * t.toDouble() + p.toDouble() * t.toDouble();
        sheet.setPlain(txtNeto, roundHalfEven(x / 100, 0));
    }
    sheet.setPlain(txtISplata,
                   sheet.money(txtNeto) - sheet.money(txtObustave));
}
