// Recordsets: an updatable one keeps the rowids of its records and reads a
// record's values when it becomes current; a snapshot keeps the values.
#include "platform/database.h"
#include "platform/dbinternal.h"
#include <unordered_map>
#include <unordered_set>

using dbi::Stmt;

namespace {

// One result column together with what editing needs. `name` is what the caller sees, `origin` the
// table field behind it: for `SELECT a AS b` they are b and a. INSERT and UPDATE texts are built
// from `origin`, so an alias does not reach the table.
struct Column {
    QString name;         // as the recordset names it
    FieldDef def;
    QString originTable;  // schema spellings, empty for computed columns
    QString origin;
    bool writable = false;
};

// A statement a recordset keeps for its own repeated use.
struct OwnedStmt {
    sqlite3_stmt* st = nullptr;
    QString sql;
    ~OwnedStmt() { sqlite3_finalize(st); }
    // Prepares `text` unless it is already held; false (nothing thrown) when the engine refuses it.
    bool prepare(sqlite3* db, const QString& text, int* rc)
    {
        // The held statement comes back as it was left, so each user must reset it afterwards; the
        // find methods do so through ResetOnExit.
        if (st && sql == text)
            return true;
        sqlite3_finalize(st);
        st = nullptr;
        sql.clear();
        const QByteArray utf8 = text.toUtf8();
        *rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        // SQLite answers SQLITE_OK with a null statement for text that holds no SQL, such as
        // blanks or a comment. That is turned into an error here, so success means `st` can be
        // run.
        if (*rc != SQLITE_OK || !st) {
            if (*rc == SQLITE_OK)
                *rc = SQLITE_MISUSE;
            sqlite3_finalize(st);
            st = nullptr;
            return false;
        }
        // Set after success alone: a refused text leaves `st` null and `sql` empty, and the next
        // call cannot mistake it for held.
        sql = text;
        return true;
    }
    sqlite3_stmt* require(sqlite3* db, const QString& text)
    {
        int rc = SQLITE_OK;
        if (!prepare(db, text, &rc))
            dbi::failSqlite(db, rc, text);
        return st;
    }
};

// A statement from the connection's cache, held while the recordset uses
// it: recordsets over the same table share their preparing.
struct SharedStmt {
    Stmt held;
    QString sql;
    sqlite3_stmt* require(Database::Connection& c, const QString& text)
    {
        if (held.get() && sql == text)
            return held.get();
        // The old statement goes back to the cache before another is asked for. `sql` is emptied
        // first because prepare may throw, and a stale text would then describe a statement no
        // longer held.
        held.release();
        sql.clear();
        held = c.prepare(text);
        sql = text;
        return held.get();
    }
};

// Resets a statement when a use of it ends, thrown or not.
struct ResetOnExit {
    // A statement left in the middle of its rows keeps its read open and refuses new bindings, so
    // every run has to end in a reset. Clearing the bindings also matters: readAhead counts on
    // unused parameters being null, and the insert binds texts it does not copy.
    sqlite3_stmt* st;
    bool clear = true;
    ~ResetOnExit()
    {
        sqlite3_reset(st);
        if (clear)
            sqlite3_clear_bindings(st);
    }
};

// First and Last look at all records; Next and Previous start beside the current position and
// leave that record itself out.
enum class Direction { First, Last, Next, Previous };

// A computed column's kind, from the value its first record holds.
FieldKind computedKind(const QVariant& first)
{
    // An integer gives Long and a floating value Double. Anything else, an invalid QVariant
    // included, gives Memo, so the first record decides for the whole column.
    const int id = first.metaType().id();
    return id == QMetaType::LongLong ? FieldKind::Long : id == QMetaType::Double ? FieldKind::Double : FieldKind::Memo;
}
}  // namespace

// Works out names, kinds and origins of the result columns, and whether the result can be edited.
// `single` starts as the table of a simple SELECT and is cleared by the first column that does not
// come from it. For `SELECT a, b + 1 FROM t` the second column has no origin, so `single` ends up
// empty and openSql makes a snapshot.
std::shared_ptr<const dbi::SelectShape> Database::Connection::selectShape(sqlite3_stmt* st, const QString& sql,
                                                                         bool mayUpdate)
{
    // The prefix keeps two entries for one text, because without `mayUpdate` neither `simple` nor
    // `single` is filled in and such a shape must not serve an updatable open.
    const QString key = (mayUpdate ? QLatin1Char('u') : QLatin1Char('s')) + sql;
    if (auto cached = shapes.value(key))
        return cached;
    auto made = std::make_shared<dbi::SelectShape>();
    QString& single = made->single;
    if (mayUpdate && dbi::parseSimpleSelect(sql, &made->simple)) {
        if (const dbi::TableInfo* info = table(made->simple.tableName))
            single = info->name;
    }
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
        dbi::ColumnInfo col;
        col.name = QString::fromUtf8(sqlite3_column_name(st, i));
        const char* tableName = sqlite3_column_table_name(st, i);
        const char* origin = sqlite3_column_origin_name(st, i);
        // Expressions have no table or origin name. An origin that is not among the table's
        // fields, as `rowid` may be, is treated as computed too, since `at` stays -1.
        const dbi::TableInfo* source = tableName && origin ? table(QString::fromUtf8(tableName)) : nullptr;
        const int at = source ? source->indexOf(QString::fromUtf8(origin)) : -1;
        if (at >= 0) {
            col.def = source->fields[at];
            col.origin = col.def.name;
            col.originTable = source->name;
        } else {
            col.def.kind = FieldKind::Memo;
        }
        // The definition takes the result column's name, while `origin` saved the field's own name
        // just before. Swapping the two steps would lose the field name for aliased columns.
        col.def.name = col.name;
        if (col.originTable.isEmpty() || col.originTable != single)
            single.clear();
        const QString folded = col.name.toCaseFolded();
        if (!made->byFoldedName.contains(folded))
            made->byFoldedName.insert(folded, i);
        // Each spelling maps to the first column whose name matches without regard to case, not to
        // its own position. With columns `Id` and `ID`, both spellings give 0, the same answer the
        // folded lookup gives.
        if (!made->bySpelling.contains(col.name))
            made->bySpelling.insert(col.name, made->byFoldedName.value(folded));
        made->cols.push_back(std::move(col));
    }
    // Beyond 500 texts the shape is still returned but not kept, which bounds the memory a program
    // making many different texts can use.
    if (shapes.size() < 500)
        shapes.insert(key, made);
    return made;
}

