/*
 * Carries out the actions of the net-based sheet: calculating a final or an advance, working back
 * from the employer's total cost, correcting December 2022, and filling the hourly average. Values
 * pass between steps through the sheet's named boxes, so a step sees what earlier ones wrote and
 * the order of writes matters. The second part of a month and the average come in through
 * replaceable service functions, and an empty one is tolerated.
 */
#include "calc/netbutton.h"
#include "calc/netadvance.h"
#include "calc/hourlyaverage.h"
#include "calc/netfinal.h"
#include "platform/money.h"

using namespace Qt::StringLiterals;

// The second-part lambda copies ctx.baza and does not refer to the context afterwards. Without a
// database it gives 0.
NetButtonServices netButtonServices(const NetContext& ctx)
{
    NetButtonServices services;
    services.drugiDeo = [baza = ctx.baza](qint32 idRadnik, int mesec, int godina) {
        return baza ? izracunajDrugiDeo(*baza, idRadnik, mesec, godina).toDouble() : 0.0;
    };
    services.prosek = izracunajProsek;
    return services;
}

// A final sheet returns the result of obracunajKonacni; an advance always returns true.
bool netCalculate(NetSheet& sheet, const NetContext& ctx, const NetButtonServices& services)
{
    if (sheet.konacni())
        return obracunajKonacni(sheet, ctx);

    // txtIIDeo has to be filled before obracunajAkontaciju runs, because the base of the
    // solidarity reduction is the net plus this box. In January the second part comes from
    // December of the year before.
    if (sheet.solidarniShown()) {
        int mesec = sheet.mesec() - 1;
        int godina = sheet.godina();
        if (mesec < 1) {
            mesec = 12;
            godina -= 1;
        }
        const double drugiDeo = services.drugiDeo ? services.drugiDeo(sheet.idRadnik(), mesec, godina) : 0.0;
        sheet.setPlain(u"txtIIDeo"_s, drugiDeo);
    }
    obracunajAkontaciju(sheet, ctx);
    return true;
}

void netObligationDoubleClick(NetSheet& sheet, const NetContext& ctx)
{
    const Money obaveza = ctx.askNumber(QStringLiteral("Unesite ukupnu obavezu firme!"), Money());
    obracunajIzObaveze(sheet, ctx, obaveza);
}

void obracunajIzObaveze(NetSheet& sheet, const NetContext& ctx, Money obaveza)
{
    auto num = [&](const QString& name) { return sheet.number(name); };
    const double O = obaveza.toDouble();

    const Money bruto = Money::fromDoubleOrZero(O / ((num(u"lblZOF"_s) + num(u"lblPIOF"_s) + num(u"lblNEZF"_s)) / 100 + 1));
    const double B = bruto.toDouble();
    // Below the tax-free amount there is no tax: a negative one would raise the net.
    Money tax = Money::fromDoubleOrZero((B - num(u"lblPO"_s)) * num(u"lblPZ"_s) / 100);
    if (tax < Money())
        tax = Money();
    // Contributions are taken on the whole gross; the tax-free amount lowers the tax alone.
    const Money pio = Money::fromDoubleOrZero(B * num(u"lblPIO"_s) / 100);
    const Money zo = Money::fromDoubleOrZero(B * num(u"lblZO"_s) / 100);
    const Money nez = Money::fromDoubleOrZero(B * num(u"lblNEz"_s) / 100);
    const Money pioF = Money::fromDoubleOrZero(B * num(u"lblPIOF"_s) / 100);
    const Money zoF = Money::fromDoubleOrZero(B * num(u"lblZOF"_s) / 100);
    const Money nezF = Money::fromDoubleOrZero(B * num(u"lblNEZF"_s) / 100);
    const Money neto = bruto - tax - pio - nez - zo;

    sheet.setTwoDecimals(u"txtOBAVEZA"_s, obaveza);
    sheet.setTwoDecimals(u"txtDUKUF"_s, pioF + nezF + zoF);
    sheet.setTwoDecimals(u"txtDNEZF"_s, nezF);
    sheet.setTwoDecimals(u"txtDZOF"_s, zoF);
    sheet.setTwoDecimals(u"txtDPIOF"_s, pioF);
    sheet.setTwoDecimals(u"txtDUK"_s, pio + nez + zo);
    sheet.setTwoDecimals(u"txtDNEZ"_s, nez);
    sheet.setTwoDecimals(u"txtDZO"_s, zo);
    sheet.setTwoDecimals(u"txtDPIO"_s, pio);
    sheet.setTwoDecimals(u"txtNeto"_s, neto);
    sheet.setTwoDecimals(u"txtBruto"_s, bruto);
    sheet.setTwoDecimals(u"txtISplata"_s, neto);
    sheet.setTwoDecimals(u"txtPZ"_s, tax);

    // The whole net counts as base pay without seniority.
    sheet.setText(u"txtGrd2"_s, QStringLiteral("0"));
    sheet.setText(u"txtGRD"_s, QStringLiteral("0"));
    sheet.setText(u"txtZMinuli"_s, QStringLiteral("0"));
    sheet.setTwoDecimals(u"txtOBruto"_s, neto);

    // The price is chosen so that coefficients times price give the net again: 72600 with
    // coefficients adding up to 3 gives 24200. A sum of 0 cannot divide, so the coefficient
    // becomes 1 and the price is the net itself.
    if (num(u"txtKOeficijent"_s) + num(u"txtFD"_s) + num(u"txtOU"_s) != 0) {
        sheet.setTwoDecimals(u"txtCena_rada"_s,
                             neto.toDouble() / (num(u"txtFD"_s) + num(u"txtKOeficijent"_s) + num(u"txtOU"_s)));
    } else {
        sheet.setText(u"txtKOeficijent"_s, QStringLiteral("1"));
        sheet.setTwoDecimals(u"txtCena_rada"_s, neto);
    }

    static const QString kColumn[][2] = {
        {u"lblObavezaK"_s, u"txtOBAVEZA"_s}, {u"lblDUKUFK"_s, u"txtDUKUF"_s}, {u"lblDNEZFK"_s, u"txtDNEZF"_s},
        {u"lblDZOFK"_s, u"txtDZOF"_s},       {u"lblDPIOFK"_s, u"txtDPIOF"_s}, {u"lblDUKK"_s, u"txtDUK"_s},
        {u"lblDNEZK"_s, u"txtDNEZ"_s},       {u"lblDZOK"_s, u"txtDZO"_s},     {u"lblDPIOK"_s, u"txtDPIO"_s},
        {u"lblNETOK"_s, u"txtNeto"_s},       {u"lblBrutoK"_s, u"txtBruto"_s}, {u"lblIsplataK"_s, u"txtISplata"_s},
        {u"lblPZK"_s, u"txtPZ"_s},           {u"lblzMinuliK"_s, u"txtZMinuli"_s}, {u"lblObrutoK"_s, u"txtOBruto"_s},
    };
    // Copies the finished texts, so it must follow the last write to the boxes, including
    // txtZMinuli and txtOBruto above.
    for (const auto& pair : kColumn)
        sheet.setText(pair[0], sheet.text(pair[1]));

    // A new net makes the deductions already listed stale: book none that
    // were computed on another net.
    if (!(sheet.konacni() && ctx.postavke.bezObustava))
        ctx.runDeductions(sheet);
}

