/*
 * Exercises a SQLite-backed data layer with DAO-like recordsets: finding, moving, editing, exact
 * money, transactions, schema, read-only opening and locking. The fixture builds a small database
 * file before each test, so ids, row order and row counts in the expectations come from that one
 * seed script. Tests typically open a Recordset from a table name or SQL text, act on it, then
 * check the result through the recordset or independently with queryValue and queryMoney. Refusals
 * are checked by error code, through a helper that turns a thrown DbError into a number.
 */
#include "platform/database.h"
#include "platform/numbers.h"
#include "testsupport.h"
#include <chrono>
#include <thread>
#include <QtCore/QFile>
#include <limits>
#include <stdexcept>

namespace {

// The rows are chosen as edge cases and get ids 1 to 5 in this order. Rows 1 and 3 share a surname
// except for case, row 3 has 5 as its yes/no value and a time in its date, and row 4 is NULL in
// all but its id and names. Declared types such as CURRENCY_REAL name a field kind and also
// contain the word SQLite takes a column's affinity from, here REAL. Changing a row changes
// expected id lists throughout the tests.
const char* const kSchema = R"(
CREATE TABLE radnici (
  ID_Radnik INTEGER PRIMARY KEY AUTOINCREMENT,
  prezime TEXT(50) COLLATE NOCASE,
  ime TEXT(30) COLLATE NOCASE,
  sifra TEXT(10) COLLATE NOCASE,
  plata CURRENCY_REAL,
  stopa DOUBLE,
  aktivan YESNO_INT DEFAULT 1,
  datum DATE_TEXT,
  deca SHORT_INT,
  napomena MEMO_TEXT COLLATE NOCASE);
INSERT INTO radnici (prezime, ime, sifra, plata, stopa, aktivan, datum, deca, napomena) VALUES
  ('Petrovi}', 'Marko', '0123', 1000.5, 0.1, 1, '2015-03-01', 2, NULL),
  ('Jovanovi}', 'Ana', '7', 2500, 0.2, 0, '2015-02-28', 0, 'x'),
  ('PETROVI}', 'Jovan', '0124', 1800.25, 0.1, 5, '2015-03-14 10:30:00', 1, NULL),
  ('O''Brien', 'Ivan', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Ani}', 'Zoran', '9', 900, 0.3, 1, '2014-12-31', 3, 'y');
CREATE TABLE banke (ID_Banka INTEGER PRIMARY KEY AUTOINCREMENT, naziv TEXT(50) COLLATE NOCASE);
INSERT INTO banke (naziv) VALUES ('Intesa'), ('Komercijalna');
CREATE TABLE racuni (ID_Radnik LONG_INT, ID_Banka LONG_INT, racun TEXT(30) COLLATE NOCASE);
INSERT INTO racuni VALUES (1, 2, '160-1'), (2, 1, '205-2'), (3, 2, '160-3');
)";

// Fixture holding one open database on a fresh file. Tests may close db and open the file again,
// since the path is kept beside it.
class DatabaseTest : public BaseFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, before a path is asked for. Creation needs a file that does
        // not exist yet; creating over an existing one raises DatabaseExists.
        BaseFolderTest::SetUp();
        file = path("plate.mdb");
        db = Database::create(file);
        db->executeScript(QString::fromUtf8(kSchema));
    }

    // Every record matching the criterion, in the recordset's order, found
    // with findFirst and findNext.
    static QList<qint64> found(Recordset& rs, const QString& criteria, const QVariantList& params = {})
    {
        QList<qint64> ids;
        // Both calls get the same criterion and values. findNext goes on from the current record,
        // so the loop relies on each match becoming current; when it fails, the recordset stays on
        // the last match, and some tests read fields there afterwards.
        bool ok = rs.findFirst(criteria, params);
        while (ok) {
            ids.append(rs["ID_Radnik"].integer());
            ok = rs.findNext(criteria, params);
        }
        return ids;
    }

    // Collects one integer column by walking from the first record to the end, whatever the
    // position was before. The recordset is left at eof.
    static QList<qint64> ids(Recordset& rs, const char* field = "ID_Radnik")
    {
        QList<qint64> list;
        // moveFirst on an empty recordset raises NoCurrentRecord, so the empty case returns before
        // the walk.
        if (rs.recordCount() == 0)
            return list;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            list.append(rs[field].integer());
        return list;
    }

    // Runs the callable and gives the code of the DbError it throws, or 0 when it returns
    // normally. Other exception types pass through and fail the test, so an unexpected kind of
    // failure is not mistaken for a refusal.
    template <typename F>
    static int errorCode(F&& f)
    {
        try {
            f();
        } catch (const DbError& e) {
            return e.code();
        }
        return 0;
    }

    // Path of the database file, kept so that a test can reopen it or try to create it twice.
    QString file;
    // Sole owner of the connection; resetting it closes the database before the file is opened in
    // another way.
    std::unique_ptr<Database> db;
};

using Ids = QList<qint64>;

// Runs criteria against the seed rows and compares the ids found, covering bound values, literals,
// date literals between hash marks and NULLs.
TEST_F(DatabaseTest, CriteriaAreBoundAndCompareTextWithoutCase)
{
    struct Case {
        const char* criteria;
        QVariantList params;
        Ids expected;
    };
    // Row 4 drops out of comparisons on its NULL columns, because SQL treats them as unknown:
    // "aktivan <> 0" gives 1, 3 and 5. For "datum < #2015-03-01# AND deca > 0", rows 2 and 5 are
    // early enough, but row 2 has 0 in deca, leaving 5. The quoted injection text must match as a
    // plain value, so it finds nothing, and hash marks inside a quoted string must stay text.
    const Case cases[] = {
        {"prezime = ?", {QStringLiteral("petrovi}")}, {1, 3}},
        {"prezime = ?", {QStringLiteral("O'Brien")}, {4}},
        {"prezime = ?", {QStringLiteral("x' OR 1=1 --")}, {}},
        {"sifra = ?", {QStringLiteral("0123")}, {1}},
        {"sifra = '0123'", {}, {1}},
        {"aktivan <> 0", {}, {1, 3, 5}},
        {"napomena IS NULL AND prezime LIKE ?", {QStringLiteral("p%")}, {1, 3}},
        {"plata > ?", {QVariant::fromValue(Money(1000))}, {1, 2, 3}},
        {"datum >= #2015/03/01#", {}, {1, 3}},
        {"datum < #2015-03-01# AND deca > ?", {0}, {5}},
        {"deca >= ? AND datum BETWEEN #2015/02/01# AND #2015/03/31 23:59:59# AND stopa < ?", {1, 0.15}, {1, 3}},
        {"datum = ?", {QDate(2015, 2, 28)}, {2}},
        {"prezime <> '#2015/01/01#' AND ID_Radnik = ?", {4}, {4}},
    };
    // One recordset serves all cases, so findFirst has to search from the beginning no matter
    // where the previous case stopped.
    Recordset rs = db->openRecordset(QStringLiteral("radnici"));
    for (const Case& c : cases)
        EXPECT_EQ(found(rs, QString::fromUtf8(c.criteria), c.params), c.expected) << c.criteria;
}

TEST_F(DatabaseTest, BadCriteriaAreRefused)
{
    Recordset rs = db->openRecordset(QStringLiteral("radnici"));
    // The number of values must equal the number of placeholders: none for one is refused, and so
    // is two for one below, with the same code.
    EXPECT_EQ(errorCode([&] { rs.findFirst(QStringLiteral("prezime = ?")); }), DbError::TooFewParameters);
    EXPECT_EQ(errorCode([&] { rs.findFirst(QStringLiteral("prezime = ?"), {1, 2}); }), DbError::TooFewParameters);
    // A name that is no column is reported like a missing parameter, not as a syntax error.
    EXPECT_EQ(errorCode([&] { rs.findFirst(QStringLiteral("nema = 1")); }), DbError::TooFewParameters);
    // Between hash marks the year comes first; a day-first date is a syntax error.
    EXPECT_EQ(errorCode([&] { rs.findFirst(QStringLiteral("datum = #14.03.2015#")); }), DbError::SyntaxError);
    // The form is right but February has no 30th day, so the date is checked against the calendar
    // too.
    EXPECT_EQ(errorCode([&] { rs.findFirst(QStringLiteral("datum = #2015/02/30#")); }), DbError::SyntaxError);
}