struct Recordset::Impl {
    // Declared first and so destroyed last: the statements held further down are let go while the
    // connection is still there. Sharing it also keeps the connection alive for as long as the
    // recordset is.
    std::shared_ptr<Database::Connection> c;

    // Source. An updatable recordset: the table (`sel`), the query that gives
    // __rid and the columns in this recordset's order (`source`), and the
    // statement that reads one record. A snapshot: its SQL.
    bool updatable = false;
    dbi::SimpleSelect sel;
    QString tableName;
    QString source;
    QVariantList sourceParams;
    QString fetchSql;
    std::vector<Column> cols;
    // Names that indexOf had to search for, with their column, so the search runs once for each
    // spelling.
    QHash<QString, int> exactIndex;

    // Records.
    std::vector<qint64> keys;                  // updatable
    // Snapshot: cols.size() values a record, kBlockRows records a block. One
    // allocation a record made a large result thousands of heap requests.
    static constexpr size_t kBlockRows = 256;
    std::vector<std::vector<QVariant>> blocks;
    int rowCount = 0;
    // One flag a record, parallel to the keys or snapshot rows. Deleting marks a record instead of
    // erasing it, so positions, `positionOf` and the current position stay valid.
    std::vector<char> deleted;
    int alive = 0;
    // Index into the keys or snapshot rows; -1 before the first record and size() after the last,
    // as setEnd leaves it. It may be used as an index only after requireCurrent.
    int pos = 0;
    bool atEof = true;
    bool atBof = true;
    // From rowid to index in `keys`. Built by the first keyed find, then extended by update() for
    // each new record.
    std::unordered_map<qint64, int> positionOf;
    bool positionsValid = false;

    // Values of the current record of an updatable recordset, meaningful while `loaded` is true.
    // Snapshots do not use it, as row() points straight into the blocks.
    std::vector<QVariant> current;
    bool loaded = false;

    EditMode mode = EditMode::None;
    // Holds one value a column in stored form while adding or editing. `dirty` marks those set by
    // the caller, and only the marked ones are written.
    std::vector<QVariant> buffer;
    std::vector<char> dirty;
    bool bufferBlank = false;  // every field not marked dirty is null
    qint64 lastModified = 0;
    bool noMatch = false;

    // Filter and sort do nothing to this recordset; reopen() applies them to the one it makes.
    QString filter;
    QVariantList filterParams;
    QString sort;

    // The columns' cache entry when they came from SQL text (the names' index).
    std::shared_ptr<const dbi::SelectShape> shape;
    SharedStmt fetchSt, insertSt, updateSt, aheadSt;
    OwnedStmt findSt;
    // Records read ahead while moving forward, good until anything is written.
    static constexpr int kAhead = 64;
    QString aheadSql;
    QHash<qint64, std::vector<QVariant>> ahead;
    quint64 aheadStamp = 0;
    // How many records to read ahead: halved while writes between moves throw
    // them away unused, doubled again while they are used.
    int aheadSize = kAhead;
    // Set by moveNext and cleared by every other move, so random jumps and finds do not pay for
    // reading ahead.
    bool forward = false;
    // The `dirty` pattern that `insertSql` was made for. While a run of new records sets the same
    // columns, text and statement are reused.
    std::vector<char> insertMask;
    QString insertSql;
    std::vector<QByteArray> keep;  // texts bound to insertSt
    QString findCriteria;  // the criterion findSt was made for

    int size() const { return updatable ? int(keys.size()) : rowCount; }
    sqlite3* db() const { return c->db; }

    // Puts the position on the first record once the keys or rows are loaded. With no records both
    // end flags are set, which makes requireCurrent refuse before `pos` is used.
    void start()
    {
        deleted.assign(size_t(size()), 0);
        alive = size();
        pos = 0;
        atEof = atBof = alive == 0;
        loaded = false;
    }

    // Reads the rowids, which must be the first result column, to the end and appends them to
    // `keys`. The order of the records is thereby fixed; later writes do not move them.
    void loadKeys(const QString& sql, const QVariantList& params)
    {
        Stmt st = c->prepare(sql);
        dbi::bindAll(db(), st.get(), params);
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
            keys.push_back(sqlite3_column_int64(st.get(), 0));
        if (rc != SQLITE_DONE)
            dbi::failSqlite(db(), rc, sql);
    }

    // Builds by hand what parsing a SELECT of all fields would give, in rowid order. `shape` stays
    // null here, so indexOf compares the names in `cols` instead.
    void openTable(const dbi::TableInfo& info)
    {
        updatable = true;
        tableName = info.name;
        QStringList list;
        for (const FieldDef& f : info.fields) {
            cols.push_back({f.name, f, info.name, f.name, f.kind != FieldKind::Counter});
            list.append(dbi::quoteIdent(f.name));
        }
        sel.table = dbi::quoteIdent(info.name);
        sel.tableName = info.name;
        sel.qualifier = sel.table;
        sel.list = list.join(QLatin1String(", "));
        sel.fromRest = QStringLiteral("FROM %1 ORDER BY %1.rowid").arg(sel.table);
        finishUpdatable({});
    }

