/*
 * Stores a calculation sheet as one row of a table, with its deduction lines in obracun_obustava,
 * and reads both back. A PostingMap pairs sheet fields with columns, built either from an explicit
 * list or from a CalcTable's own description, where columns may also be computed from the sheet.
 * Posting writes the row first, because the lines need its key, and commits once both are written.
 * Reading collects the row and the lines before it touches the sheet. A PostingCache passed to
 * successive posts keeps the recordsets for new rows and their column positions open between them.
 */
#include "calc/postingmap.h"
#include "calc/paysheet.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QDate>
#include <optional>
#include <utility>

namespace {

using Col = DeductionLine::Column;

// The lines of the advance or of the final part.
QString partOf(bool akontacija)
{
    // The result is a bare SQL condition; callers append it after "AND", so it limits a statement
    // to one part's lines.
    return calculationLinesPart(akontacija ? CalcLines::Advance : CalcLines::Final);
}

// A numeric cell of a deduction line: empty stays NULL.
QVariant cellNumber(const QString& cell)
{
    return cell.trimmed().isEmpty() ? QVariant() : QVariant(readNumber(cell));
}

// The amount of a deduction line, exactly: a line without one stays NULL.
QVariant cellAmount(const ListCell& cell)
{
    // An amount cell is passed on as it is; a text cell counts as missing when it is blank. The
    // value goes out as Money inside the QVariant, not through a double.
    return !cell.isAmount() && cell.trimmed().isEmpty() ? QVariant() : QVariant::fromValue(cell.amount());
}

// The counterpart of cellNumber: NULL becomes an empty cell, which cellNumber turns back into
// NULL, so a line read and posted again does not gain a 0.
QString storedNumber(const Field& field)
{
    return field.isNull() ? QString() : plainNumber(field.number());
}

// A column's position, looked up once per recordset; an unknown name is the
// error a look-up by name gives.
int positionOf(const Recordset& rs, const QString& column)
{
    const int at = rs.fieldIndex(column);
    if (at < 0)
        rs.field(column);
    return at;
}

// An obracun_obustava recordset for adding lines, with its column positions. It is tied to no
// calculation, so one instance can serve many posts.
struct LineRecordset {
    // Must stay declared before the positions: members are initialised in declaration order, and
    // each position is looked up in this recordset.
    Recordset rs;
    int idObracun, akontacija, idObustava, kreditor, iznos, valuta, kurs, tekuciRacun, poziv, idOr;

    explicit LineRecordset(Database& db)
        : rs(db.openRecordset(QStringLiteral("SELECT * FROM obracun_obustava WHERE 0"))),
          idObracun(positionOf(rs, QStringLiteral("id_obracun"))),
          akontacija(positionOf(rs, QStringLiteral("akontacija"))),
          idObustava(positionOf(rs, QStringLiteral("id_obustava"))),
          kreditor(positionOf(rs, QStringLiteral("kreditor"))), iznos(positionOf(rs, QStringLiteral("Iznos"))),
          valuta(positionOf(rs, QStringLiteral("valuta"))), kurs(positionOf(rs, QStringLiteral("Kurs"))),
          tekuciRacun(positionOf(rs, QStringLiteral("tekuci_Racun"))),
          poziv(positionOf(rs, QStringLiteral("POziv_na_broj"))), idOr(positionOf(rs, QStringLiteral("id_or")))
    {
    }
};

// Adds the lines in list order under the calculation `id`, which must already be known. Nothing is
// removed here: post deletes the old lines of an existing calculation first, otherwise they would
// be doubled.
void insertLines(LineRecordset& to, qint64 id, bool akontacija, const DeductionList& lines)
{
    Recordset& rs = to.rs;
    for (const DeductionLine& line : lines) {
        rs.addNew();
        rs.setValue(to.idObracun, id);
        rs.setValue(to.akontacija, akontacija);
        rs.setValue(to.idObustava, cellNumber(line[Col::IDO]));
        rs.setValue(to.kreditor, line[Col::Kreditor].text());
        rs.setValue(to.iznos, cellAmount(line[Col::IznosDin]));
        rs.setValue(to.valuta, line[Col::Valuta].text());
        rs.setValue(to.kurs, cellNumber(line[Col::Kurs]));
        rs.setValue(to.tekuciRacun, line[Col::TekuciRacun].text());
        rs.setValue(to.poziv, line[Col::Partija].text());
        rs.setValue(to.idOr, cellNumber(line[Col::IdOr]));
        rs.update();
    }
}

// A number into its column: an amount exactly as the money type holds it,
// any other number as the sheet reads it. A value the column refuses is told
// with the field it came from.
void storeNumber(Recordset& rs, int at, const Sheet& sheet, int field)
{
    try {
        // The column's kind decides, not the sheet's: a currency column takes Money with its four
        // decimals, another column a double.
        if (rs.fieldDef(at).kind == FieldKind::Currency)
            rs.setValue(at, QVariant::fromValue(sheet.money(field)));
        else
            rs.setValue(at, sheet.number(field));
    } catch (const FieldValueError&) {
        // Caught ahead of DbError so that it passes on unchanged instead of being wrapped again
        // below.
        throw;
    } catch (const DbError& e) {
        // Just these two codes speak of the value itself. Other database errors go on as they are,
        // since naming a field would point the user at the wrong cause.
        if (e.code() != DbError::NumericOverflow && e.code() != DbError::ConversionError)
            throw;
        throw FieldValueError(field, e.code(), e.text());
    } catch (const MoneyRangeError& e) {
        // The sheet's number did not fit Money, so the column was not written. It is reported as
        // the same kind of error as an overflow in the column, so callers handle one type for
        // both.
        throw FieldValueError(field, DbError::NumericOverflow,
                              QStringLiteral("numeric overflow in field %1: %2")
                                  .arg(rs.fieldName(at), QString::fromUtf8(e.what())));
    }
}

}  // namespace

