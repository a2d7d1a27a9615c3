#pragma once
// A workbook of one sheet whose cells hold text, saved as .xlsx. Saving
// replaces the target only with a complete file.
#include <QtCore/QString>
#include <map>
#include <utility>

class SpreadsheetWriter {
public:
    enum class Error { None, Build, Save };

    // Row and column count from 0 (A1 is 0, 0). A later text replaces an earlier one.
    void setText(int row, int column, const QString& text);
    // Builds the workbook and puts it at `path`. A cell the format cannot hold
    // (past its last row or column, a text too long) is left out.
    bool save(const QString& path);
    // Build: the workbook could not be made; Save: it could not be written or put in place.
    Error error() const { return error_; }
    QString errorString() const { return errorString_; }

private:
    bool fail(Error error, const QString& text);

    std::map<std::pair<int, int>, QString> cells_;
    Error error_ = Error::None;
    QString errorString_;
};
