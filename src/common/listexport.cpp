/*
 * Copies a list model, captions first, into a spreadsheet, then makes the export folder and saves
 * the file there. A failure at either of the last two steps is reported and ends the export, so
 * the closing message appears only after a successful save.
 */
#include "common/listexport.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/spreadsheet.h"
#include "platform/yuascii.h"
#include <QtCore/QAbstractItemModel>
#include <QtCore/QDir>
#include <algorithm>

void IzveziUExcel(const QAbstractItemModel& lista, const QString& naziv, ListTexts texts, int kolone)
{
    // People read the file: texts as the list shows them.
    const auto shown = [texts](const QVariant& value) {
        // Captions and values both go through this, so a Stored list must give its headers in the
        // stored form too.
        return texts == ListTexts::Stored ? yuToUnicode(value.toString()) : value.toString();
    };
    SpreadsheetWriter sheet;
    const int columns = std::min(lista.columnCount(), kolone);
    for (int k = 0; k < columns; ++k)
        sheet.setText(0, k, shown(lista.headerData(k, Qt::Horizontal, Qt::DisplayRole)));
    // Only top-level rows are counted; children of a tree model would not be exported.
    const int items = lista.rowCount();
    for (int n = 0; n < items; ++n) {
        for (int k = 0; k < columns; ++k)
            sheet.setText(n + 1, k, shown(lista.data(lista.index(n, k), Qt::DisplayRole)));
    }

    const QString folder = basePath(QStringLiteral("izvozexcel"));
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        reportError(QStringLiteral("Greska kod snimanja excel fajla!"),
                    QStringLiteral("Cannot create folder ") + folder);
        return;
    }
    const QString file = findPath(folder + QLatin1Char('/') + safeFileName(naziv, QStringLiteral(".xlsx")));
    if (!sheet.save(file)) {
        // The writer tells a failure to build the file from a failure to save it, and the user's
        // message follows that difference.
        reportError(sheet.error() == SpreadsheetWriter::Error::Build
                        ? QStringLiteral("Greska kod kreiranja excel fajla!")
                        : QStringLiteral("Greska kod snimanja excel fajla!"),
                    sheet.errorString());
        return;
    }
    messages().message(QStringLiteral("Zavrsen je izvoz u excel fajl ") + QDir::cleanPath(file),
                       MessageIcon::Information, QStringLiteral("Dralen"));
}
