#include "common/listexport.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/spreadsheet.h"
#include <QtCore/QAbstractItemModel>
#include <QtCore/QDir>
#include <algorithm>

namespace {
void showError(const QString& text)
{
    messages().message(text, MessageIcon::Error, QStringLiteral("Dralen"));
}
}

void IzveziUExcel(const QAbstractItemModel& lista, const QString& naziv, int kolone)
{
    SpreadsheetWriter sheet;
    const int columns = std::min(lista.columnCount(), kolone);
    for (int k = 0; k < columns; ++k)
        sheet.setText(0, k, lista.headerData(k, Qt::Horizontal, Qt::DisplayRole).toString());
    const int items = lista.rowCount();
    for (int n = 0; n < items; ++n) {
        for (int k = 0; k < columns; ++k)
            sheet.setText(n + 1, k, lista.data(lista.index(n, k), Qt::DisplayRole).toString());
    }

    const QString folder = basePath(QStringLiteral("izvozexcel"));
    if (!QDir().mkpath(folder)) {
        showError(QStringLiteral("Greska kod snimanja excel fajla!"));
        return;
    }
    const QString file = findPath(folder + QLatin1Char('/') + safeFileName(naziv)
                                  + QStringLiteral(".xlsx"));
    if (!sheet.save(file)) {
        showError(sheet.error() == SpreadsheetWriter::Error::Build
                      ? QStringLiteral("Greska kod kreiranja excel fajla!")
                      : QStringLiteral("Greska kod snimanja excel fajla!"));
        return;
    }
    messages().message(QStringLiteral("Zavrsen je izvoz u excel fajl ") + folder + QLatin1Char('/')
                           + naziv,
                       MessageIcon::Information, QStringLiteral("Dralen"));
}
