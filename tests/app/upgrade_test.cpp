/*
 * Upgrades firm databases from a template through frmBaze and compares what the files hold before
 * and after. lblB1 names the template and lblB2 the firm's file; OtvoriBaze opens them, the
 * Uporedi methods find what differs, the Sredi methods apply it, and Zavrsi and Zatvori end the
 * run. Tables and fields go before queries, because a query may select a field that was only just
 * added. Between them the tests require that missing things are added, that the firm's own tables
 * and rows stay, and that a failed run leaves the firm's file as it was.
 */
#include "app/frmBaze.h"
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtCore/QFile>

namespace {
// The template side: version 5, tables with a composite key, a counter and no key at all, a plain
// index, three msys tables in different case that must not be copied, and a "~TMP" query that must
// stay behind.
const char* const kTemplateDdl = R"(
CREATE TABLE aaverzija (Verzija LONG_INT);
INSERT INTO aaverzija (Verzija) VALUES (5);
CREATE TABLE radnici (ID_Radnik LONG_INT NOT NULL PRIMARY KEY, ime TEXT(50) COLLATE NOCASE,
  prezime TEXT(40) COLLATE NOCASE, plata CURRENCY_REAL, napomena MEMO_TEXT COLLATE NOCASE);
CREATE TABLE obracun_obustava (mesec SHORT_INT NOT NULL, ID_Radnik LONG_INT NOT NULL,
  iznos CURRENCY_REAL, datum DATE_TEXT, PRIMARY KEY (mesec, ID_Radnik));
CREATE INDEX obracun_obustava_iznos ON obracun_obustava (iznos);
CREATE TABLE banke (ID_Banka INTEGER PRIMARY KEY AUTOINCREMENT, naziv TEXT(60) COLLATE NOCASE);
CREATE TABLE dnevnik (tekst TEXT(100) COLLATE NOCASE, kada DATE_TEXT);
CREATE TABLE msysPrvi (x LONG_INT);
CREATE TABLE MSYSDRUGI (x LONG_INT);
CREATE TABLE MsYsTreci (x LONG_INT);
CREATE VIEW qRadnici AS SELECT ID_Radnik, ime, prezime FROM radnici;
CREATE VIEW "~TMPsablon" AS SELECT 1 AS x;
)";

// The firm side differs on purpose. Names are in another case, IME is shorter than in the template
// (30 against 50), plata has another type, prezime and napomena are missing, and stari,
// samo_firma, qStari and "~tmpMoj" exist only here.
const char* const kFirmDdl = R"(
CREATE TABLE AAVERZIJA (VERZIJA LONG_INT);
INSERT INTO AAVERZIJA (VERZIJA) VALUES (3);
CREATE TABLE RADNICI (ID_Radnik LONG_INT NOT NULL PRIMARY KEY, IME TEXT(30) COLLATE NOCASE,
  plata DOUBLE, stari TEXT(10) COLLATE NOCASE);
INSERT INTO RADNICI VALUES (1, 'Petar', 1200.5, 'a');
INSERT INTO RADNICI VALUES (2, 'Ana', 980.25, NULL);
CREATE TABLE samo_firma (a LONG_INT);
INSERT INTO samo_firma VALUES (42);
CREATE VIEW qRadnici AS SELECT IME FROM RADNICI;
CREATE VIEW qStari AS SELECT 1 AS y;
CREATE VIEW "~tmpMoj" AS SELECT 2 AS z;
)";

// Every object of a database with its definition, to see that nothing changed.
QStringList schemaOf(Database& db)
{
    // Indexes that SQLite makes by itself for keys have a NULL sql, and joining NULL with || would
    // turn the whole line into NULL, hence the coalesce. Sorting by name makes two lists
    // comparable whatever the order of creation.
    QStringList objects;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT type || ' ' || name || ': ' || coalesce(sql, '') FROM sqlite_master ORDER BY name"));
    for (; !rs.eof(); rs.moveNext())
        objects << rs.field(0).text();
    return objects;
}

