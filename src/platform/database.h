#pragma once
// Database access: SQLite files behind a small layer that behaves the way the
// rest of the program expects of its databases (recordsets over a table or a
// query, find first/last/next, filter and sort, add/edit/update/delete, and
// the schema lists the upgrade compares).
//
// Rules that hold everywhere:
// - Every value is bound. Criteria, filters and SQL take `?` placeholders and
//   a parameter list; a date written `#YYYY/MM/DD#` (or `#YYYY-MM-DD#`, with an
//   optional ` HH:MM:SS`) becomes a bound ISO date in its place.
// - Names taken from data (a table name given to openRecordset, a field name,
//   addField, createTable, createQuery) must exist in the schema or are
//   validated and quoted; SQL text written by code is used as written.
// - Field and table names are matched without regard to case. Text columns
//   are COLLATE NOCASE. "The table's own order" is rowid order.
// - Stored forms: yes/no 1 and 0 (any non-zero reads true); dates ISO text
//   `YYYY-MM-DD`, `YYYY-MM-DD HH:MM:SS` when a time is kept; currency a number
//   rounded to four decimals.
// - Files use the rollback journal (not WAL) and wait up to 5 s for a lock.
//
// Declared column types (each keeps its kind and gives the right affinity):
//   Text      TEXT(n) COLLATE NOCASE      Memo     MEMO_TEXT COLLATE NOCASE
//   Byte      BYTE_INT                    Integer  SHORT_INT (16-bit)
//   Long      LONG_INT                    Counter  INTEGER PRIMARY KEY AUTOINCREMENT
//   Single    SINGLE_REAL                 Double   DOUBLE
//   Currency  CURRENCY_REAL               Date     DATE_TEXT
//   YesNo     YESNO_INT
// The DDL files in src/db use these names.
#include "platform/files.h"
#include "platform/money.h"
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class DbError : public std::runtime_error {
public:
    // The engine's numbers where the program knows them, so callers can test
    // for "absent" the way the upgrade does.
    enum Code {
        Sql = 3000,                  // any other engine error
        InvalidArgument = 3001,
        TableExists = 3010,
        ObjectExists = 3012,
        UpdateWithoutEdit = 3020,    // update()/cancelUpdate() without addNew()/edit()
        NoCurrentRecord = 3021,      // move past EOF/BOF, field read at EOF/BOF
        DuplicateKey = 3022,
        FileNotFound = 3024,         // open() of a file that does not exist
        ReadOnly = 3027,             // write to a read-only database or recordset
        NoTransaction = 3034,        // commit/rollback without begin
        FileAccess = 3051,           // the file cannot be opened or created
        TooFewParameters = 3061,     // an unknown column in SQL or a criterion
        SyntaxError = 3075,          // a criterion or SQL text the engine refuses
        TableNotFound = 3078,        // input table or query not found
        InvalidName = 3125,
        FieldNotUpdatable = 3164,    // e.g. a counter set by hand
        RecordDeleted = 3167,
        DatabaseExists = 3204,
        Locked = 3260,               // still locked by another user after the wait
        ItemNotFound = 3265,         // item not found in this collection
        RequiredField = 3314,        // NULL into a NOT NULL column
        NotADatabase = 3343,
        NumericOverflow = 3349,      // out of range for Byte/Integer/Long
        ConversionError = 3421,      // a value the column's kind cannot take
    };

    DbError(int code, const QString& message);
    int code() const { return code_; }
    QString text() const { return QString::fromUtf8(what()); }

private:
    int code_;
};