    void finishUpdatable(const QVariantList& params)
    {
        // Keeps the caller's WHERE and ORDER BY and puts the rowid first as `__rid`. reopen() and
        // the wrapped form in findKeyed select from this text and rely on that column.
        source = QStringLiteral("SELECT %1.rowid AS __rid, %2 %3").arg(sel.qualifier, sel.list, sel.fromRest);
        sourceParams = params;
        // Leaves out the caller's WHERE, so a record edited until it no longer matches can still
        // be read. `SELECT a FROM t AS x WHERE a > ?` becomes `SELECT a FROM t AS x WHERE x.rowid
        // = ?`, with the rowid as its one parameter.
        fetchSql = QStringLiteral("SELECT %1 FROM %2%3 WHERE %4.rowid = ?")
                       .arg(sel.list, sel.table, sel.alias, sel.qualifier);
        // One placeholder and 63 repeats make kAhead, 64, whatever `aheadSize` is at the moment.
        // One text thus serves every size, and the places not bound are null, which IN does not
        // match.
        aheadSql = QStringLiteral("SELECT %1.rowid, %2 FROM %3%4 WHERE %1.rowid IN (?%5)")
                       .arg(sel.qualifier, sel.list, sel.table, sel.alias, QStringLiteral(", ?").repeated(kAhead - 1));
        loadKeys(QStringLiteral("SELECT %1.rowid %2").arg(sel.qualifier, sel.fromRest), params);
        start();
    }