TEST_F(DatabaseTest, FindLastPreviousAndNoMatchKeepThePosition)
{
    Recordset rs = db->openRecordset(QStringLiteral("radnici"));
    // Searching backwards from the end gives 5; going on backwards skips row 4, whose value is
    // NULL, and stops at 3.
    ASSERT_TRUE(rs.findLast(QStringLiteral("aktivan <> 0")));
    EXPECT_EQ(rs["ID_Radnik"].integer(), 5);
    ASSERT_TRUE(rs.findPrevious(QStringLiteral("aktivan <> 0")));
    EXPECT_EQ(rs["ID_Radnik"].integer(), 3);
    EXPECT_FALSE(rs.noMatch());

    // A failed search sets noMatch but leaves record 3 current, so callers can go on using the
    // recordset.
    EXPECT_FALSE(rs.findFirst(QStringLiteral("prezime = ?"), {QStringLiteral("Nema")}));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs["ID_Radnik"].integer(), 3);
    // findNext looks only beyond record 3, at 4 and 5. Records 1 and 2 would match but lie behind,
    // so the search fails and the position holds again.
    EXPECT_FALSE(rs.findNext(QStringLiteral("ID_Radnik < 3")));
    EXPECT_EQ(rs["ID_Radnik"].integer(), 3);

    // Sorted: find follows the recordset's order, not the table's.
    rs.setSort(QStringLiteral("prezime DESC"));
    // setSort takes effect in the recordset that reopen returns. By surname descending the order
    // is 1, 3, 4, 2, 5, so the first active record is 1 and the last is 5.
    Recordset sorted = rs.reopen();
    ASSERT_TRUE(sorted.findFirst(QStringLiteral("aktivan <> 0")));
    EXPECT_EQ(sorted["ID_Radnik"].integer(), 1);  // Petrovi} before PETROVI} (table order on ties)
    ASSERT_TRUE(sorted.findLast(QStringLiteral("aktivan <> 0")));
    EXPECT_EQ(sorted["ID_Radnik"].integer(), 5);
}

// Reads the all-NULL columns of row 4 in each form. Callers may read a NULL without testing for it
// first: text is empty, numbers and money are zero, yes is false and the date is invalid.
TEST_F(DatabaseTest, NullFieldsReadAsEmptyAndZero)
{
    Recordset rs = db->openRecordset(QStringLiteral("radnici"));
    ASSERT_TRUE(rs.findFirst(QStringLiteral("ID_Radnik = 4")));
    for (const char* name : {"sifra", "plata", "stopa", "aktivan", "datum", "deca", "napomena"}) {
        const Field f = rs[name];
        EXPECT_TRUE(f.isNull()) << name;
        EXPECT_EQ(f.text(), QString()) << name;
        EXPECT_EQ(f.number(), 0) << name;
        EXPECT_EQ(f.money(), Money()) << name;
        EXPECT_EQ(f.integer(), 0) << name;
        EXPECT_FALSE(f.yes()) << name;
        EXPECT_FALSE(f.date().isValid()) << name;
    }
}

TEST_F(DatabaseTest, FieldsReadInEveryForm)
{
    Recordset rs = db->openRecordset(QStringLiteral("radnici"));
    // A freshly opened recordset already stands on its first record, so no move is needed before
    // reading.
    EXPECT_EQ(rs["sifra"].text(), QStringLiteral("0123"));  // text affinity keeps the zero
    EXPECT_EQ(rs["sifra"].number(), 123);
    // Money counts ten-thousandths: 1000.5 is 10005000 units.
    EXPECT_EQ(rs["plata"].money(), Money::fromUnits(10005000));
    EXPECT_EQ(rs["plata"].text(), QStringLiteral("1000.5"));
    EXPECT_EQ(rs["stopa"].text(), QStringLiteral("0.1"));
    EXPECT_EQ(rs["datum"].date(), QDate(2015, 3, 1));
    rs.moveNext();
    EXPECT_FALSE(rs["aktivan"].yes());
    // The column holds a real number, yet its text has no decimal point or trailing zero when the
    // value is whole.
    EXPECT_EQ(rs["plata"].text(), QStringLiteral("2500"));
    rs.moveNext();
    EXPECT_TRUE(rs["aktivan"].yes()) << "any non-zero is true";
    // The stored time is kept by dateTime and dropped by date, as the next check shows.
    EXPECT_EQ(rs["datum"].dateTime(), QDateTime(QDate(2015, 3, 14), QTime(10, 30)));
    EXPECT_EQ(rs["datum"].date(), QDate(2015, 3, 14));
}

// money_total adds what Field::money() reads of each value, exactly, where a
// sum of doubles loses para, and hands the sum back as an amount is kept, so
// Field::money() and queryMoney read it to the para; beyond the money range
// the statement fails, never reads as 0.
TEST_F(DatabaseTest, MoneyTotalAddsTheAmountsAsFieldsReadThem)
{
    // The same values go into a currency column and a text column, so the sum is checked over
    // amounts stored as numbers and over amounts stored as text.
    db->execute(QStringLiteral("CREATE TABLE iznosi (grupa INTEGER, iznos CURRENCY_REAL, tekst TEXT)"));
    // Besides plain amounts the list has one with more than four decimals, a NULL, an integer, a
    // number followed by a word and a text with no number. With ten values and 1000 rows, each
    // value is stored 100 times.
    const QVariantList values = {0.1, 0.2, 0.3, 1000.00005, -2500.75, QVariant(), qint64(7), QStringLiteral("12.5 din"),
                                 QStringLiteral("abc"), 123456789.1234};
    // One transaction around the inserts spares a separate commit to disk for each of the 1000
    // rows.
    Transaction t(*db);
    for (int i = 0; i < 1000; ++i)
        db->execute(QStringLiteral("INSERT INTO iznosi VALUES (1, ?, ?)"),
                    {values[i % values.size()], values[i % values.size()]});
    t.commit();
    for (const char* column : {"iznos", "tekst"}) {
        // The expected sum is built by adding what Field::money() returns row by row, so the SQL
        // function is held to the field's own reading, rounding included.
        Money expected;
        Recordset rs = db->openRecordset(QStringLiteral("SELECT %1 FROM iznosi").arg(QLatin1String(column)));
        for (; !rs.eof(); rs.moveNext())
            expected += rs[0].money();
        EXPECT_EQ(db->queryMoney(QStringLiteral("SELECT money_total(%1) FROM iznosi").arg(QLatin1String(column))),
                  expected)
            << column;
    }
    // No rows have group 2 at this point, so this is the sum of nothing: zero, not an error.
    EXPECT_EQ(db->queryMoney(QStringLiteral("SELECT money_total(iznos) FROM iznosi WHERE grupa = 2")), Money());

    // Amounts beyond a double's digits, kept as their plain text, and sums a
    // double cannot hold: each read the same way, alone, grouped or in a view.
    struct Case {
        // One group of amounts and the exact decimal text their sum must have. The group number is
        // the key under which the rows are stored and read back.
        int grupa;
        std::vector<Money> amounts;
        const char* sum;
    } cases[] = {
        {4, {Money::fromUnits(9007199254740993), Money::fromUnits(1)}, "900719925474.0994"},
        {5, {readMoney(QStringLiteral("800000000000000.05"))}, "800000000000000.05"},
        {6, {readMoney(QStringLiteral("300000000000000.03")), readMoney(QStringLiteral("300000000000000.03")),
             readMoney(QStringLiteral("300000000000000.01")), Money::fromUnits(1)},
         "900000000000000.0701"},
        {7, {readMoney(QStringLiteral("0.1")), readMoney(QStringLiteral("0.2")), readMoney(QStringLiteral("-0.3"))}, "0"},
    };
    // Group 4 holds 9007199254740993 units, one more than 2 to the 53rd, which a double cannot
    // represent. Adding one unit gives 9007199254740994, or 900719925474.0994.
    for (const Case& c : cases)
        for (Money a : c.amounts)
            db->execute(QStringLiteral("INSERT INTO iznosi (grupa, iznos) VALUES (?, ?)"),
                        {c.grupa, QVariant::fromValue(a)});
    // The view makes the sum an ordinary column, to prove that the exact amount survives being
    // selected from a subordinate query.
    db->execute(QStringLiteral("CREATE VIEW zbirovi AS SELECT grupa, money_total(iznos) AS zbir FROM iznosi "
                               "GROUP BY grupa"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grupa);
        const Money expected = readMoney(QString::fromLatin1(c.sum));
        // Confirms that the expected text is parsed and printed without loss; otherwise a rounded
        // expectation could agree with a rounded sum.
        EXPECT_EQ(expected.toString(), QString::fromLatin1(c.sum));
        EXPECT_EQ(db->queryMoney(QStringLiteral("SELECT money_total(iznos) FROM iznosi WHERE grupa = ?"), {c.grupa}),
                  expected);
        Recordset grouped = db->openRecordset(QStringLiteral("SELECT zbir FROM zbirovi WHERE grupa = ?"), {c.grupa});
        // Stops here if the view has no row for the group, since reading a field without a current
        // record raises an error of its own.
        ASSERT_FALSE(grouped.eof());
        EXPECT_EQ(grouped[0].money(), expected);
    }
    // What a sum of doubles made of the same rows.
    EXPECT_NE(db->queryMoney(QStringLiteral("SELECT SUM(iznos) FROM iznosi WHERE grupa = 6")),
              readMoney(QStringLiteral("900000000000000.0701")));

    // The largest amount is 922337203685477.5807. The first and last lists hold amounts that fit
    // singly and exceed the range only when added, the last by a single unit. In the other two one
    // stored value is already too large.
    const QVariantList beyond[] = {{922337203685477.0, 1.0}, {1e300}, {qint64(1) << 62},
                                   {QVariant::fromValue(Money::max()), QVariant::fromValue(Money::fromUnits(1))}};
    for (const QVariantList& amounts : beyond) {
        SCOPED_TRACE(amounts.first().toString().toStdString());
        // Group 3 is emptied each time so that only the current list is summed.
        db->execute(QStringLiteral("DELETE FROM iznosi WHERE grupa = 3"));
        for (const QVariant& a : amounts)
            db->execute(QStringLiteral("INSERT INTO iznosi (grupa, iznos) VALUES (3, ?)"), {a});
        try {
            db->queryMoney(QStringLiteral("SELECT money_total(iznos) FROM iznosi WHERE grupa = 3"));
            // Reaching this line means that a value came back, which is the failure being tested
            // for; the expected way out is the catch below.
            ADD_FAILURE() << "a sum beyond the money range was read";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), DbError::NumericOverflow) << e.text().toStdString();
        }
    }
}

