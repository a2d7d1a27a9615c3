#pragma once
#include <chrono>
// Internals shared by database.cpp, dbrecordset.cpp and dbsql.cpp. Not for
// use outside the database layer.
#include "platform/database.h"
#include <QtCore/QHash>
#include <sqlite3.h>
#include <atomic>
#include <memory>
#include <vector>

namespace dbi {

// Counts every write through any connection of this process, so a recordset
// knows when records it read ahead may have changed.
extern std::atomic<quint64> writeCount;
inline void noteWrite() { writeCount.fetch_add(1, std::memory_order_relaxed); }

[[noreturn]] void fail(int code, const QString& message);
// Throws the DbError that matches the engine's answer rc.
[[noreturn]] void failSqlite(sqlite3* db, int rc, const QString& context);

QString quoteIdent(const QString& name);
// A name as the program may give it: not empty, at most 64 characters, no
// leading blank, none of . ! ` [ ] " and no control characters.
void validateName(const QString& name);
// "[name]", "\"name\"" or `name` without its quotes; any other text as it is.
QString unquoteName(const QString& text);

// ---- SQL text -------------------------------------------------------------

// `#YYYY/MM/DD#` literals become `?` with the ISO date inserted among the
// parameters at its place.
void translateDates(QString& sql, QVariantList& params);

struct Token {
    enum Type { Word, Quoted, String, Number, Param, Punct } type;
    int pos = 0;
    int len = 0;
    int depth = 0;  // parenthesis depth at the token
    bool isWord(const char* upper) const;
    QString text;
};
std::vector<Token> tokenize(const QString& sql);

// SELECT <list> FROM <table> [[AS] alias] [WHERE ...] [ORDER BY ...] [LIMIT ...]
struct SimpleSelect {
    QString list;       // the select list as written
    QString table;      // table token as written
    QString tableName;  // the table token unquoted
    QString alias;      // " AS x" or "" as written
    QString qualifier;  // what qualifies rowid: the alias or the table token
    QString fromRest;   // "FROM ..." to the end
};
bool parseSimpleSelect(const QString& sql, SimpleSelect* out);
// SELECT/WITH/VALUES text, as opposed to a table or query name.
bool looksLikeQuery(const QString& text);
// The SELECT after "CREATE VIEW name AS".
QString viewSelect(const QString& createSql);

// ---- values ---------------------------------------------------------------

// With `keep`, text is bound without a copy and held in `keep`, which must
// outlive the statement's run.
void bindValue(sqlite3* db, sqlite3_stmt* st, int index, const QVariant& v,
               std::vector<QByteArray>* keep = nullptr);
void bindAll(sqlite3* db, sqlite3_stmt* st, const QVariantList& params, int first = 1);
QVariant columnValue(sqlite3_stmt* st, int column);
// The stored form of a value put into a field of the given kind.
QVariant toStored(const QVariant& v, const FieldDef& def);
// An amount as a currency column keeps it: a REAL where that double reads back
// as exactly the amount, so SQL sums and compares it as a number; otherwise
// (beyond some fifteen significant digits, where SQLite would turn a text into
// a REAL too) its plain text as a BLOB, which no column affinity converts.
QVariant storedMoney(Money amount);
// Whether a currency column keeps `amount` as a REAL: the double, in *value,
// reads back as exactly the amount.
bool heldAsDouble(Money amount, double* value);
QString plainDouble(double x);
bool parseDateText(const QString& text, QDateTime* out, bool* hasTime);
double leadingNumber(const QString& text);

// ---- statements -----------------------------------------------------------

// A prepared statement, reset and unbound when the holder lets it go.
class Stmt {
public:
    Stmt() = default;
    Stmt(sqlite3_stmt* st, bool owned) : st_(st), owned_(owned) {}
    Stmt(Stmt&& o) noexcept : st_(o.st_), owned_(o.owned_), busy_(o.busy_) { o.st_ = nullptr; o.busy_ = nullptr; }
    Stmt& operator=(Stmt&& o) noexcept;
    ~Stmt() { release(); }
    sqlite3_stmt* get() const { return st_; }
    void release();
    bool* busy_ = nullptr;  // the cache's in-use flag

private:
    sqlite3_stmt* st_ = nullptr;
    bool owned_ = false;
};

// The columns a SELECT text gives, as opening a recordset over it finds
// them; the connection keeps it per text until the schema changes.
struct ColumnInfo {
    QString name;
    FieldDef def;
    QString originTable;  // schema spellings, empty for computed columns
    QString origin;
};
struct SelectShape {
    std::vector<ColumnInfo> cols;
    QString single;  // the one table every column comes from, or empty
    SimpleSelect simple;
    // The first column of a name without regard to case: by the case-folded
    // name, and by each spelling the columns have.
    QHash<QString, int> byFoldedName;
    QHash<QString, int> bySpelling;
    // INSERT texts made for it, by the columns given a value.
    mutable std::vector<std::pair<std::vector<char>, QString>> inserts;
};

struct TableInfo {
    QString name;                    // schema spelling
    QList<FieldDef> fields;
    QStringList primaryKey;
    QHash<QString, int> byLowerName;
    int indexOf(const QString& name) const;
};

}  // namespace dbi

struct Database::Connection {
    sqlite3* db = nullptr;
    QString path;
    bool readOnly = false;
    int depth = 0;
    int schemaVersion = -1;
    int busyTimeoutMs = 5000;  // how long a lock another connection holds is waited for
    std::chrono::steady_clock::time_point busySince;

    struct Cached {
        sqlite3_stmt* st = nullptr;
        bool busy = false;
        int schema = -1;  // the schema version it was prepared under
    };
    QMultiHash<QString, Cached*> cache;  // a few of one text, for recordsets open side by side
    QHash<QString, dbi::TableInfo> tables;  // by lower-case name
    QHash<QString, std::shared_ptr<const dbi::SelectShape>> shapes;  // by SELECT text

    ~Connection();
    // A prepared statement from the cache (or a fresh one while the cached one is in use).
    dbi::Stmt prepare(const QString& sql);
    // The same, or nothing when the engine refuses the text (no throw).
    bool tryPrepare(const QString& sql, dbi::Stmt* out, int* rc = nullptr);
    // Forgets cached schema facts when the schema has changed since last asked.
    void checkSchema();
    const dbi::TableInfo* table(const QString& name);  // nullptr when there is no such table
    // The columns of `st` (prepared from `sql`), from the cache or found now.
    std::shared_ptr<const dbi::SelectShape> selectShape(sqlite3_stmt* st, const QString& sql, bool mayUpdate);
    // "table" or "view" with the schema's spelling, or nothing.
    bool findObject(const QString& name, QString* type, QString* spelling);
    void exec(const QString& sql);  // one statement without parameters
    qint64 step(dbi::Stmt& st);     // runs to the end; returns rows changed
    void requireWritable() const;
};