    // SQL text: updatable when it is a simple SELECT of one table's columns.
    void openSql(const QString& sql, const QVariantList& params, bool mayUpdate)
    {
        Stmt st = c->prepare(sql);
        dbi::bindAll(db(), st.get(), params);
        const int n = sqlite3_column_count(st.get());
        // Text without result columns, such as an INSERT, is refused before its first step, so it
        // has no effect.
        if (n == 0)
            dbi::fail(DbError::InvalidArgument, QStringLiteral("not a query: %1").arg(sql));
        shape = c->selectShape(st.get(), sql, mayUpdate);
        const dbi::SimpleSelect& simple = shape->simple;
        const QString& single = shape->single;
        cols.reserve(shape->cols.size());
        for (const dbi::ColumnInfo& info : shape->cols)
            cols.push_back({info.name, info.def, info.originTable, info.origin, false});
        if (!single.isEmpty()) {
            // This statement served to learn the columns. finishUpdatable prepares its own texts,
            // so the cache gets this one back before they run.
            st.release();
            updatable = true;
            tableName = single;
            sel = simple;
            // Counter fields are left unwritable, so setValue refuses them and they do not get
            // into an INSERT or UPDATE.
            for (Column& col : cols)
                col.writable = col.def.kind != FieldKind::Counter && !col.origin.isEmpty();
            finishUpdatable(params);
            return;
        }
        source = sql;
        sourceParams = params;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            // The first block grows as needed, so a small result stays small.
            if (blocks.empty()) {
                // A block is full at 256 records: with 4 columns that is 1024 values. Each later
                // block reserves its full size at once and does not reallocate while it fills.
                blocks.emplace_back();
            } else if (blocks.back().size() == kBlockRows * size_t(n)) {
                blocks.emplace_back();
                blocks.back().reserve(kBlockRows * size_t(n));
            }
            std::vector<QVariant>& block = blocks.back();
            for (int i = 0; i < n; ++i)
                block.push_back(dbi::columnValue(st.get(), i));
            ++rowCount;
        }
        if (rc != SQLITE_DONE)
            dbi::failSqlite(db(), rc, sql);
        // Computed columns take their kind from what they hold.
        for (int i = 0; i < n; ++i) {
            Column& col = cols[size_t(i)];
            // Columns with an origin keep the kind from the schema. Without any record there is no
            // value to judge by, and a computed column stays Memo.
            if (!col.origin.isEmpty() || rowCount == 0)
                continue;
            col.def.kind = computedKind(blocks.front()[size_t(i)]);
        }
        start();
    }

    // ---- positions ----

    void requireCurrent() const
    {
        // The flags are tested first because `pos` may be -1 or size() at the ends, where
        // `deleted` has no entry.
        if (atEof || atBof)
            dbi::fail(DbError::NoCurrentRecord, QStringLiteral("no current record"));
        if (deleted[size_t(pos)])
            dbi::fail(DbError::RecordDeleted, QStringLiteral("record is deleted"));
    }

    // `p` must be the index of a record not deleted; callers get it from nextAlive, previousAlive,
    // a find or a fresh insert. Any addNew or edit in progress is dropped without being written.
    void moveTo(int p)
    {
        mode = EditMode::None;
        forward = false;
        loaded = false;
        pos = p;
        atEof = atBof = false;
    }

    // Leaves `pos` one step outside the records so that moving back needs no special case. After
    // the end of 5 records `pos` is 5, and movePrevious looks from 4 downwards. The opposite flag
    // is set as well when no live record remains.
    void setEnd(bool end)
    {
        mode = EditMode::None;
        forward = false;
        loaded = false;
        if (end) {
            pos = size();
            atEof = true;
            atBof = alive == 0;
        } else {
            pos = -1;
            atBof = true;
            atEof = alive == 0;
        }
    }

    // Index of the first live record at or after `from`, or -1. Starting past the last record is
    // allowed and finds nothing.
    int nextAlive(int from) const
    {
        for (int i = std::max(from, 0); i < size(); ++i)
            if (!deleted[size_t(i)])
                return i;
        return -1;
    }

    int previousAlive(int from) const
    {
        for (int i = std::min(from, size() - 1); i >= 0; --i)
            if (!deleted[size_t(i)])
                return i;
        return -1;
    }

    const QVariant* snapshotRow(int p) const
    {
        // With 3 columns, record 300 lies in block 1 as its row 44, so its values begin at offset
        // 132.
        return blocks[size_t(p) / kBlockRows].data() + size_t(p) % kBlockRows * cols.size();
    }

    // The current record's values, cols.size() of them.
    const QVariant* row()
    {
        // Values come from the snapshot block, from `current` when already loaded, from the
        // records read ahead, or else from one fetch by rowid. The pointer for an updatable
        // recordset leads into `current` and holds until another record is loaded.
        requireCurrent();
        if (!updatable)
            return snapshotRow(pos);
        if (loaded)
            return current.data();
        const qint64 key = keys[size_t(pos)];
        if (forward) {
            const quint64 stamp = dbi::writeCount.load(std::memory_order_relaxed);
            const bool written = aheadStamp != stamp;
            // Either something was written since the last look or the batch is used up. In the
            // first case the size is halved if records were thrown away, in the second it doubles
            // up to 64. With a write between all moves it falls 64, 32, and so on to 1, where
            // reading ahead stops; `aheadStamp` is still renewed, so the first move without a
            // write raises it to 2 again.
            if (written || !ahead.contains(key)) {
                if (!written)
                    aheadSize = std::min(kAhead, aheadSize * 2);
                else if (!ahead.isEmpty())
                    aheadSize = std::max(1, aheadSize / 2);
                ahead.clear();
                aheadStamp = stamp;
                if (aheadSize > 1)
                    readAhead();
            }
            // The values are moved out, so each record read ahead serves once and going back to it
            // reads it anew. A rowid that the batch did not return falls through to the single
            // fetch below, which reports the record as deleted.
            auto it = ahead.find(key);
            if (it != ahead.end()) {
                current = std::move(it.value());
                ahead.erase(it);
                loaded = true;
                return current.data();
            }
        }
        sqlite3_stmt* st = fetchSt.require(*c, fetchSql);
        ResetOnExit reset{st};
        sqlite3_bind_int64(st, 1, key);
        const int rc = sqlite3_step(st);
        // The rowid was in `keys` when the recordset was opened or the record added, so no row now
        // means it has been deleted elsewhere.
        if (rc == SQLITE_DONE)
            dbi::fail(DbError::RecordDeleted, QStringLiteral("record is deleted"));
        if (rc != SQLITE_ROW)
            dbi::failSqlite(db(), rc, fetchSql);
        readValues(st, 0, &current);
        loaded = true;
        return current.data();
    }

    // `first` is the statement column where the values begin: 0 for the plain fetch, 1 where the
    // rowid comes before them.
    void readValues(sqlite3_stmt* st, int first, std::vector<QVariant>* out) const
    {
        out->resize(cols.size());
        for (size_t i = 0; i < cols.size(); ++i)
            (*out)[i] = dbi::columnValue(st, first + int(i));
    }

    // Reads the records from the current one on, in one statement.
    void readAhead()
    {
        ahead.clear();
        sqlite3_stmt* st = aheadSt.require(*c, aheadSql);
        ResetOnExit reset{st};
        int bound = 0;
        // Binds at most `aheadSize` live records from the current one on. Rows of an IN list come
        // back in the engine's order, not the recordset's, which is why they are stored by rowid.
        for (int p = pos; p < size() && bound < aheadSize; ++p)
            if (!deleted[size_t(p)])
                sqlite3_bind_int64(st, ++bound, keys[size_t(p)]);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            readValues(st, 1, &ahead[sqlite3_column_int64(st, 0)]);
        if (rc != SQLITE_DONE)
            dbi::failSqlite(db(), rc, aheadSql);
        aheadStamp = dbi::writeCount.load(std::memory_order_relaxed);
    }

    // Tries the exact spelling, then names resolved before, then the name without regard to case,
    // and last `table.field`. Returns -1 when nothing fits.
    int indexOf(const QString& name)
    {
        if (shape) {
            const auto known = shape->bySpelling.constFind(name);
            if (known != shape->bySpelling.constEnd())
                return known.value();
        }
        const auto it = exactIndex.constFind(name);
        if (it != exactIndex.constEnd())
            return it.value();
        int found = -1;
        if (shape)
            found = shape->byFoldedName.value(name.toCaseFolded(), -1);
        else
            for (size_t i = 0; i < cols.size() && found < 0; ++i)
                if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
                    found = int(i);
        // Tried after the whole name has failed, because a column's own name may contain a dot.
        // `[Orders].Id` is split at the last dot and compared with the schema names of table and
        // field, not with an alias in the SELECT.
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (found < 0 && dot > 0) {
            const QString table = dbi::unquoteName(name.left(dot));
            const QString field = dbi::unquoteName(name.mid(dot + 1));
            for (size_t i = 0; i < cols.size() && found < 0; ++i)
                if (cols[i].originTable.compare(table, Qt::CaseInsensitive) == 0
                    && cols[i].origin.compare(field, Qt::CaseInsensitive) == 0)
                    found = int(i);
        }
        // Misses are not remembered, so an unknown name goes through the full search each time.
        if (found >= 0)
            exactIndex.insert(name, found);
        return found;
    }

    int requireIndex(const QString& name)
    {
        const int i = indexOf(name);
        if (i < 0)
            dbi::fail(DbError::ItemNotFound, QStringLiteral("item not found in this collection: %1").arg(name));
        return i;
    }

    void requireColumn(int i) const
    {
        if (i < 0 || i >= int(cols.size()))
            dbi::fail(DbError::ItemNotFound, QStringLiteral("item not found in this collection: %1").arg(i));
    }

    FieldView view(int i)
    {
        requireColumn(i);
        const Column& col = cols[size_t(i)];
        // While adding or editing, the caller sees the buffer with the values set so far. A new
        // record can therefore be read even when there is no current one.
        if (mode != EditMode::None)
            return FieldView(col.name, col.def.kind, buffer[size_t(i)]);
        return FieldView(col.name, col.def.kind, row()[size_t(i)]);
    }

    Field field(int i)
    {
        requireColumn(i);
        const Column& col = cols[size_t(i)];
        if (mode != EditMode::None)
            return Field(col.name, col.def.kind, buffer[size_t(i)]);
        return Field(col.name, col.def.kind, row()[size_t(i)]);
    }

    // ---- find ----

    void buildPositions()
    {
        // Deleted records stay in the map, since findKeyed checks their flag itself.
        if (positionsValid)
            return;
        positionOf.clear();
        positionOf.reserve(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
            positionOf.emplace(keys[i], int(i));
        positionsValid = true;
    }

    // Matches arrive in whatever order the engine finds them, so each is weighed against the best
    // so far, -1 meaning none. For Next from 3, the candidates 7, 2, 5 give 7, then 7, then 5.
    bool better(Direction dir, int candidate, int best, int from) const
    {
        switch (dir) {
        case Direction::First: return best < 0 || candidate < best;
        case Direction::Last: return best < 0 || candidate > best;
        case Direction::Next: return candidate > from && (best < 0 || candidate < best);
        case Direction::Previous: return candidate < from && (best < 0 || candidate > best);
        }
        return false;
    }

    // The matching records come with their values, so the one found needs
    // no second read.
    int findKeyed(Direction dir, const QString& criteria, const QVariantList& params, int from)
    {
        static const QLatin1String wrappedStart("SELECT * FROM (");
        // `findSt.st` is tested too because a failed prepare leaves it null while `findCriteria`
        // still names the earlier criterion.
        if (findCriteria != criteria || !findSt.st) {
            int rc = SQLITE_OK;
            // The direct form asks the table itself, without the WHERE this recordset was opened
            // with; rows that do not belong to it are sorted out through `positionOf`. If the
            // engine refuses that text, the criterion is tried on the columns of `source`. Both
            // forms give the rowid first and the values after it.
            const QString direct = QStringLiteral("SELECT %1.rowid, %2 FROM %3%4 WHERE (%5)")
                                       .arg(sel.qualifier, sel.list, sel.table, sel.alias, criteria);
            const QString wrapped = wrappedStart + QStringLiteral("%1) WHERE (%2)").arg(source, criteria);
            if (!findSt.prepare(db(), direct, &rc))
                findSt.require(db(), wrapped);
            findCriteria = criteria;
        }
        sqlite3_stmt* st = findSt.st;
        ResetOnExit reset{st};
        // In the wrapped form the source's own placeholders stand before the criterion's, so its
        // parameters are bound first.
        if (findSt.sql.startsWith(wrappedStart)) {
            QVariantList all = sourceParams;
            all += params;
            dbi::bindAll(db(), st, all);
        } else {
            dbi::bindAll(db(), st, params);
        }
        buildPositions();
        int best = -1;
        std::vector<QVariant> values;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto it = positionOf.find(sqlite3_column_int64(st, 0));
            if (it == positionOf.end() || deleted[size_t(it->second)])
                continue;
            if (better(dir, it->second, best, from)) {
                best = it->second;
                readValues(st, 1, &values);
            }
        }
        if (rc != SQLITE_DONE)
            dbi::failSqlite(db(), rc, findSt.sql);
        // moveTo clears `loaded`, so the values go into `current` after it. Without a match
        // nothing is touched: position, loaded values and an edit in progress stay as they were.
        if (best >= 0) {
            moveTo(best);
            current = std::move(values);
            loaded = true;
        }
        return best;
    }

    int findInRows(Direction dir, const QString& criteria, const QVariantList& params, int from)
    {
        const int n = int(cols.size());
        if (findCriteria != criteria || !findSt.st) {
            QStringList values;
            // The record's values are offered to the engine as a one-row SELECT, so a criterion
            // means the same SQL as in a query, with text compared by NOCASE. With 3 columns they
            // are ?1 to ?3, and the first plain `?` of the criterion becomes 4, which is why its
            // parameters are bound from n + 1.
            for (int i = 0; i < n; ++i)
                values.append(QStringLiteral("?%1 COLLATE NOCASE AS %2").arg(i + 1).arg(dbi::quoteIdent(cols[size_t(i)].name)));
            findSt.require(db(), QStringLiteral("SELECT 1 FROM (SELECT %1) WHERE (%2)")
                                     .arg(values.join(QLatin1String(", ")), criteria));
            findCriteria = criteria;
        }
        sqlite3_stmt* st = findSt.st;
        ResetOnExit reset{st};
        // Bound once for all records, since a reset keeps bindings. `matches` replaces the column
        // values alone.
        dbi::bindAll(db(), st, params, n + 1);
        auto matches = [&](int p) {
            for (int i = 0; i < n; ++i)
                dbi::bindValue(db(), st, i + 1, snapshotRow(p)[size_t(i)]);
            const int rc = sqlite3_step(st);
            // The statement must be reset before the next record's values can be bound; `rc` has
            // kept the result of the step.
            sqlite3_reset(st);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                dbi::failSqlite(db(), rc, findSt.sql);
            return rc == SQLITE_ROW;
        };
        const bool forward = dir == Direction::First || dir == Direction::Next;
        // Next from -1 starts at 0 and Previous from size() starts at the last record. This
        // `forward` is a local direction and has nothing to do with the member of that name.
        int p = dir == Direction::First ? 0 : dir == Direction::Last ? size() - 1 : forward ? from + 1 : from - 1;
        for (; p >= 0 && p < size(); p += forward ? 1 : -1)
            if (!deleted[size_t(p)] && matches(p))
                return p;
        return -1;
    }

    bool find(Direction dir, const QString& criteria, const QVariantList& params)
    {
        QString text = criteria;
        QVariantList values = params;
        dbi::translateDates(text, values);
        // The ends count as positions just outside the records, so findNext from the beginning and
        // findPrevious from the end cover them all.
        const int from = atBof ? -1 : atEof ? size() : pos;
        if (updatable) {
            const int found = findKeyed(dir, text, values, from);
            noMatch = found < 0;
            return found >= 0;
        }
        const int found = findInRows(dir, text, values, from);
        noMatch = found < 0;
        // findInRows merely returns the index, whereas findKeyed has already moved and loaded the
        // values; a second move there would throw them away.
        if (found >= 0)
            moveTo(found);
        return found >= 0;
    }

    // ---- editing ----

    void requireUpdatable() const
    {
        c->requireWritable();
        if (!updatable)
            dbi::fail(DbError::ReadOnly, QStringLiteral("recordset is not updatable"));
    }

    void setValue(int i, const QVariant& value)
    {
        if (mode == EditMode::None)
            dbi::fail(DbError::UpdateWithoutEdit, QStringLiteral("no addNew() or edit() before setting a value"));
        requireColumn(i);
        const Column& col = cols[size_t(i)];
        if (!col.writable)
            dbi::fail(DbError::FieldNotUpdatable, QStringLiteral("field cannot be updated: %1").arg(col.name));
        // The value is converted at once, so one that toStored rejects by throwing leaves its
        // column unmarked. Setting the value a field already has marks it all the same.
        buffer[size_t(i)] = dbi::toStored(value, col.def);
        dirty[size_t(i)] = 1;
    }

    // The same text for the same columns of the same SQL text, made once.
    QString cachedInsertStatement() const
    {
        if (!shape)
            return insertStatement();
        // The list belongs to the shape, which all recordsets over the same SQL text share. It
        // holds at most 8 patterns; others get their text made without being kept.
        for (const auto& [mask, sql] : shape->inserts)
            if (mask == dirty)
                return sql;
        QString sql = insertStatement();
        if (shape->inserts.size() < 8)
            shape->inserts.emplace_back(dirty, sql);
        return sql;
    }

    QString insertStatement() const
    {
        // Names follow column order, the same order in which update() binds the values. Three
        // marked columns give `?, ?, ?`, and none gives DEFAULT VALUES, as an empty column list is
        // not valid SQL.
        QStringList names;
        for (size_t i = 0; i < cols.size(); ++i)
            if (dirty[i])
                names.append(dbi::quoteIdent(cols[i].origin));
        const QString table = dbi::quoteIdent(tableName);
        if (names.isEmpty())
            return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
            .arg(table, names.join(QLatin1String(", ")), QStringLiteral(", ?").repeated(int(names.size()) - 1));
    }

    // Writes the marked columns as an INSERT or an UPDATE. If the engine refuses, it throws before
    // the mode is changed, so the buffer is kept and the caller can correct a value and try again,
    // or cancel.
    void update()
    {
        if (mode == EditMode::None)
            dbi::fail(DbError::UpdateWithoutEdit, QStringLiteral("update without addNew or edit"));
        requireUpdatable();
        if (mode == EditMode::AddNew) {
            if (dirty != insertMask || insertSql.isEmpty()) {
                insertMask = dirty;
                insertSql = cachedInsertStatement();
            }
            sqlite3_stmt* st = insertSt.require(*c, insertSql);
            // The texts of the previous insert can go now because ResetOnExit has already unbound
            // them. Those bound below must stay in place until this run is over.
            keep.clear();
            ResetOnExit reset{st};
            int at = 0;
            for (size_t i = 0; i < cols.size(); ++i)
                if (dirty[i])
                    dbi::bindValue(db(), st, ++at, buffer[i], &keep);
            // Counted before the step, so records read ahead are discarded even when the write
            // fails part way.
            dbi::noteWrite();
            const int rc = sqlite3_step(st);
            if (rc != SQLITE_DONE)
                dbi::failSqlite(db(), rc, insertSql);
            const qint64 id = sqlite3_last_insert_rowid(db());
            // A new record goes to the end of the keys, whatever the ORDER BY or WHERE of the
            // recordset says, and becomes the current one.
            keys.push_back(id);
            deleted.push_back(0);
            ++alive;
            if (positionsValid)
                positionOf[id] = int(keys.size()) - 1;
            lastModified = id;
            moveTo(int(keys.size()) - 1);
            return;
        }
        QStringList names;
        QVariantList values;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (dirty[i]) {
                names.append(dbi::quoteIdent(cols[i].origin));
                values.append(buffer[i]);
            }
        }
        const QString table = dbi::quoteIdent(tableName);
        requireCurrent();
        const qint64 id = keys[size_t(pos)];
        // An edit that set nothing runs no UPDATE but still ends normally, with `lastModified`
        // set.
        if (!names.isEmpty()) {
            const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                    .arg(table, names.join(QLatin1String(" = ?, ")));
            sqlite3_stmt* st = updateSt.require(*c, sql);
            ResetOnExit reset{st};
            for (int i = 0; i < values.size(); ++i)
                dbi::bindValue(db(), st, i + 1, values[i]);
            // The rowid follows the values: with two changed fields it is parameter 3 of `SET a =
            // ?, b = ? WHERE rowid = ?`.
            sqlite3_bind_int64(st, int(values.size()) + 1, id);
            dbi::noteWrite();
            const int rc = sqlite3_step(st);
            if (rc != SQLITE_DONE)
                dbi::failSqlite(db(), rc, sql);
            // The UPDATE names one rowid, so no changed row means the record has gone since it was
            // read.
            if (sqlite3_changes(db()) == 0)
                dbi::fail(DbError::RecordDeleted, QStringLiteral("record is deleted"));
        }
        lastModified = id;
        mode = EditMode::None;
        // The next read fetches the record again and shows what the table holds, including
        // anything the engine converted.
        loaded = false;
    }
};