TEST_F(DatabaseTest, FieldNamesMatchWithoutCase)
{
    Recordset rs = db->openRecordset(QStringLiteral("RADNICI"));
    ASSERT_EQ(rs.fieldCount(), 10);
    // Lookups ignore case, but the name handed back has the spelling of the table definition, even
    // though the table was opened as RADNICI.
    EXPECT_EQ(rs.fieldName(0), QStringLiteral("ID_Radnik"));
    EXPECT_EQ(rs["id_radnik"].integer(), 1);
    EXPECT_EQ(rs["PREZIME"].text(), QStringLiteral("Petrovi}"));
    EXPECT_EQ(rs.field(1).text(), QStringLiteral("Petrovi}"));
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("Ime")), 2);
    // fieldIndex answers -1 for an unknown name, so it can be used to ask whether a field exists;
    // the subscript raises ItemNotFound instead.
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("nema")), -1);
    EXPECT_EQ(errorCode([&] { rs[QStringLiteral("nema")]; }), DbError::ItemNotFound);
    // Indexes run from 0 to 9 for the ten fields, so 10 is the first one out of range.
    EXPECT_EQ(errorCode([&] { rs.field(10); }), DbError::ItemNotFound);
    EXPECT_EQ(rs.fieldDef(4).kind, FieldKind::Currency);
}

TEST_F(DatabaseTest, MovesFollowTableOrderAndReportEnds)
{
    // Deleting row 2 leaves a gap in the ids, so the moves below must go by records and not by
    // consecutive numbers.
    db->execute(QStringLiteral("DELETE FROM radnici WHERE ID_Radnik = 2"));
    Recordset rs = db->openRecordset(QStringLiteral("radnici"));
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(ids(rs), (Ids{1, 3, 4, 5}));
    EXPECT_TRUE(rs.eof());
    // The walk in the line above ended at eof. Moving further or reading a field there is an
    // error, but moveLast still works from that position.
    EXPECT_EQ(errorCode([&] { rs.moveNext(); }), DbError::NoCurrentRecord);
    EXPECT_EQ(errorCode([&] { rs["prezime"]; }), DbError::NoCurrentRecord);
    rs.moveLast();
    EXPECT_EQ(rs["ID_Radnik"].integer(), 5);
    // Three steps back from 5 pass 4 and 3 and reach 1, stepping over the gap. The fourth goes
    // before the first record, where bof is set and eof is not.
    rs.movePrevious();
    rs.movePrevious();
    rs.movePrevious();
    EXPECT_EQ(rs["ID_Radnik"].integer(), 1);
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.eof());

    // An empty recordset is at both ends at once, and even moveFirst fails on it, so callers test
    // for emptiness before moving.
    Recordset empty = db->openRecordset(QStringLiteral("SELECT * FROM radnici WHERE ID_Radnik > ?"), {100});
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_EQ(errorCode([&] { empty.moveFirst(); }), DbError::NoCurrentRecord);
}

TEST_F(DatabaseTest, FilterAndSortOpenANewRecordset)
{
    Recordset rs = db->openRecordset(QStringLiteral("radnici"));
    // Rows 1, 3 and 5 pass by the first condition and row 2 by its February date. Row 4 is NULL in
    // both columns and stays out.
    rs.setFilter(QStringLiteral("aktivan <> 0 OR datum < #2015/03/01#"));
    Recordset filtered = rs.reopen();
    EXPECT_EQ(ids(filtered), (Ids{1, 2, 3, 5}));
    EXPECT_EQ(rs.recordCount(), 5) << "the original recordset is unchanged";

    // The filter set above still belongs to rs, so the reopened recordset is both filtered and
    // sorted. Rows 1 and 3 tie on surname without case, and the descending first name puts Marko
    // before Jovan, giving 5, 2, 1, 3.
    rs.setSort(QStringLiteral("prezime, ime DESC"));
    Recordset sorted = rs.reopen();
    EXPECT_EQ(ids(sorted), (Ids{5, 2, 1, 3}));

    // A filtered recordset filtered again.
    sorted.setFilter(QStringLiteral("deca > ?"), {1});
    // Filtering an already filtered recordset keeps its sort order: of 5, 2, 1, 3 only 5 and 1
    // have more than one in deca. It also stays updatable, as it still comes from one table.
    Recordset again = sorted.reopen();
    EXPECT_EQ(ids(again), (Ids{5, 1}));
    EXPECT_TRUE(again.updatable());

    // A snapshot is filtered and sorted the same way.
    Recordset join = db->openRecordset(QStringLiteral(
        "SELECT r.ID_Radnik, r.prezime, b.naziv FROM radnici r JOIN racuni a ON a.ID_Radnik = r.ID_Radnik "
        "JOIN banke b ON b.ID_Banka = a.ID_Banka"));
    // Bank 2 belongs to workers 1 and 3. The bound value differs from the stored name in case, so
    // the match also shows that the columns of a join compare text without case.
    join.setFilter(QStringLiteral("naziv = ?"), {QStringLiteral("KOMERCIJALNA")});
    join.setSort(QStringLiteral("ID_Radnik DESC"));
    Recordset joined = join.reopen();
    EXPECT_EQ(ids(joined), (Ids{3, 1}));
}

