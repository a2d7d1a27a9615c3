#include "calc/postingmap.h"
#include "calc/paysheet.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QDate>

namespace {

using Col = DeductionLine::Column;

// The lines of the advance or of the final part.
QString partOf(bool akontacija)
{
    return akontacija ? QStringLiteral("akontacija <> 0") : QStringLiteral("IFNULL(akontacija, 0) = 0");
}

// A numeric cell of a deduction line: empty stays NULL.
QVariant cellNumber(const QString& cell)
{
    return cell.trimmed().isEmpty() ? QVariant() : QVariant(readNumber(cell));
}

QString storedNumber(const Field& field)
{
    return field.isNull() ? QString() : plainNumber(field.number());
}

void insertLines(Database& db, qint64 id, bool akontacija, const DeductionList& lines)
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM obracun_obustava WHERE 0"));
    for (const DeductionLine& line : lines) {
        rs.addNew();
        rs.setValue(QStringLiteral("id_obracun"), id);
        rs.setValue(QStringLiteral("akontacija"), akontacija);
        rs.setValue(QStringLiteral("id_obustava"), cellNumber(line[Col::IDO]));
        rs.setValue(QStringLiteral("kreditor"), line[Col::Kreditor]);
        rs.setValue(QStringLiteral("Iznos"), cellNumber(line[Col::IznosDin]));
        rs.setValue(QStringLiteral("valuta"), line[Col::Valuta]);
        rs.setValue(QStringLiteral("Kurs"), cellNumber(line[Col::Kurs]));
        rs.setValue(QStringLiteral("tekuci_Racun"), line[Col::TekuciRacun]);
        rs.setValue(QStringLiteral("POziv_na_broj"), line[Col::Partija]);
        rs.setValue(QStringLiteral("id_or"), cellNumber(line[Col::IdOr]));
        rs.update();
    }
}

}  // namespace

PostingMap::PostingMap(const SheetFields& fields, QString table, QString key, bool akontacija,
                       std::initializer_list<PostingColumn> columns)
    : fields_(fields), table_(std::move(table)), key_(std::move(key)), akontacija_(akontacija)
{
    entries_.reserve(columns.size());
    for (const PostingColumn& c : columns)
        entries_.push_back({fields.id(QString::fromLatin1(c.field)), QString::fromLatin1(c.column), c.storage});
}

qint64 PostingMap::post(Database& db, const Sheet& sheet, const DeductionList& lines, qint64 id) const
{
    Transaction t(db);
    // Only the mapped columns: a whole calculation row is some ninety fields.
    QStringList columns{key_};
    for (const Entry& e : entries_)
        columns << e.column;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns.join(QStringLiteral(", ")), table_, key_), {id});
    if (id == 0) {
        rs.addNew();
    } else {
        if (rs.eof())
            throw DbError(DbError::NoCurrentRecord,
                          QStringLiteral("no row %1 = %2 in %3").arg(key_).arg(id).arg(table_));
        rs.edit();
    }
    for (const Entry& e : entries_) {
        switch (e.storage) {
        case Storage::Number:
            rs.setValue(e.column, sheet.number(e.field));
            break;
        case Storage::Text:
            rs.setValue(e.column, sheet.text(e.field));
            break;
        case Storage::TrimmedText:
            rs.setValue(e.column, sheet.text(e.field).trimmed());
            break;
        case Storage::Date: {
            const QDate d = sheetDate(sheet.text(e.field));
            rs.setValue(e.column, d.isValid() ? QVariant(d) : QVariant());
            break;
        }
        case Storage::Flag:
            rs.setValue(e.column, sheet.flag(e.field));
            break;
        }
    }
    rs.update();
    const qint64 key = id != 0 ? id : rs.lastModifiedId();
    if (id != 0)
        db.execute(QStringLiteral("DELETE FROM obracun_obustava WHERE id_obracun = ? AND ") + partOf(akontacija_), {id});
    insertLines(db, key, akontacija_, lines);
    t.commit();
    return key;
}

bool PostingMap::read(Database& db, qint64 id, Sheet& sheet, DeductionList* lines) const
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table_, key_), {id});
    if (rs.eof())
        return false;
    DeductionList booked;
    if (lines)
        booked = readDeductionLines(db, id, akontacija_);
    for (const Entry& e : entries_) {
        const Field f = rs[e.column];
        switch (e.storage) {
        case Storage::Number:
            sheet.setText(e.field, plainNumber(f.number()));
            break;
        case Storage::Text:
        case Storage::TrimmedText:
            sheet.setText(e.field, f.text());
            break;
        case Storage::Date:
            sheet.setText(e.field, f.isNull() ? QString() : f.date().toString(QStringLiteral("dd.MM.yyyy")));
            break;
        case Storage::Flag:
            sheet.setFlag(e.field, f.yes());
            break;
        }
    }
    if (lines)
        *lines = std::move(booked);
    return true;
}

DeductionList readDeductionLines(Database& db, qint64 idObracun, bool akontacija)
{
    DeductionList lines;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM obracun_obustava WHERE id_obracun = ? AND ") + partOf(akontacija)
            + QStringLiteral(" ORDER BY rowid"),
        {idObracun});
    for (; !rs.eof(); rs.moveNext()) {
        DeductionLine line;
        line[Col::IDO] = storedNumber(rs["id_obustava"]);
        line[Col::Kreditor] = rs["kreditor"].text();
        const Field iznos = rs["Iznos"];
        line[Col::IznosDin] = iznos.isNull() ? QString() : plainNumber(iznos.money());
        line[Col::Valuta] = rs["valuta"].text();
        line[Col::Kurs] = storedNumber(rs["Kurs"]);
        line[Col::TekuciRacun] = rs["tekuci_Racun"].text();
        line[Col::Partija] = rs["POziv_na_broj"].text();
        line[Col::IdOr] = plainNumber(rs["id_or"].number());
        lines.push_back(std::move(line));
    }
    return lines;
}
