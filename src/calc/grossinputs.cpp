#include "calc/grossinputs.h"
#include "platform/numbers.h"
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <cmath>
#include <limits>

using enum GrossField;

namespace {

enum class HoursKind { Work, Leave };

void onHoursChanged(GrossSheet& sheet, const GrossContext& ctx, HoursKind kind)
{
    const int tip = sheet.tip();
    const bool prorate = kind == HoursKind::Work ? tip == 1 : (tip == 1 || tip == 2);
    if (prorate && sheet.mFondSati != Money()) {
        const double placeni = sheet.number(txtSatiBol100) + sheet.number(txtRadni_Sati)
                               + sheet.number(txtSatiGod) + sheet.number(txtSatiBol65);
        const double po = sheet.mPoreskoOslobodjenje.toDouble() * placeni / sheet.mFondSati.toDouble();
        sheet.setText(lblPO, proratedTaxFree(po, sheet.mPoreskoOslobodjenje));
    }

    const double cena = sheet.number(txtCena_rada);
    const double sati = sheet.number(txtRadni_Sati);
    const double koef = sheet.number(txtKOeficijent);
    const double fond = sheet.mFondSati.toDouble();
    if (ctx.brutoOsnovna) {
        sheet.setText(txtONeto, QString());
        // No fund before the window's first activation: no base yet.
        sheet.setWhole(txtOBruto, fond != 0 ? cena * sati * koef / fond : 0.0);
    } else {
        sheet.setWhole(txtONeto, cena * sati * koef);
        const double neto = sheet.number(txtONeto);
        if (tip == 0 && fond != 0 && sati > fond) {
            const GrossRates r = GrossRates::read(sheet);
            sheet.setWhole(txtOBruto, (neto - r.po * (sati / fond) * r.pz / 100)
                                               / (1 - r.pio / 100 - r.nez / 100 - r.zo / 100 - r.pz / 100));
        } else {
            sheet.setWhole(txtOBruto, grossUp(sheet, neto));
        }
    }
    izracunajDodatke(sheet, 0);
}

}  // namespace

double grossUp(const GrossSheet& sheet, double neto)
{
    const GrossRates r = GrossRates::read(sheet);
    return roundHalfEven((neto - r.pz / 100 * r.po) / (1 - r.pio / 100 - r.nez / 100 - r.zo / 100 - r.pz / 100), 0);
}

void izracunajStazBruto(GrossSheet& sheet, const GrossContext& ctx)
{
    const QDate pocetak = sheetDate(sheet.text(txtPocetak));
    if (!pocetak.isValid()) {
        sheet.setText(txtGRD, QStringLiteral("0"));
        return;
    }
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
        pobrisiSate(sheet);
        sheet.setPlain(txtpreRedovan, double(fond));
    }
    sheet.mFondSati = Money(fond);
}

void pripremiObracunBruto(GrossSheet& sheet, const GrossContext& ctx)
{
    izracunajStazBruto(sheet, ctx);
    izracunajFondSatiBruto(sheet, sheet.mesec(), sheet.godina(), 1);
    sheet.setPlain(txtCena_rada, sheet.number(lblCena));

    const double cena = sheet.number(txtCena_rada);
    const double sati = sheet.number(txtRadni_Sati);
    const double koef = sheet.number(txtKOeficijent);
    if (ctx.brutoOsnovna) {
        const double fond = sheet.mFondSati.toDouble();
        sheet.setWhole(txtOBruto, fond != 0 ? koef * cena * sati / fond : 0.0);
    } else {
        sheet.setPlain(txtONeto, cena * sati * koef);
        sheet.setWhole(txtOBruto, grossUp(sheet, sheet.number(txtONeto)));
    }

    sheet.setPlain(txtTopli, sheet.number(lblTopli));
    sheet.setPlain(txtRegres, sheet.number(lblRegres));
    for (GrossField name : {txtSatiBol65, txtBol65, txtSatiBol100, txtBol100, txtSatiGod, txtGod,
                             txtSatiNocni, txtZNocni, txtsatiPraznik, txtZPraznik, txtSatiProduzeni,
                             txtZProduzeni, txtSatiNedelja, txtZNedelja, txtFiksna, txtStimulacija})
        sheet.setText(name, QStringLiteral("0"));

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

    const double bruto = sheet.number(txtOBruto);
    double h = 0;
    if (poSatu != 0) {
        const double sati = sheet.number(txtRadni_Sati);
        if (sati != 0)
            h = bruto / sati;
    } else {
        const double neto = sheet.number(txtONeto);
        if (neto != 0)
            h = bruto * sheet.number(txtCena_rada) / neto;
    }
    Money hm;
    Money::tryFromDouble(h, &hm);
    const double H = hm.toDouble();

    struct Surcharge {
        GrossField result;
        GrossField hours;
        GrossField percent;
    };
    for (const Surcharge& z : {Surcharge{txtZProduzeni, txtSatiProduzeni, lblProduzeni},
                               Surcharge{txtZNocni, txtSatiNocni, lblNocni},
                               Surcharge{txtZPraznik, txtsatiPraznik, lblPraznik},
                               Surcharge{txtZNedelja, txtSatiNedelja, lblNedelja}})
        sheet.setWhole(z.result, H * sheet.number(z.hours) * sheet.number(z.percent) / 100);

    sheet.setWhole(txtZMinuli, bruto * sheet.number(txtGRD) * sheet.number(lblMinuli) / 100);

    const double prosek = sheet.number(lblProsek);
    const double a = prosek != 0 ? prosek : H;
    sheet.setWhole(txtBol65, a * sheet.number(txtSatiBol65) * 0.65);
    sheet.setWhole(txtBol100, a * sheet.number(txtSatiBol100));
    sheet.setWhole(txtGod, a * sheet.number(txtSatiGod));

    double ukupno = 0;
    for (GrossField name : {txtOBruto, txtZProduzeni, txtZNocni, txtZPraznik, txtZNedelja, txtZMinuli,
                             txtTopli, txtRegres, txtFiksna, txtStimulacija, txtGod, txtBol65,
                             txtBol100})
        ukupno += sheet.number(name);
    sheet.setPlain(txtBruto, ukupno);
}

void installGrossHourHandlers(GrossSheet& sheet, const GrossContext& ctx)
{
    sheet.onChange(txtRadni_Sati, [ctx](GrossSheet& s) { onHoursChanged(s, ctx, HoursKind::Work); });
    for (GrossField name : {txtSatiBol65, txtSatiBol100, txtSatiGod})
        sheet.onChange(name, [ctx](GrossSheet& s) { onHoursChanged(s, ctx, HoursKind::Leave); });
}

namespace {

void sumEnteredHours(GrossSheet& s)
{
    double sum = 0;
    for (GrossField name : {txtpreRedovan, txtPreNeradPraznik, txtPreProduzeni, txtPreNocni, txtPrePraznik,
                            txtPreNedelja})
        sum += s.number(name);
    Money m;
    Money::tryFromDouble(sum, &m);
    s.setPlain(txtRadni_Sati, m);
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
        sheet.onChange(entry, [from = entry, to = target](GrossSheet& s) {
            s.setPlain(to, s.number(from));
            sumEnteredHours(s);
        });
    }
}