TEST_F(DatabaseTest, AddNewMakesTheNewRecordCurrentWithItsCounterAndDefaults)
{
    Recordset rs = db->openRecordset(QStringLiteral("radnici"));
    // From here to update the values live in an edit buffer. The counter is still NULL there, and
    // is known only once the row has been inserted.
    rs.addNew();
    rs.setValue(QStringLiteral("prezime"), QStringLiteral("Novi"));
    rs.setValue(QStringLiteral("PLATA"), QVariant::fromValue(Money::fromUnits(12345678)));
    EXPECT_EQ(rs["prezime"].text(), QStringLiteral("Novi")) << "the edit buffer is readable";
    EXPECT_TRUE(rs["ID_Radnik"].isNull());
    rs.update();
    EXPECT_EQ(rs.editMode(), Recordset::EditMode::None);
    // Five seed rows exist, so the counter gives 6. After update the new record is current, with
    // no move needed to read it.
    EXPECT_EQ(rs["ID_Radnik"].integer(), 6);
    EXPECT_EQ(rs.lastModifiedId(), 6);
    EXPECT_TRUE(rs["aktivan"].yes()) << "the column's default";
    EXPECT_EQ(rs["plata"].money(), Money::fromUnits(12345678));
    EXPECT_EQ(rs.recordCount(), 6);
    // The new record also takes its place at the end of the recordset, not just as the current
    // one: moveLast finds it and the next step reaches eof.
    rs.moveLast();
    EXPECT_EQ(rs["prezime"].text(), QStringLiteral("Novi"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());

    // A new record after an edit starts empty, not with the edited values.
    rs.moveFirst();
    rs.edit();
    rs.setValue(QStringLiteral("ime"), QStringLiteral("Mirko"));
    rs.update();
    // Starting a record right after an edit must not carry over the buffer. Record 1 has a first
    // name and a salary, so leftover values would show in the NULL checks below.
    rs.addNew();
    rs.setValue(QStringLiteral("prezime"), QStringLiteral("Drugi"));
    EXPECT_TRUE(rs["ime"].isNull());
    rs.update();
    EXPECT_TRUE(rs["ime"].isNull());
    EXPECT_TRUE(rs["plata"].isNull());
    rs.addNew();
    EXPECT_TRUE(rs["prezime"].isNull());
    // The unfinished record is dropped without an insert, so it uses up no counter value.
    rs.cancelUpdate();

    // A deleted counter is never given again.
    rs.moveLast();
    // The last record has id 7. After its deletion the next one gets 8, since an AUTOINCREMENT key
    // is not reused even when the highest row is gone.
    rs.deleteRecord();
    rs.addNew();
    // Saving with no value set is allowed; the row gets its counter and the column defaults.
    rs.update();
    EXPECT_EQ(rs["ID_Radnik"].integer(), 8);
}

TEST_F(DatabaseTest, EditAndDeleteWorkOnTheCurrentRecord)
{
    Recordset rs = db->openRecordset(QStringLiteral("radnici"));
    ASSERT_TRUE(rs.findFirst(QStringLiteral("ID_Radnik = 2")));
    rs.edit();
    rs.setValue(QStringLiteral("ime"), QStringLiteral("Anica"));
    // Cancelling discards the buffer, so the field reads as the stored value again.
    rs.cancelUpdate();
    EXPECT_EQ(rs["ime"].text(), QStringLiteral("Ana"));
    rs.edit();
    rs.setValue(QStringLiteral("ime"), QStringLiteral("Anica"));
    rs.update();
    EXPECT_EQ(rs["ime"].text(), QStringLiteral("Anica"));
    // Asks the database directly, which proves that the change was written and not merely held in
    // the recordset.
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT ime FROM radnici WHERE ID_Radnik = 2")).toString(),
              QStringLiteral("Anica"));

    // Delete, then move on: the record after the deleted one, none skipped.
    rs.deleteRecord();
    // After a delete the position stays on the deleted record. Reading it is an error until a
    // move, and moveNext then lands on 3, the record that followed.
    EXPECT_EQ(errorCode([&] { rs["ime"]; }), DbError::RecordDeleted);
    rs.moveNext();
    EXPECT_EQ(rs["ID_Radnik"].integer(), 3);
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT count(*) FROM radnici")).toInt(), 4);

    // Deleting every record in a loop.
    Recordset all = db->openRecordset(QStringLiteral("radnici"));
    // Deleting and then moving visits each record once, because the delete itself does not advance
    // the position. Leaving out moveNext would end in RecordDeleted, not in a skipped record.
    while (!all.eof()) {
        all.deleteRecord();
        all.moveNext();
    }
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT count(*) FROM radnici")).toInt(), 0);
    EXPECT_EQ(all.recordCount(), 0);

    // With no edit or addNew under way, both update and setValue raise UpdateWithoutEdit, here
    // even on a recordset with no records left.
    EXPECT_EQ(errorCode([&] { all.update(); }), DbError::UpdateWithoutEdit);
    EXPECT_EQ(errorCode([&] { all.setValue(QStringLiteral("ime"), 1); }), DbError::UpdateWithoutEdit);
}

// Two recordsets on one connection: one reads while the other, or plain SQL, changes rows. A
// record's values must be those in the table when the record becomes current.
TEST_F(DatabaseTest, RecordsAreReadAfreshWhenTheyBecomeCurrent)
{
    Recordset kept = db->openRecordset(QStringLiteral("radnici"));
    EXPECT_EQ(kept["ime"].text(), QStringLiteral("Marko"));
    Recordset editor = db->openRecordset(QStringLiteral("radnici"));
    editor.edit();
    editor.setValue(QStringLiteral("ime"), QStringLiteral("Mirko"));
    editor.update();
    // Moving back to the first record must read it again, although its old value was already seen.
    kept.moveFirst();
    EXPECT_EQ(kept["ime"].text(), QStringLiteral("Mirko"));

    // Also while moving forward through records read ahead.
    kept.moveNext();
    EXPECT_EQ(kept["ime"].text(), QStringLiteral("Ana"));
    // Records 3 and 4 are changed while kept stands on 2, one by a recordset and one by SQL.
    // Values read ahead before the change would still be the old ones when kept reaches them.
    ASSERT_TRUE(editor.findFirst(QStringLiteral("ID_Radnik = 3")));
    editor.edit();
    editor.setValue(QStringLiteral("ime"), QStringLiteral("Jovica"));
    editor.update();
    db->execute(QStringLiteral("UPDATE radnici SET ime = 'Ivo' WHERE ID_Radnik = 4"));
    kept.moveNext();
    EXPECT_EQ(kept["ime"].text(), QStringLiteral("Jovica"));
    kept.moveNext();
    EXPECT_EQ(kept["ime"].text(), QStringLiteral("Ivo"));
}

TEST_F(DatabaseTest, ValuesAreStoredInTheirColumnsKind)
{
    // A value given to setValue and what must be in the column afterwards.
    struct Case {
        const char* field;
        QVariant value;
        QVariant stored;  // as read back with queryValue
    };
    // Money is rounded to four decimals, so 1.23456 becomes 1.2346. Dates end up as year-month-day
    // text whichever accepted form they had, and any non-zero yes/no value becomes 1. Halves go to
    // the even neighbour in an integer column: 2.5 gives 2 and 3.5 gives 4.
    const Case cases[] = {
        {"plata", 1.23456, 1.2346},
        {"plata", QVariant::fromValue(Money::fromUnits(-5)), -0.0005},
        {"plata", QStringLiteral("12.5"), 12.5},
        {"datum", QDate(2015, 3, 14), QStringLiteral("2015-03-14")},
        {"datum", QDateTime(QDate(2015, 3, 14), QTime(9, 26, 53)), QStringLiteral("2015-03-14 09:26:53")},
        {"datum", QStringLiteral("2015/03/14"), QStringLiteral("2015-03-14")},
        {"datum", QStringLiteral("14.03.2015"), QStringLiteral("2015-03-14")},
        {"aktivan", true, qint64(1)},
        {"aktivan", -1, qint64(1)},
        {"aktivan", 0.0, qint64(0)},
        {"deca", 2.5, qint64(2)},
        {"deca", 3.5, qint64(4)},
        {"deca", QStringLiteral(" 7 "), qint64(7)},
        {"sifra", QStringLiteral("0123"), QStringLiteral("0123")},
        {"sifra", 12.5, QStringLiteral("12.5")},
        {"napomena", QString(), QString()},
        {"napomena", QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        // Each case opens a new recordset and writes to record 1, the current one after opening.
        Recordset rs = db->openRecordset(QStringLiteral("radnici"));
        rs.edit();
        rs.setValue(QString::fromUtf8(c.field), c.value);
        rs.update();
        const QVariant stored = db->queryValue(QStringLiteral("SELECT %1 FROM radnici WHERE ID_Radnik = 1").arg(c.field));
        EXPECT_EQ(stored, c.stored) << c.field << " " << c.value.toString().toStdString();
        // Nullness is compared on its own as well as the value, so that a NULL is not passed over
        // as an empty text.
        EXPECT_EQ(stored.isNull(), c.stored.isNull()) << c.field;
    }

    // A value that setValue must reject, with the code it raises.
    struct Refused {
        const char* field;
        QVariant value;
        int code;
    };
    // 40000 is above 32767, the limit of a 16-bit integer. A decimal comma is refused when
    // writing, and a counter cannot be set by hand at all.
    const Refused refused[] = {
        {"deca", 40000, DbError::NumericOverflow},
        {"deca", QStringLiteral("dva"), DbError::ConversionError},
        {"datum", QStringLiteral("juce"), DbError::ConversionError},
        {"datum", 42, DbError::ConversionError},
        {"plata", QStringLiteral("12,5"), DbError::ConversionError},
        {"ID_Radnik", 9, DbError::FieldNotUpdatable},
    };
    for (const Refused& r : refused) {
        Recordset rs = db->openRecordset(QStringLiteral("radnici"));
        rs.edit();
        // The refusal comes from setValue itself, before any update, so the caller learns at once
        // which field is wrong.
        EXPECT_EQ(errorCode([&] { rs.setValue(QString::fromUtf8(r.field), r.value); }), r.code) << r.field;
    }
}

// Every amount Money holds comes back exactly, whichever way it is written:
// a REAL keeps some fifteen significant digits, so the edges of the range
// used to come back a few units off or not at all.
TEST_F(DatabaseTest, EveryAmountIsStoredAndReadBackExactly)
{
    // The smallest step Money has, one ten-thousandth.
    const Money para = Money::fromUnits(1);
    // The list takes both ends of the range and their neighbours, including the lowest qint64,
    // which lies one unit below the negated maximum. It also has amounts with more digits than a
    // double keeps, zero and an ordinary amount.
    const Money amounts[] = {Money::max(),
                             Money::max() - para,
                             -Money::max(),
                             Money::fromUnits(std::numeric_limits<qint64>::min()),
                             Money::fromUnits(123456789012345678),
                             Money::fromUnits(1234567890123456),
                             Money::fromUnits(-99999999999999),
                             Money::fromUnits(9007199254740993),
                             Money(922337203685477),
                             para,
                             -para,
                             Money(),
                             Money::fromUnits(12757700)};
    for (const Money& amount : amounts) {
        const std::string at = amount.toString().toStdString();
        // By a recordset, as Money and as its plain text.
        for (const QVariant& value : {QVariant::fromValue(amount), QVariant(amount.toString())}) {
            Recordset rs = db->openRecordset(QStringLiteral("radnici"));
            rs.edit();
            rs.setValue(QStringLiteral("plata"), value);
            rs.update();
            // Reads through a newly opened recordset, so the amount comes from the table and not
            // from the recordset that wrote it.
            EXPECT_EQ(db->openRecordset(QStringLiteral("radnici"))["plata"].money(), amount) << at;
        }
        // Bound into SQL text, and read through a view and a snapshot alike.
        db->execute(QStringLiteral("UPDATE radnici SET plata = ? WHERE ID_Radnik = 2"), {QVariant::fromValue(amount)});
        // The same amount is now read in three ways: as money, as text and through forEachRecord.
        // The text must equal Money's own, so no rounding may slip in when it is formatted.
        Recordset rs = db->openRecordset(QStringLiteral("SELECT plata, ime FROM radnici WHERE ID_Radnik = 2"));
        EXPECT_EQ(rs["plata"].money(), amount) << at;
        EXPECT_EQ(rs["plata"].text(), amount.toString()) << at;
        db->forEachRecord(QStringLiteral("SELECT plata FROM radnici WHERE ID_Radnik = 2"), {},
                          [&](const std::vector<FieldView>& f) { EXPECT_EQ(f[0].money(), amount) << at; });
    }

    // Amounts of a payroll stay numbers that SQL sums and compares, as the rows stored before.
    db->execute(QStringLiteral("UPDATE radnici SET plata = ?"), {QVariant::fromValue(Money::fromUnits(127577000))});
    // Ordinary amounts must stay real numbers in storage, or numeric comparison and SUM in
    // existing SQL would not work on them. Five rows of 12757.7 add up to 63788.5.
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT typeof(plata) FROM radnici WHERE ID_Radnik = 1")),
              QStringLiteral("real"));
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT SUM(plata) FROM radnici WHERE plata > 12757.69")),
              QVariant(63788.5));
    Recordset rs = db->openRecordset(QStringLiteral("radnici"));
    // Opens the edit that setValue needs; without it the error would be UpdateWithoutEdit and not
    // the overflow.
    rs.edit();
    // One unit beyond the range is refused, not rounded into it.
    EXPECT_EQ(errorCode([&] { rs.setValue(QStringLiteral("plata"), QStringLiteral("922337203685477.5808")); }),
              DbError::NumericOverflow);
}

