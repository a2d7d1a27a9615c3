#include "calc/grossinputs.h"
#include "calc/netmonth.h"
#include "platform/numbers.h"
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <cmath>
#include <limits>

namespace {

QString s(const char* name)
{
    return QString::fromLatin1(name);
}

enum class HoursKind { Work, Leave };

void onHoursChanged(GrossSheet& sheet, const GrossContext& ctx, HoursKind kind)
{
    const int tip = sheet.tip();
    const bool prorate = kind == HoursKind::Work ? tip == 1 : (tip == 1 || tip == 2);
    if (prorate && sheet.mFondSati != Money()) {
        const double placeni = sheet.number(s("txtSatiBol100")) + sheet.number(s("txtRadni_Sati"))
                               + sheet.number(s("txtSatiGod")) + sheet.number(s("txtSatiBol65"));
        const double po = sheet.mPoreskoOslobodjenje.toDouble() * placeni / sheet.mFondSati.toDouble();
        sheet.setText(s("lblPO"), proratedTaxFree(po, sheet.mPoreskoOslobodjenje));
    }

    const double cena = sheet.number(s("txtCena_rada"));
    const double sati = sheet.number(s("txtRadni_Sati"));
    const double koef = sheet.number(s("txtKOeficijent"));
    const double fond = sheet.mFondSati.toDouble();
    if (ctx.brutoOsnovna) {
        sheet.setText(s("txtONeto"), QString());
        // No fund before the window's first activation: no base yet.
        sheet.setWhole(s("txtOBruto"), fond != 0 ? cena * sati * koef / fond : 0.0);
    } else {
        sheet.setWhole(s("txtONeto"), cena * sati * koef);
        const double neto = sheet.number(s("txtONeto"));
        if (tip == 0 && fond != 0 && sati > fond) {
            const GrossRates r = GrossRates::read(sheet);
            sheet.setWhole(s("txtOBruto"), (neto - r.po * (sati / fond) * r.pz / 100)
                                               / (1 - r.pio / 100 - r.nez / 100 - r.zo / 100 - r.pz / 100));
        } else {
            sheet.setWhole(s("txtOBruto"), grossUp(sheet, neto));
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
    const QDate pocetak = sheetDate(sheet.text(s("txtPocetak")));
    if (!pocetak.isValid()) {
        sheet.setText(s("txtGRD"), QStringLiteral("0"));
        return;
    }
    double months = (double(sheet.godina()) * 12 + sheet.mesec()) - (double(pocetak.year()) * 12 + pocetak.month());
    if (ctx.postavke.ukupanMinuliRad)
        months += sheet.number(s("txtPG")) * 12 + sheet.number(s("txtPM"));
    months = roundHalfEven(months, 0);
    if (!std::isfinite(months) || std::abs(months) > double(std::numeric_limits<int>::max())) {
        sheet.setText(s("txtGRD"), QStringLiteral("0"));
        return;
    }
    sheet.setPlain(s("txtGRD"), std::floor(months / 12));
}

void pobrisiSate(GrossSheet& sheet)
{
    for (const char* name : {"txtPreNeradPraznik", "txtpreRedovan", "txtPreNedelja", "txtPrePraznik",
                             "txtPreProduzeni", "txtPreNocni"})
        sheet.setText(s(name), QStringLiteral("0"));
}

void izracunajFondSatiBruto(GrossSheet& sheet, int mesec, int godina, int postaviRedovne)
{
    const int fond = fondSatiMeseca(mesec, godina);
    if (postaviRedovne == 1) {
        pobrisiSate(sheet);
        sheet.setPlain(s("txtpreRedovan"), double(fond));
    }
    sheet.mFondSati = Money(fond);
}

void pripremiObracunBruto(GrossSheet& sheet, const GrossContext& ctx)
{
    izracunajStazBruto(sheet, ctx);
    izracunajFondSatiBruto(sheet, sheet.mesec(), sheet.godina(), 1);
    sheet.setPlain(s("txtCena_rada"), sheet.number(s("lblCena")));

    const double cena = sheet.number(s("txtCena_rada"));
    const double sati = sheet.number(s("txtRadni_Sati"));
    const double koef = sheet.number(s("txtKOeficijent"));
    if (ctx.brutoOsnovna) {
        const double fond = sheet.mFondSati.toDouble();
        sheet.setWhole(s("txtOBruto"), fond != 0 ? koef * cena * sati / fond : 0.0);
    } else {
        sheet.setPlain(s("txtONeto"), cena * sati * koef);
        sheet.setWhole(s("txtOBruto"), grossUp(sheet, sheet.number(s("txtONeto"))));
    }

    sheet.setPlain(s("txtTopli"), sheet.number(s("lblTopli")));
    sheet.setPlain(s("txtRegres"), sheet.number(s("lblRegres")));
    for (const char* name : {"txtSatiBol65", "txtBol65", "txtSatiBol100", "txtBol100", "txtSatiGod", "txtGod",
                             "txtSatiNocni", "txtZNocni", "txtsatiPraznik", "txtZPraznik", "txtSatiProduzeni",
                             "txtZProduzeni", "txtSatiNedelja", "txtZNedelja", "txtFiksna", "txtStimulacija"})
        sheet.setText(s(name), QStringLiteral("0"));

    izracunajDodatke(sheet, 0);
    ctx.runIzBruta(sheet);
}

void postaviOsnovnuBruto(GrossSheet& sheet, const GrossContext& ctx, Money osnovnaBruto)
{
    sheet.setPlain(s("txtOBruto"), osnovnaBruto);
    izracunajDodatke(sheet, 0);
    ctx.runIzBruta(sheet);
}

void izracunajDodatke(GrossSheet& sheet, int poSatu)
{
    if (sheet.number(s("txtOBruto")) < 0)
        sheet.setText(s("txtOBruto"), QStringLiteral("0"));

    const double bruto = sheet.number(s("txtOBruto"));
    double h = 0;
    if (poSatu != 0) {
        const double sati = sheet.number(s("txtRadni_Sati"));
        if (sati != 0)
            h = bruto / sati;
    } else {
        const double neto = sheet.number(s("txtONeto"));
        if (neto != 0)
            h = bruto * sheet.number(s("txtCena_rada")) / neto;
    }
    Money hm;
    Money::tryFromDouble(h, &hm);
    const double H = hm.toDouble();

    struct Surcharge {
        const char* result;
        const char* hours;
        const char* percent;
    };
    for (const Surcharge& z : {Surcharge{"txtZProduzeni", "txtSatiProduzeni", "lblProduzeni"},
                               Surcharge{"txtZNocni", "txtSatiNocni", "lblNocni"},
                               Surcharge{"txtZPraznik", "txtsatiPraznik", "lblPraznik"},
                               Surcharge{"txtZNedelja", "txtSatiNedelja", "lblNedelja"}})
        sheet.setWhole(s(z.result), H * sheet.number(s(z.hours)) * sheet.number(s(z.percent)) / 100);

    sheet.setWhole(s("txtZMinuli"), bruto * sheet.number(s("txtGRD")) * sheet.number(s("lblMinuli")) / 100);

    const double prosek = sheet.number(s("lblProsek"));
    const double a = prosek != 0 ? prosek : H;
    sheet.setWhole(s("txtBol65"), a * sheet.number(s("txtSatiBol65")) * 0.65);
    sheet.setWhole(s("txtBol100"), a * sheet.number(s("txtSatiBol100")));
    sheet.setWhole(s("txtGod"), a * sheet.number(s("txtSatiGod")));

    double ukupno = 0;
    for (const char* name : {"txtOBruto", "txtZProduzeni", "txtZNocni", "txtZPraznik", "txtZNedelja", "txtZMinuli",
                             "txtTopli", "txtRegres", "txtFiksna", "txtStimulacija", "txtGod", "txtBol65",
                             "txtBol100"})
        ukupno += sheet.number(s(name));
    sheet.setPlain(s("txtBruto"), ukupno);
}

void installGrossHourHandlers(GrossSheet& sheet, const GrossContext& ctx)
{
    GrossSheet* p = &sheet;
    sheet.onChange(s("txtRadni_Sati"), [p, ctx](const QString&) { onHoursChanged(*p, ctx, HoursKind::Work); });
    for (const char* name : {"txtSatiBol65", "txtSatiBol100", "txtSatiGod"})
        sheet.onChange(s(name), [p, ctx](const QString&) { onHoursChanged(*p, ctx, HoursKind::Leave); });
}

void installHourEntryHandlers(GrossSheet& sheet)
{
    GrossSheet* p = &sheet;
    auto saberi = [p](const QString&) {
        double sum = 0;
        for (const char* name : {"txtpreRedovan", "txtPreNeradPraznik", "txtPreProduzeni", "txtPreNocni",
                                 "txtPrePraznik", "txtPreNedelja"})
            sum += p->number(s(name));
        Money m;
        Money::tryFromDouble(sum, &m);
        p->setPlain(s("txtRadni_Sati"), m);
    };
    sheet.onChange(s("txtpreRedovan"), saberi);
    sheet.onChange(s("txtPreNeradPraznik"), saberi);
    const std::pair<const char*, const char*> copies[] = {
        {"txtPreProduzeni", "txtSatiProduzeni"},
        {"txtPreNocni", "txtSatiNocni"},
        {"txtPrePraznik", "txtsatiPraznik"},
        {"txtPreNedelja", "txtSatiNedelja"},
    };
    for (const auto& [entry, target] : copies) {
        const QString from = s(entry);
        const QString to = s(target);
        sheet.onChange(from, [p, from, to, saberi](const QString& name) {
            p->setPlain(to, p->number(from));
            saberi(name);
        });
    }
}
