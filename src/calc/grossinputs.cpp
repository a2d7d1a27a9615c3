/*
 * Works from hours, price and coefficient to the base net and base gross, then to surcharges,
 * leave pay and the total in txtBruto. Hour entries add up into txtRadni_Sati, whose handler
 * renews the bases and ends in izracunajDodatke. A new calculation or a given base gross goes
 * through izracunajDodatke too and then runs the taxes through ctx.runIzBruta. These paths share
 * the fund of hours in mFondSati, which must be set before a base is divided by it.
 */
#include "calc/grossinputs.h"
#include "platform/numbers.h"
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <cmath>
#include <limits>

using enum GrossField;

namespace {

enum class HoursKind { Work, Leave };

// A divisor of 0, such as a fund not yet set or an empty base net, gives 0 so that the callers
// need no check of their own.
Exact quot(const Exact& a, const Exact& b)
{
    return b.isZero() ? Exact() : a / b;
}

void onHoursChanged(GrossSheet& sheet, const GrossContext& ctx, HoursKind kind)
{
    const int tip = sheet.tip();
    // Changed work hours share out the tax-free amount for type 1 alone, changed leave hours for
    // type 2 as well.
    const bool prorate = kind == HoursKind::Work ? tip == 1 : (tip == 1 || tip == 2);
    const Exact fond = sheet.mFondSati;
    if (prorate && !fond.isZero()) {
        const Exact placeni = sheet.exact(txtSatiBol100) + sheet.exact(txtRadni_Sati)
                              + sheet.exact(txtSatiGod) + sheet.exact(txtSatiBol65);
        shareTaxFree(sheet, placeni, fond, true);
    }

    const Exact cena = sheet.exact(txtCena_rada);
    const Exact sati = sheet.exact(txtRadni_Sati);
    const Exact koef = sheet.exact(txtKOeficijent);
    // With a gross base the price covers the whole fund, so 88 of 176 hours at 60,000 and
    // coefficient 1 give 30,000. Otherwise it is a price per hour and gives the base net first,
    // from which the gross is worked out.
    if (ctx.brutoOsnovna) {
        sheet.setText(txtONeto, QString());
        // No fund before the window's first activation: no base yet.
        sheet.setPlain(txtOBruto, quot(cena * sati * koef, fond).rounded(0));
    } else {
        sheet.setPlain(txtONeto, (cena * sati * koef).rounded(0));
        // Read back so that the gross starts from the whole net the sheet holds, not from the
        // unrounded product.
        const Exact neto = sheet.exact(txtONeto);
        // For type 0, hours beyond the fund raise PO in proportion: 200 hours on a fund of 160
        // take it 1.25 times.
        if (tip == 0 && !fond.isZero() && sati > fond) {
            const GrossRates r = GrossRates::read(sheet);
            const Exact divisor = 1 - r.pio / 100 - r.nez / 100 - r.zo / 100 - r.pz / 100;
            sheet.setPlain(txtOBruto, quot(neto - r.po * (sati / fond) * r.pz / 100, divisor).rounded(0));
        } else {
            sheet.setPlain(txtOBruto, grossUp(sheet, neto));
        }
    }
    izracunajDodatke(sheet, 0);
}

}  // namespace

Money grossUp(const GrossSheet& sheet, const Exact& neto)
{
    // With PIO 10, NEZ 1, ZO 5, PZ 10 and PO 10,000, a net of 75,000 gives (75,000 - 1,000) / 0.74
    // = 100,000.
    const GrossRates r = GrossRates::read(sheet);
    // Rates that leave nothing to gross up from give no gross, never an infinite one.
    return quot(neto - r.pz / 100 * r.po, 1 - r.pio / 100 - r.nez / 100 - r.zo / 100 - r.pz / 100).rounded(0);
}

