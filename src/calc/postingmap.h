#pragma once
// One posting map per calculation table and sheet kind: which sheet field goes
// to which column and how it is stored, taken from the table's column
// declaration (db/calctables.h). The same map writes a calculation row with
// its deduction lines (obracun_obustava) in one transaction, and reads a row
// back into a sheet.
#include "calc/sheet.h"
#include "db/calctables.h"
#include "db/deductionlines.h"
#include "platform/database.h"
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class Database;
class PostingCache;

// A value of a sheet field that its column refuses (a number beyond what the
// column holds, an amount beyond the money type): the database's error, with
// the field, so the window can name the box.
class FieldValueError : public DbError {
public:
    FieldValueError(int field, int code, const QString& message) : DbError(code, message), field_(field) {}
    int field() const { return field_; }

private:
    int field_;
};

enum class Storage {
    Number,       // the field's number: an amount column its exact amount
    Text,         // the text as it stands
    TrimmedText,  // the text without leading and trailing blanks
    Date,         // a date shown as dd.MM.yyyy, stored as a date; no date: NULL
    Flag,         // the field's flag, as yes/no
};

struct PostingColumn {
    const char* field;   // the sheet field, by name
    const char* column;  // the table's column
    Storage storage;
};

// A column whose value the posting works out of the sheet; no value leaves
// the column as it is.
struct ComputedColumn {
    SalaryColumn column;
    std::function<std::optional<QVariant>(const Sheet&)> value;
};

class PostingMap {
public:
    // The columns of `table` that hold a field of `kind`, each stored as its
    // column's kind says (text as it stands, numbers leniently, dates, yes/no),
    // and the computed columns. The table's deduction lines are its part's.
    PostingMap(const SheetFields& fields, const CalcTable& table, SheetKind kind,
               std::vector<ComputedColumn> computed = {});
    PostingMap(const PostingMap&) = delete;
    PostingMap& operator=(const PostingMap&) = delete;
    // `table` has the counter key `key`; its deduction lines are the rows of
    // obracun_obustava with that key in id_obracun and `akontacija` as given.
    // Every field must be a field of `fields` (else UnknownField, naming it).
    PostingMap(const SheetFields& fields, QString table, QString key, bool akontacija,
               std::initializer_list<PostingColumn> columns);

    // Writes the sheet and its deduction lines: a new row when `id` is 0, else
    // over row `id`, whose old lines are replaced. All of it or nothing: on a
    // failure the error is thrown and the table and lines are as they were.
    // Returns the row's key.
    // A cache given, new rows and lines go through the recordsets it keeps
    // open from one posting to the next.
    qint64 post(Database& db, const Sheet& sheet, const DeductionList& lines, qint64 id = 0,
                PostingCache* cache = nullptr) const;

    // Reads row `id` into the sheet's mapped fields (the computed columns
    // aside) and, when `lines` is given, its deduction lines in table order.
    // The sheet's hooks are held back while it loads. False when the table has
    // no such row; nothing is changed then. A mapped column the table lacks is
    // a DbError naming it, with nothing changed.
    bool read(Database& db, qint64 id, Sheet& sheet, DeductionList* lines = nullptr) const;

    const QString& table() const { return *table_; }

private:
    struct Entry {
        int field;
        const QString* column;  // the name, as the table declares it at each use
        Storage storage;
    };
    struct Computed {
        const QString* column;
        std::function<std::optional<QVariant>(const Sheet&)> value;
    };
    const SheetFields& fields_;
    std::vector<QString> ownNames_;  // the names of a map given column by column
    const QString* table_;
    const QString* key_;
    bool akontacija_;
    std::vector<Entry> entries_;
    std::vector<Computed> computed_;
};

// What a run of postings (a batch) keeps open so that each row after the
// first reuses the statements and column positions of the one before. It
// holds the database open: it lives no longer than the run.
class PostingCache {
public:
    PostingCache();
    ~PostingCache();
    PostingCache(const PostingCache&) = delete;
    PostingCache& operator=(const PostingCache&) = delete;

private:
    friend class PostingMap;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The deduction lines booked with a calculation row, in table order.
DeductionList readDeductionLines(Database& db, qint64 idObracun, bool akontacija);
