// The database layer against raw SQLite: opening a 10,000-row table, finding
// a record by key, and inserting 10,000 records in one transaction.
// Goals: layer inserts within a factor 2 of raw prepared statements; a keyed
// find under 20 microseconds.
#include "platform/database.h"
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <chrono>
#include <random>

namespace {

// Times the same employee table work through the Database and Recordset layer and through plain
// SQLite calls, on one database file, so that the figures can be set side by side. One fixture,
// built on first use, serves all the benchmarks, and each of them rebuilds the table before its
// timed work, so rows or an index left by an earlier one cannot count. The raw variants open a
// second connection to the file while the layer keeps its own open, so the layer must have
// committed before they start. The row count is also the number of operations in one iteration,
// which the rate counters rely on.
constexpr int kRows = 10000;

// SQLite derives a column's affinity from parts of the type name: LONG_INT and YESNO_INT contain
// INT and become INTEGER, CURRENCY_REAL becomes REAL, DATE_TEXT becomes TEXT. NOCASE on prezime is
// what lets the search in capitals below match.
const char* const kTable = R"(
CREATE TABLE radnici (
  ID_Radnik INTEGER PRIMARY KEY AUTOINCREMENT,
  sifra LONG_INT,
  prezime TEXT(50) COLLATE NOCASE,
  ime TEXT(30) COLLATE NOCASE,
  plata CURRENCY_REAL,
  datum DATE_TEXT,
  aktivan YESNO_INT);
)";

struct Fixture {
    // Declared before db, so it is destroyed after it: the database closes first and then the
    // directory with its file is removed.
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<Database> db;

    Fixture()
    {
        file = dir.filePath(QStringLiteral("plate.mdb"));
        db = Database::create(file);
        db->executeScript(QString::fromUtf8(kTable));
    }

    // Dropping the table also drops its indexes and its AUTOINCREMENT counter, so the next rows
    // are numbered from 1 again. The plain DROP needs an existing table, which the constructor
    // provides.
    void recreate()
    {
        db->executeScript(QStringLiteral("DROP TABLE radnici;") + QString::fromUtf8(kTable));
    }

    // Must run on a freshly created table: then row i gets ID_Radnik i, the range the keyed
    // searches draw from. For i = 1 it stores Prezime1, 1235.5 and aktivan 1.
    void fill()
    {
        // Without one transaction around the loop SQLite would commit each of the 10,000 inserts
        // separately.
        Transaction t(*db);
        for (int i = 1; i <= kRows; ++i)
            db->execute(QStringLiteral("INSERT INTO radnici (sifra, prezime, ime, plata, datum, aktivan) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                        {i, QStringLiteral("Prezime%1").arg(i), QStringLiteral("Ime"), 1234.5 + i,
                         QStringLiteral("2015-03-14"), i % 2});
        t.commit();
    }
};

Fixture& fixture()
{
    // Built by the first benchmark that asks for it, outside its timed loop, and kept until the
    // program exits.
    static Fixture f;
    return f;
}

// Microseconds per operation, printed as a plain number.
struct PerOperation {
    // The clock starts when the object is constructed, so it has to be declared right before the
    // measured loop, after all preparation.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    void report(benchmark::State& state, const char* name, double operations) const
    {
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        // Valid only after the loop, when the iteration count is final. For example, 250 ms over 5
        // iterations of 10,000 finds is 250000 / 50000 = 5 microseconds.
        state.counters[name] = spent.count() / (operations * double(state.iterations()));
    }
};

// Writes the rows one by one through the recordset, each between addNew and update, inside a
// single transaction. The values have to stay in step with insertRaw, or the two times no longer
// compare the same work.
void insertThroughLayer(Database& db)
{
    Transaction t(db);
    Recordset rs = db.openRecordset(QStringLiteral("radnici"));
    const QDate date(2015, 3, 14);
    const QString ime = QStringLiteral("Ime");
    for (int i = 1; i <= kRows; ++i) {
        rs.addNew();
        rs.setValue(QStringLiteral("sifra"), i);
        rs.setValue(QStringLiteral("prezime"), QStringLiteral("Prezime%1").arg(i));
        rs.setValue(QStringLiteral("ime"), ime);
        // insertRaw binds the same integer divided by 10000, which is 1234.5001 for i = 1.
        rs.setValue(QStringLiteral("plata"), QVariant::fromValue(Money::fromUnits(12345000 + i)));
        rs.setValue(QStringLiteral("datum"), date);
        rs.setValue(QStringLiteral("aktivan"), i % 2 == 1);
        rs.update();
    }
    t.commit();
}