enum class FieldKind { Text, Memo, Byte, Integer, Long, Counter, Single, Double, Currency, Date, YesNo };

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Text;
    int size = 0;  // text length (0 means 50); ignored for the other kinds

    // DAO type code: 1 yes/no, 2 byte, 3 integer, 4 long (and counter),
    // 5 currency, 6 single, 7 double, 8 date, 10 text, 12 memo.
    int daoType() const;
    // Size as DAO reports it: the text length, or the kind's width in bytes (memo 0).
    int daoSize() const;
    // DAO attribute bits: 1 fixed, 2 variable, 16 auto-increment (counter: 17).
    int attributes() const;
    // The SQLite column definition after the name: "TEXT(50) COLLATE NOCASE".
    QString declaration() const;

    // From DAO's description (type code, size, attribute bits); counter when
    // a long carries the auto-increment bit. Unknown codes give DbError(InvalidArgument).
    static FieldDef fromDao(const QString& name, int daoType, int size, int attributes);
    bool operator==(const FieldDef&) const = default;
};

// A saved query: a view (SELECT), or a named action statement kept in the
// table MSysQueries.
struct QueryDef {
    QString name;
    QString sql;
};

// One field's value read in place, without a copy: good while the recordset
// (or Field) it comes from stays on that record and unchanged. The readings
// are those of Field.
class FieldView {
public:
    FieldView();  // a NULL value without a name
    FieldView(const QString& name, FieldKind kind, const QVariant& value) : name_(&name), kind_(kind), value_(&value) {}

    const QString& name() const { return *name_; }
    FieldKind kind() const { return kind_; }
    const QVariant& value() const { return *value_; }
    // Numbers, as the database hands most values out, are read here without
    // QVariant's conversions: a long list reads millions of them.
    bool isNull() const
    {
        const QVariant::Private& d = value_->data_ptr();
        if (d.is_null || !d.typeInterface())
            return true;
        const int type = d.typeId();
        return type != QMetaType::Double && type != QMetaType::LongLong && otherIsNull();
    }
    // Whether the value is held as a double (a REAL), as amounts and hours mostly are.
    bool isDouble() const
    {
        const QVariant::Private& d = value_->data_ptr();
        return !d.is_null && d.typeInterface() && d.typeId() == QMetaType::Double;
    }
    QString text() const;
    double number() const
    {
        const QVariant::Private& d = value_->data_ptr();
        if (!d.is_null && d.typeInterface()) {
            const int type = d.typeId();
            if (type == QMetaType::Double)
                return d.get<double>();
            if (type == QMetaType::LongLong)
                return double(d.get<qlonglong>());
        }
        return otherNumber();
    }
    Money money() const
    {
        const QVariant::Private& d = value_->data_ptr();
        if (!d.is_null && d.typeInterface() && d.typeId() == QMetaType::Double) {
            const double units = std::rint(d.get<double>() * double(Money::kScale));
            if (std::fabs(units) < 9.2e18)
                return Money::fromUnits(qint64(units));
        }
        return otherMoney();
    }
    qint64 integer() const;
    bool yes() const;
    QDate date() const;
    QDateTime dateTime() const;

private:
    bool otherIsNull() const;
    double otherNumber() const;
    Money otherMoney() const;

    const QString* name_ = nullptr;
    FieldKind kind_ = FieldKind::Text;
    const QVariant* value_ = nullptr;
};

// One field's value as read from the current record (a copy: it does not
// follow later moves).
class Field {
public:
    Field() = default;
    Field(QString name, FieldKind kind, QVariant value)
        : name_(std::move(name)), kind_(kind), value_(std::move(value)) {}

    const QString& name() const { return name_; }
    FieldKind kind() const { return kind_; }
    // As stored: qint64, double, QString, QByteArray, or a null QVariant.
    const QVariant& value() const { return value_; }
    bool isNull() const;
    QString text() const;     // NULL -> ""; numbers in their plain form (yes/no "1"/"0")
    double number() const;    // NULL -> 0; text read leniently
    Money money() const;      // NULL -> 0; rounded to four decimals
    qint64 integer() const;   // NULL -> 0; fractions rounded halves to even
    bool yes() const;         // non-zero -> true; NULL -> false
    QDate date() const;       // from ISO text; NULL or not a date -> invalid QDate
    QDateTime dateTime() const;  // time 00:00:00 when none is kept
    FieldView view() const { return {name_, kind_, value_}; }

private:
    QString name_;
    FieldKind kind_ = FieldKind::Text;
    QVariant value_;
};

