#include "calc/grossprice.h"
#include "calc/grossinputs.h"
#include "calc/grossup.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <optional>

using enum GrossField;

namespace {

// x / the hour fund; a fund of 0 (never set) gives 0 rather than an infinite amount.
double perFund(double x, const GrossSheet& sheet)
{
    const double fund = sheet.mFondSati.toDouble();
    return fund != 0 ? x / fund : 0.0;
}

void runAdditions(GrossSheet& sheet, const GrossContext& ctx)
{
    izracunajDodatke(sheet, 0);
    obracunajIzBruta(sheet, ctx);
}

// The month's full tax-free amount from parametri_po_mesecima; nothing when the month has no row.
std::optional<double> monthTaxFree(const GrossContext& ctx)
{
    if (!ctx.baza)
        return std::nullopt;
    Recordset rs = ctx.baza->openRecordset(
        QStringLiteral("SELECT iznos_poreskog_oslobojenja FROM parametri_po_mesecima "
                       "WHERE mesec = ? AND godina = ? ORDER BY rowid LIMIT 1"),
        {ctx.mesec, ctx.godina});
    if (rs.eof())
        return std::nullopt;
    return rs.field(QStringLiteral("iznos_poreskog_oslobojenja")).number();
}

bool onBase(GrossSheet& sheet, const GrossContext& ctx, bool maximum)
{
    const std::optional<double> taxFree = monthTaxFree(ctx);
    if (!taxFree) {
        ctx.showError(QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!"));
        return false;
    }
    const GrossField baseBox = maximum ? txtMaxBruto : txtMinBruto;
    const auto n = [&](GrossField f) { return sheet.number(f); };

    sheet.setPlain(txtONeto, n(txtRadni_Sati) * n(txtCena_rada));
    sheet.setPlain(lblPO, roundHalfEven(perFund(*taxFree * n(txtRadni_Sati), sheet), 2));

    GrossRates r = GrossRates::read(sheet);
    const double a = sheet.number(baseBox);
    const double fixedContributions = (r.zo + r.pio + r.nez) * a / 100;
    double oBruto = r.pz < 100 ? (n(txtONeto) - r.pz * r.po / 100 + fixedContributions) * 100 / (100 - r.pz) : 0.0;
    // A taxed result below the tax-free amount: the base net bears no tax.
    if (oBruto < r.po)
        oBruto = n(txtONeto) + fixedContributions;
    sheet.setPlain(txtOBruto, Money::fromDoubleOrZero(roundHalfEven(oBruto, 2)));
    sheet.setWhole(txtZMinuli, n(txtOBruto) * n(txtGRD) * n(lblMinuli) / 100);
    sheet.setPlain(txtBruto,
                   n(txtOBruto) + n(txtZProduzeni) + n(txtZNocni) + n(txtZPraznik) + n(txtZNedelja)
                       + n(txtZMinuli) + n(txtTopli) + n(txtRegres) + n(txtFiksna) + n(txtStimulacija)
                       + n(txtGod) + n(txtBol65) + n(txtBol100));

    const Money c = sheet.money(txtBruto);
    sheet.setTwoDecimals(txtPZ, grossTaxOn(c.toDouble(), r.po, r.pz));
    sheet.setTwoDecimals(txtDPIO, r.pio * sheet.number(baseBox) / 100);
    sheet.setTwoDecimals(txtDZO, r.zo * sheet.number(baseBox) / 100);
    sheet.setTwoDecimals(txtDNEZ, r.nez * sheet.number(baseBox) / 100);
    sheet.setTwoDecimals(txtDUK, sheet.money(txtDPIO) + sheet.money(txtDZO) + sheet.money(txtDNEZ));
    sheet.setTwoDecimals(txtNeto, (sheet.money(txtBruto) - sheet.money(txtDUK) - sheet.money(txtPZ)).rounded(2));
    const Money dukuf = grossEmployerPart(sheet, r, sheet.number(baseBox), true);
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
    const auto n = [&](GrossField f) { return sheet.number(f); };
    sheet.setWhole(txtOBruto,
                   perFund(n(txtKOeficijent) * n(txtCena_rada) * n(txtRadni_Sati), sheet));
    runAdditions(sheet, ctx);
    return true;
}

bool grossFromNetHourlyPrice(GrossSheet& sheet, const GrossContext& ctx)
{
    bool handled = false;
    const bool ok = onBaseByType(sheet, ctx, &handled);
    if (handled)
        return ok;
    const auto n = [&](GrossField f) { return sheet.number(f); };
    sheet.setWhole(txtONeto, n(txtCena_rada) * n(txtRadni_Sati) * n(txtKOeficijent));

    const GrossRates r = GrossRates::read(sheet);
    const double oNeto = n(txtONeto);
    const double hours = n(txtRadni_Sati);
    const bool prorated = sheet.tip() == 0 && hours < sheet.mFondSati.toDouble();
    // The tax-free amount this gross-up allows for (prorated for type 0 short of the fund).
    const double po = prorated ? perFund(hours, sheet) * r.po : r.po;
    const double divisor = 1 - r.pio / 100 - r.nez / 100 - r.zo / 100 - r.pz / 100;
    double oBruto = 0;
    if (divisor > 0)
        oBruto = prorated ? (oNeto - perFund(hours, sheet) * r.po * r.pz / 100) / divisor
                          : (oNeto - r.pz / 100 * r.po) / divisor;
    if (oBruto < po) {
        // Below the tax-free amount the base net bears no tax.
        const double untaxed = 1 - r.pio / 100 - r.nez / 100 - r.zo / 100;
        oBruto = untaxed > 0 ? oNeto / untaxed : 0.0;
    }
    sheet.setWhole(txtOBruto, oBruto);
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
