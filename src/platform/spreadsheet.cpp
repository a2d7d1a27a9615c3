#include "platform/spreadsheet.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include <QtCore/QFile>
#include <xlsxwriter.h>

void SpreadsheetWriter::setText(int row, int column, const QString& text)
{
    if (row >= 0 && column >= 0)
        cells_[{row, column}] = text;
}

bool SpreadsheetWriter::fail(Error error, const QString& text)
{
    error_ = error;
    errorString_ = text;
    return false;
}

bool SpreadsheetWriter::save(const QString& path)
{
    error_ = Error::None;
    errorString_.clear();

    // The workbook is written beside the target under a temporary name and
    // then renamed, so the target is replaced only by a complete file.
    const QString temporary = temporaryFileName(path);
    const QByteArray scratchName = QFile::encodeName(temporary);

    lxw_workbook* workbook = workbook_new(scratchName.constData());
    if (!workbook)
        return fail(Error::Build, QStringLiteral("The workbook cannot be created"));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    if (!sheet) {
        workbook_close(workbook);
        QFile::remove(temporary);
        return fail(Error::Build, QStringLiteral("The worksheet cannot be created"));
    }
    for (const auto& [cell, text] : cells_) {
        // A cell past the sheet's limits or a text too long is skipped. A
        // character the workbook's XML cannot hold (a NUL among them) is a
        // blank, and the text goes on after it.
        if (cell.first >= LXW_ROW_MAX || cell.second >= LXW_COL_MAX)
            continue;
        worksheet_write_string(sheet, lxw_row_t(cell.first), lxw_col_t(cell.second),
                               xmlCharactersOnly(text, false).toUtf8().constData(), nullptr);
    }
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR) {
        QFile::remove(temporary);
        return fail(Error::Save, QString::fromUtf8(lxw_strerror(closed)));
    }
    QString error;
    if (placeFile(temporary, path, ExistingFile::Replace, &error).isEmpty()) {
        QFile::remove(temporary);
        return fail(Error::Save, error);
    }
    return true;
}