// Must run after a calculation, since it derives txtDPIOF from the txtDZOF already on the sheet:
// 5150 gives 10000. Running it again gives the same figures, because neither txtDZOF nor the
// advance column is written here.
void netDecember2022Correction(NetSheet& sheet)
{
    if (sheet.mesec() != 12 || sheet.godina() != 2022)
        return;
    auto num = [&](const QString& name) { return sheet.number(name); };

    // Fixed ratio of the two employer rates of that month, not the month's rates.
    sheet.setPlain(u"txtDPIOF"_s, roundHalfEven(num(u"txtDZOF"_s) * 10 / 5.15, 2));

    if (!sheet.konacni()) {
        // An advance fills only the boxes: correct them and leave the columns alone.
        sheet.setPlain(u"txtDUKUF"_s, num(u"txtDPIOF"_s) + num(u"txtDNEZF"_s) + num(u"txtDZOF"_s) + num(u"txtDRO"_s));
        // Reads the txtDUKUF written just before, so the two lines cannot change places.
        sheet.setPlain(u"txtOBAVEZA"_s, num(u"txtBruto"_s) + num(u"txtDUKUF"_s));
        return;
    }

    // On a final sheet the month column is advance plus this part: 4000 and 6000 give 10000. The
    // column totals are then added up anew, and the boxes get what remains after the advance, so
    // the order is column first, box second.
    sheet.setTwoDecimals(u"lblDPIOFK"_s, num(u"lblDPIOFA"_s) + num(u"txtDPIOF"_s));
    // The totals follow the new contribution, so they still add up.
    sheet.setPlain(u"lblDUKUFK"_s, num(u"lblDPIOFK"_s) + num(u"lblDNEZFK"_s) + num(u"lblDZOFK"_s) + num(u"lblDROK"_s));
    sheet.setPlain(u"txtDUKUF"_s, num(u"lblDUKUFK"_s) - num(u"lblDUKUFA"_s));
    sheet.setPlain(u"lblObavezaK"_s,
                   num(u"lblBrutoK"_s) + num(u"lblDPIOFK"_s) + num(u"lblDZOFK"_s) + num(u"lblDNEZFK"_s) + num(u"lblDROK"_s));
    sheet.setPlain(u"txtOBAVEZA"_s, num(u"lblObavezaK"_s) - num(u"lblObavezaA"_s));
}

// With the services from netButtonServices this runs izracunajProsek; with no function set the
// sheet stays as it is.
void netAverageButton(NetSheet& sheet, const NetContext& ctx, const NetButtonServices& services)
{
    if (services.prosek)
        services.prosek(sheet, ctx);
}
