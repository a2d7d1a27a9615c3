/*
 * Copies the register's list out of its model and prints it as a table. zaposleniRedovi takes the
 * rows in model order as stored text, and StampajSpisakZaposlenih lays them out under letterhead,
 * title and filters, breaking pages by a running height y.
 */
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
    // The model shows Unicode; the text is turned back to YU-ASCII here, so the printing code gets
    // the stored form.
    return unicodeToYu(model.index(row, column).data(Qt::DisplayRole).toString());
}

}  // namespace

QList<ZaposleniRed> zaposleniRedovi(const QAbstractItemModel& listZ)
{
    QList<ZaposleniRed> redovi;
    for (int row = 0; row < listZ.rowCount(); ++row) {
        // Filled by position in the member order of ZaposleniRed; column 4, the sort key IDSORT,
        // is skipped.
        redovi.append({cell(listZ, row, 0), cell(listZ, row, 1), cell(listZ, row, 2), cell(listZ, row, 3),
                       cell(listZ, row, 5), cell(listZ, row, 6), cell(listZ, row, 7)});
    }
    return redovi;
}

void StampajSpisakZaposlenih(const QList<ZaposleniRed>& redovi, const ZaposleniFilteri& filteri,
                             const std::optional<CompanyData>& firma, const QImage& logo)
{
    PrintJob job(QStringLiteral("Spisak zaposlenih"), kA4Portrait);
    Printer& printer = job.printer();
    job.letterhead(firma, logo);

    printer.setFontName(kFont);
    printer.setFontSize(16);
    StampajCentrirano(QStringLiteral("Spisak zaposlenih"), 103, 40);
    printer.setFontSize(9);
    StampajCentrirano(QStringLiteral("Datum: ") + PrintValue(Clock::today()).text(), 103, 47);
    // A filter without a choice is still named, as "Sve RJ" or "Svi tipovi RO".
    const QString podnaslov = filteri.tipObracuna
                              + (filteri.radnaJedinica ? QStringLiteral(", ") + *filteri.radnaJedinica
                                                       : QStringLiteral(", Sve RJ"))
                              + (filteri.tipRO ? QStringLiteral(", ") + *filteri.tipRO
                                               : QStringLiteral(", Svi tipovi RO"));
    StampajUSirinu(podnaslov, 103, 51, 185, TextAnchor::Centre);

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

    // Left edges of the seven columns, matching the headings above; the last number, 195, is the
    // right edge of "Aktivan".
    const ColumnRules kolone{10, 20, 30, 100, 135, 160, 180, 195};
    // One step above the first row, as the loop adds 4 before printing: the first row lands at 63
    // and the 52nd at 267.
    int y = 59;
    int rb = 0;
    for (const ZaposleniRed& red : redovi) {
        y += 4;
        // The next step, 271, passes 270, so row 53 starts a new page at 20. The column headings
        // are not repeated there, while rb keeps counting.
        if (y > kPageBottom) {
            printer.newPage();
            y = 20;
        }
        // Each value whole, within its column.
        kolone.text(++rb, 10, y);
        kolone.text(red.id, 20, y);
        kolone.text(trimBlanks(red.prezime) + QLatin1Char(' ') + trimBlanks(red.ime), 30, y);
        kolone.text(red.jmbg, 100, y);
        kolone.text(red.tipRO, 135, y);
        kolone.text(red.datumDo, 160, y);
        kolone.text(red.aktivan, 180, y);
    }
    // With no rows this closing line falls at 63, just below the headings.
    y += 4;
    CrtajHorizontalu(10, 195, y);
    job.finish();
}
