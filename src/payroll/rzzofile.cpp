/*
 * Builds the semicolon-separated insurance report from the rows of the run list and writes it to
 * the root folder of a chosen drive. FajlRZZO collects the answers, writeRzzoFiles turns them into
 * one or two texts, and rzzoLines picks the rows for each. The main file and the file of a
 * separate unit share one header and one FileSet, so they succeed or fail together.
 */
#include "payroll/rzzofile.h"
#include "common/typedcodes.h"
#include "common/texthelpers.h"
#include "db/radnici.h"
#include "payroll/runlist.h"
#include "payroll/runlistload.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include <QtCore/QHash>
#include <cmath>

namespace {

// Adds exact Money amounts, so no rounding creeps in between columns.
Money sum(const RunListModel& spisak, int row, std::initializer_list<int> columns)
{
    Money total;
    for (int c : columns)
        total += spisak.amount(row, c);
    return total;
}

}  // namespace

QString rzzoHeader(int mesec, int godina)
{
    // Padded to two digits, month 3 becomes "03"; the file names below use the month unpadded.
    const QString mm = QStringLiteral("%1").arg(mesec, 2, 10, QLatin1Char('0'));
    return QStringLiteral("0;00647315;107384592;01.") + mm + QLatin1Char('.') + QString::number(godina)
           + QLatin1Char(';') + QString::number(VratiBrojDana(mesec, godina)) + QLatin1Char('.') + mm
           + QLatin1Char('.') + QString::number(godina);
}

QStringList rzzoLines(Database& plate, const RunListModel& spisak, const QDate& datumIsplate, int rj, bool osim)
{
    // The order of the names matters: below, [0] is JMBG and [1] is radno_mesto.
    const QHash<qint64, std::vector<Field>> employees =
        Radnici::poBroju(plate, {QStringLiteral("JMBG"), QStringLiteral("radno_mesto")});
    const QString datum = datumIsplate.toString(QStringLiteral("dd.MM.yyyy"));
    QStringList lines;
    for (int r = 0; r < spisak.rowCount(); ++r) {
        const bool uJedinici = spisak.code(r, 42) == rj;
        // With rj 5, osim true skips the rows of unit 5 and osim false skips the others. With rj 0
        // and osim true nothing is skipped, not even rows whose unit code is 0.
        if (osim ? (rj != 0 && uJedinici) : !uJedinici)
            continue;
        const auto it = employees.constFind(qint64(spisak.code(r, 0)));
        const QString jmbg = it != employees.cend() ? (*it)[0].text() : QStringLiteral("*************");
        // The occupation is kept as "<code> - <name>".
        const QString zanimanje = it != employees.cend()
                                      ? plainNumber(roundHalfEven(readNumber((*it)[1].text()), 0))
                                      : QStringLiteral("99");
        // Fields are told apart by position alone, so an unused value may not simply be dropped.
        lines << separatedRecord({QStringLiteral("1"), trimBlanks(spisak.cell(r, 1)), jmbg,
                                  trimBlanks(spisak.cell(r, 4)), trimBlanks(spisak.cell(r, 3)),
                                  sum(spisak, r, {28, 29, 30, 31}).toString(),
                                  sum(spisak, r, {33, 34, 35, 36}).toString(), datum, QStringLiteral("1"),
                                  zanimanje, trimBlanks(spisak.cell(r, 43))});
    }
    return lines;
}

QString rzzoFileName(int mesec, int godina, const QString& firma)
{
    // Month 3 of 2016 gives "RZZO32016" before the firm's name.
    return safeFileName(QStringLiteral("RZZO") + QString::number(mesec) + QString::number(godina) + firma
                        + QStringLiteral(".txt"));
}

QString rzzoUnitFileName(int rj, int mesec, int godina, const QString& firma)
{
    return safeFileName(QStringLiteral("RZZO_RJ_") + QString::number(rj) + QLatin1Char('_') + QString::number(mesec)
                        + QString::number(godina) + firma + QStringLiteral(".txt"));
}

bool writeRzzoFiles(Database& plate, const RunList& list, const QString& folder, const QString& firma,
                    const QDate& datumIsplate, int odvojenaRJ, QString* error, QStringList* written)
{
    const int mesec = leadingCode(list.lblMesec);
    const int godina = leadingCode(list.lblGodina);
    const QString header = rzzoHeader(mesec, godina);
    FileSet files;
    // Only gathers a text; nothing is put in place until commit() below.
    auto add = [&](const QString& name, int rj, bool osim) {
        files.addText(folder + name,
                      QStringList{header} + rzzoLines(plate, *list.listSpisak, datumIsplate, rj, osim));
    };
    add(rzzoFileName(mesec, godina, firma), odvojenaRJ, true);
    if (odvojenaRJ != 0)
        add(rzzoUnitFileName(odvojenaRJ, mesec, godina, firma), odvojenaRJ, false);
    if (files.commit()) {
        if (written)
            *written = files.writtenPaths();
        return true;
    }
    if (error)
        *error = files.errorString();
    return false;
}

void FajlRZZO(Database& plate, const RunList& list, const QString& firma)
{
    // A closed date dialog cancels, as it does for the pay slips; a closed
    // text or number dialog answers empty or 0, as the program's dialogs do.
    const std::optional<QDate> datum = messages().askDate(QStringLiteral("Unesite datum isplate"), Clock::today());
    if (!datum)
        return;
    const QString slovo =
        trimBlanks(messages().askText(QStringLiteral("Unesite slovo diska!"), QStringLiteral("F")).value_or(QString()))
            .left(1);
    const QString pitanjeRJ =
        QStringLiteral("Unesite broj radne jedinice koja se radi odvojeno! Unesite 0 ako nemate odvojenih RJ");
    // The upper limit is the largest int, which keeps the conversion below in range. A closed
    // dialog gives 0, meaning no second file.
    const Money brojRJ =
        messages().askNumber(pitanjeRJ, std::nullopt, false, NumberRange::whole(0, 2147483647)).value_or(Money());
    // Units are ten-thousandths: 3 is held as 30000, and 30000 / 10000 gives 3 again.
    const int rj = int(brojRJ.rounded(0).units() / Money::kScale);

    if (const QString refusal = driveFolderRefusal(slovo); !refusal.isEmpty()) {
        messages().message(QStringLiteral("Greska! ") + refusal);
        return;
    }
    // Dereferenced without a test because an empty refusal above means the letter names a usable
    // drive.
    const QString folder = *driveFolder(slovo);
    QString reason;
    QStringList written;
    if (!writeRzzoFiles(plate, list, folder, firma, *datum, rj, &reason, &written)) {
        reportWriteFailure(QStringLiteral("Greska!"), reason);
        return;
    }
    messages().message(writtenFilesText(QStringLiteral("Gotovo"), written));
}
