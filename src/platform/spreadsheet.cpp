#include "platform/spreadsheet.h"
#include "platform/textfile.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryFile>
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

    // libxlsxwriter writes to a file name of its own; the finished bytes then
    // go through QSaveFile, which replaces the target in one step.
    QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/dralen-XXXXXX.xlsx"));
    if (!scratch.open())
        return fail(Error::Save, scratch.errorString());
    scratch.close();
    const QByteArray scratchName = QFile::encodeName(scratch.fileName());

    lxw_workbook* workbook = workbook_new(scratchName.constData());
    if (!workbook)
        return fail(Error::Build, QStringLiteral("The workbook cannot be created"));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    if (!sheet) {
        workbook_close(workbook);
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
    if (closed != LXW_NO_ERROR)
        return fail(Error::Save, QString::fromUtf8(lxw_strerror(closed)));

    QFile built(scratch.fileName());
    if (!built.open(QIODevice::ReadOnly))
        return fail(Error::Save, built.errorString());
    const QByteArray bytes = built.readAll();
    if (bytes.size() != built.size())
        return fail(Error::Save, built.errorString());
    built.close();

    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        return fail(Error::Save, target.errorString());
    target.write(bytes);
    if (!target.commit())
        return fail(Error::Save, target.errorString());
    return true;
}