TEST_F(DatabaseTest, AnAmountKeptAsTextReadsAsEveryStoredAmountDoes)
{
    // A stored text and the ten-thousandths it must read as.
    struct Case { const char* text; qint64 units; };
    // Reading is lenient where writing is strict: "12,5" reads as 12, "1,234.50" as 1234.5, a
    // trailing word is ignored, and text with no number gives zero.
    const Case cases[] = {
        {"800000000000000.05", 8000000000000000500}, {"1,234.50", 12345000}, {"12,5", 120000},
        {" -7.25 kom", -72500},                      {"", 0},                {"abc", 0},
    };
    for (const Case& c : cases) {
        db->execute(QStringLiteral("UPDATE radnici SET ime = ? WHERE ID_Radnik = 2"), {QString::fromLatin1(c.text)});
        Recordset rs = db->openRecordset(QStringLiteral("SELECT ime FROM radnici WHERE ID_Radnik = 2"));
        EXPECT_EQ(rs["ime"].money(), Money::fromUnits(c.units)) << c.text;
        // Field and the free function readMoney must agree, so an amount kept as text means the
        // same wherever it is read.
        EXPECT_EQ(rs["ime"].money(), readMoney(QString::fromLatin1(c.text))) << c.text;
    }
    db->execute(QStringLiteral("UPDATE radnici SET ime = '922337203685477.5808' WHERE ID_Radnik = 2"));
    Recordset rs = db->openRecordset(QStringLiteral("SELECT ime FROM radnici WHERE ID_Radnik = 2"));
    // One unit above the maximum is an error even on the lenient path; it is neither clipped to
    // the maximum nor read as zero.
    EXPECT_EQ(errorCode([&] { rs["ime"].money(); }), DbError::NumericOverflow);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    // Goes through the db member at each call, so it still works after the database has been
    // closed and reopened below.
    auto count = [&] { return db->queryValue(QStringLiteral("SELECT count(*) FROM banke")).toInt(); };
    try {
        Transaction t(*db);
        Recordset rs = db->openRecordset(QStringLiteral("banke"));
        rs.addNew();
        rs.setValue(QStringLiteral("naziv"), QStringLiteral("Direktna"));
        rs.update();
        EXPECT_EQ(count(), 3);
        // The exception leaves the block without a commit, and unwinding destroys the Transaction,
        // which rolls back the insert. The recordset was declared later, so it is destroyed first.
        throw std::runtime_error("failure in the middle");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(db->transactionDepth(), 0);

    {
        Transaction outer(*db);
        db->execute(QStringLiteral("INSERT INTO banke (naziv) VALUES (?)"), {QStringLiteral("A")});
        {
            // The inner transaction ends without a commit, which undoes only the insert of B. The
            // outer one then commits A, making three banks.
            Transaction inner(*db);
            db->execute(QStringLiteral("INSERT INTO banke (naziv) VALUES (?)"), {QStringLiteral("B")});
        }
        outer.commit();
    }
    EXPECT_EQ(count(), 3);
    // Text compares without case here, so 'b' would count the row B if it had survived.
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT count(*) FROM banke WHERE naziv = 'b'")).toInt(), 0);
    EXPECT_EQ(errorCode([&] { db->commit(); }), DbError::NoTransaction);

    // The committed rows are in the file for the next opening.
    db.reset();
    // A new connection sees only what reached the file, which separates a real commit from rows
    // held by the old connection.
    db = Database::open(file);
    EXPECT_EQ(count(), 3);
}

TEST_F(DatabaseTest, NamesFromDataMustExistOrBeValid)
{
    EXPECT_EQ(errorCode([&] { db->openRecordset(QStringLiteral("nema")); }), DbError::TableNotFound);
    // The whole string is looked up as a table name. It must not be run as SQL, and the hasTable
    // check below confirms that the table is still there.
    EXPECT_EQ(errorCode([&] { db->openRecordset(QStringLiteral("radnici; DROP TABLE radnici")); }),
              DbError::TableNotFound);
    EXPECT_EQ(errorCode([&] { db->openRecordset(QStringLiteral("radnici\" WHERE 1 --")); }), DbError::TableNotFound);
    EXPECT_TRUE(db->hasTable(QStringLiteral("radnici")));
    // A missing table gives the same code inside SQL text as it does when opened by name.
    EXPECT_EQ(errorCode([&] { db->openRecordset(QStringLiteral("SELECT * FROM nema")); }), DbError::TableNotFound);
    EXPECT_EQ(errorCode([&] { db->fields(QStringLiteral("nema")); }), DbError::TableNotFound);
    EXPECT_EQ(errorCode([&] { db->addField(QStringLiteral("nema"), {QStringLiteral("x"), FieldKind::Long}); }),
              DbError::TableNotFound);
    // Names refused for new objects: quotes, brackets, dots, a leading blank, an empty name, the
    // sqlite_ prefix that SQLite reserves, and control characters. Fields, tables and queries
    // share the rule.
    for (const char* bad : {"a\"b", "a]b", "a.b", " a", "", "sqlite_x", "a\nb"}) {
        EXPECT_EQ(errorCode([&] { db->addField(QStringLiteral("radnici"), {QString::fromUtf8(bad), FieldKind::Long}); }),
                  DbError::InvalidName)
            << bad;
        EXPECT_EQ(errorCode([&] { db->createTable(QString::fromUtf8(bad), {{QStringLiteral("x"), FieldKind::Long}}); }),
                  DbError::InvalidName)
            << bad;
        EXPECT_EQ(errorCode([&] { db->createQuery(QString::fromUtf8(bad), QStringLiteral("SELECT 1")); }),
                  DbError::InvalidName)
            << bad;
    }
    // Names with blanks and YU-ASCII letters are fine.
    db->createTable(QStringLiteral("Kopija radnika {}"), {{QStringLiteral("Ime i prezime"), FieldKind::Text, 40}});
    // Square brackets around the name are accepted and, as elsewhere, case does not matter.
    Recordset rs = db->openRecordset(QStringLiteral("[kopija radnika {}]"));
    rs.addNew();
    rs.setValue(QStringLiteral("ime i prezime"), QStringLiteral("A"));
    rs.update();
    EXPECT_EQ(rs["Ime i prezime"].text(), QStringLiteral("A"));
}

TEST_F(DatabaseTest, OpeningAMissingFileFailsAndCreatesNothing)
{
    const QString missing = path("G2015/f1/plate.mdb");
    // Opening must not create the file, which SQLite itself would do by default. The check after
    // the two attempts confirms that none appeared.
    EXPECT_EQ(errorCode([&] { Database::open(missing); }), DbError::FileNotFound);
    EXPECT_EQ(errorCode([&] { Database::open(missing, true); }), DbError::FileNotFound);
    EXPECT_FALSE(QFile::exists(missing));

    QFile text(path("tekst.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Ovo nije baza podataka, vec obican tekst koji je dovoljno dugacak.\n");
    // Closing writes the text out to the file, so that open finds real content that is no database
    // instead of an empty file.
    text.close();
    EXPECT_EQ(errorCode([&] { Database::open(text.fileName()); }), DbError::NotADatabase);

    // The fixture has already made this file, so create must refuse it and leave its data alone.
    EXPECT_EQ(errorCode([&] { Database::create(file); }), DbError::DatabaseExists);
}

TEST_F(DatabaseTest, ReadOnlyDatabaseRefusesWrites)
{
    // The writing connection is closed before the file is opened read-only.
    db.reset();
    auto ro = Database::open(file, true);
    EXPECT_TRUE(ro->isReadOnly());
    Recordset rs = ro->openRecordset(QStringLiteral("radnici"));
    EXPECT_EQ(rs["prezime"].text(), QStringLiteral("Petrovi}"));
    // Searching, bound values included, still works, since it only reads.
    EXPECT_TRUE(rs.findFirst(QStringLiteral("ID_Radnik = ?"), {3}));
    EXPECT_FALSE(rs.updatable());
    EXPECT_EQ(errorCode([&] { rs.addNew(); }), DbError::ReadOnly);
    EXPECT_EQ(errorCode([&] { rs.edit(); }), DbError::ReadOnly);
    EXPECT_EQ(errorCode([&] { rs.deleteRecord(); }), DbError::ReadOnly);
    // Direct SQL and schema changes are refused with the same code as recordset edits, so there is
    // one error to handle. The final count shows that nothing was deleted.
    EXPECT_EQ(errorCode([&] { ro->execute(QStringLiteral("DELETE FROM radnici")); }), DbError::ReadOnly);
    EXPECT_EQ(errorCode([&] { ro->createQuery(QStringLiteral("q"), QStringLiteral("SELECT 1")); }), DbError::ReadOnly);
    EXPECT_EQ(ro->queryValue(QStringLiteral("SELECT count(*) FROM radnici")).toInt(), 5);
}

TEST_F(DatabaseTest, SqlRecordsetsOfOneTableAreUpdatableOthersAreNot)
{
    // A query stays updatable with an alias, a condition and an order, as long as it reads one
    // table. Rows 1 and 3 qualify and tie on surname, so the ascending first name puts Jovan, 3,
    // before Marko, 1.
    Recordset simple = db->openRecordset(
        QStringLiteral("SELECT * FROM radnici AS r WHERE r.aktivan <> 0 AND datum >= #2015/01/01# ORDER BY prezime DESC, ime"));
    EXPECT_TRUE(simple.updatable());
    EXPECT_EQ(ids(simple), (Ids{3, 1}));
    ASSERT_TRUE(simple.findFirst(QStringLiteral("ime = ?"), {QStringLiteral("JOVAN")}));
    simple.edit();
    simple.setValue(QStringLiteral("napomena"), QStringLiteral("izmena"));
    simple.update();
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT napomena FROM radnici WHERE ID_Radnik = 3")).toString(),
              QStringLiteral("izmena"));

    Recordset aliased = db->openRecordset(QStringLiteral("SELECT ID_Radnik, prezime AS p FROM radnici"));
    EXPECT_TRUE(aliased.updatable());
    // Criteria may use the name that the query gives a column, not just the one in the table.
    ASSERT_TRUE(aliased.findFirst(QStringLiteral("p = ?"), {QStringLiteral("ani}")}));
    EXPECT_EQ(aliased["ID_Radnik"].integer(), 5);

    Recordset join = db->openRecordset(QStringLiteral(
        "SELECT r.ID_Radnik, r.prezime, a.racun FROM radnici r INNER JOIN racuni a ON a.ID_Radnik = r.ID_Radnik"));
    EXPECT_FALSE(join.updatable());
    EXPECT_EQ(join.recordCount(), 3);
    EXPECT_EQ(errorCode([&] { join.addNew(); }), DbError::ReadOnly);
    EXPECT_EQ(found(join, QStringLiteral("prezime = ?"), {QStringLiteral("PETROVI}")}), (Ids{1, 3}));
    // The search above left the join on its last match, record 3. A field can be named by its
    // table even though the SQL calls that table r.
    EXPECT_EQ(join["radnici.prezime"].text(), QStringLiteral("PETROVI}"));
    EXPECT_EQ(join.fieldDef(2).kind, FieldKind::Text);

    Recordset computed = db->openRecordset(QStringLiteral("SELECT ID_Radnik, plata * 2 AS dupla FROM radnici"));
    EXPECT_FALSE(computed.updatable());
    // The first record's salary of 1000.5 doubled is 2001. Computed columns can be read as money
    // but make the recordset read-only, as grouping does.
    EXPECT_EQ(computed["dupla"].money(), Money(2001));
    Recordset grouped = db->openRecordset(QStringLiteral("SELECT count(*) AS n, sum(plata) AS s FROM radnici"));
    EXPECT_FALSE(grouped.updatable());
    EXPECT_EQ(grouped["n"].integer(), 5);

    // Two statements in one text are refused before either is run: the table the first would have
    // emptied still has its two rows.
    EXPECT_EQ(errorCode([&] { db->execute(QStringLiteral("DELETE FROM banke; DROP TABLE radnici")); }),
              DbError::SyntaxError);
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT count(*) FROM banke")).toInt(), 2);
}

TEST_F(DatabaseTest, SchemaListsTablesFieldsKeysAndQueries)
{
    const QList<FieldDef> all = {
        {QStringLiteral("id"), FieldKind::Counter},     {QStringLiteral("t"), FieldKind::Text, 20},
        {QStringLiteral("m"), FieldKind::Memo},         {QStringLiteral("b"), FieldKind::Byte},
        {QStringLiteral("i"), FieldKind::Integer},      {QStringLiteral("l"), FieldKind::Long},
        {QStringLiteral("s"), FieldKind::Single},       {QStringLiteral("d"), FieldKind::Double},
        {QStringLiteral("c"), FieldKind::Currency},     {QStringLiteral("dt"), FieldKind::Date},
        {QStringLiteral("yn"), FieldKind::YesNo},
    };
    // The key is given as ID although the field is called id; primaryKey answers below with the
    // field's own spelling.
    db->createTable(QStringLiteral("sve"), all, {QStringLiteral("ID")});
    const QList<FieldDef> read = db->fields(QStringLiteral("SVE"));
    ASSERT_EQ(read.size(), all.size());
    // DAO type numbers in the order of the fields above. A counter and a long integer both give 4,
    // so the type alone does not tell them apart.
    const int daoTypes[] = {4, 10, 12, 2, 3, 4, 6, 7, 5, 8, 1};
    for (int i = 0; i < all.size(); ++i) {
        EXPECT_EQ(read[i], all[i]) << i;
        EXPECT_EQ(read[i].daoType(), daoTypes[i]) << i;
    }
    // Bit 16 in the attributes marks the counter. Going the other way, type 4 with attributes 17
    // has that bit set and becomes a counter.
    EXPECT_EQ(read[0].attributes() & 16, 16);
    EXPECT_EQ(read[1].daoSize(), 20);
    EXPECT_EQ(db->primaryKey(QStringLiteral("sve")), QStringList{QStringLiteral("id")});
    EXPECT_EQ(FieldDef::fromDao(QStringLiteral("x"), 4, 4, 17).kind, FieldKind::Counter);
    EXPECT_EQ(FieldDef::fromDao(QStringLiteral("x"), 10, 35, 2), (FieldDef{QStringLiteral("x"), FieldKind::Text, 35}));

    // Kinds keep their affinity: text stays text, numbers stay numbers.
    db->execute(QStringLiteral("INSERT INTO sve (t, m, l, c) VALUES ('0123', '0456', '12', '1.5')"));
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT t || m FROM sve")).toString(), QStringLiteral("01230456"));
    // Both values were inserted as quoted text; the column's affinity turned them into an integer
    // and a real number.
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT typeof(l) || typeof(c) FROM sve")).toString(),
              QStringLiteral("integerreal"));

    // Keys of two fields, in the key's order; a key beside a counter.
    db->createTable(QStringLiteral("par"), {{QStringLiteral("a"), FieldKind::Long}, {QStringLiteral("b"), FieldKind::Text, 5}},
                    {QStringLiteral("b"), QStringLiteral("a")});
    // The key order is b, a, although the table lists a before b.
    EXPECT_EQ(db->primaryKey(QStringLiteral("par")), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    db->execute(QStringLiteral("INSERT INTO par VALUES (1, 'x')"));
    // The text part of the key ignores case, so (1, 'X') repeats (1, 'x').
    EXPECT_EQ(errorCode([&] { db->execute(QStringLiteral("INSERT INTO par VALUES (1, 'X')")); }), DbError::DuplicateKey);
    db->createTable(QStringLiteral("sa_brojacem"),
                    {{QStringLiteral("id"), FieldKind::Counter}, {QStringLiteral("k"), FieldKind::Text, 5}},
                    {QStringLiteral("k")});
    // When a table has both a counter and a declared key, the declared key is reported and not the
    // counter.
    EXPECT_EQ(db->primaryKey(QStringLiteral("sa_brojacem")), QStringList{QStringLiteral("k")});
    db->createTable(QStringLiteral("bez_kljuca"), {{QStringLiteral("a"), FieldKind::Long}});
    EXPECT_TRUE(db->primaryKey(QStringLiteral("bez_kljuca")).isEmpty());
    EXPECT_EQ(errorCode([&] { db->createTable(QStringLiteral("PAR"), {{QStringLiteral("a"), FieldKind::Long}}); }),
              DbError::TableExists);

    db->addField(QStringLiteral("par"), {QStringLiteral("novo"), FieldKind::Memo});
    EXPECT_EQ(db->fields(QStringLiteral("par")).last().name, QStringLiteral("novo"));
    EXPECT_EQ(errorCode([&] { db->addField(QStringLiteral("par"), {QStringLiteral("NOVO"), FieldKind::Long}); }),
              DbError::ObjectExists);
    // No field of this table is called id, so it is the kind that is refused: a counter cannot be
    // added to an existing table.
    EXPECT_EQ(errorCode([&] { db->addField(QStringLiteral("par"), {QStringLiteral("id"), FieldKind::Counter}); }),
              DbError::InvalidArgument);

    // Saved queries: SELECTs as views, other statements kept by name.
    db->createQuery(QStringLiteral("qAktivni"), QStringLiteral("SELECT * FROM radnici WHERE aktivan <> 0"));
    db->createQuery(QStringLiteral("~TMPx"), QStringLiteral("SELECT 1 AS jedan"));
    db->createQuery(QStringLiteral("qBrisi"), QStringLiteral("DELETE FROM racuni WHERE ID_Banka = 2"));
    // Views and other saved statements come back in one list ordered by name: qBrisi precedes
    // ~TMPx although it was created later.
    const QList<QueryDef> queries = db->queries();
    ASSERT_EQ(queries.size(), 3);
    EXPECT_EQ(queries[0].name, QStringLiteral("qAktivni"));
    EXPECT_EQ(queries[0].sql, QStringLiteral("SELECT * FROM radnici WHERE aktivan <> 0"));
    EXPECT_EQ(queries[1].name, QStringLiteral("qBrisi"));
    EXPECT_EQ(queries[2].name, QStringLiteral("~TMPx"));
    EXPECT_EQ(errorCode([&] { db->createQuery(QStringLiteral("QAKTIVNI"), QStringLiteral("SELECT 2")); }),
              DbError::ObjectExists);

    Recordset view = db->openRecordset(QStringLiteral("qaktivni"));
    EXPECT_EQ(view.recordCount(), 3);
    EXPECT_FALSE(view.updatable());
    // A saved statement is run by its name, and the result is the number of rows affected: the
    // accounts of workers 1 and 3.
    EXPECT_EQ(db->execute(QStringLiteral("qBrisi")), 2);

    db->dropQuery(QStringLiteral("QAKTIVNI"));
    db->dropQuery(QStringLiteral("qbrisi"));
    EXPECT_EQ(errorCode([&] { db->dropQuery(QStringLiteral("qBrisi")); }), DbError::ItemNotFound);
    EXPECT_EQ(db->queries().size(), 1);

    const QStringList tables = db->tableNames();
    EXPECT_TRUE(tables.contains(QStringLiteral("radnici")));
    // SQLite makes sqlite_sequence by itself for AUTOINCREMENT keys; such internal tables must not
    // appear among the user's.
    EXPECT_FALSE(tables.contains(QStringLiteral("sqlite_sequence")));
    EXPECT_LT(tables.indexOf(QStringLiteral("banke")), tables.indexOf(QStringLiteral("par")));
}

TEST_F(DatabaseTest, RecordsetSeesFieldsAddedBeforeItOpens)
{
    Recordset before = db->openRecordset(QStringLiteral("banke"));
    db->addField(QStringLiteral("banke"), {QStringLiteral("swift"), FieldKind::Text, 11});
    Recordset after = db->openRecordset(QStringLiteral("banke"));
    // A recordset keeps the columns it had when it was opened, and its records stay readable after
    // the table has gained a field.
    EXPECT_EQ(before.fieldCount(), 2);
    EXPECT_EQ(before["naziv"].text(), QStringLiteral("Intesa"));
    ASSERT_EQ(after.fieldCount(), 3);
    after.edit();
    after.setValue(QStringLiteral("swift"), QStringLiteral("DBDBRSBG"));
    after.update();
    EXPECT_EQ(after["swift"].text(), QStringLiteral("DBDBRSBG"));
}

TEST_F(DatabaseTest, AViewReadsInPlaceWhatTheFieldReads)
{
    // Every column of every record, NULLs included, a snapshot and a table.
    for (const QString& source : {QStringLiteral("SELECT *, 0 AS snapshot FROM radnici"), QStringLiteral("radnici")}) {
        // The constant column makes the first source a snapshot, while the bare table name gives
        // an updatable recordset. Both must pass the same comparison.
        Recordset rs = db->openRecordset(source);
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const Field f = rs.field(i);
                const FieldView v = rs.view(i);
                EXPECT_EQ(v.name(), f.name());
                EXPECT_EQ(v.kind(), f.kind());
                EXPECT_EQ(v.isNull(), f.isNull());
                EXPECT_EQ(v.text(), f.text());
                EXPECT_EQ(v.number(), f.number());
                EXPECT_EQ(v.yes(), f.yes());
                EXPECT_EQ(v.dateTime(), f.dateTime());
                if (f.kind() != FieldKind::Text && f.kind() != FieldKind::Memo) {
                    EXPECT_EQ(v.money(), f.money());
                    EXPECT_EQ(v.integer(), f.integer());
                }
            }
        }
    }
    // A FieldView attached to no record reads as NULL, so it can be used as an empty value.
    const FieldView none;
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none.number(), 0);
    EXPECT_EQ(none.text(), QString());
}

