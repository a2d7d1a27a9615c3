#pragma once
// One posting map per calculation table: which sheet field goes to which
// column and how it is stored. The same map writes a calculation row with its
// deduction lines (obracun_obustava) in one transaction, and reads a row back
// into a sheet.
#include "calc/sheet.h"
#include "db/deductionlines.h"
#include <QtCore/QString>
#include <initializer_list>
#include <memory>
#include <vector>

class Database;
class PostingCache;

enum class Storage {
    Number,       // the field's lenient number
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

class PostingMap {
public:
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

    // Reads row `id` into the sheet's mapped fields (its hooks fire as the
    // fields change) and, when `lines` is given, its deduction lines in table
    // order. False when the table has no such row; nothing is changed then.
    bool read(Database& db, qint64 id, Sheet& sheet, DeductionList* lines = nullptr) const;

    const QString& table() const { return table_; }

private:
    struct Entry {
        int field;
        QString column;
        Storage storage;
    };
    const SheetFields& fields_;
    QString table_;
    QString key_;
    bool akontacija_;
    std::vector<Entry> entries_;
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