// ---- Recordset --------------------------------------------------------------

Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

// Every method that needs an open recordset passes here, so one that was default-constructed,
// closed or moved from throws instead of following a null pointer.
Recordset::Impl& Recordset::d() const
{
    if (!d_)
        dbi::fail(DbError::InvalidArgument, QStringLiteral("recordset is not open"));
    return *d_;
}

bool Recordset::isOpen() const { return d_ != nullptr; }
void Recordset::close() { d_.reset(); }
bool Recordset::updatable() const { return d().updatable && !d().c->readOnly; }
bool Recordset::eof() const { return d().atEof; }
bool Recordset::bof() const { return d().atBof; }
// Live records only: a deletion lowers the count and an added record raises it.
int Recordset::recordCount() const { return d().alive; }

// Throws on a recordset without live records and leaves its state as it was, so callers test eof()
// or recordCount() first.
void Recordset::moveFirst()
{
    Impl& r = d();
    const int p = r.nextAlive(0);
    if (p < 0)
        dbi::fail(DbError::NoCurrentRecord, QStringLiteral("no current record"));
    r.moveTo(p);
}

void Recordset::moveLast()
{
    Impl& r = d();
    const int p = r.previousAlive(r.size() - 1);
    if (p < 0)
        dbi::fail(DbError::NoCurrentRecord, QStringLiteral("no current record"));
    r.moveTo(p);
}

