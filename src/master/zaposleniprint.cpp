#include "master/zaposleniprint.h"
#include "common/printing.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include <QtCore/QAbstractItemModel>
#include <QtGui/QImage>

namespace {

const QString kFont = QStringLiteral("YUoptimar");
constexpr double kPageBottom = 270;

QString cell(const QAbstractItemModel& model, int row, int column)
{
    return unicodeToYu(model.index(row, column).data(Qt::DisplayRole).toString());
}

}  // namespace

QList<ZaposleniRed> zaposleniRedovi(const QAbstractItemModel& listZ)
{
    QList<ZaposleniRed> redovi;
    for (int row = 0; row < listZ.rowCount(); ++row) {
        redovi.append({cell(listZ, row, 0), cell(listZ, row, 1), cell(listZ, row, 2), cell(listZ, row, 3),
                       cell(listZ, row, 5), cell(listZ, row, 6), cell(listZ, row, 7)});
    }
    return redovi;
}

void StampajSpisakZaposlenih(const QList<ZaposleniRed>& redovi, const ZaposleniFilteri& filteri,
                             const std::optional<CompanyData>& firma, const QImage& logo)
{
    PrintJob job(QStringLiteral("Spisak zaposlenih"));
    Printer& printer = job.printer();
    job.letterhead(firma, logo);

    printer.setFontName(kFont);
    printer.setFontSize(16);
    StampajCentrirano(QStringLiteral("Spisak zaposlenih"), 103, 40);
    printer.setFontSize(9);
    StampajCentrirano(QStringLiteral("Datum: ") + PrintValue(Clock::today()).text(), 103, 47);
    const QString podnaslov = filteri.tipObracuna
                              + (filteri.radnaJedinica ? QStringLiteral(", ") + *filteri.radnaJedinica
                                                       : QStringLiteral(", Sve RJ"))
                              + (filteri.tipRO ? QStringLiteral(", ") + *filteri.tipRO
                                               : QStringLiteral(", Svi tipovi RO"));
    StampajCentrirano(podnaslov, 103, 51);

    printer.setFontSize(8);
    CrtajHorizontalu(10, 195, 56);
    StampajTekst(QStringLiteral("R.Br"), 10, 57);
    StampajTekst(QStringLiteral("ID"), 20, 57);
    StampajTekst(QStringLiteral("Prezime i ime"), 30, 57);
    StampajTekst(QStringLiteral("JMBG"), 100, 57);
    StampajTekst(QStringLiteral("Tip RO"), 135, 57);
    StampajTekst(QStringLiteral("Datum"), 160, 57);
    StampajTekst(QStringLiteral("Aktivan"), 180, 57);
    CrtajHorizontalu(10, 195, 61);

    int y = 59;
    int rb = 0;
    for (const ZaposleniRed& red : redovi) {
        y += 4;
        if (y > kPageBottom) {
            printer.newPage();
            y = 20;
        }
        const Money my(y);
        StampajTekst(++rb, 10, my);
        StampajTekst(red.id, 20, my);
        StampajTekst(trimBlanks(red.prezime) + QLatin1Char(' ') + trimBlanks(red.ime), 30, my);
        StampajTekst(red.jmbg, 100, my);
        StampajTekst(red.tipRO, 135, my);
        StampajTekst(red.datumDo, 160, my);
        StampajTekst(red.aktivan, 180, my);
    }
    y += 4;
    CrtajHorizontalu(10, 195, y);
    job.finish();
}