// Opens its own connection to an existing file, as the flags do not include creating one. Opening,
// preparing and closing all fall into the caller's timed part, spread over 10,000 rows.
void insertRaw(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // IMMEDIATE takes the write lock here rather than at the first insert.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO radnici (sifra, prezime, ime, plata, datum, aktivan) VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    char prezime[32];
    for (int i = 1; i <= kRows; ++i) {
        const int n = snprintf(prezime, sizeof prezime, "Prezime%d", i);
        sqlite3_bind_int64(st, 1, i);
        // TRANSIENT makes SQLite copy the text, because the buffer is overwritten in the next
        // round while the binding outlives the reset. The literals below live as long as the
        // program, so STATIC spares them the copy.
        sqlite3_bind_text(st, 2, prezime, n, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, "Ime", 3, SQLITE_STATIC);
        sqlite3_bind_double(st, 4, double(12345000 + i) / 10000.0);
        sqlite3_bind_text(st, 5, "2015-03-14", 10, SQLITE_STATIC);
        sqlite3_bind_int64(st, 6, i % 2);
        // An insert returns no rows, so one step must end in DONE. Stopping here keeps a failed
        // insert from being timed as a quick one.
        if (sqlite3_step(st) != SQLITE_DONE)
            std::abort();
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(st);
    }
    // Has to come before the close, which SQLite refuses while a statement is still open.
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void BM_OpenTable(benchmark::State& state)
{
    Fixture& f = fixture();
    f.recreate();
    f.fill();
    for (auto _ : state) {
        Recordset rs = f.db->openRecordset(QStringLiteral("radnici"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
    // The library multiplies the value by the iterations and divides by the measured time: 10
    // iterations in 0.2 s give 10000 * 10 / 0.2 = 500,000 rows per second.
    state.counters["rows/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FindByKey(benchmark::State& state)
{
    Fixture& f = fixture();
    f.recreate();
    f.fill();
    Recordset rs = f.db->openRecordset(QStringLiteral("radnici"));
    // The fixed seed repeats the same sequence of keys in each run and in all three search
    // benchmarks, so they look for the same records.
    std::mt19937 random(42);
    // Both ends are included, so the keys run from 1 to 10,000 and each of them exists after fill.
    std::uniform_int_distribution<int> key(1, kRows);
    const QString criteria = QStringLiteral("ID_Radnik = ?");
    PerOperation timer;
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) {
            // A miss marks the run as failed, so that it does not pass for a fast find.
            if (!rs.findFirst(criteria, {key(random)}))
                state.SkipWithError("key not found");
        }
    }
    state.counters["finds/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
    timer.report(state, "us_per_find", kRows);
}

void BM_FindByIndexedText(benchmark::State& state)
{
    Fixture& f = fixture();
    f.recreate();
    f.fill();
    // Created after the rows are in, and gone again with the next recreate. It takes over the
    // column's NOCASE collation, which an index needs to serve this comparison.
    f.db->executeScript(QStringLiteral("CREATE INDEX radnici_prezime ON radnici (prezime)"));
    Recordset rs = f.db->openRecordset(QStringLiteral("radnici"));
    std::mt19937 random(42);
    std::uniform_int_distribution<int> key(1, kRows);
    const QString criteria = QStringLiteral("prezime = ?");
    PerOperation timer;
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) {
            // The stored text is in mixed case, so PREZIME77 finds Prezime77 only through a
            // comparison that ignores case.
            if (!rs.findFirst(criteria, {QStringLiteral("PREZIME%1").arg(key(random))}))
                state.SkipWithError("key not found");
            // Reads a field of the found record, so the cost of getting at its data is part of the
            // figure.
            benchmark::DoNotOptimize(rs["sifra"].integer());
        }
    }
    state.counters["finds/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
    timer.report(state, "us_per_find", kRows);
}

// The same keyed read with a raw prepared statement: the floor that SQLite's
// locking of the file for every read sets.
void BM_FindRawSqlite(benchmark::State& state)
{
    Fixture& f = fixture();
    f.recreate();
    f.fill();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(f.file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    // The leading rowid shifts the table's columns by one: 0 is rowid, 1 is ID_Radnik, 2 is sifra.
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM radnici WHERE ID_Radnik = ?", -1, &st, nullptr);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> key(1, kRows);
    PerOperation timer;
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) {
            sqlite3_bind_int64(st, 1, key(random));
            if (sqlite3_step(st) != SQLITE_ROW)
                state.SkipWithError("key not found");
            benchmark::DoNotOptimize(sqlite3_column_int64(st, 2));
            // Ends the read and releases its lock, so the next step has to lock the file again.
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["finds/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
    timer.report(state, "us_per_find", kRows);
}

void BM_InsertLayer(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // Rebuilding the table is left out of the time, yet needed in each iteration so that every
        // pass inserts into an empty table.
        state.PauseTiming();
        f.recreate();
        state.ResumeTiming();
        insertThroughLayer(*f.db);
    }
    state.counters["rows/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_InsertRawSqlite(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.recreate();
        state.ResumeTiming();
        insertRaw(f.file);
    }
    state.counters["rows/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_IterateTable(benchmark::State& state)
{
    Fixture& f = fixture();
    f.recreate();
    f.fill();
    for (auto _ : state) {
        // Opened anew in each iteration, so the figure covers opening the table as well as walking
        // it.
        Recordset rs = f.db->openRecordset(QStringLiteral("radnici"));
        double sum = 0;
        for (; !rs.eof(); rs.moveNext())
            sum += rs["plata"].number();
        // Uses the sum, otherwise the compiler could drop the additions.
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByIndexedText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IterateTable)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
