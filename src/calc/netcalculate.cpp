#include "calc/netcalculate.h"
#include "calc/netadvance.h"
#include "calc/hourlyaverage.h"
#include "calc/netfinal.h"
#include "calc/netgross.h"
#include "platform/money.h"

using enum NetField;

NetCalcServices netCalcServices(const NetContext& ctx)
{
    NetCalcServices services;
    services.drugiDeo = [baza = ctx.baza](qint32 idRadnik, int mesec, int godina) {
        return baza ? izracunajDrugiDeo(*baza, idRadnik, mesec, godina) : Money();
    };
    services.prosek = izracunajProsek;
    return services;
}

bool netCalculate(NetSheet& sheet, const NetContext& ctx, const NetCalcServices& services)
{
    if (sheet.konacni())
        return obracunajKonacni(sheet, ctx);

    if (sheet.solidarniShown()) {
        int mesec = sheet.mesec() - 1;
        int godina = sheet.godina();
        if (mesec < 1) {
            mesec = 12;
            godina -= 1;
        }
        const Money drugiDeo = services.drugiDeo ? services.drugiDeo(sheet.idRadnik(), mesec, godina) : Money();
        sheet.setPlain(txtIIDeo, drugiDeo);
    }
    obracunajAkontaciju(sheet, ctx);
    return true;
}

void netFromAskedObligation(NetSheet& sheet, const NetContext& ctx)
{
    const Money obaveza = ctx.askNumber(QStringLiteral("Unesite ukupnu obavezu firme!"), Money());
    obracunajIzObaveze(sheet, ctx, obaveza);
}

void obracunajIzObaveze(NetSheet& sheet, const NetContext& ctx, Money obaveza)
{
    auto x = [&](NetField name) { return sheet.exact(name); };

    // The gross to the para whose employer contributions bring it to the
    // obligation; every part is then that gross times its rate, rounded once,
    // so the parts, the net and the obligation add up.
    const Exact employerRates[] = {x(lblPIOF), x(lblZOF), x(lblNEZF)};
    const std::optional<GrossForTotal> found = grossForCost(obaveza, employerRates);
    const Money bruto = found ? found->gross : Money();
    const WithholdingRates rates{x(lblPIO), x(lblZO), x(lblNEz), x(lblPZ), x(lblPO)};
    // Below the tax-free amount there is no tax: a negative one would raise the net.
    const Withholding w = withholdingOf(bruto, rates);
    const Money tax = w.tax;
    const Money pio = w.pio;
    const Money zo = w.zo;
    const Money nez = w.nez;
    auto share = [&](NetField rate) { return (bruto * x(rate) / 100).rounded(2); };
    const Money pioF = share(lblPIOF);
    const Money zoF = share(lblZOF);
    const Money nezF = share(lblNEZF);
    const Money neto = bruto - w.total();
    // An obligation no gross reaches to the para is the cost of the largest
    // gross below it: the obligation is always the gross and its contributions.
    if (found && !found->exact)
        obaveza = bruto + pioF + zoF + nezF;

    sheet.setTwoDecimals(txtOBAVEZA, obaveza);
    sheet.setTwoDecimals(txtDUKUF, pioF + nezF + zoF);
    sheet.setTwoDecimals(txtDNEZF, nezF);
    sheet.setTwoDecimals(txtDZOF, zoF);
    sheet.setTwoDecimals(txtDPIOF, pioF);
    sheet.setTwoDecimals(txtDUK, pio + nez + zo);
    sheet.setTwoDecimals(txtDNEZ, nez);
    sheet.setTwoDecimals(txtDZO, zo);
    sheet.setTwoDecimals(txtDPIO, pio);
    sheet.setTwoDecimals(txtNeto, neto);
    sheet.setTwoDecimals(txtBruto, bruto);
    sheet.setTwoDecimals(txtISplata, neto);
    sheet.setTwoDecimals(txtPZ, tax);
    // The contributions stand on this gross and the tax on the full tax-free
    // amount: the base and the tax-free amount posted with the row are
    // these, not those of a calculation made before.
    sheet.setText(txtOsnovica, sheet.text(txtBruto));
    sheet.setPlain(txtPoreskoOslobodjenje, sheet.money(lblPO));

    // The whole net counts as base pay without seniority.
    sheet.setText(txtGrd2, QStringLiteral("0"));
    sheet.setText(txtGRD, QStringLiteral("0"));
    sheet.setText(txtZMinuli, QStringLiteral("0"));
    sheet.setTwoDecimals(txtOBruto, neto);

    const Exact koeficijent = x(txtFD) + x(txtKOeficijent) + x(txtOU);
    if (!koeficijent.isZero()) {
        sheet.setTwoDecimals(txtCena_rada, (neto / koeficijent).rounded(2, Exact::Halves::AwayFromZero));
    } else {
        sheet.setText(txtKOeficijent, QStringLiteral("1"));
        sheet.setTwoDecimals(txtCena_rada, neto);
    }

    static const NetField kColumn[][2] = {
        {lblObavezaK, txtOBAVEZA}, {lblDUKUFK, txtDUKUF}, {lblDNEZFK, txtDNEZF},
        {lblDZOFK, txtDZOF},       {lblDPIOFK, txtDPIOF}, {lblDUKK, txtDUK},
        {lblDNEZK, txtDNEZ},       {lblDZOK, txtDZO},     {lblDPIOK, txtDPIO},
        {lblNETOK, txtNeto},       {lblBrutoK, txtBruto}, {lblIsplataK, txtISplata},
        {lblPZK, txtPZ},           {lblzMinuliK, txtZMinuli}, {lblObrutoK, txtOBruto},
    };
    for (const auto& pair : kColumn)
        sheet.setText(pair[0], sheet.text(pair[1]));

    // A new net makes the deductions already listed stale: book none that
    // were computed on another net.
    if (!(sheet.konacni() && ctx.postavke.bezObustava))
        ctx.runDeductions(sheet);
}

void netDecember2022Correction(NetSheet& sheet)
{
    if (sheet.mesec() != 12 || sheet.godina() != 2022)
        return;
    auto m = [&](NetField name) { return sheet.money(name); };

    // Fixed ratio of the two employer rates of that month, not the month's rates.
    sheet.setPlain(txtDPIOF, (sheet.exact(txtDZOF) * 10 / Exact::decimal(515, 2)).rounded(2));

    if (!sheet.konacni()) {
        // An advance fills only the boxes: correct them and leave the columns alone.
        sheet.setPlain(txtDUKUF, m(txtDPIOF) + m(txtDNEZF) + m(txtDZOF) + m(txtDRO));
        sheet.setPlain(txtOBAVEZA, m(txtBruto) + m(txtDUKUF));
        return;
    }

    sheet.setTwoDecimals(lblDPIOFK, m(lblDPIOFA) + m(txtDPIOF));
    // The totals follow the new contribution, so they still add up.
    sheet.setPlain(lblDUKUFK, m(lblDPIOFK) + m(lblDNEZFK) + m(lblDZOFK) + m(lblDROK));
    sheet.setPlain(txtDUKUF, m(lblDUKUFK) - m(lblDUKUFA));
    sheet.setPlain(lblObavezaK, m(lblBrutoK) + m(lblDPIOFK) + m(lblDZOFK) + m(lblDNEZFK) + m(lblDROK));
    sheet.setPlain(txtOBAVEZA, m(lblObavezaK) - m(lblObavezaA));
}

void netHourlyAverage(NetSheet& sheet, const NetContext& ctx, const NetCalcServices& services)
{
    if (services.prosek)
        services.prosek(sheet, ctx);
}
