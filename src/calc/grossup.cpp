#include "calc/grossup.h"
#include "calc/grosstax.h"
#include "platform/numbers.h"
#include <stdexcept>

namespace {

double employeeShare(const GrossRates& r)
{
    return 1 - r.pio / 100 - r.nez / 100 - r.zo / 100;
}

// The breakdown worked back from the gross: hour additions, seniority, base gross and base net.
void workBack(GrossSheet& sheet, Money seniority)
{
    const GrossRates r = GrossRates::read(sheet);
    const double cena = sheet.number(QStringLiteral("txtCena_rada"));
    const auto hourAddition = [&](const char* box, const char* hours, const char* surcharge) {
        sheet.setWhole(QString::fromLatin1(box), cena * sheet.number(QString::fromLatin1(hours))
                                                     * sheet.number(QString::fromLatin1(surcharge)) / 100);
    };
    hourAddition("txtZProduzeni", "txtSatiProduzeni", "lblProduzeni");
    hourAddition("txtZNocni", "txtSatiNocni", "lblNocni");
    hourAddition("txtZPraznik", "txtsatiPraznik", "lblPraznik");
    hourAddition("txtZNedelja", "txtSatiNedelja", "lblNedelja");

    const auto n = [&](const char* name) { return sheet.number(QString::fromLatin1(name)); };
    const Money d = Money::fromDoubleOrZero(n("txtZProduzeni") + n("txtZNocni") + n("txtZPraznik") + n("txtZNedelja") + n("txtTopli")
                            + n("txtRegres") + n("txtFiksna") + n("txtStimulacija"));
    const Money rest = sheet.money(QStringLiteral("txtBruto")) - d;
    double share = 0;
    try {
        share = (seniority * rest).toDouble();
    } catch (const std::overflow_error&) {
        share = seniority.toDouble() * rest.toDouble();  // beyond the currency's range
    }
    sheet.setWhole(QStringLiteral("txtZMinuli"), share / (1 + seniority.toDouble()));

    sheet.setPlain(QStringLiteral("txtOBruto"),
                   n("txtBruto") - n("txtZProduzeni") - n("txtZNocni") - n("txtZPraznik") - n("txtZNedelja")
                       - n("txtZMinuli") - n("txtTopli") - n("txtRegres") - n("txtFiksna") - n("txtStimulacija")
                       - n("txtBol65") - n("txtBol100") - n("txtGod"));

    const double oBruto = n("txtOBruto");
    if (oBruto < r.po) {
        // Below the tax-free amount the base bears no tax.
        sheet.setWhole(QStringLiteral("txtONeto"), (1 - r.pio / 100 - r.zo / 100 - r.nez / 100) * oBruto);
    } else {
        sheet.setWhole(QStringLiteral("txtONeto"),
                       (1 - r.pio / 100 - r.zo / 100 - r.nez / 100 - r.pz / 100) * oBruto + r.pz * r.po / 100);
    }
}

void baseGrossOnBase(GrossSheet& sheet)
{
    const auto n = [&](const char* name) { return sheet.number(QString::fromLatin1(name)); };
    sheet.setPlain(QStringLiteral("txtOBruto"), n("txtBruto") - n("txtRegres") - n("txtTopli") - n("txtStimulacija")
                                                    - n("txtFiksna") - n("txtZMinuli"));
}

// Tax and contributions on the base; `maximum` selects txtMaxBruto and the gross of type 4.
void fromNetOnBase(GrossSheet& sheet, const GrossContext& ctx, bool maximum)
{
    const GrossRates r = GrossRates::read(sheet);
    const Money a = sheet.money(maximum ? QStringLiteral("txtMaxBruto") : QStringLiteral("txtMinBruto"));
    const double ad = a.toDouble();

    if (!maximum)
        sheet.setTwoDecimals(QStringLiteral("txtPZ"), roundHalfEven(grossTaxOn(ad, r.po, r.pz), 2));
    sheet.setTwoDecimals(QStringLiteral("txtDPIO"), roundHalfEven(ad * r.pio / 100, 2));
    sheet.setTwoDecimals(QStringLiteral("txtDZO"), roundHalfEven(ad * r.zo / 100, 2));
    sheet.setTwoDecimals(QStringLiteral("txtDNEZ"), roundHalfEven(ad * r.nez / 100, 2));
    sheet.setTwoDecimals(QStringLiteral("txtDUK"), sheet.money(QStringLiteral("txtDPIO"))
                                                      + sheet.money(QStringLiteral("txtDZO"))
                                                      + sheet.money(QStringLiteral("txtDNEZ")));
    const Money duk = sheet.money(QStringLiteral("txtDUK"));
    const Money neto = sheet.money(QStringLiteral("txtNeto"));
    if (!maximum) {
        sheet.setTwoDecimals(QStringLiteral("txtBruto"), (duk + neto + sheet.money(QStringLiteral("txtPZ"))).rounded(2));
    } else {
        double g = r.pz < 100 ? (100 * duk.toDouble() + 100 * neto.toDouble() - r.pz * r.po) / (100 - r.pz) : 0.0;
        // A taxed gross below the tax-free amount bears no tax.
        if (g < r.po)
            g = (duk + neto).toDouble();
        const Money gm = Money::fromDoubleOrZero(g);
        sheet.setTwoDecimals(QStringLiteral("txtBruto"), gm);
        sheet.setTwoDecimals(QStringLiteral("txtPZ"), roundHalfEven(grossTaxOn(gm.toDouble(), r.po, r.pz), 2));
    }
    const Money dukuf = grossEmployerPart(sheet, r, ad);
    // The employer's total cost is the gross plus its contributions, never less than the gross.
    sheet.setTwoDecimals(QStringLiteral("txtOBAVEZA"), sheet.money(QStringLiteral("txtBruto")) + dukuf);
    ctx.runDeductions(sheet);
}

void grossFromNetRun(GrossSheet& sheet, const GrossContext& ctx, const Money* minimum)
{
    const int tip = sheet.tip();
    if (tip == 3 || tip == 4) {
        fromNetOnBase(sheet, ctx, tip == 4);
        baseGrossOnBase(sheet);
        return;
    }
    const GrossRates r = GrossRates::read(sheet);
    const Money seniority = Money::fromDoubleOrZero(sheet.number(QStringLiteral("txtGRD")) * sheet.number(QStringLiteral("lblMinuli")) / 100);
    sheet.setTwoDecimals(QStringLiteral("txtBruto"), grossUpNet(sheet.number(QStringLiteral("txtNeto")), r));
    if (!minimum) {
        obracunajIzBruta(sheet, ctx, MinimumCheck::Ask);
    } else {
        obracunajIzBruta(sheet, ctx, MinimumCheck::Skip);
        // The gross-up's rounding may leave the net a para short: raise the
        // gross by the smallest step until it reaches the minimum. Bounded, as
        // rates without a meaningful gross-up never get there.
        for (int step = 0; step < 1000 && sheet.money(QStringLiteral("txtNeto")) < *minimum; ++step) {
            sheet.setTwoDecimals(QStringLiteral("txtBruto"),
                                 sheet.money(QStringLiteral("txtBruto")) + Money::fromUnits(100));
            obracunajIzBruta(sheet, ctx, MinimumCheck::Skip);
        }
    }
    workBack(sheet, seniority);
}

}  // namespace

double grossUpNet(double neto, const GrossRates& r)
{
    const double divisor = 1 - r.pio / 100 - r.nez / 100 - r.zo / 100 - r.pz / 100;
    if (!(divisor > 0))
        return 0.0;
    const double taxed = (neto - r.pz / 100 * r.po) / divisor;
    if (taxed >= r.po)
        return roundHalfEven(taxed, 2);
    return roundHalfEven(neto / employeeShare(r), 2);
}

void grossFromNet(GrossSheet& sheet, const GrossContext& ctx)
{
    grossFromNetRun(sheet, ctx, nullptr);
}

void grossFromNetToMinimum(GrossSheet& sheet, const GrossContext& ctx, Money minimum)
{
    grossFromNetRun(sheet, ctx, &minimum);
}

void obracunajIzNetaNaNajnizu(GrossSheet& sheet, const GrossContext& ctx)
{
    fromNetOnBase(sheet, ctx, false);
}

void obracunajIzNetaNaNajvisu(GrossSheet& sheet, const GrossContext& ctx)
{
    fromNetOnBase(sheet, ctx, true);
}
