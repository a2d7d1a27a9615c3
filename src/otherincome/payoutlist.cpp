#include "otherincome/payoutlist.h"
#include "common/printjob.h"
#include "platform/printer.h"
#include <QtGui/QImage>

namespace {
// Where the kind line must end, so that the order line fits centred on 144.
constexpr double kKindLineEnd = 96;
}

void printPayoutList(const QString& order, const std::optional<CompanyData>& podaci, const QImage& logo,
                     const PayoutListForm& form)
{
    PrintJob job(QStringLiteral("Spisak za isplatu ") + order, kA4Landscape);
    Printer& printer = job.printer();
    printer.setFontName(QStringLiteral("yuoptimar"));
    printer.setFontBold(false);
    printer.setFontSize(10);
    if (!logo.isNull())
        printer.paintPicture(logo, 10, 12, 77.21, 21);

    if (podaci)
        StampajPodatkeFirme(*podaci, Money(210));
    // The title within its line's 6 mm above the kind and order line.
    printer.setFontSize(16);
    StampajUSirinu(QStringLiteral("SPISAK ZA ISPLATU OSTALIH ZARADA "), Money(144), Money(37), 0, TextAnchor::Centre,
                   43 - 37);
    // The kind line and the order line share a line: the kind from the left
    // edge, the order centred on 144, each in its half.
    printer.setFontSize(12);
    StampajUSirinu(QStringLiteral("Nalog: ") + order, Money(144), Money(43), 2 * (144 - kKindLineEnd),
                   TextAnchor::Centre);
    if (!form.kindLine.isEmpty()) {
        printer.setFontSize(10);
        printer.setFontBold(true);
        StampajUSirinu(form.kindLine, Money(5), Money(43), kKindLineEnd - 1 - 5);
        printer.setFontBold(false);
    }

    printer.setFontSize(8);
    form.heads();
    printer.setFontBold(true);
    StampajUSirinu(QStringLiteral("ZA ISPLATU"), Money(240), Money(55), kPayoutAmountRoom, TextAnchor::Right);
    printer.setFontBold(false);
    StampajUSirinu(QStringLiteral("Potpis radnika"), Money(250), Money(55), 30);

    double y = form.startY;
    int page = 1;
    // The next page starts with its number, the line after it at y 14.
    auto nextPage = [&] {
        printer.newPage();
        ++page;
        y = 10;
        printer.setFontSize(7);
        printer.setFontBold(false);
        StampajTekst(QStringLiteral("Strana: ") + QString::number(page), Money(240), Money(10));
        y += 4;
    };
    printer.setFontSize(7);
    double grown = 0;
    for (int n = 0; n < form.rowCount; ++n) {
        y += form.rowStep + grown;
        if (y > form.lastRowY)
            nextPage();
        grown = form.row(n, y);
    }
    y += grown;

    y += form.totalsStep;
    if (form.totalsBreak && y > form.lastRowY)
        nextPage();
    form.totals(y);

    if (form.signatures) {
        if (y > form.signaturesBelow)
            nextPage();
        printer.setFontSize(8);
        printer.setFontBold(false);
        for (const auto& [x, text] : {std::pair{35, "Obra~unao:"}, std::pair{147, "[ef ra~unovodstva:"},
                                      std::pair{260, "Direktor:"}}) {
            StampajCentrirano(QString::fromLatin1(text), Money(x), Money(180));
            StampajCentrirano(QStringLiteral("____________________________"), Money(x), Money(188));
        }
    }
    job.finish();
}