TEST_F(DatabaseTest, ALargeSnapshotKeepsEveryRecordInPlace)
{
    // Enough records to span several storage blocks; every seventh text is NULL.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "SELECT i, i * 1.5 AS half, CASE WHEN i % 7 = 0 THEN NULL ELSE 'r' || i END AS t FROM n");
    Recordset rs = db->openRecordset(sql);
    ASSERT_EQ(rs.recordCount(), 1000);
    // Checks that the current record is number i of the sequence, with its half and its text or
    // NULL. A failed ASSERT leaves only this lambda, not the test.
    auto check = [&rs](int i) {
        ASSERT_EQ(rs.view(0).integer(), i);
        EXPECT_EQ(rs.view(1).number(), i * 1.5);
        EXPECT_EQ(rs.view(2).isNull(), i % 7 == 0) << i;
        if (i % 7 != 0)
            EXPECT_EQ(rs.field(2).text(), QStringLiteral("r%1").arg(i));
    };
    int i = 0;
    // The counter goes up before each check, so it ends at 1000. The backward walk checks first
    // and then lowers it, ending at 0, which proves that no record is skipped or repeated either
    // way.
    for (; !rs.eof(); rs.moveNext())
        check(++i);
    EXPECT_EQ(i, 1000);
    for (rs.moveLast(); !rs.bof(); rs.movePrevious())
        check(i--);
    EXPECT_EQ(i, 0);

    // 259 is 37 times 7, the first multiple of seven above 255. findNext then continues from there
    // to 513.
    ASSERT_TRUE(rs.findFirst(QStringLiteral("i > 255 AND t IS NULL")));
    check(259);
    ASSERT_TRUE(rs.findNext(QStringLiteral("t = ?"), {QStringLiteral("r513")}));
    check(513);
    // Only the first record's 1.5 is below 1.6; the second already has 3.
    ASSERT_TRUE(rs.findLast(QStringLiteral("half < ?"), {1.6}));
    check(1);

    // Every record in place, without moving; none past the ends, and none of a table.
    for (int r = 0; r < 1000; ++r) {
        // Indexes start at 0 while the sequence starts at 1, so index r holds the number r + 1.
        // The values come as a plain array with one entry per column.
        const QVariant* values = rs.recordValues(r);
        ASSERT_EQ(values[0].toLongLong(), r + 1);
        ASSERT_EQ(values[1].toDouble(), (r + 1) * 1.5);
        ASSERT_EQ(values[2].isNull(), (r + 1) % 7 == 0);
    }
    EXPECT_EQ(errorCode([&] { rs.recordValues(1000); }), DbError::NoCurrentRecord);
    EXPECT_EQ(errorCode([&] { rs.recordValues(-1); }), DbError::NoCurrentRecord);
    Recordset table = db->openRecordset(QStringLiteral("radnici"));
    // Only a snapshot offers this access; a recordset on a table refuses it, even for an index
    // that it has.
    EXPECT_EQ(errorCode([&] { table.recordValues(0); }), DbError::InvalidArgument);
}

