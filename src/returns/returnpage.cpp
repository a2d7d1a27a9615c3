/*
 * Prints a one-page statement in two steps: the second overload reads the company record and the
 * municipality from whichever databases it is given, then hands both on as optionals to the first,
 * which draws the page. Everything is placed at fixed positions on the printer of the PrintJob, so
 * the font size and weight set before a call govern the texts after it. The amount is formatted
 * once and serves both the row and the total.
 */
#include "returns/returnpage.h"
#include "db/records.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/printer.h"
#include <QtGui/QImage>

void StampajSpecifikaciju(const QString& obrazac, Money porez, bool potpisi,
                          const std::optional<CompanyData>& podaci, const std::optional<OpstinaIsplatioca>& opstina,
                          const QImage& logo)
{
    // Empty records replace missing ones, so the drawing below needs no checks: captions and grid
    // print the same and only the values are blank.
    const CompanyData p = podaci.value_or(CompanyData{});
    const OpstinaIsplatioca o = opstina.value_or(OpstinaIsplatioca{});
    const QString iznos = FormatirajIznos(porez, 2);
    PrintJob job(QStringLiteral("Specifikacija uz poresku prijavu"), kA4Portrait);
    Printer& printer = job.printer();
    printer.setFontName(QStringLiteral("yuoptimar"));
    printer.setFontBold(false);
    auto size = [&printer](double points) { printer.setFontSize(points); };

    if (!logo.isNull())
        printer.paintPicture(logo, 10, 12, 77.21, 21);
    // Centred on 165, as wide as the page leaves right of it, 5 mm from its edge.
    auto letterhead = [](const QString& text, int y) { StampajUSirinu(text, 165, y, 80, TextAnchor::Centre); };
    size(10);
    letterhead(p.naziv, 7);
    size(8);
    letterhead(p.adresa + QLatin1Char(' ') + p.grad, 12);
    letterhead(QStringLiteral("mati~ni br: ") + p.maticni + QStringLiteral(", registracioni br: ") + p.registracioni,
               16);
    letterhead(QStringLiteral("[ifra delatnosti: ") + p.sifra, 20);
    letterhead(QStringLiteral("PIB: ") + p.pib + QStringLiteral(", PDV: ") + p.pdv, 24);
    letterhead(QStringLiteral("@iro ra~un: ") + p.ziroracun + QLatin1Char(' ') + p.banka, 28);
    size(14);
    StampajCentrirano(QStringLiteral("SPECIFIKACIJA UZ PORESKU PRIJAVU:") + QString(32, QLatin1Char('_')), 102, 47);
    // The title ends in 32 underscores; the form code is centred on 150, along that stretch and 2
    // mm higher, so it reads as filled in.
    StampajCentrirano(obrazac, 150, 45);
    size(10);
    StampajCentrirano(QStringLiteral("Naziv obrasca Poreske uprave"), 150, 54);
    StampajTekst(QStringLiteral("PIB isplatioca:"), 10, 63);
    printer.setFontBold(true);
    StampajTekst(p.pib, 45, 63);

    for (double y : {73.0, 83.0, 93.0})
        CrtajHorizontalu(10, 195, y);
    // Closes the total's box, which lies under the amount column only: the verticals at 10, 25 and
    // 60 stop at 93, those at 140 and 195 go on to 103.
    CrtajHorizontalu(140, 195, 103);
    for (double x : {10.0, 25.0, 60.0})
        CrtajVertikalu(73, 93, x);
    for (double x : {140.0, 195.0})
        CrtajVertikalu(73, 103, x);

    // The x positions are the middles of the columns: (10 + 25) / 2 = 17.5, (25 + 60) / 2 = 42.5,
    // (60 + 140) / 2 = 100, (140 + 195) / 2 = 167.5. Moving a vertical line means moving these and
    // the list in `cols` too.
    StampajCentrirano(QStringLiteral("Redni"), Money::fromDouble(17.5), 74);
    StampajCentrirano(QStringLiteral("broj"), Money::fromDouble(17.5), 78);
    StampajCentrirano(QStringLiteral("[ifra op{tine"), Money::fromDouble(42.5), 75);
    StampajCentrirano(QStringLiteral("Naziv op{tine"), 100, 75);
    StampajCentrirano(QStringLiteral("Porez na dohodak gra|ana"), Money::fromDouble(167.5), 75);
    printer.setFontBold(false);
    const ColumnRules cols{10, 25, 60, 140, 195};
    cols.text(QStringLiteral("1."), 17.5, 85, TextAnchor::Centre);
    cols.text(o.sifra, 42.5, 85, TextAnchor::Centre);
    cols.text(o.naziv, 100, 85, TextAnchor::Centre);
    cols.text(iznos, 167.5, 85, TextAnchor::Centre);
    cols.text(iznos, 167.5, 95, TextAnchor::Centre);

    if (potpisi) {
        const QString crta(28, QLatin1Char('_'));
        StampajCentrirano(QStringLiteral("Obra~unao:"), 35, 250);
        StampajCentrirano(crta, 35, 265);
        StampajCentrirano(QStringLiteral("[ef ra~unovodstva:"), 103, 250);
        StampajCentrirano(crta, 103, 265);
        StampajCentrirano(QStringLiteral("Direktor:"), 170, 250);
        StampajCentrirano(crta, 170, 265);
    }
    job.finish();
}

void StampajSpecifikaciju(const QString& obrazac, Money porez, bool potpisi, Database* preduzece, Database* plate,
                          const QImage& logo)
{
    std::optional<CompanyData> podaci;
    if (preduzece)
        podaci = readCompanyData(*preduzece);
    std::optional<OpstinaIsplatioca> opstina;
    if (plate) {
        // Without a `parametri2` record the optional stays empty, just as with a null `plate`.
        if (const std::optional<Records::Parametri2> p = Records::parametri2(*plate))
            opstina = OpstinaIsplatioca{p->sifraOpstine, p->opstina};
    }
    // The optionals select the other overload; passing the database pointers on would call this
    // one again.
    StampajSpecifikaciju(obrazac, porez, potpisi, podaci, opstina, logo);
}