PostingMap::PostingMap(const SheetFields& fields, QString table, QString key, bool akontacija,
                       std::initializer_list<PostingColumn> columns)
    : fields_(fields), akontacija_(akontacija)
{
    // The names live here; reserved first, so the pointers to them hold.
    ownNames_.reserve(columns.size() + 2);
    ownNames_.push_back(std::move(table));
    ownNames_.push_back(std::move(key));
    // With 3 columns, 5 names are reserved: table and key take places 0 and 1, the columns 2 to 4.
    // One name more could move the vector's storage and leave these pointers dangling.
    table_ = &ownNames_[0];
    key_ = &ownNames_[1];
    entries_.reserve(columns.size());
    for (const PostingColumn& c : columns) {
        ownNames_.push_back(QString::fromLatin1(c.column));
        entries_.push_back({fields.id(QString::fromLatin1(c.field)), &ownNames_.back(), c.storage});
    }
}

namespace {

// Currency and the other numeric kinds share Number, because storeNumber tells them apart by the
// column itself. TrimmedText is not chosen here; it comes from an explicit column list.
Storage storageOf(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Memo:
        return Storage::Text;
    case FieldKind::Date:
        return Storage::Date;
    case FieldKind::YesNo:
        return Storage::Flag;
    default:
        return Storage::Number;
    }
}

}  // namespace

// The map keeps pointers to the names inside `table` instead of copies, so the table must outlive
// it.
PostingMap::PostingMap(const SheetFields& fields, const CalcTable& table, SheetKind kind,
                       std::vector<ComputedColumn> computed)
    : fields_(fields), table_(&table.name()), key_(&table.key()), akontacija_(table.lines() == CalcLines::Advance)
{
    for (const CalcColumn& c : table.columns()) {
        // A column with no field for this kind of sheet gets no entry. Posting then neither
        // selects nor writes it, and an existing row keeps what it holds there.
        if (const char* field = c.fields[std::size_t(kind)])
            entries_.push_back({fields.id(QString::fromLatin1(field)), &c.name, storageOf(c.kind)});
    }
    for (ComputedColumn& c : computed)
        computed_.push_back({&table.column(c.column), std::move(c.value)});
}

// What a cache keeps between posts. The positions belong to the columns of one map in one
// database, so `map` and `db` record whose they are.
struct PostingCache::Impl {
    const PostingMap* map = nullptr;
    Database* db = nullptr;
    Recordset rows;  // opened for new rows only
    std::vector<int> positions;
    std::optional<LineRecordset> lines;
};

// Constructor and destructor are defined here because a unique_ptr needs the complete Impl to
// delete it.
PostingCache::PostingCache() : d_(std::make_unique<Impl>()) {}
PostingCache::~PostingCache() = default;