TEST_F(DatabaseTest, RecordsReadOnceInPlaceReadAsARecordsetDoes)
{
    const QString sql = QStringLiteral("SELECT ID_Radnik, prezime, plata, datum, plata * 2 AS dvostruko FROM radnici "
                                       "WHERE ID_Radnik > ? ORDER BY ID_Radnik");
    // Serves as the reference: it is advanced by hand inside the callback, so both readings stay
    // on the same record. Ids above 1 leave four records.
    Recordset rs = db->openRecordset(sql, {1});
    int records = 0;
    db->forEachRecord(sql, {1}, [&](const std::vector<FieldView>& fields) {
        ASSERT_EQ(int(fields.size()), rs.fieldCount());
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const FieldView f = rs.view(i);
            EXPECT_EQ(fields[size_t(i)].name(), f.name());
            EXPECT_EQ(fields[size_t(i)].kind(), f.kind()) << i;
            EXPECT_EQ(fields[size_t(i)].text(), f.text());
            EXPECT_EQ(fields[size_t(i)].dateTime(), f.dateTime());
            // The values of a record lie next to each other in memory, in column order: the value
            // of field i is i places after that of field 0.
            EXPECT_EQ(&fields[size_t(i)].value(), &fields[0].value() + i);
        }
        rs.moveNext();
        ++records;
    });
    EXPECT_EQ(records, 4);
    EXPECT_TRUE(rs.eof());

    // A failure inside leaves the statement free for the next reading.
    EXPECT_THROW(db->forEachRecord(sql, {0}, [](const std::vector<FieldView>&) { throw std::runtime_error("x"); }),
                 std::runtime_error);
    // The count is reset before the same SQL text is read again. All five records must come, from
    // the first one, although the previous reading was broken off by an exception.
    records = 0;
    db->forEachRecord(sql, {0}, [&records](const std::vector<FieldView>&) { ++records; });
    EXPECT_EQ(records, 5);
    // The unknown column is found before any record is read, so an empty callback is enough here.
    EXPECT_EQ(errorCode([&] { db->forEachRecord(QStringLiteral("SELECT nema FROM radnici"), {}, {}); }),
              DbError::TooFewParameters);
}