QStringList rowsOf(Database& db, const QString& sql)
{
    // One string for each record, cells joined by "|". A null is written as NULL, so that it can
    // be told from an empty text, as in "2|Ana|980.25|NULL|NULL|NULL".
    QStringList rows;
    Recordset rs = db.openRecordset(sql);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << (rs.field(i).isNull() ? QStringLiteral("NULL") : rs.field(i).text());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList namesOf(const QList<QueryDef>& queries)
{
    QStringList names;
    for (const QueryDef& q : queries)
        names << q.name;
    return names;
}

// Both files lie in the test's base folder. SetUp only fixes their paths; each test creates the
// databases it needs.
class SchemaUpgrade : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        templatePath = path("sablon.mdb");
        firmPath = path("plate.mdb");
    }

    void makeDatabases(const QString& templateDdl, const QString& firmDdl)
    {
        Database::create(templatePath)->executeScript(templateDdl);
        Database::create(firmPath)->executeScript(firmDdl);
    }

    // The full upgrade in its required order. Both paths must be set before OtvoriBaze. An
    // exception from any step skips the rest, including Zavrsi and Zatvori, and reaches the
    // caller.
    void runAll(frmBaze& baze)
    {
        baze.lblB1 = templatePath;
        baze.lblB2 = firmPath;
        baze.OtvoriBaze();
        baze.UporediTabele();
        baze.SrediTabele();
        baze.UporediQuery();
        baze.SrediQuery();
        baze.Zavrsi();
        baze.Zatvori();
    }

    QString templatePath;
    QString firmPath;
};
}

TEST_F(SchemaUpgrade, WorkListHoldsWhatTheFirmLacksByNameWithoutRegardToCase)
{
    makeDatabases(kTemplateDdl, kFirmDdl);
    {
        auto db = Database::open(templatePath);
        // An action query cannot be a view, so it brings the table MSysQueries into the template.
        // That table must not turn up in the work list either.
        db->createQuery(QStringLiteral("qBrisi"), QStringLiteral("DELETE FROM dnevnik"));  // kept in MSysQueries
    }
    frmBaze baze;
    baze.lblB1 = templatePath;
    baze.lblB2 = firmPath;
    baze.OtvoriBaze();
    baze.UporediTabele();

    QStringList rows;
    // TabelaIliPolje 1 marks a missing field, listed with its type and size; any other row stands
    // for a whole missing table. prezime TEXT(40) becomes "radnici|prezime|10|40", and the memo
    // field napomena has size 0. Tables come by name, not in the template's order of creation,
    // while the fields of radnici keep the template's order.
    for (const frmBaze::Stavka& s : baze.listB2()) {
        if (s.TabelaIliPolje == 1)
            rows << QStringLiteral("%1|%2|%3|%4").arg(s.Tabela, s.Polje).arg(s.Tip()).arg(s.Vel());
        else
            rows << s.Tabela;
    }
    // Tables present under another case, fields present under another case or
    // with another type, and every msys table in any case are no rows.
    EXPECT_EQ(rows, (QStringList{"banke", "dnevnik", "obracun_obustava", "radnici|prezime|10|40",
                                 "radnici|napomena|12|0"}));
}