class Database;

// A recordset over a table, a saved query or SQL text.
//
// A recordset over a table name, or over a SELECT from one table whose every
// column is a column of that table, is updatable and keeps its rows by rowid:
// the values of a record are read when it becomes current, so a change saved
// meanwhile is seen on the next move. (Moving forward, the following records
// are read ahead in blocks; any write made in this program discards what was
// read ahead.) Any other recordset (joins, groups, computed columns, views)
// is a read-only snapshot.
//
// Positions: after opening, the first record is current (eof() and bof() both
// true when there is none). Moving past the end sets eof(); moving again, or
// reading a field with no current record, throws NoCurrentRecord.
//
// Editing: addNew() or edit(), then setValue()s, then update(). Values are
// converted to the column's kind (Money and QDate are welcome in a QVariant).
// After update() of a new record the new record is appended to this recordset
// and becomes the current record, so its counter and every default are
// readable at once; lastModifiedId() gives its rowid (the counter, where the
// table has one). After update() of an edited record it stays current.
// deleteRecord() leaves the position on the deleted record: moveNext() goes on
// to the record after it, and reading it throws RecordDeleted.
//
// findFirst/findLast/findNext/findPrevious search in the recordset's order;
// when nothing matches, noMatch() is true and the position does not change.
class Recordset {
public:
    enum class EditMode { None, Edit, AddNew };

    Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    bool isOpen() const;
    void close();
    bool updatable() const;

    bool eof() const;
    bool bof() const;
    int recordCount() const;  // the records of this recordset, deleted ones not counted
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    int fieldCount() const;
    QString fieldName(int index) const;
    FieldDef fieldDef(int index) const;
    int fieldIndex(const QString& name) const;  // -1 when there is no such field
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    Field field(const QString& name) const;     // DbError ItemNotFound when none
    Field field(int index) const;
    // The value in place: no copy, good until the recordset moves or changes.
    FieldView view(int index) const;
    // The values of record `record` (0 first) of a read-only result, in
    // place: fieldCount() of them, valid while the recordset lives. Reading a
    // whole result this way skips the moves. DbError InvalidArgument for a
    // recordset that can be changed, NoCurrentRecord outside the records.
    const QVariant* recordValues(int record) const;
    Field operator[](const QString& name) const { return field(name); }
    Field operator[](const char* name) const { return field(QString::fromUtf8(name)); }
    Field operator[](int index) const { return field(index); }

    bool findFirst(const QString& criteria, const QVariantList& params = {});
    bool findLast(const QString& criteria, const QVariantList& params = {});
    bool findNext(const QString& criteria, const QVariantList& params = {});
    bool findPrevious(const QString& criteria, const QVariantList& params = {});
    bool noMatch() const;

    // The recordset that reopen() gives: only the records matching the filter,
    // in the order of the sort text (an ORDER BY list written by code, ties in
    // this recordset's order for a snapshot, table order otherwise).
    void setFilter(const QString& criteria, const QVariantList& params = {});
    void setSort(const QString& orderBy);
    Recordset reopen() const;

    EditMode editMode() const;
    void addNew();
    void edit();
    void setValue(const QString& name, const QVariant& value);
    void setValue(int index, const QVariant& value);
    void update();
    void cancelUpdate();
    void deleteRecord();
    qint64 lastModifiedId() const;  // rowid of the record last added or changed here; 0 before

private:
    friend class Database;
    struct Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);
    Impl& d() const;
    std::unique_ptr<Impl> d_;
};