// An `id` of 0 adds a row, another value rewrites that row; the key is returned in both cases.
// `cache` may be null, and then the recordsets last for this call.
qint64 PostingMap::post(Database& db, const Sheet& sheet, const DeductionList& lines, qint64 id,
                        PostingCache* cache) const
{
    Transaction t(db);
    PostingCache::Impl* kept = cache ? cache->d_.get() : nullptr;
    // A cache last used with another map or database is emptied as a whole, line recordset
    // included, before its positions can be applied to the wrong columns.
    if (kept && (kept->map != this || kept->db != &db)) {
        *kept = PostingCache::Impl();
        kept->map = this;
        kept->db = &db;
    }
    // Only the mapped columns: a whole calculation row is some ninety fields.
    auto open = [&](qint64 key, std::vector<int>& positions) {
        QStringList columns{*key_};
        for (const Entry& e : entries_)
            columns << *e.column;
        for (const Computed& c : computed_)
            columns << *c.column;
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns.join(QStringLiteral(", ")), *table_, *key_),
            {key});
        // Positions follow the order of the entries and then of the computed columns; the writing
        // below indexes them by that order.
        positions.clear();
        for (const Entry& e : entries_)
            positions.push_back(positionOf(rs, *e.column));
        for (const Computed& c : computed_)
            positions.push_back(positionOf(rs, *c.column));
        return rs;
    };
    Recordset opened;
    std::vector<int> openedPositions;
    // An update opens its own recordset even with a cache, because it has to stand on the row of
    // `id`. New rows can share one.
    const bool reuse = kept && id == 0;
    if (reuse && !kept->rows.isOpen())
        kept->rows = open(0, kept->positions);
    if (!reuse)
        opened = open(id, openedPositions);
    Recordset& rs = reuse ? kept->rows : opened;
    const std::vector<int>& positions = reuse ? kept->positions : openedPositions;
    if (id == 0) {
        rs.addNew();
    } else {
        // A row that has gone is an error, not a reason to add a new one under another key.
        if (rs.eof())
            throw DbError(DbError::NoCurrentRecord,
                          QStringLiteral("no row %1 = %2 in %3").arg(*key_).arg(id).arg(*table_));
        rs.edit();
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const int at = positions[i];
        switch (e.storage) {
        case Storage::Number:
            storeNumber(rs, at, sheet, e.field);
            break;
        case Storage::Text:
            rs.setValue(at, sheet.text(e.field));
            break;
        case Storage::TrimmedText:
            rs.setValue(at, sheet.text(e.field).trimmed());
            break;
        case Storage::Date: {
            const QDate d = sheetDate(sheet.text(e.field));
            // Text that holds no date stores NULL, which also clears a date the row held before.
            rs.setValue(at, d.isValid() ? QVariant(d) : QVariant());
            break;
        }
        case Storage::Flag:
            rs.setValue(at, sheet.flag(e.field));
            break;
        }
    }
    for (size_t i = 0; i < computed_.size(); ++i) {
        // No value means the column is left alone, so an edited row keeps its stored one. With 40
        // entries, the first computed column is at positions[40].
        if (const std::optional<QVariant> value = computed_[i].value(sheet))
            rs.setValue(positions[entries_.size() + i], *value);
    }
    rs.update();
    const qint64 key = id != 0 ? id : rs.lastModifiedId();
    // Old lines are replaced, not compared. The condition spares the other part's lines under the
    // same id, and a new row has none to delete.
    if (id != 0)
        db.execute(QStringLiteral("DELETE FROM obracun_obustava WHERE id_obracun = ? AND ")
                       + partOf(akontacija_),
                   {id});
    std::optional<LineRecordset> own;
    if (kept && !kept->lines)
        kept->lines.emplace(db);
    if (!kept)
        own.emplace(db);
    insertLines(kept ? *kept->lines : *own, key, akontacija_, lines);
    // Comes after the lines, so the row and its lines are committed together.
    t.commit();
    return key;
}

// Returns false, with the sheet and `lines` untouched, when no row has this id. Computed columns
// are not read back, as they have no field; a null `lines` skips the deductions.
bool PostingMap::read(Database& db, qint64 id, Sheet& sheet, DeductionList* lines) const
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(*table_, *key_), {id});
    if (rs.eof())
        return false;
    // Every column looked up before anything is written, so a missing one changes nothing.
    std::vector<Field> values;
    values.reserve(entries_.size());
    for (const Entry& e : entries_)
        values.push_back(rs[*e.column]);
    // Read into a local list first: if this fails, neither the sheet nor the caller's list has
    // changed.
    DeductionList booked;
    if (lines)
        booked = readDeductionLines(db, id, akontacija_);
    // Lives until the function returns, so it covers all the field writes below; a half-filled
    // sheet must not set off its change hooks.
    const Sheet::HeldHooks held(sheet);
    // A field stored in two columns reads from the first.
    std::vector<char> done(std::size_t(fields_.count()), 0);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const Field& f = values[i];
        if (std::exchange(done[std::size_t(e.field)], 1))
            continue;
        switch (e.storage) {
        case Storage::Number:
            // Currency goes across as Money, so the amount does not pass through a double on its
            // way to the sheet.
            if (f.kind() == FieldKind::Currency)
                sheet.setMoney(e.field, f.money());
            else
                sheet.setText(e.field, plainNumber(f.number()));
            break;
        case Storage::Text:
        case Storage::TrimmedText:
            sheet.setText(e.field, f.text());
            break;
        case Storage::Date:
            // This is the first format sheetDate tries, so a date shown here is posted back as the
            // same day. NULL gives an empty field, which posts as NULL again.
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

// Returns the lines of one part in rowid order, the order insertLines added them in as long as row
// ids grow. The list is empty when there are none.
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
        // Without an amount the cell is left unset instead of 0, so cellAmount gives NULL again on
        // the next posting.
        if (!iznos.isNull())
            line[Col::IznosDin] = iznos.money();
        line[Col::Valuta] = rs["valuta"].text();
        line[Col::Kurs] = storedNumber(rs["Kurs"]);
        line[Col::TekuciRacun] = rs["tekuci_Racun"].text();
        line[Col::Partija] = rs["POziv_na_broj"].text();
        line[Col::IdOr] = plainNumber(rs["id_or"].number());
        lines.push_back(std::move(line));
    }
    return lines;
}