void Recordset::moveNext()
{
    Impl& r = d();
    if (r.atEof)
        dbi::fail(DbError::NoCurrentRecord, QStringLiteral("no current record"));
    // Stepping past the last record is allowed once and sets eof; the next call throws. The search
    // starts from `pos` even when that record has been deleted, so a loop may delete and then move
    // on.
    const int p = r.nextAlive(r.pos + 1);
    if (p < 0) {
        r.setEnd(true);
    } else {
        r.moveTo(p);
        // Has to follow moveTo, which clears the flag.
        r.forward = true;
    }
}

void Recordset::movePrevious()
{
    Impl& r = d();
    if (r.atBof)
        dbi::fail(DbError::NoCurrentRecord, QStringLiteral("no current record"));
    const int p = r.previousAlive(r.pos - 1);
    if (p < 0)
        r.setEnd(false);
    else
        r.moveTo(p);
}

int Recordset::fieldCount() const { return int(d().cols.size()); }

QString Recordset::fieldName(int index) const
{
    d().requireColumn(index);
    return d().cols[size_t(index)].name;
}

FieldDef Recordset::fieldDef(int index) const
{
    d().requireColumn(index);
    return d().cols[size_t(index)].def;
}

int Recordset::fieldIndex(const QString& name) const { return d().indexOf(name); }
Field Recordset::field(const QString& name) const { return d().field(d().requireIndex(name)); }
Field Recordset::field(int index) const { return d().field(index); }
FieldView Recordset::view(int index) const { return d().view(index); }