class Database {
public:
    // An existing SQLite file; DbError FileNotFound when it does not exist
    // (nothing is created), NotADatabase when it is not a database.
    static std::unique_ptr<Database> open(const QString& path, bool readOnly = false);
    // A new empty database file; DbError DatabaseExists when the file is there.
    static std::unique_ptr<Database> create(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const;
    bool isReadOnly() const;
    // How long a statement waits for a lock another connection holds (5 s when opened).
    void setBusyTimeout(int milliseconds);

    // Writes the whole database, as one state between transactions, to
    // `target`: under a temporary name beside it, put in place when complete
    // (`existing` says what happens to a file of that name). The copy runs in
    // a read transaction of its own (or the one this connection has open); a
    // connection that holds a write transaction cannot be copied, but another
    // connection copies the state before it. Returns the name written; DbError
    // when the database is locked past the wait, the target cannot be written
    // (nothing is left under its name) or the name is refused (DatabaseExists).
    QString copyTo(const QString& target, ExistingFile existing);

    // A table or saved query by name (must exist: DbError TableNotFound), or
    // SELECT text with its parameters.
    Recordset openRecordset(const QString& tableOrSql, const QVariantList& params = {});
    // SELECT text read once from start to end, keeping no record: `each` gets
    // every record's fields in place, in the order the query gives, good only
    // during the call. The fields are those a recordset over the text would
    // have; their values lie side by side in one array, in field order. `each`
    // must not write to this database. For long results read once, where
    // keeping every record would cost more than reading it.
    void forEachRecord(const QString& sql, const QVariantList& params,
                       const std::function<void(const std::vector<FieldView>& fields)>& each);
    // One statement (or the name of a saved action query); returns the number
    // of rows changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // The first column of the first row of a SELECT; a null QVariant when none.
    QVariant queryValue(const QString& sql, const QVariantList& params = {});
    // The same read as an amount, as Field::money() reads it (0 when there is
    // no row or it is NULL). With the SQL aggregate money_total(column), which
    // every database the program opens has, a money column's exact sum:
    // money_total adds the amounts as Field::money() reads each and hands the
    // sum back as a currency column keeps it, so a grouped sum reads with
    // Field::money() too; a sum beyond the money range fails the statement
    // with DbError NumericOverflow. SUM() and TOTAL() add doubles and lose
    // para: money columns are summed with money_total.
    Money queryMoney(const QString& sql, const QVariantList& params = {});
    // Several statements without parameters (the schema files).
    void executeScript(const QString& statements);

    // Transactions nest: the outermost one is the real one, inner ones are
    // savepoints. No transaction may stay open while a dialog waits.
    void beginTransaction();
    void commit();
    void rollback();
    int transactionDepth() const;

    // Schema, for the upgrade. User tables (sqlite_ ones left out), ordered by
    // name without regard to case.
    QStringList tableNames();
    bool hasTable(const QString& name);
    // The table's fields in order; DbError TableNotFound when there is no such table.
    QList<FieldDef> fields(const QString& table);
    // Primary key fields in order (empty when the table has none).
    QStringList primaryKey(const QString& table);
    // Saved queries ordered by name without regard to case.
    QList<QueryDef> queries();
    bool hasQuery(const QString& name);
    // A table with its fields and primary key (key fields are required). A
    // counter is the rowid: a table with a counter and no key lists the
    // counter as its key; a key of other fields beside a counter becomes the
    // unique index "<table>_PrimaryKey". Neither table nor key is made unless
    // both are.
    void createTable(const QString& name, const QList<FieldDef>& fields,
                     const QStringList& primaryKey = {});
    // A field appended to an existing table (not a counter).
    void addField(const QString& table, const FieldDef& field);
    // A SELECT becomes a view; any other statement is kept as a named action query.
    void createQuery(const QString& name, const QString& sql);
    void dropQuery(const QString& name);  // DbError ItemNotFound when there is none

    struct Connection;

private:
    explicit Database(std::shared_ptr<Connection> connection);
    std::shared_ptr<Connection> c_;
};

// A copy of the database file `source` as Database::copyTo makes it. Opening
// it first rolls back what a writer that died left half done, so the copy
// never holds half a transaction.
QString copyDatabase(const QString& source, const QString& target, ExistingFile existing);

// Once the user has been told that a database is held elsewhere, the rest of
// the same action waits for no lock again, so one action costs one wait: every
// wait resumes when the event loop is back for the user's next action.
void stopLockWaitsForThisAction();
bool lockWaitsStopped();

// Rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};