void izracunajStazBruto(GrossSheet& sheet, const GrossContext& ctx)
{
    const QDate pocetak = sheetDate(sheet.text(txtPocetak));
    if (!pocetak.isValid()) {
        sheet.setText(txtGRD, QStringLiteral("0"));
        return;
    }
    // Counts calendar months and ignores the day: a start on 31 March 2020 makes 12 months in
    // March 2021, thus one year.
    double months = (double(sheet.godina()) * 12 + sheet.mesec()) - (double(pocetak.year()) * 12 + pocetak.month());
    if (ctx.postavke.ukupanMinuliRad)
        months += sheet.number(txtPG) * 12 + sheet.number(txtPM);
    months = roundHalfEven(months, 0);
    if (!std::isfinite(months) || std::abs(months) > double(std::numeric_limits<int>::max())) {
        sheet.setText(txtGRD, QStringLiteral("0"));
        return;
    }
    sheet.setPlain(txtGRD, std::floor(months / 12));
}

void pobrisiSate(GrossSheet& sheet)
{
    for (GrossField name : {txtPreNeradPraznik, txtpreRedovan, txtPreNedelja, txtPrePraznik,
                             txtPreProduzeni, txtPreNocni})
        sheet.setText(name, QStringLiteral("0"));
}

void izracunajFondSatiBruto(GrossSheet& sheet, int mesec, int godina, int postaviRedovne)
{
    const int fond = fondSatiMeseca(mesec, godina);
    if (postaviRedovne == 1) {
        // Zeros first, so that the regular hours alone make up the new total.
        pobrisiSate(sheet);
        sheet.setPlain(txtpreRedovan, double(fond));
    }
    // Reactions to the hour entry above still saw the previous fund, so pripremiObracunBruto has
    // to work out the base again after this call.
    sheet.mFondSati = Money(fond);
}

void pripremiObracunBruto(GrossSheet& sheet, const GrossContext& ctx)
{
    izracunajStazBruto(sheet, ctx);
    // The month's price and allowances before the hours: their reactions
    // never read what was typed for the employee shown before.
    sheet.setPlain(txtCena_rada, sheet.number(lblCena));
    sheet.setPlain(txtTopli, sheet.number(lblTopli));
    sheet.setPlain(txtRegres, sheet.number(lblRegres));
    for (GrossField name : {txtFiksna, txtStimulacija})
        sheet.setText(name, QStringLiteral("0"));
    izracunajFondSatiBruto(sheet, sheet.mesec(), sheet.godina(), 1);

    // Nothing in this method writes txtRadni_Sati itself: it follows the entry fields through
    // their handlers, see sumEnteredHours.
    const Exact cena = sheet.exact(txtCena_rada);
    const Exact sati = sheet.exact(txtRadni_Sati);
    const Exact koef = sheet.exact(txtKOeficijent);
    if (ctx.brutoOsnovna) {
        sheet.setPlain(txtOBruto, quot(koef * cena * sati, sheet.mFondSati).rounded(0));
    } else {
        sheet.setPlain(txtONeto, cena * sati * koef);
        sheet.setPlain(txtOBruto, grossUp(sheet, sheet.exact(txtONeto)));
    }

    for (GrossField name : {txtSatiBol65, txtBol65, txtSatiBol100, txtBol100, txtSatiGod, txtGod,
                             txtSatiNocni, txtZNocni, txtsatiPraznik, txtZPraznik, txtSatiProduzeni,
                             txtZProduzeni, txtSatiNedelja, txtZNedelja})
        sheet.setText(name, QStringLiteral("0"));

    // Runs after the clearing, so that the total holds no leave or surcharge of the employee shown
    // before, and ahead of the taxes because it writes txtBruto.
    izracunajDodatke(sheet, 0);
    ctx.runIzBruta(sheet);
}

void postaviOsnovnuBruto(GrossSheet& sheet, const GrossContext& ctx, Money osnovnaBruto)
{
    sheet.setPlain(txtOBruto, osnovnaBruto);
    izracunajDodatke(sheet, 0);
    ctx.runIzBruta(sheet);
}

