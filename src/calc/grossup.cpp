#include "calc/grossup.h"
#include "calc/grosstax.h"
#include "platform/numbers.h"
#include <stdexcept>

using enum GrossField;

namespace {

const QString kQuestion = QStringLiteral(
    "Obracunali ste NETO zaradu koja je manja od minimalne propisane NETO zarade! "
    "Da li zelite novi obracun po minimalnoj NETO zaradi?");


double employeeShare(const GrossRates& r)
{
    return 1 - r.pio / 100 - r.nez / 100 - r.zo / 100;
}

// The breakdown worked back from the gross: hour additions, seniority, base gross and base net.
void workBack(GrossSheet& sheet, Money seniority)
{
    const GrossRates r = GrossRates::read(sheet);
    const double cena = sheet.number(txtCena_rada);
    const auto hourAddition = [&](GrossField box, GrossField hours, GrossField surcharge) {
        sheet.setWhole(box, cena * sheet.number(hours) * sheet.number(surcharge) / 100);
    };
    hourAddition(txtZProduzeni, txtSatiProduzeni, lblProduzeni);
    hourAddition(txtZNocni, txtSatiNocni, lblNocni);
    hourAddition(txtZPraznik, txtsatiPraznik, lblPraznik);
    hourAddition(txtZNedelja, txtSatiNedelja, lblNedelja);

    const auto n = [&](GrossField f) { return sheet.number(f); };
    const Money d = Money::fromDoubleOrZero(n(txtZProduzeni) + n(txtZNocni) + n(txtZPraznik) + n(txtZNedelja) + n(txtTopli)
                            + n(txtRegres) + n(txtFiksna) + n(txtStimulacija));
    const Money rest = sheet.money(txtBruto) - d;
    double share = 0;
    try {
        share = (seniority * rest).toDouble();
    } catch (const std::overflow_error&) {
        share = seniority.toDouble() * rest.toDouble();  // beyond the currency's range
    }
    sheet.setWhole(txtZMinuli, share / (1 + seniority.toDouble()));

    sheet.setPlain(txtOBruto,
                   n(txtBruto) - n(txtZProduzeni) - n(txtZNocni) - n(txtZPraznik) - n(txtZNedelja)
                       - n(txtZMinuli) - n(txtTopli) - n(txtRegres) - n(txtFiksna) - n(txtStimulacija)
                       - n(txtBol65) - n(txtBol100) - n(txtGod));

    const double oBruto = n(txtOBruto);
    if (oBruto < r.po) {
        // Below the tax-free amount the base bears no tax.
        sheet.setWhole(txtONeto, (1 - r.pio / 100 - r.zo / 100 - r.nez / 100) * oBruto);
    } else {
        sheet.setWhole(txtONeto,
                       (1 - r.pio / 100 - r.zo / 100 - r.nez / 100 - r.pz / 100) * oBruto + r.pz * r.po / 100);
    }
}

void baseGrossOnBase(GrossSheet& sheet)
{
    const auto n = [&](GrossField f) { return sheet.number(f); };
    sheet.setPlain(txtOBruto,
                   n(txtBruto) - n(txtRegres) - n(txtTopli) - n(txtStimulacija) - n(txtFiksna) - n(txtZMinuli));
}

// Tax and contributions on the base; `maximum` selects txtMaxBruto and the gross of type 4.
void fromNetOnBase(GrossSheet& sheet, const GrossContext& ctx, bool maximum)
{
    const GrossRates r = GrossRates::read(sheet);
    const Money a = sheet.money(maximum ? txtMaxBruto : txtMinBruto);
    const double ad = a.toDouble();

    if (!maximum)
        sheet.setTwoDecimals(txtPZ, roundHalfEven(grossTaxOn(ad, r.po, r.pz), 2));
    sheet.setTwoDecimals(txtDPIO, roundHalfEven(ad * r.pio / 100, 2));
    sheet.setTwoDecimals(txtDZO, roundHalfEven(ad * r.zo / 100, 2));
    sheet.setTwoDecimals(txtDNEZ, roundHalfEven(ad * r.nez / 100, 2));
    sheet.setTwoDecimals(txtDUK, sheet.money(txtDPIO) + sheet.money(txtDZO) + sheet.money(txtDNEZ));
    const Money duk = sheet.money(txtDUK);
    const Money neto = sheet.money(txtNeto);
    if (!maximum) {
        sheet.setTwoDecimals(txtBruto, (duk + neto + sheet.money(txtPZ)).rounded(2));
    } else {
        double g = r.pz < 100 ? (100 * duk.toDouble() + 100 * neto.toDouble() - r.pz * r.po) / (100 - r.pz) : 0.0;
        // A taxed gross below the tax-free amount bears no tax.
        if (g < r.po)
            g = (duk + neto).toDouble();
        const Money gm = Money::fromDoubleOrZero(g);
        sheet.setTwoDecimals(txtBruto, gm);
        sheet.setTwoDecimals(txtPZ, roundHalfEven(grossTaxOn(gm.toDouble(), r.po, r.pz), 2));
    }
    const Money dukuf = grossEmployerPart(sheet, r, ad);
    // The employer's total cost is the gross plus its contributions, never less than the gross.
    sheet.setTwoDecimals(txtOBAVEZA, sheet.money(txtBruto) + dukuf);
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
    const Money seniority = Money::fromDoubleOrZero(sheet.number(txtGRD) * sheet.number(lblMinuli) / 100);
    sheet.setTwoDecimals(txtBruto, grossUpNet(sheet.number(txtNeto), r));
    if (!minimum) {
        obracunajIzBruta(sheet, ctx, MinimumCheck::Ask);
    } else {
        obracunajIzBruta(sheet, ctx, MinimumCheck::Skip);
        // The gross-up's rounding may leave the net a para short: raise the
        // gross by the smallest step until it reaches the minimum. Bounded, as
        // rates without a meaningful gross-up never get there.
        for (int step = 0; step < 1000 && sheet.money(txtNeto) < *minimum; ++step) {
            sheet.setTwoDecimals(txtBruto,
                                 sheet.money(txtBruto) + Money::fromUnits(100));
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

void obracunajIzBruta(GrossSheet& sheet, const GrossContext& ctx, MinimumCheck check)
{
    grossTaxesFromGross(sheet, ctx);
    if (check == MinimumCheck::Skip)
        return;
    const Money minimum = grossMinimumNet(sheet);
    if (!(sheet.money(txtNeto) < minimum))
        return;
    if (ctx.askYesNo(kQuestion) != 1)
        return;
    sheet.setPlain(txtNeto, minimum);
    grossFromNetToMinimum(sheet, ctx, minimum);
}