// Direct access to a snapshot's record without moving the position. The pointer covers
// fieldCount() values and stays good until the recordset is closed or destroyed, as the blocks do
// not change after opening.
const QVariant* Recordset::recordValues(int record) const
{
    const Impl& r = d();
    if (r.updatable)
        dbi::fail(DbError::InvalidArgument, QStringLiteral("records in place need a read-only result"));
    if (record < 0 || record >= r.rowCount)
        dbi::fail(DbError::NoCurrentRecord, QStringLiteral("no record %1").arg(record));
    return r.snapshotRow(record);
}

bool Recordset::findFirst(const QString& criteria, const QVariantList& params)
{
    return d().find(Direction::First, criteria, params);
}

bool Recordset::findLast(const QString& criteria, const QVariantList& params)
{
    return d().find(Direction::Last, criteria, params);
}

bool Recordset::findNext(const QString& criteria, const QVariantList& params)
{
    return d().find(Direction::Next, criteria, params);
}

bool Recordset::findPrevious(const QString& criteria, const QVariantList& params)
{
    return d().find(Direction::Previous, criteria, params);
}

bool Recordset::noMatch() const { return d().noMatch; }

// Takes effect with reopen(). Date literals are turned into parameters now, so the stored text and
// its values already match in number and order.
void Recordset::setFilter(const QString& criteria, const QVariantList& params)
{
    Impl& r = d();
    QString text = criteria;
    QVariantList values = params;
    dbi::translateDates(text, values);
    r.filter = text;
    r.filterParams = values;
}

void Recordset::setSort(const QString& orderBy) { d().sort = orderBy.trimmed(); }

