#include "calc/grossprice.h"
#include "calc/grossinputs.h"
#include "calc/grossup.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <optional>

using enum GrossField;

namespace {

// x / the hour fund; a fund of 0 (never set) gives 0 rather than an infinite amount.
Exact perFund(const Exact& x, const GrossSheet& sheet)
{
    return sheet.mFondSati == Money() ? Exact() : x / sheet.mFondSati;
}

void runAdditions(GrossSheet& sheet, const GrossContext& ctx)
{
    izracunajDodatke(sheet, 0);
    obracunajIzBruta(sheet, ctx);
}

std::optional<Exact> monthTaxFree(const GrossContext& ctx)
{
    return ctx.oslobodjenjeMeseca ? *ctx.oslobodjenjeMeseca : readMonthTaxFree(ctx);
}

bool onBase(GrossSheet& sheet, const GrossContext& ctx, bool maximum)
{
    const std::optional<Exact> taxFree = monthTaxFree(ctx);
    if (!taxFree) {
        ctx.showError(QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!"));
        return false;
    }
    const GrossField baseBox = maximum ? txtMaxBruto : txtMinBruto;
    const auto x = [&](GrossField f) { return sheet.exact(f); };

    sheet.setPlain(txtONeto, x(txtRadni_Sati) * x(txtCena_rada));
    sheet.setPlain(lblPO, perFund(*taxFree * x(txtRadni_Sati), sheet).rounded(2));
    // Worked out from the month's amount by every calculation on a base.
    sheet.taxFreeShare.reset();

    GrossRates r = GrossRates::read(sheet);
    const Exact a = x(baseBox);
    const Exact fixedContributions = (r.zo + r.pio + r.nez) * a / 100;
    Exact oBruto = r.pz < 100 ? (x(txtONeto) - r.pz * r.po / 100 + fixedContributions) * 100 / (100 - r.pz) : Exact();
    // A taxed result below the tax-free amount: the base net bears no tax.
    if (oBruto < r.po)
        oBruto = x(txtONeto) + fixedContributions;
    sheet.setPlain(txtOBruto, oBruto.rounded(2));
    sheet.setPlain(txtZMinuli, (x(txtOBruto) * x(txtGRD) * x(lblMinuli) / 100).rounded(0));
    sheet.setPlain(txtBruto,
                   x(txtOBruto) + x(txtZProduzeni) + x(txtZNocni) + x(txtZPraznik) + x(txtZNedelja)
                       + x(txtZMinuli) + x(txtTopli) + x(txtRegres) + x(txtFiksna) + x(txtStimulacija)
                       + x(txtGod) + x(txtBol65) + x(txtBol100));

    // Written with two decimals, not rounded before: the text's rounding
    // (halves away from zero) is the only one.
    const auto twoDecimals = Exact::Halves::AwayFromZero;
    const Money c = sheet.money(txtBruto);
    sheet.setTwoDecimals(txtPZ, grossTaxOn(c, r.po, r.pz).rounded(2, twoDecimals));
    sheet.setTwoDecimals(txtDPIO, (r.pio * x(baseBox) / 100).rounded(2, twoDecimals));
    sheet.setTwoDecimals(txtDZO, (r.zo * x(baseBox) / 100).rounded(2, twoDecimals));
    sheet.setTwoDecimals(txtDNEZ, (r.nez * x(baseBox) / 100).rounded(2, twoDecimals));
    sheet.setTwoDecimals(txtDUK, sheet.money(txtDPIO) + sheet.money(txtDZO) + sheet.money(txtDNEZ));
    sheet.setTwoDecimals(txtNeto, (sheet.money(txtBruto) - sheet.money(txtDUK) - sheet.money(txtPZ)).rounded(2));
    const Money dukuf = grossEmployerPart(sheet, r, x(baseBox));
    sheet.setTwoDecimals(txtOBAVEZA, c + dukuf);
    ctx.runDeductions(sheet);
    return true;
}

bool onBaseByType(GrossSheet& sheet, const GrossContext& ctx, bool* handled)
{
    const int tip = sheet.tip();
    *handled = tip == 3 || tip == 4;
    if (!*handled)
        return true;
    return tip == 3 ? obracunajNaNajnizu(sheet, ctx) : obracunajNaNajvisu(sheet, ctx);
}

}  // namespace

std::optional<Exact> readMonthTaxFree(const GrossContext& ctx)
{
    if (!ctx.baza)
        return std::nullopt;
    Recordset rs = ctx.baza->openRecordset(
        QStringLiteral("SELECT iznos_poreskog_oslobojenja FROM parametri_po_mesecima "
                       "WHERE mesec = ? AND godina = ? ORDER BY rowid LIMIT 1"),
        {ctx.mesec, ctx.godina});
    if (rs.eof())
        return std::nullopt;
    return Exact::ofNumber(rs.field(QStringLiteral("iznos_poreskog_oslobojenja")).number());
}

bool grossFromPriceOfWork(GrossSheet& sheet, const GrossContext& ctx)
{
    return ctx.brutoOsnovna ? grossFromGrossPrice(sheet, ctx) : grossFromNetHourlyPrice(sheet, ctx);
}

bool grossFromGrossPrice(GrossSheet& sheet, const GrossContext& ctx)
{
    bool handled = false;
    const bool ok = onBaseByType(sheet, ctx, &handled);
    if (handled)
        return ok;
    const auto x = [&](GrossField f) { return sheet.exact(f); };
    // A gross monthly price gives no base net, as the hours and the price
    // give none in this mode: none typed or left before stays beside the gross.
    sheet.setText(txtONeto, QString());
    sheet.setPlain(txtOBruto, perFund(x(txtKOeficijent) * x(txtCena_rada) * x(txtRadni_Sati), sheet).rounded(0));
    runAdditions(sheet, ctx);
    return true;
}

bool grossFromNetHourlyPrice(GrossSheet& sheet, const GrossContext& ctx)
{
    bool handled = false;
    const bool ok = onBaseByType(sheet, ctx, &handled);
    if (handled)
        return ok;
    const auto x = [&](GrossField f) { return sheet.exact(f); };
    sheet.setPlain(txtONeto, (x(txtCena_rada) * x(txtRadni_Sati) * x(txtKOeficijent)).rounded(0));

    const GrossRates r = GrossRates::read(sheet);
    const Exact oNeto = x(txtONeto);
    const Exact hours = x(txtRadni_Sati);
    const bool prorated = sheet.tip() == 0 && hours < sheet.mFondSati;
    // The tax-free amount this gross-up allows for (prorated for type 0 short of the fund).
    const Exact po = prorated ? perFund(hours, sheet) * r.po : r.po;
    const Exact divisor = 1 - r.pio / 100 - r.nez / 100 - r.zo / 100 - r.pz / 100;
    Exact oBruto;
    if (divisor > 0)
        oBruto = prorated ? (oNeto - perFund(hours, sheet) * r.po * r.pz / 100) / divisor
                          : (oNeto - r.pz / 100 * r.po) / divisor;
    if (oBruto < po) {
        // Below the tax-free amount the base net bears no tax.
        const Exact untaxed = 1 - r.pio / 100 - r.nez / 100 - r.zo / 100;
        oBruto = untaxed > 0 ? oNeto / untaxed : Exact();
    }
    sheet.setPlain(txtOBruto, oBruto.rounded(0));
    runAdditions(sheet, ctx);
    return true;
}

bool obracunajNaNajnizu(GrossSheet& sheet, const GrossContext& ctx)
{
    return onBase(sheet, ctx, false);
}

bool obracunajNaNajvisu(GrossSheet& sheet, const GrossContext& ctx)
{
    return onBase(sheet, ctx, true);
}