TEST_F(SchemaUpgrade, FirmGetsTheTemplatesTablesFieldsKeysAndQueriesAndKeepsItsRows)
{
    makeDatabases(kTemplateDdl, kFirmDdl);
    {
        auto db = Database::open(templatePath);
        db->createQuery(QStringLiteral("qBrisi"), QStringLiteral("DELETE FROM dnevnik WHERE kada < ?"));
        auto firm = Database::open(firmPath);
        // An action query that only the firm has; it must be gone afterwards, just like the view
        // qStari.
        firm->createQuery(QStringLiteral("qStaraAkcija"), QStringLiteral("DELETE FROM samo_firma"));
    }
    frmBaze baze;
    runAll(baze);

    auto firm = Database::open(firmPath);
    auto tmpl = Database::open(templatePath, true);

    // A missing table arrives whole: fields in the template's order with their kinds, its key, no rows.
    EXPECT_EQ(firm->fields("obracun_obustava"), tmpl->fields("obracun_obustava"));
    EXPECT_EQ(firm->primaryKey("obracun_obustava"), (QStringList{"mesec", "ID_Radnik"}));
    EXPECT_EQ(firm->queryValue("SELECT count(*) FROM obracun_obustava").toInt(), 0);
    // Its plain indexes come too.
    EXPECT_EQ(rowsOf(*firm, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                            "AND tbl_name = 'obracun_obustava'"),
              QStringList{"obracun_obustava_iznos"});
    EXPECT_EQ(firm->fields("banke"), tmpl->fields("banke"));
    // A counter keeps its kind when its whole table is new. A counter added to an existing table
    // does not, as a later test shows.
    EXPECT_EQ(firm->fields("banke").at(0).kind, FieldKind::Counter);
    EXPECT_TRUE(firm->primaryKey("dnevnik").isEmpty());

    // Missing fields come after the existing ones; what the firm has stays as it is.
    const QList<FieldDef> radnici = firm->fields("radnici");
    QStringList names;
    for (const FieldDef& f : radnici)
        names << f.name;
    // The firm's four fields keep their places and the spelling IME; prezime and napomena are
    // appended in the template's order.
    EXPECT_EQ(names, (QStringList{"ID_Radnik", "IME", "plata", "stari", "prezime", "napomena"}));
    // IME keeps its 30 characters and plata stays a Double: fields found by name are not widened
    // or converted to the template's definition.
    EXPECT_EQ(radnici.at(1).size, 30);
    EXPECT_EQ(radnici.at(2).kind, FieldKind::Double);
    EXPECT_EQ(radnici.at(4), (FieldDef{"prezime", FieldKind::Text, 40}));
    EXPECT_EQ(radnici.at(5).kind, FieldKind::Memo);
    // Records that were there before get NULL in the two appended fields.
    EXPECT_EQ(rowsOf(*firm, "SELECT * FROM radnici ORDER BY rowid"),
              (QStringList{"1|Petar|1200.5|a|NULL|NULL", "2|Ana|980.25|NULL|NULL|NULL"}));
    EXPECT_EQ(rowsOf(*firm, "SELECT * FROM samo_firma"), QStringList{"42"});

    // No msys table is copied.
    for (const QString& t : firm->tableNames())
        EXPECT_FALSE(t.startsWith("msys", Qt::CaseInsensitive) && t != "MSysQueries") << t.toStdString();

    // The firm's queries are the template's, except the "~TMP" ones of each side.
    EXPECT_EQ(namesOf(firm->queries()), (QStringList{"qBrisi", "qRadnici", "~tmpMoj"}));
    // The firm's own "~tmpMoj" must keep its text. For the others the template's query of the same
    // name is looked up; if there were none, the empty string returned would fail the comparison.
    for (const QueryDef& q : firm->queries()) {
        if (q.name == "~tmpMoj")
            EXPECT_EQ(q.sql, "SELECT 2 AS z");
        else
            EXPECT_EQ(q.sql, [&] {
                for (const QueryDef& t : tmpl->queries())
                    if (t.name == q.name)
                        return t.sql;
                return QString();
            }()) << q.name.toStdString();
    }
    // qRadnici selected only IME in the firm. It now has the template's three fields, and can be
    // read because prezime was added to radnici.
    EXPECT_EQ(rowsOf(*firm, "SELECT * FROM qRadnici"), (QStringList{"1|Petar|NULL", "2|Ana|NULL"}));

    EXPECT_EQ(rowsOf(*firm, "SELECT Verzija FROM aaverzija"), QStringList{"5"});
}