// Makes a new recordset from this one's source, filter and sort, and leaves this one untouched. A
// snapshot runs its query again; an updatable one loads new keys but reuses the columns and the
// texts that read single records, since those go by rowid.
Recordset Recordset::reopen() const
{
    Impl& r = d();
    r.c->checkSchema();
    auto n = std::make_unique<Impl>();
    n->c = r.c;
    const QString where = r.filter.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE (%1)").arg(r.filter);
    // The source stands before the filter in the text made below, so its parameters come first.
    QVariantList params = r.sourceParams;
    params += r.filterParams;
    if (!r.updatable) {
        QString sql = QStringLiteral("SELECT * FROM (%1)%2").arg(r.source, where);
        if (!r.sort.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + r.sort;
        n->openSql(sql, params, false);
        return Recordset(std::move(n));
    }
    n->updatable = true;
    n->sel = r.sel;
    n->tableName = r.tableName;
    n->cols = r.cols;
    n->shape = r.shape;
    n->fetchSql = r.fetchSql;
    n->aheadSql = r.aheadSql;
    // The source is nested as a whole, so its own conditions keep applying and `__rid` remains the
    // first column. Reopening the result again adds another level.
    n->source = QStringLiteral("SELECT * FROM (%1)%2").arg(r.source, where);
    n->sourceParams = params;
    if (!r.sort.isEmpty()) {
        // The rowid as last sort key gives records with equal sort values a fixed order.
        n->source += QStringLiteral(" ORDER BY %1, __rid").arg(r.sort);
        n->loadKeys(QStringLiteral("SELECT __rid FROM (%1)%2 ORDER BY %3, __rid").arg(r.source, where, r.sort), params);
    } else {
        // Without a sort the records keep this recordset's order.
        n->loadKeys(QStringLiteral("SELECT __rid FROM (%1)%2").arg(r.source, where), params);
        // The query says which records match, and this recordset's keys give the order. With keys
        // 5, 3, 9, of which 3 is deleted, and a query returning 9, 5, the result is 5, 9.
        const std::unordered_set<qint64> wanted(n->keys.begin(), n->keys.end());
        n->keys.clear();
        for (size_t i = 0; i < r.keys.size(); ++i)
            if (!r.deleted[i] && wanted.count(r.keys[i]))
                n->keys.push_back(r.keys[i]);
    }
    n->start();
    return Recordset(std::move(n));
}

Recordset::EditMode Recordset::editMode() const { return d().mode; }

void Recordset::addNew()
{
    Impl& r = d();
    r.requireUpdatable();
    // `bufferBlank` promises that every unmarked column is null, so clearing the marked ones
    // restores an empty buffer without rebuilding it.
    if (r.bufferBlank && r.buffer.size() == r.cols.size()) {
        // Only what the last new record set needs clearing.
        for (size_t i = 0; i < r.cols.size(); ++i) {
            if (r.dirty[i]) {
                r.buffer[i].clear();
                r.dirty[i] = 0;
            }
        }
    } else {
        r.buffer.assign(r.cols.size(), QVariant());
        r.dirty.assign(r.cols.size(), 0);
        r.bufferBlank = true;
    }
    r.mode = EditMode::AddNew;
}

void Recordset::edit()
{
    Impl& r = d();
    r.requireUpdatable();
    // Ended before reading, so that if row() throws, no half-started edit is left behind.
    r.mode = EditMode::None;
    r.loaded = false;  // edit the record as it is stored now
    const QVariant* values = r.row();
    r.buffer.assign(values, values + r.cols.size());
    // The buffer now holds an existing record's values in unmarked columns, so the next addNew
    // must fill it anew.
    r.bufferBlank = false;
    r.dirty.assign(r.cols.size(), 0);
    r.mode = EditMode::Edit;
}

void Recordset::setValue(const QString& name, const QVariant& value)
{
    Impl& r = d();
    r.setValue(r.requireIndex(name), value);
}

void Recordset::setValue(int index, const QVariant& value) { d().setValue(index, value); }
void Recordset::update() { d().update(); }

void Recordset::cancelUpdate()
{
    Impl& r = d();
    if (r.mode == EditMode::None)
        dbi::fail(DbError::UpdateWithoutEdit, QStringLiteral("cancelUpdate without addNew or edit"));
    // The buffer may stay as it is, since addNew and edit prepare it themselves. The position has
    // not moved, so the record that was current before is current again.
    r.mode = EditMode::None;
}

void Recordset::deleteRecord()
{
    Impl& r = d();
    r.requireUpdatable();
    r.mode = EditMode::None;
    r.requireCurrent();
    const qint64 id = r.keys[size_t(r.pos)];
    Stmt st = r.c->prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(dbi::quoteIdent(r.tableName)));
    sqlite3_bind_int64(st.get(), 1, id);
    r.c->step(st);
    // Marked after the DELETE has run, so a failure leaves the record in the recordset. The
    // position stays on it: reading it throws RecordDeleted until the caller moves.
    r.deleted[size_t(r.pos)] = 1;
    --r.alive;
    r.loaded = false;
    r.lastModified = id;
}

qint64 Recordset::lastModifiedId() const { return d().lastModified; }

// ---- Database::forEachRecord, Database::openRecordset -----------------------

void Database::forEachRecord(const QString& sql, const QVariantList& params,
                             const std::function<void(const std::vector<FieldView>& fields)>& each)
{
    // Must come before the statement and shape are looked up, so neither rests on cached facts
    // from an older schema.
    c_->checkSchema();
    QString text = sql.trimmed();
    QVariantList values = params;
    dbi::translateDates(text, values);
    dbi::Stmt st = c_->prepare(text);
    dbi::bindAll(c_->db, st.get(), values);
    const int n = sqlite3_column_count(st.get());
    if (n == 0)
        dbi::fail(DbError::InvalidArgument, QStringLiteral("not a query: %1").arg(text));
    const auto shape = c_->selectShape(st.get(), text, false);
    std::vector<QVariant> record(static_cast<size_t>(n));
    std::vector<FieldView> fields;
    fields.reserve(size_t(n));
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i)
            record[size_t(i)] = dbi::columnValue(st.get(), i);
        // The views are made once over the slots of `record`, and later records overwrite those
        // slots, so `record` must not be resized. Since `n` is at least 1, an empty list reliably
        // means the first record.
        if (fields.empty()) {
            // Computed columns take their kind from what the first record holds, as in a recordset.
            for (int i = 0; i < n; ++i) {
                const dbi::ColumnInfo& col = shape->cols[size_t(i)];
                const FieldKind kind = col.origin.isEmpty() ? computedKind(record[size_t(i)]) : col.def.kind;
                fields.emplace_back(col.name, kind, record[size_t(i)]);
            }
        }
        // Runs while the statement is still on this row, and the next row replaces the values, so
        // `each` has to copy whatever it wants to keep.
        each(fields);
    }
    if (rc != SQLITE_DONE)
        dbi::failSqlite(c_->db, rc, text);
}

// A table name opens all its fields for editing, and the name of a view gives a snapshot. SQL text
// is updatable when selectShape finds a single table behind all its columns, otherwise a snapshot.
Recordset Database::openRecordset(const QString& tableOrSql, const QVariantList& params)
{
    c_->checkSchema();
    auto r = std::make_unique<Recordset::Impl>();
    r->c = c_;
    if (!dbi::looksLikeQuery(tableOrSql)) {
        const QString name = dbi::unquoteName(tableOrSql);
        QString type, spelling;
        if (!c_->findObject(name, &type, &spelling))
            dbi::fail(DbError::TableNotFound, QStringLiteral("table or query not found: %1").arg(name));
        // A bare name has no placeholders that values could belong to, so they are refused rather
        // than ignored.
        if (!params.isEmpty())
            dbi::fail(DbError::InvalidArgument, QStringLiteral("parameters given for table %1").arg(name));
        if (type == QLatin1String("table"))
            r->openTable(*c_->table(spelling));
        else
            r->openSql(QStringLiteral("SELECT * FROM %1").arg(dbi::quoteIdent(spelling)), {}, false);
        return Recordset(std::move(r));
    }
    QString sql = tableOrSql.trimmed();
    QVariantList values = params;
    dbi::translateDates(sql, values);
    r->openSql(sql, values, true);
    return Recordset(std::move(r));
}
