#include "calc/grosstax.h"
#include "calc/grossup.h"
#include "platform/numbers.h"
#include <QtCore/QStringList>
#include <stdexcept>

namespace {

const QString kQuestion = QStringLiteral(
    "Obracunali ste NETO zaradu koja je manja od minimalne propisane NETO zarade! "
    "Da li zelite novi obracun po minimalnoj NETO zaradi?");

}  // namespace

double grossTaxOn(double base, double po, double pz)
{
    // Below the tax-free amount there is no tax, not a negative one.
    const double tax = (base - po) * pz / 100;
    return tax < 0 ? 0.0 : tax;
}

Money grossEmployerPart(GrossSheet& sheet, const GrossRates& rates, double base, bool rateFirst)
{
    const double rateOf[6] = {rates.piof, rates.zof, rates.nezf, rates.dodatni[0], rates.dodatni[1], rates.dodatni[2]};
    const QString boxes[6] = {QStringLiteral("txtDPIOF"), QStringLiteral("txtDZOF"), QStringLiteral("txtDNEZF"),
                              GrossSheet::dodatniBox(1), GrossSheet::dodatniBox(2), GrossSheet::dodatniBox(3)};
    for (int i = 0; i < 6; ++i) {
        const double amount = rateFirst ? rateOf[i] * base / 100 : base * rateOf[i] / 100;
        sheet.setTwoDecimals(boxes[i], roundHalfEven(amount, 2));
    }
    Money total;
    for (const QString& box : boxes)
        total += sheet.money(box);
    sheet.setTwoDecimals(QStringLiteral("txtDUKUF"), total);
    return sheet.money(QStringLiteral("txtDUKUF"));
}

Money grossMinimumNet(const GrossSheet& sheet)
{
    if (sheet.tip() == 1 && sheet.mFondSati != Money()) {
        const double m = sheet.number(QStringLiteral("txtRadni_Sati")) * sheet.number(QStringLiteral("txtMinNeto"))
                         / sheet.mFondSati.toDouble();
        return Money::fromDoubleOrZero(roundHalfEven(m, 0));
    }
    return sheet.money(QStringLiteral("txtMinNeto"));
}

void obracunajIzBruta(GrossSheet& sheet, const GrossContext& ctx, MinimumCheck check)
{
    const GrossRates r = GrossRates::read(sheet);
    const Money b = sheet.money(QStringLiteral("txtBruto"));
    const double bd = b.toDouble();

    sheet.setTwoDecimals(QStringLiteral("txtPZ"), roundHalfEven(grossTaxOn(bd, r.po, r.pz), 2));
    sheet.setTwoDecimals(QStringLiteral("txtDPIO"), roundHalfEven(bd * r.pio / 100, 2));
    sheet.setTwoDecimals(QStringLiteral("txtDZO"), roundHalfEven(bd * r.zo / 100, 2));
    sheet.setTwoDecimals(QStringLiteral("txtDNEZ"), roundHalfEven(bd * r.nez / 100, 2));
    sheet.setTwoDecimals(QStringLiteral("txtDUK"), sheet.money(QStringLiteral("txtDZO"))
                                                      + sheet.money(QStringLiteral("txtDPIO"))
                                                      + sheet.money(QStringLiteral("txtDNEZ")));
    sheet.setTwoDecimals(QStringLiteral("txtNeto"),
                         (b - sheet.money(QStringLiteral("txtDUK")) - sheet.money(QStringLiteral("txtPZ"))).rounded(2));

    const Money dukuf = grossEmployerPart(sheet, r, bd);
    sheet.setTwoDecimals(QStringLiteral("txtOBAVEZA"), b + dukuf);

    ctx.runDeductions(sheet);

    if (check == MinimumCheck::Skip)
        return;
    const Money minimum = grossMinimumNet(sheet);
    if (!(sheet.money(QStringLiteral("txtNeto")) < minimum))
        return;
    if (ctx.askYesNo(kQuestion) != 1)
        return;
    sheet.setPlain(QStringLiteral("txtNeto"), minimum);
    grossFromNetToMinimum(sheet, ctx, minimum);
}

void grossNetShortcut(GrossSheet& sheet)
{
    const GrossRates rates = GrossRates::read(sheet);
    const Money b = sheet.money(QStringLiteral("txtBruto"));
    const Money r = Money::fromDoubleOrZero(rates.pio + rates.zo + rates.nez);
    const Money t = Money::fromDoubleOrZero(rates.pz);
    const Money p = Money::fromDoubleOrZero(rates.po);
    // A gross below the tax-free amount bears no tax (the tax terms would be negative).
    const bool taxed = !(b < p);
    try {
        Money x = Money(100) * b - b * r;
        if (taxed)
            x = x - b * t + p * t;
        sheet.setPlain(QStringLiteral("txtNeto"), (x / Money(100)).rounded(0));
    } catch (const std::overflow_error&) {
        // An amount beyond the currency's range: the same formula in double.
        const double bd = b.toDouble();
        double x = 100 * bd - bd * r.toDouble();
        if (taxed)
            x = x - bd * t.toDouble() + p.toDouble() * t.toDouble();
        sheet.setPlain(QStringLiteral("txtNeto"), roundHalfEven(x / 100, 0));
    }
    sheet.setPlain(QStringLiteral("txtISplata"),
                   sheet.money(QStringLiteral("txtNeto")) - sheet.money(QStringLiteral("txtObustave")));
}
