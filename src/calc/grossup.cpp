#include "calc/grossup.h"
#include "calc/grosstax.h"
#include "calc/netgross.h"
#include "platform/numbers.h"

using enum GrossField;

namespace {

const QString kQuestion = QStringLiteral(
    "Obracunali ste NETO zaradu koja je manja od minimalne propisane NETO zarade! "
    "Da li zelite novi obracun po minimalnoj NETO zaradi?");


Exact employeeShare(const GrossRates& r)
{
    return 1 - r.pio / 100 - r.nez / 100 - r.zo / 100;
}

// The breakdown worked back from the gross: hour additions, seniority, base gross and base net.
void workBack(GrossSheet& sheet, Money seniority)
{
    const GrossRates r = GrossRates::read(sheet);
    const auto x = [&](GrossField f) { return sheet.exact(f); };
    const Exact cena = x(txtCena_rada);
    const auto hourAddition = [&](GrossField box, GrossField hours, GrossField surcharge) {
        sheet.setPlain(box, (cena * x(hours) * x(surcharge) / 100).rounded(0));
    };
    hourAddition(txtZProduzeni, txtSatiProduzeni, lblProduzeni);
    hourAddition(txtZNocni, txtSatiNocni, lblNocni);
    hourAddition(txtZPraznik, txtsatiPraznik, lblPraznik);
    hourAddition(txtZNedelja, txtSatiNedelja, lblNedelja);

    const Money d = (x(txtZProduzeni) + x(txtZNocni) + x(txtZPraznik) + x(txtZNedelja) + x(txtTopli) + x(txtRegres)
                     + x(txtFiksna) + x(txtStimulacija))
                        .money();
    // The product kept with four decimals, then its share of 1 + a. Years
    // below 0 (a start after the month, never posted) may leave nothing to
    // share by: then there is no seniority pay.
    const Money share = seniority * (sheet.money(txtBruto) - d);
    const Exact onePlus = 1 + Exact(seniority);
    sheet.setPlain(txtZMinuli, onePlus > 0 ? (share / onePlus).rounded(0) : Money());

    sheet.setPlain(txtOBruto,
                   x(txtBruto) - x(txtZProduzeni) - x(txtZNocni) - x(txtZPraznik) - x(txtZNedelja) - x(txtZMinuli)
                       - x(txtTopli) - x(txtRegres) - x(txtFiksna) - x(txtStimulacija) - x(txtBol65) - x(txtBol100)
                       - x(txtGod));

    const Exact oBruto = x(txtOBruto);
    if (oBruto < r.po) {
        // Below the tax-free amount the base bears no tax.
        sheet.setPlain(txtONeto, (employeeShare(r) * oBruto).rounded(0));
    } else {
        sheet.setPlain(txtONeto, ((employeeShare(r) - r.pz / 100) * oBruto + r.pz * r.po / 100).rounded(0));
    }
}

void baseGrossOnBase(GrossSheet& sheet)
{
    const auto x = [&](GrossField f) { return sheet.exact(f); };
    sheet.setPlain(txtOBruto,
                   x(txtBruto) - x(txtRegres) - x(txtTopli) - x(txtStimulacija) - x(txtFiksna) - x(txtZMinuli));
}

// Tax and contributions on the base; `maximum` selects txtMaxBruto and the gross of type 4.
void fromNetOnBase(GrossSheet& sheet, const GrossContext& ctx, bool maximum)
{
    const GrossRates r = GrossRates::read(sheet);
    const Money a = sheet.money(maximum ? txtMaxBruto : txtMinBruto);

    sheet.setTwoDecimals(txtDPIO, (a * r.pio / 100).rounded(2));
    sheet.setTwoDecimals(txtDZO, (a * r.zo / 100).rounded(2));
    sheet.setTwoDecimals(txtDNEZ, (a * r.nez / 100).rounded(2));
    sheet.setTwoDecimals(txtDUK, sheet.money(txtDPIO) + sheet.money(txtDZO) + sheet.money(txtDNEZ));
    const Money duk = sheet.money(txtDUK);
    const Money neto = sheet.money(txtNeto);
    // The contributions follow the base, the tax the gross (less the tax-free
    // amount), as the net engines have it: the tax is the one that, with the
    // net and the contributions, makes the gross it is rounded from.
    const WithholdingRates rates{r.pio, r.zo, r.nez, r.pz, r.po};
    const Money tax = taxOfUntaxedGross(duk + neto, rates).value_or(Money());
    sheet.setTwoDecimals(txtPZ, tax);
    sheet.setTwoDecimals(txtBruto, duk + neto + tax);
    const Money dukuf = grossEmployerPart(sheet, r, a);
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
    const Money seniority = (sheet.exact(txtGRD) * sheet.exact(lblMinuli) / 100).money();
    sheet.setTwoDecimals(txtBruto, grossUpNet(sheet.exact(txtNeto), r));
    if (!minimum) {
        obracunajIzBruta(sheet, ctx, MinimumCheck::Ask);
    } else {
        obracunajIzBruta(sheet, ctx, MinimumCheck::Skip);
        // Where no gross leaves the net exactly, the rounded gross-up may leave
        // it a para short: raise the gross by the smallest step until it reaches
        // the minimum. Bounded, as rates without a meaningful gross-up never get there.
        for (int step = 0; step < 1000 && sheet.money(txtNeto) < *minimum; ++step) {
            sheet.setTwoDecimals(txtBruto,
                                 sheet.money(txtBruto) + Money::fromUnits(100));
            obracunajIzBruta(sheet, ctx, MinimumCheck::Skip);
        }
    }
    workBack(sheet, seniority);
}

}  // namespace

Money grossUpNet(const Exact& neto, const GrossRates& r)
{
    const Exact divisor = employeeShare(r) - r.pz / 100;
    if (!(divisor > 0))
        return Money();
    const WithholdingRates rates{r.pio, r.zo, r.nez, r.pz, r.po};
    const Money net = neto.money();
    // The gross-up rounded, or where its rounded tax and contributions miss
    // the net, the gross to the para whose parts leave it exactly.
    const Money rounded = grossedUpNet(net, rates);
    const std::optional<GrossOfNet> found = grossForNet(net, rates, 2, rounded);
    return found ? found->gross : rounded;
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