TEST_F(SchemaUpgrade, VersionEndsAsTheTemplatesWhateverTheFirmsAaverzijaHeld)
{
    // A missing or empty table ends up with one record. Text that is no number is overwritten. Of
    // two records only the first is set, so 2 and 9 become 5 and 9.
    const struct {
        const char* name;
        const char* firmDdl;
        QStringList rows;
    } cases[] = {
        {"no table", "CREATE TABLE x (a LONG_INT);", {"5"}},
        {"empty table", "CREATE TABLE aaverzija (Verzija LONG_INT);", {"5"}},
        {"not a number", "CREATE TABLE aaverzija (Verzija TEXT(10));"
                         "INSERT INTO aaverzija VALUES ('abc');", {"5"}},
        {"two records", "CREATE TABLE aaverzija (Verzija LONG_INT);"
                        "INSERT INTO aaverzija VALUES (2); INSERT INTO aaverzija VALUES (9);", {"5", "9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds both files anew, so the previous pair has to go first.
        QFile::remove(templatePath);
        QFile::remove(firmPath);
        makeDatabases("CREATE TABLE aaverzija (Verzija LONG_INT); INSERT INTO aaverzija VALUES (5);", c.firmDdl);
        frmBaze baze;
        runAll(baze);
        auto firm = Database::open(firmPath);
        EXPECT_EQ(rowsOf(*firm, "SELECT Verzija FROM aaverzija ORDER BY rowid"), c.rows);
    }
}

TEST_F(SchemaUpgrade, CounterMissingFromAnExistingTableArrivesAsALong)
{
    makeDatabases("CREATE TABLE aaverzija (Verzija LONG_INT); INSERT INTO aaverzija VALUES (5);"
                  "CREATE TABLE stavke (naziv TEXT(20) COLLATE NOCASE, ID INTEGER PRIMARY KEY AUTOINCREMENT);",
                  "CREATE TABLE aaverzija (Verzija LONG_INT); INSERT INTO aaverzija VALUES (4);"
                  "CREATE TABLE stavke (naziv TEXT(20) COLLATE NOCASE); INSERT INTO stavke VALUES ('x');");
    frmBaze baze;
    runAll(baze);
    auto firm = Database::open(firmPath);
    // SQLite cannot add a primary key column to an existing table, so the counter arrives as a
    // plain Long field. The record already there gets no number and reads "x|NULL".
    EXPECT_EQ(firm->fields("stavke").at(1), (FieldDef{"ID", FieldKind::Long}));
    EXPECT_EQ(rowsOf(*firm, "SELECT * FROM stavke"), QStringList{"x|NULL"});
    EXPECT_EQ(rowsOf(*firm, "SELECT Verzija FROM aaverzija"), QStringList{"5"});
}

TEST_F(SchemaUpgrade, FailureAnywhereLeavesTheFirmDatabaseAsItWas)
{
    // Each case breaks a different step. Tables and views share one set of names in SQLite, so the
    // template's view qRadnici2 cannot be made beside a firm table of that name; in the second
    // case it causes no clash, and the missing version record is what fails.
    const struct {
        const char* name;
        const char* templateExtra;
        const char* firmExtra;
    } cases[] = {
        // Fails while the queries are replaced, after tables and fields were added.
        {"query name taken by a firm table", "", "CREATE TABLE qRadnici2 (a LONG_INT);"},
        // Fails at the very end, on the version.
        {"template without version record", "DELETE FROM aaverzija;", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(templatePath);
        QFile::remove(firmPath);
        makeDatabases(QString::fromUtf8(kTemplateDdl) + "CREATE VIEW qRadnici2 AS SELECT ime FROM radnici;"
                          + c.templateExtra,
                      QString::fromUtf8(kFirmDdl) + c.firmExtra);
        QStringList before;
        {
            auto firm = Database::open(firmPath);
            before = schemaOf(*firm);
        }
        {
            // The block destroys the form after the exception, before the firm's file is opened
            // again to see what is left in it.
            frmBaze baze;
            EXPECT_THROW(runAll(baze), DbError);
        }
        auto firm = Database::open(firmPath);
        // An added field or table, or a replaced view, would change the definitions, so equal
        // lists show that the steps done before the failure were undone as well.
        EXPECT_EQ(schemaOf(*firm), before);
        EXPECT_EQ(rowsOf(*firm, "SELECT Verzija FROM aaverzija"), QStringList{"3"});
        EXPECT_EQ(rowsOf(*firm, "SELECT ID_Radnik, IME FROM radnici"), (QStringList{"1|Petar", "2|Ana"}));
    }
}

TEST_F(SchemaUpgrade, UpgradeAgainAfterASuccessFindsNothingToAdd)
{
    makeDatabases(kTemplateDdl, kFirmDdl);
    {
        frmBaze baze;
        runAll(baze);
    }
    frmBaze baze;
    baze.lblB1 = templatePath;
    baze.lblB2 = firmPath;
    baze.OtvoriBaze();
    baze.UporediTabele();
    EXPECT_TRUE(baze.listB2().isEmpty());
    // The queries are compared again as well. The "~tmp" ones that only one side has must not
    // count as differences.
    baze.UporediQuery();
    EXPECT_TRUE(baze.listB2().isEmpty());
}

TEST_F(SchemaUpgrade, TemplateIsOpenedOnlyForReading)
{
    makeDatabases(kTemplateDdl, kFirmDdl);
    // A connection that may write turns a WAL file back to the rollback
    // journal, which rewrites the header; one that only reads leaves it.
    Database::open(templatePath)->queryValue("PRAGMA journal_mode=WAL");
    QFile file(templatePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Byte 18 of the SQLite header is 2 for a WAL file. If the switch to WAL had not reached the
    // file, the comparison at the end could not reveal a connection that writes, so the test stops
    // here.
    ASSERT_EQ(before.at(18), 2);

    frmBaze baze;
    runAll(baze);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(SchemaUpgrade, PlainIndexesReachTablesTheFirmHasUniqueOnesDoNot)
{
    // dnevnik_kada belongs to a table the firm lacks and comes along with it. radnici_prezime is
    // already taken in the firm by an index on IME. radnici_ime is unique, and the firm's existing
    // rows need not satisfy it.
    makeDatabases(std::string(kTemplateDdl).append(R"(
CREATE INDEX radnici_prezime ON radnici (prezime);
CREATE UNIQUE INDEX radnici_ime ON radnici (ime);
CREATE INDEX dnevnik_kada ON dnevnik (kada);
)").c_str(), std::string(kFirmDdl).append("CREATE INDEX radnici_prezime ON RADNICI (IME);").c_str());
    frmBaze baze;
    runAll(baze);

    auto firm = Database::open(firmPath);
    // The firm's own index of that name stays as it was; the unique one is not made.
    EXPECT_EQ(rowsOf(*firm, "SELECT name || ': ' || sql FROM sqlite_master WHERE type = 'index' "
                            "AND sql IS NOT NULL ORDER BY name"),
              (QStringList{"dnevnik_kada: CREATE INDEX dnevnik_kada ON dnevnik (kada)",
                           "obracun_obustava_iznos: CREATE INDEX obracun_obustava_iznos ON obracun_obustava (iznos)",
                           "radnici_prezime: CREATE INDEX radnici_prezime ON RADNICI (IME)"}));
}

TEST_F(SchemaUpgrade, FirmWithoutTheLeaveAndCheckTablesGetsThemAndTheCalculationIndexes)
{
    Schema::createTemplateDatabase(templatePath);
    {
        // A firm as it was before those tables and indexes.
        auto firm = Database::create(firmPath);
        // Starts from the full current definition and takes parts away. The tables obracuni and
        // akontacija_obracuni stay, so their indexes have to be added to tables the firm already
        // has.
        firm->executeScript(Schema::ddl(QStringLiteral("schema_plate")));
        firm->executeScript(QStringLiteral(
            "DROP TABLE bolovanja; DROP TABLE bolovanjaPOR; DROP TABLE greska_neto;"
            "DROP INDEX obracuni_radnik_mesec; DROP INDEX akontacija_obracuni_radnik_mesec;"
            "UPDATE aaverzija SET Verzija = 1;"));
    }
    frmBaze baze;
    runAll(baze);

    auto firm = Database::open(firmPath);
    for (const char* t : {"bolovanja", "bolovanjaPOR", "greska_neto"})
        EXPECT_TRUE(firm->hasTable(QString::fromLatin1(t))) << t;
    EXPECT_EQ(firm->fields("greska_neto").size(), 50);
    // The definitions are compared letter by letter, so the mixed case in "MEsec" is part of the
    // expected text.
    EXPECT_EQ(rowsOf(*firm, "SELECT sql FROM sqlite_master WHERE name IN ('obracuni_radnik_mesec', "
                            "'akontacija_obracuni_radnik_mesec') ORDER BY name"),
              (QStringList{"CREATE INDEX akontacija_obracuni_radnik_mesec ON akontacija_obracuni (ID_RADNIK, MEsec, GODINA)",
                           "CREATE INDEX obracuni_radnik_mesec ON obracuni (ID_RADNIK, MEsec, GODINA)"}));
}