void izracunajDodatke(GrossSheet& sheet, int poSatu)
{
    if (sheet.number(txtOBruto) < 0)
        sheet.setText(txtOBruto, QStringLiteral("0"));

    auto x = [&sheet](GrossField f) { return sheet.exact(f); };
    // From the base net, the hourly base is gross x price / net: 96,000 x 450 / 72,000 = 600,
    // which for 160 hours and coefficient 1 equals 96,000 / 160. The coefficient is part of the
    // net, so it drops out of this form but stays in the one per hour of work.
    const Exact bruto = x(txtOBruto);
    // The hourly base, held with four decimals; 0 without hours or base net.
    const Money H = poSatu != 0 ? quot(bruto, x(txtRadni_Sati)).money()
                                : quot(bruto * x(txtCena_rada), x(txtONeto)).money();

    struct Surcharge {
        GrossField result;
        GrossField hours;
        GrossField percent;
    };
    // Each surcharge is rounded to a whole amount by itself: 600 an hour x 10 hours x 26 percent =
    // 1,560.
    for (const Surcharge& z : {Surcharge{txtZProduzeni, txtSatiProduzeni, lblProduzeni},
                               Surcharge{txtZNocni, txtSatiNocni, lblNocni},
                               Surcharge{txtZPraznik, txtsatiPraznik, lblPraznik},
                               Surcharge{txtZNedelja, txtSatiNedelja, lblNedelja}})
        sheet.setPlain(z.result, (H * x(z.hours) * x(z.percent) / 100).rounded(0));

    sheet.setPlain(txtZMinuli, (bruto * x(txtGRD) * x(lblMinuli) / 100).rounded(0));

    // An average in lblProsek, when not 0, replaces the hourly base for leave: at 500, 8 hours in
    // txtSatiBol65 give 500 x 8 x 0.65 = 2,600.
    const Exact prosek = x(lblProsek);
    const Exact a = !prosek.isZero() ? prosek : Exact(H);
    sheet.setPlain(txtBol65, (a * x(txtSatiBol65) * Exact::decimal(65, 2)).rounded(0));
    sheet.setPlain(txtBol100, (a * x(txtSatiBol100)).rounded(0));
    sheet.setPlain(txtGod, (a * x(txtSatiGod)).rounded(0));

    // Adds the amounts as the sheet now holds them, already rounded where computed above; an
    // addition missing from this list would not reach the gross.
    Exact ukupno;
    for (GrossField name : {txtOBruto, txtZProduzeni, txtZNocni, txtZPraznik, txtZNedelja, txtZMinuli,
                             txtTopli, txtRegres, txtFiksna, txtStimulacija, txtGod, txtBol65,
                             txtBol100})
        ukupno += x(name);
    sheet.setPlain(txtBruto, ukupno);
}

void installGrossHourHandlers(GrossSheet& sheet, const GrossContext& ctx)
{
    // The context is captured by value, so the handler does not depend on the caller's object
    // staying alive.
    sheet.onChange(txtRadni_Sati, [ctx](GrossSheet& s) { onHoursChanged(s, ctx, HoursKind::Work); });
    for (GrossField name : {txtSatiBol65, txtSatiBol100, txtSatiGod})
        sheet.onChange(name, [ctx](GrossSheet& s) { onHoursChanged(s, ctx, HoursKind::Leave); });
}

namespace {

void sumEnteredHours(GrossSheet& s)
{
    // Surcharge hours count in the total as well: 160 in txtpreRedovan and 10 in txtPreNocni make
    // 170.
    Exact sum;
    for (GrossField name : {txtpreRedovan, txtPreNeradPraznik, txtPreProduzeni, txtPreNocni, txtPrePraznik,
                            txtPreNedelja})
        sum += s.exact(name);
    s.setPlain(txtRadni_Sati, sum.money());
}

}  // namespace

void installHourEntryHandlers(GrossSheet& sheet)
{
    sheet.onChange(txtpreRedovan, sumEnteredHours);
    sheet.onChange(txtPreNeradPraznik, sumEnteredHours);
    const std::pair<GrossField, GrossField> copies[] = {
        {txtPreProduzeni, txtSatiProduzeni},
        {txtPreNocni, txtSatiNocni},
        {txtPrePraznik, txtsatiPraznik},
        {txtPreNedelja, txtSatiNedelja},
    };
    for (const auto& [entry, target] : copies) {
        // The copy comes before the sum, because the new total sets off the recalculation in
        // onHoursChanged, which must already read the new surcharge hours.
        sheet.onChange(entry, [from = entry, to = target](GrossSheet& s) {
            s.setPlain(to, s.number(from));
            sumEnteredHours(s);
        });
    }
}
