#include "calc/netcalculate.h"
#include "calc/netadvance.h"
#include "calc/hourlyaverage.h"
#include "calc/netfinal.h"
#include "platform/money.h"

using enum NetField;

NetCalcServices netCalcServices(const NetContext& ctx)
{
    NetCalcServices services;
    services.drugiDeo = [baza = ctx.baza](qint32 idRadnik, int mesec, int godina) {
        return baza ? izracunajDrugiDeo(*baza, idRadnik, mesec, godina).toDouble() : 0.0;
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
        const double drugiDeo = services.drugiDeo ? services.drugiDeo(sheet.idRadnik(), mesec, godina) : 0.0;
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
    auto num = [&](NetField name) { return sheet.number(name); };
    const double O = obaveza.toDouble();

    const Money bruto = Money::fromDoubleOrZero(O / ((num(lblZOF) + num(lblPIOF) + num(lblNEZF)) / 100 + 1));
    const double B = bruto.toDouble();
    // Below the tax-free amount there is no tax: a negative one would raise the net.
    Money tax = Money::fromDoubleOrZero((B - num(lblPO)) * num(lblPZ) / 100);
    if (tax < Money())
        tax = Money();
    const Money pio = Money::fromDoubleOrZero(B * num(lblPIO) / 100);
    const Money zo = Money::fromDoubleOrZero(B * num(lblZO) / 100);
    const Money nez = Money::fromDoubleOrZero(B * num(lblNEz) / 100);
    const Money pioF = Money::fromDoubleOrZero(B * num(lblPIOF) / 100);
    const Money zoF = Money::fromDoubleOrZero(B * num(lblZOF) / 100);
    const Money nezF = Money::fromDoubleOrZero(B * num(lblNEZF) / 100);
    const Money neto = bruto - tax - pio - nez - zo;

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

    // The whole net counts as base pay without seniority.
    sheet.setText(txtGrd2, QStringLiteral("0"));
    sheet.setText(txtGRD, QStringLiteral("0"));
    sheet.setText(txtZMinuli, QStringLiteral("0"));
    sheet.setTwoDecimals(txtOBruto, neto);

    if (num(txtKOeficijent) + num(txtFD) + num(txtOU) != 0) {
        sheet.setTwoDecimals(txtCena_rada,
                             neto.toDouble() / (num(txtFD) + num(txtKOeficijent) + num(txtOU)));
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
    auto num = [&](NetField name) { return sheet.number(name); };

    // Fixed ratio of the two employer rates of that month, not the month's rates.
    sheet.setPlain(txtDPIOF, roundHalfEven(num(txtDZOF) * 10 / 5.15, 2));

    if (!sheet.konacni()) {
        // An advance fills only the boxes: correct them and leave the columns alone.
        sheet.setPlain(txtDUKUF, num(txtDPIOF) + num(txtDNEZF) + num(txtDZOF) + num(txtDRO));
        sheet.setPlain(txtOBAVEZA, num(txtBruto) + num(txtDUKUF));
        return;
    }

    sheet.setTwoDecimals(lblDPIOFK, num(lblDPIOFA) + num(txtDPIOF));
    // The totals follow the new contribution, so they still add up.
    sheet.setPlain(lblDUKUFK, num(lblDPIOFK) + num(lblDNEZFK) + num(lblDZOFK) + num(lblDROK));
    sheet.setPlain(txtDUKUF, num(lblDUKUFK) - num(lblDUKUFA));
    sheet.setPlain(lblObavezaK,
                   num(lblBrutoK) + num(lblDPIOFK) + num(lblDZOFK) + num(lblDNEZFK) + num(lblDROK));
    sheet.setPlain(txtOBAVEZA, num(lblObavezaK) - num(lblObavezaA));
}

void netHourlyAverage(NetSheet& sheet, const NetContext& ctx, const NetCalcServices& services)
{
    if (services.prosek)
        services.prosek(sheet, ctx);
}