TEST_F(DatabaseTest, SqlTextOpenedAgainKnowsItsColumnsAfresh)
{
    // The same text twice: names match without case, the first column of a
    // name wins, kinds and updatability hold as at the first opening.
    const QString sql = QStringLiteral("SELECT prezime, 1 AS x, 2 AS X, plata FROM radnici WHERE ID_Radnik = ?");
    for (int round = 0; round < 2; ++round) {
        Recordset rs = db->openRecordset(sql, {1});
        // x and X are the same name to a lookup, so the first column, holding 1, answers for both
        // spellings.
        EXPECT_EQ(rs["X"].integer(), 1);
        EXPECT_EQ(rs["x"].integer(), 1);
        EXPECT_EQ(rs["PREZIME"].text(), QStringLiteral("Petrovi}"));
        EXPECT_EQ(rs.fieldDef(3).kind, FieldKind::Currency);
        EXPECT_EQ(rs.fieldIndex(QStringLiteral("radnici.plata")), 3);
        EXPECT_FALSE(rs.updatable());
    }
    // The table made anew with another kind: the same text gives the new kind.
    db->execute(QStringLiteral("CREATE TABLE iznosi (iznos CURRENCY_REAL)"));
    const QString iznosi = QStringLiteral("SELECT iznos FROM iznosi");
    // Opening the text once before the table is replaced gives the layer a chance to remember its
    // columns; the kind must still change with the new table below.
    EXPECT_EQ(db->openRecordset(iznosi).fieldDef(0).kind, FieldKind::Currency);
    db->execute(QStringLiteral("DROP TABLE iznosi"));
    db->execute(QStringLiteral("CREATE TABLE iznosi (iznos DOUBLE)"));
    EXPECT_EQ(db->openRecordset(iznosi).fieldDef(0).kind, FieldKind::Double);

    // A field added since: every column of the same text, read or kept.
    const QString sve = QStringLiteral("SELECT *, 0 AS snapshot FROM iznosi");
    db->execute(QStringLiteral("INSERT INTO iznosi VALUES (1.5)"));
    // With the constant column the text first gives two columns. After the ALTER TABLE the star
    // must expand again to include opis, making three in a recordset and in forEachRecord alike.
    EXPECT_EQ(db->openRecordset(sve).fieldCount(), 2);
    db->execute(QStringLiteral("ALTER TABLE iznosi ADD COLUMN opis TEXT(10)"));
    db->execute(QStringLiteral("UPDATE iznosi SET opis = 'x'"));
    Recordset posle = db->openRecordset(sve);
    ASSERT_EQ(posle.fieldCount(), 3);
    EXPECT_EQ(posle["opis"].text(), QStringLiteral("x"));
    int fields = 0;
    db->forEachRecord(sve, {}, [&fields](const std::vector<FieldView>& f) { fields = int(f.size()); });
    EXPECT_EQ(fields, 3);
}

TEST_F(DatabaseTest, NumberInATextFieldTooLargeForADoubleIsReadBackOrRefused)
{
    // This is the largest double written with fifteen digits. The rounding went upwards, so the
    // text is slightly above the real maximum and must be read back as that maximum, not as
    // infinity.
    db->execute(QStringLiteral("UPDATE radnici SET sifra = ? WHERE ID_Radnik = 1"),
                {QStringLiteral("1.79769313486232e+308")});
    db->execute(QStringLiteral("UPDATE radnici SET sifra = '1e400' WHERE ID_Radnik = 2"));
    Recordset rs = db->openRecordset(QStringLiteral("radnici"));
    EXPECT_EQ(rs["sifra"].number(), std::numeric_limits<double>::max());
    rs.moveNext();
    // 1e400 is far outside the range and not a matter of rounding, so it is refused. The exception
    // is std::overflow_error, not a DbError.
    EXPECT_THROW(rs["sifra"].number(), std::overflow_error);
}

TEST_F(DatabaseTest, FilesUseTheRollbackJournalAndAWriteWaitsForAnotherConnectionsLock)
{
    EXPECT_EQ(db->queryValue(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    const QString update = QStringLiteral("UPDATE radnici SET sifra = ? WHERE ID_Radnik = 1");
    auto other = Database::open(db->path());
    // The second connection writes inside an open transaction, which holds the file's write lock
    // until it commits or rolls back.
    other->beginTransaction();
    other->execute(update, {QStringLiteral("1")});
    // The lock is released from another thread because this one is blocked inside execute while it
    // waits.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->commit();
    });
    EXPECT_NO_THROW(db->execute(update, {QStringLiteral("2")}));  // within the wait
    // The join has to come before other is used again on this thread. EXPECT_NO_THROW lets the
    // test reach it even if the write fails, and destroying a thread that was not joined would end
    // the program.
    release.join();

    other->beginTransaction();
    other->execute(update, {QStringLiteral("3")});
    // This time the holder is on the same thread and cannot let go during the wait, so a short
    // timeout makes the refusal come quickly.
    db->setBusyTimeout(50);
    try {
        db->execute(update, {QStringLiteral("4")});
        ADD_FAILURE() << "a lock held past the wait must be refused";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), DbError::Locked);
    }
    // The 3 is undone here and the 4 was never written, so the value left is 2, from the write
    // that waited.
    other->rollback();
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT sifra FROM radnici WHERE ID_Radnik = 1")).toString(), "2");
}

}  // namespace
