/*
 * Checks what happens to a firm's payroll database when the firm is opened for a year: its version
 * is compared with the template's, an older file is backed up and upgraded, a missing one is
 * copied if the operator agrees, and failures are reported by number. The FirmOpening fixture
 * builds a template and names the firm's folder; tests shape the firm's file, run the check, then
 * look at the outcome, the messages in order and the files left on disk. A second fixture builds
 * on it and picks firms in the firm window, with a recorder in place of the main window, to see
 * whether control is handed on. Folder, year and firm travel through the shared program state.
 */
#include "app/firmopening.h"
#include "app/frmFirme.h"
#include "app/programstate.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/files.h"
#include "testsupport.h"
#include <QtCore/QCoreApplication>
#include <cstring>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QTreeWidget>
#include <chrono>
#include <thread>

namespace {
const QString kUpdateWarning = QStringLiteral(
    "Potrebno je uraditi update baze! Orginalna baza ce biti arhivirana u folderu ARHIVA, na putanji orginalne baze!");
const QString kCopyQuestion =
    QStringLiteral("Ne postoji fajl plate.mdb za izabranu firmu. Da li `elite da kopirate prazne podatke?");
// 14 March 2015, day 73, 09:26:53: the fixture's clock.
const QString kBackupName = QStringLiteral("bpl14031573092653.mdb");

// Version 5, with things the firm of firmDdl lacks: the column prezime, the table krediti with a
// key of two columns, and the query qRadnici. An upgrade therefore has something of each kind to
// add.
const char* const kTemplateDdl = R"(
CREATE TABLE aaverzija (Verzija LONG_INT);
INSERT INTO aaverzija VALUES (5);
CREATE TABLE radnici (ID_Radnik LONG_INT NOT NULL PRIMARY KEY, ime TEXT(50) COLLATE NOCASE,
  prezime TEXT(50) COLLATE NOCASE);
CREATE TABLE krediti (ID_Radnik LONG_INT NOT NULL, partija TEXT(20) COLLATE NOCASE NOT NULL,
  iznos CURRENCY_REAL, PRIMARY KEY (ID_Radnik, partija));
CREATE VIEW qRadnici AS SELECT ID_Radnik, prezime FROM radnici;
)";

// The version part is plain SQL put at the end, so a test can pass a version row, a broken version
// table or nothing at all. The row 'Petar' is there to show that data survives an upgrade.
QString firmDdl(const QString& version)
{
    return QStringLiteral("CREATE TABLE radnici (ID_Radnik LONG_INT NOT NULL PRIMARY KEY, ime TEXT(50) COLLATE NOCASE);"
                          "INSERT INTO radnici VALUES (1, 'Petar');")
           + version;
}
QString versionRow(int v)
{
    return QStringLiteral("CREATE TABLE aaverzija (Verzija LONG_INT); INSERT INTO aaverzija VALUES (%1);").arg(v);
}

QStringList schemaOf(const QString& file)
{
    auto db = Database::open(file, true);
    QStringList objects;
    // SQLite keeps NULL as the sql of the indexes it makes for primary keys, and coalesce turns
    // that into an empty text.
    Recordset rs = db->openRecordset(QStringLiteral("SELECT name || ': ' || coalesce(sql, '') FROM sqlite_master ORDER BY name"));
    for (; !rs.eof(); rs.moveNext())
        objects << rs.field(0).text();
    return objects;
}

QVariant versionOf(const QString& file)
{
    auto db = Database::open(file, true);
    return db->queryValue(QStringLiteral("SELECT Verzija FROM aaverzija"));
}

// Every object and row, so a copy made through the engine compares with its source.
QStringList contentOf(const QString& file)
{
    // A missing file gives an empty list, so a backup that was not made differs from a source that
    // has content.
    if (!QFile::exists(file))
        return {};
    auto db = Database::open(file, true);
    QStringList lines;
    // Names beginning with sqlite_ belong to the engine itself, such as its automatic indexes.
    // They are left out so that just the objects made by the scripts are compared.
    Recordset tables = db->openRecordset(QStringLiteral(
        "SELECT type, name, coalesce(sql, '') FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (; !tables.eof(); tables.moveNext()) {
        lines << tables.field(0).text() + " " + tables.field(1).text() + ": " + tables.field(2).text();
        // Views and indexes hold no rows of their own, so their definition is enough. Rows of
        // tables are read in rowid order, which makes two equal databases give equal lists.
        if (tables.field(0).text() != "table")
            continue;
        Recordset rows = db->openRecordset(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tables.field(1).text()));
        for (; !rows.eof(); rows.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rows.fieldCount(); ++i)
                cells << rows.field(i).value().toString();
            lines << "  " + cells.join('|');
        }
    }
    return lines;
}

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FirmOpening : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        root = path("tarvelin") + "/";
        ASSERT_TRUE(QDir().mkpath(root + "prazna"));
        ProgramState& state = programState();
        state.gPutanja = root;
        state.gGodina = 2015;
        state.gIdFirme = 3;
        templateFile = root + "prazna/plate.mdb";
        // The database object is a temporary and goes at the end of the statement, so the test
        // does not keep the template open during the check.
        Database::create(templateFile)->executeScript(kTemplateDdl);
        // Must spell the same path as programState().firmFolder(), which check() hands on. Year
        // 2015 and firm 3 give G2015/f3, and the missing-folder test compares the reported path
        // with this one.
        firmFolder = root + "G2015/f3";
        firmFile = firmFolder + "/plate.mdb";
    }

    // Makes the folder and the file. Tests for a missing file make just the folder, and tests that
    // loop remove the folder first, so that each round starts from a new database.
    void makeFirm(const QString& ddl)
    {
        ASSERT_TRUE(QDir().mkpath(firmFolder));
        Database::create(firmFile)->executeScript(ddl);
    }

    FirmDatabaseCheck check()
    {
        return checkFirmDatabase(Schema::templatePath(root), programState().firmFolder());
    }

    // The name follows from the fixture's clock, so a test knows beforehand where its backup will
    // be.
    QString backupFile() const { return firmFolder + "/ARHIVA/" + kBackupName; }

    QString root;
    QString templateFile;
    QString firmFolder;
    QString firmFile;
};
}

TEST(BackupName, DayMonthYearDayOfYearAndTime)
{
    // The name is bpl, then day, month and year with two digits each, the day of the year, and the
    // time. The day of the year is not padded: 5 January 2026 gives 050126, 5, 113015, while 15
    // December gives 151226, 349, 140709. The last day of leap year 2024 gives 366, and midnight
    // is written as 000000.
    const struct {
        QDateTime moment;
        const char* name;
    } cases[] = {
        {QDateTime(QDate(2026, 1, 5), QTime(11, 30, 15)), "bpl0501265113015.mdb"},
        {QDateTime(QDate(2026, 12, 15), QTime(14, 7, 9)), "bpl151226349140709.mdb"},
        {QDateTime(QDate(2024, 12, 31), QTime(0, 0, 0)), "bpl311224366000000.mdb"},
        {QDateTime(QDate(2015, 3, 14), QTime(9, 26, 53)), "bpl14031573092653.mdb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backupFileName(c.moment), QString::fromLatin1(c.name));
}

TEST_F(FirmOpening, SchemaVersionReadsOnlyAWholeNumberOfTheFirstRecord)
{
    // The first record counts, so 7 is read and the 9 after it is ignored. Upper or lower case in
    // the names does not matter, and the text ' 12 ' is read as 12. A missing table or column, no
    // record, NULL, an empty text and 'abc' are all unreadable, as is 1e12, which is a whole
    // number but too large for a 32-bit int.
    const struct {
        const char* ddl;
        bool readable;
        int version;
    } cases[] = {
        {"CREATE TABLE aaverzija (Verzija LONG_INT); INSERT INTO aaverzija VALUES (7); INSERT INTO aaverzija VALUES (9);", true, 7},
        {"CREATE TABLE AAVERZIJA (verzija TEXT(10)); INSERT INTO aaverzija VALUES (' 12 ');", true, 12},
        {"CREATE TABLE x (a LONG_INT);", false, 0},
        {"CREATE TABLE aaverzija (Verzija LONG_INT);", false, 0},
        {"CREATE TABLE aaverzija (Verzija LONG_INT); INSERT INTO aaverzija VALUES (NULL);", false, 0},
        {"CREATE TABLE aaverzija (Verzija TEXT(10)); INSERT INTO aaverzija VALUES ('abc');", false, 0},
        {"CREATE TABLE aaverzija (Verzija TEXT(10)); INSERT INTO aaverzija VALUES ('');", false, 0},
        {"CREATE TABLE aaverzija (Verzija DOUBLE); INSERT INTO aaverzija VALUES (1e12);", false, 0},
        {"CREATE TABLE aaverzija (Broj LONG_INT); INSERT INTO aaverzija VALUES (4);", false, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ddl);
        // The counter gives each case its own file, so no table is left over from the case before.
        auto db = Database::create(path(QString("v%1.mdb").arg(n++)));
        db->executeScript(QString::fromUtf8(c.ddl));
        // None of the cases expects -1, so a reader that reports success without setting the
        // version is caught. When the version is unreadable, the value is not looked at.
        int version = -1;
        EXPECT_EQ(readSchemaVersion(*db, &version), c.readable);
        if (c.readable)
            EXPECT_EQ(version, c.version);
    }
}

TEST_F(FirmOpening, TemplatesVersionOrNewerOpensWithoutAnyMessage)
{
    // 5 equals the template and 6 is newer. Both firms still lack krediti, prezime and qRadnici,
    // yet their schema must stay as it is: the version number alone decides, not a comparison of
    // the objects.
    for (int version : {5, 6}) {
        QDir(firmFolder).removeRecursively();
        makeFirm(firmDdl(versionRow(version)));
        const QStringList before = schemaOf(firmFile);
        const FirmDatabaseCheck result = check();
        EXPECT_EQ(result.outcome, FirmDatabaseCheck::UpToDate);
        EXPECT_TRUE(result.mainWindowMayOpen());
        EXPECT_TRUE(ui.shown().empty());
        EXPECT_EQ(schemaOf(firmFile), before);
        EXPECT_FALSE(QDir(firmFolder + "/ARHIVA").exists());
    }
}

TEST_F(FirmOpening, OlderVersionIsBackedUpThenUpgraded)
{
    makeFirm(firmDdl(versionRow(3)));
    // Taken before the check, which changes the file; afterwards only the backup still holds this
    // state.
    const QStringList original = contentOf(firmFile);

    const FirmDatabaseCheck result = check();

    EXPECT_EQ(result.outcome, FirmDatabaseCheck::Upgraded);
    EXPECT_EQ(result.step, 100);
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].text, kUpdateWarning);
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.shown()[1].text, "Zavrsen je update baze!");
    EXPECT_EQ(ui.shown()[1].icon, MessageIcon::Information);
    // The backup is the database as it was.
    EXPECT_EQ(contentOf(backupFile()), original);
    // Exactly one file in ARHIVA also shows that no temporary copy was left beside the backup.
    EXPECT_EQ(QDir(firmFolder + "/ARHIVA").entryList(QDir::Files), QStringList{kBackupName});
    // The version went from 3 to the template's 5, the missing table came with its whole key, and
    // the query was added, while the firm's own row stayed.
    EXPECT_EQ(versionOf(firmFile).toInt(), 5);
    auto firm = Database::open(firmFile, true);
    EXPECT_EQ(firm->primaryKey("krediti"), (QStringList{"ID_Radnik", "partija"}));
    EXPECT_TRUE(firm->hasQuery("qRadnici"));
    EXPECT_EQ(firm->queryValue("SELECT ime FROM radnici WHERE ID_Radnik = 1").toString(), "Petar");
}

TEST_F(FirmOpening, UnreadableVersionIsStillBackedUpBeforeTheUpgrade)
{
    // No version table, a version table without a record, and a version that is not a number. Each
    // is treated like an old version: warning, backup, upgrade.
    const char* const versions[] = {"", "CREATE TABLE aaverzija (Verzija LONG_INT);",
                                    "CREATE TABLE aaverzija (Verzija TEXT(5)); INSERT INTO aaverzija VALUES ('x');"};
    for (const char* version : versions) {
        SCOPED_TRACE(version);
        QDir(firmFolder).removeRecursively();
        ui.clear();
        makeFirm(firmDdl(QString::fromUtf8(version)));
        const QStringList original = contentOf(firmFile);

        const FirmDatabaseCheck result = check();

        EXPECT_EQ(result.outcome, FirmDatabaseCheck::Upgraded);
        EXPECT_EQ(ui.texts(), (QStringList{kUpdateWarning, "Zavrsen je update baze!"}));
        EXPECT_EQ(contentOf(backupFile()), original);
        EXPECT_EQ(versionOf(firmFile).toInt(), 5);
    }
}

TEST_F(FirmOpening, FailedBackupStopsTheUpgradeAndChangesNothing)
{
    const struct {
        QString version;
        const char* prefix;
    } cases[] = {{versionRow(3), "Greska broj:4"}, {QString(), "Greska broj:5"}};
    // The error number tells the two ways into the upgrade apart: 4 when an older version was
    // read, 5 when none could be read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        QDir(firmFolder).removeRecursively();
        ui.clear();
        makeFirm(firmDdl(c.version));
        // ARHIVA cannot be made: a file holds its name.
        QFile blocker(firmFolder + "/ARHIVA");
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QStringList before = schemaOf(firmFile);

        const FirmDatabaseCheck result = check();

        EXPECT_EQ(result.outcome, FirmDatabaseCheck::UpgradeFailed);
        EXPECT_FALSE(result.mainWindowMayOpen());
        ASSERT_EQ(ui.shown().size(), 2u);
        EXPECT_EQ(ui.shown()[0].text, kUpdateWarning);
        EXPECT_TRUE(ui.shown()[1].text.startsWith(c.prefix)) << ui.shown()[1].text.toStdString();
        EXPECT_GT(ui.shown()[1].text.size(), int(strlen(c.prefix)));  // with its description
        EXPECT_EQ(ui.shown()[1].icon, MessageIcon::Error);
        // The backup comes before the first change, so when it fails the firm's schema must be
        // exactly the one from before.
        EXPECT_EQ(schemaOf(firmFile), before);
    }
}

TEST_F(FirmOpening, FailedUpgradeKeepsTheOldSchemaAndTheNextOpeningTriesAgain)
{
    // The firm keeps a table under the name of a template query: the queries cannot be replaced.
    makeFirm(firmDdl(versionRow(3)) + "CREATE TABLE qRadnici (a LONG_INT);");
    const QStringList before = schemaOf(firmFile);

    FirmDatabaseCheck result = check();

    EXPECT_EQ(result.outcome, FirmDatabaseCheck::UpgradeFailed);
    EXPECT_FALSE(result.mainWindowMayOpen());
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_TRUE(ui.shown()[1].text.startsWith("Greska broj:4")) << ui.shown()[1].text.toStdString();
    // The parts of the upgrade done before the failure must be undone as well. With the version
    // still at 3, the next opening sees an older firm and starts again.
    EXPECT_EQ(schemaOf(firmFile), before);
    EXPECT_EQ(versionOf(firmFile).toInt(), 3);
    // The failure came after the backup, so the copy of the old state stays in ARHIVA.
    EXPECT_TRUE(QFile::exists(backupFile()));

    Database::open(firmFile)->execute("DROP TABLE qRadnici");
    ui.clear();
    result = check();
    EXPECT_EQ(result.outcome, FirmDatabaseCheck::Upgraded);
    EXPECT_EQ(versionOf(firmFile).toInt(), 5);
}

TEST_F(FirmOpening, UnreadableTableOrQueryStopsTheUpgradeBeforeTheVersionIsStamped)
{
    struct Case {
        const char* name;
        const char* broken;  // makes one object of the firm unreadable
        const char* repair;
    };
    // The first case writes its row straight into sqlite_master, since CREATE VIRTUAL TABLE would
    // itself fail for an unknown module; the repair deletes that row the same way. The second
    // relies on SQLite letting a table be dropped while a view still reads from it, so the view
    // fails only when it is used. Both broken objects bear the name of a template object.
    const Case cases[] = {
        {"a table whose engine module is missing",
         "PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES "
         "('table', 'krediti', 'krediti', 0, 'CREATE VIRTUAL TABLE krediti USING nema_modula(a)');",
         "PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE name = 'krediti';"},
        {"a saved query over a table that is gone",
         "CREATE TABLE stara (a LONG_INT); CREATE VIEW qRadnici AS SELECT a FROM stara; DROP TABLE stara;",
         "DROP VIEW qRadnici;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(firmFolder).removeRecursively();
        makeFirm(firmDdl(versionRow(3)));
        Database::open(firmFile)->executeScript(QString::fromLatin1(c.broken));
        ui.clear();

        FirmDatabaseCheck result = check();
        EXPECT_EQ(result.outcome, FirmDatabaseCheck::UpgradeFailed);
        ASSERT_EQ(ui.shown().size(), 2u);
        // The number is followed by an empty line and then the description.
        EXPECT_TRUE(ui.shown()[1].text.startsWith("Greska broj:4\n\n")) << ui.shown()[1].text.toStdString();
        EXPECT_FALSE(ui.shown()[1].detail.isEmpty());  // the engine's own words, as detail
        // A stamped version would make the next opening take the half-done firm for a current one.
        // It has to stay at 3, so that the check after the repair upgrades it.
        EXPECT_EQ(versionOf(firmFile).toInt(), 3);

        Database::open(firmFile)->executeScript(QString::fromLatin1(c.repair));
        ui.clear();
        result = check();
        EXPECT_EQ(result.outcome, FirmDatabaseCheck::Upgraded);
        EXPECT_EQ(versionOf(firmFile).toInt(), 5);
    }
}

TEST_F(FirmOpening, MissingPayrollDatabaseIsCopiedFromTheTemplateOnlyWhenTheOperatorSaysSo)
{
    // Only the folder is made. Without it the check would stop earlier, at the missing folder, and
    // would not ask about the copy.
    ASSERT_TRUE(QDir().mkpath(firmFolder));

    ui.answer(2);  // NE
    FirmDatabaseCheck result = check();
    EXPECT_EQ(result.outcome, FirmDatabaseCheck::CopyDeclined);
    // Declining is not a failure of the check, so control may still pass to the main window.
    EXPECT_TRUE(result.mainWindowMayOpen());
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, ScriptedMessageService::Shown::ShowMessage);
    EXPECT_EQ(ui.shown()[0].text, kCopyQuestion);
    EXPECT_TRUE(ui.shown()[0].daNe);
    EXPECT_FALSE(QFile::exists(firmFile));

    ui.clear();
    ui.answer(1);  // DA
    result = check();
    // The copy brings the template's own version with it, so no upgrade warning follows the
    // question.
    EXPECT_EQ(result.outcome, FirmDatabaseCheck::UpToDate);
    EXPECT_EQ(ui.texts(), QStringList{kCopyQuestion});
    EXPECT_EQ(contentOf(firmFile), contentOf(templateFile));
    // The operator's choice is also left in the shared state, where 1 stands for DA.
    EXPECT_EQ(programState().gOdgovor, 1);
}

// A firm made while the deductions' view called the program's own sum
// function, which no other SQLite tool has: opening it upgrades it to the
// template's view, and a new firm gets that view too.
TEST_F(FirmOpening, EveryToolReadsTheDeductionsViewOfAnUpgradedOrNewFirm)
{
    // The fixture's small template has no deductions view, so it is replaced by the one the
    // program itself creates.
    ASSERT_TRUE(QFile::remove(templateFile));
    Schema::createTemplateDatabase(templateFile);
    const QString readable = QStringLiteral("SELECT id_obracun, SUM(Iznos) AS sumofiznos");
    QString older = Schema::ddl(QStringLiteral("schema_plate"));
    // If the wording of the schema changed, replace() would change nothing and the firm would have
    // no old view. This line stops the test instead of letting it prove nothing.
    ASSERT_TRUE(older.contains(readable));
    older.replace(readable, QStringLiteral("SELECT id_obracun, money_total(Iznos) AS sumofiznos"));
    // One version below the template makes the check upgrade the firm. Of the three deductions,
    // the two with akontacija 1 add up to 1500.25 + 499.75 = 2000; the 900 with akontacija 0 must
    // stay out of the sum.
    makeFirm(older + QStringLiteral("UPDATE aaverzija SET Verzija = %1;"
                                    "INSERT INTO obracun_obustava (id_obracun, akontacija, Iznos) "
                                    "VALUES (5, 1, 1500.25), (5, 1, 499.75), (5, 0, 900);")
                         .arg(Schema::templateVersion() - 1));
    const QString view = QStringLiteral("SELECT id_obracun, sumofiznos FROM qazbir_obustava");
    // Shows first that the old view really fails without the program's own function, so that the
    // same query succeeding later means something.
    ASSERT_EQ(plainSqliteRows(firmFile, view), QStringList{"error: no such function: money_total"});

    EXPECT_EQ(check().outcome, FirmDatabaseCheck::Upgraded);
    EXPECT_EQ(plainSqliteRows(firmFile, view), QStringList{"5|2000.0"});
    EXPECT_EQ(versionOf(firmFile).toInt(), Schema::templateVersion());

    ASSERT_TRUE(QFile::remove(firmFile));
    ui.answer(1);  // DA: a copy of the template
    EXPECT_EQ(check().outcome, FirmDatabaseCheck::UpToDate);
    // A new firm has no deductions, so the view gives no rows. An unreadable view would give a
    // line with the error text instead.
    EXPECT_TRUE(plainSqliteRows(firmFile, view).isEmpty());
}

TEST_F(FirmOpening, YearWithoutTheFirmsFolderIsReportedAndNoMainWindowMayOpen)
{
    // The fixture names the firm's folder but does not make it. The check has to report that and
    // must not create the folder.
    const FirmDatabaseCheck result = check();
    EXPECT_EQ(result.outcome, FirmDatabaseCheck::NoFirmFolder);
    EXPECT_FALSE(result.mainWindowMayOpen());
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text,
              "Greska broj:2 Firma nema podatke za izabranu godinu (ne postoji folder " + firmFolder + ")!");
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_FALSE(QDir(firmFolder).exists());
}

TEST_F(FirmOpening, FailuresToOpenAreReportedWithStepTwoAndOverwriteNothing)
{
    const QByteArray garbage("This is no database, just some text that happens to be long enough.");
    const struct {
        const char* name;
        bool firmFolderExists;
        bool firmIsGarbage;
        bool templateIsGarbage;
        bool templateMissing;
        int answer;  // to the copy question, 0 when none is expected
    } cases[] = {
        {"firm database is no database", true, true, false, false, 0},
        {"template is no database", true, false, true, false, 0},
        {"template missing when copying", true, false, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(firmFolder).removeRecursively();
        QFile::remove(templateFile);
        // Rebuilt for each case, because a case may have replaced the template with text or
        // removed it.
        Database::create(templateFile)->executeScript(kTemplateDdl);
        ui.clear();
        if (c.firmFolderExists)
            ASSERT_TRUE(QDir().mkpath(firmFolder));
        if (c.firmIsGarbage) {
            QFile f(firmFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(garbage);
        } else if (c.firmFolderExists && !c.templateMissing) {
            // Reached in the template case alone: the firm needs an older but sound database
            // there, so that the template is what fails. When the template is missing, the firm
            // gets an empty folder, which brings up the copy question.
            makeFirm(firmDdl(versionRow(3)));
        }
        if (c.templateIsGarbage || c.templateMissing) {
            QFile::remove(templateFile);
            if (c.templateIsGarbage) {
                QFile f(templateFile);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(garbage);
            }
        }
        if (c.answer)
            ui.answer(c.answer);
        // Compared byte by byte, because these files may not be databases at all. A file that does
        // not exist gives an empty array both before and after.
        const QByteArray firmBefore = bytesOf(firmFile);
        const QByteArray templateBefore = bytesOf(templateFile);

        const FirmDatabaseCheck result = check();

        EXPECT_EQ(result.outcome, FirmDatabaseCheck::OpenFailed);
        EXPECT_FALSE(result.mainWindowMayOpen());
        ASSERT_FALSE(ui.shown().empty());
        const auto& last = ui.shown().back();
        EXPECT_TRUE(last.text.startsWith("Greska broj:2")) << last.text.toStdString();
        // The prefix "Greska broj:2" has 13 characters, so a longer text means that a description
        // follows the number.
        EXPECT_GT(last.text.size(), 13);
        EXPECT_EQ(last.icon, MessageIcon::Error);
        // The copy question counts as a message too: with an answer queued there is the question
        // and then the error, otherwise the error alone.
        EXPECT_EQ(ui.shown().size(), c.answer ? 2u : 1u);
        EXPECT_EQ(bytesOf(firmFile), firmBefore);
        EXPECT_EQ(bytesOf(templateFile), templateBefore);
        if (c.firmFolderExists)  // nothing half-copied left behind
            EXPECT_EQ(QDir(firmFolder).entryList(QDir::Files),
                      c.firmIsGarbage || !c.templateMissing ? QStringList{"plate.mdb"} : QStringList{});
    }
}

TEST_F(FirmOpening, BackupInTheSameSecondAsAnotherKeepsBoth)
{
    makeFirm(firmDdl(versionRow(3)));
    const QStringList original = contentOf(firmFile);
    ASSERT_TRUE(QDir().mkpath(firmFolder + "/ARHIVA"));
    QFile earlier(backupFile());
    // Takes the name that the backup is about to want. Its content is no database, so overwriting
    // it would be noticed.
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier backup");
    earlier.close();

    EXPECT_EQ(check().outcome, FirmDatabaseCheck::Upgraded);

    const QString second = QString(kBackupName).replace(".mdb", "-2.mdb");
    // The names come sorted, and '-' stands before '.', so the copy with -2 is listed ahead of the
    // earlier file.
    EXPECT_EQ(QDir(firmFolder + "/ARHIVA").entryList(QDir::Files), (QStringList{second, kBackupName}));
    EXPECT_EQ(bytesOf(backupFile()), "earlier backup");
    EXPECT_EQ(contentOf(firmFolder + "/ARHIVA/" + second), original);
}

TEST_F(FirmOpening, BackupOfADatabaseAWriterDiedInHoldsTheRolledBackState)
{
    // Adds rows 2 to 3000, each with a name of 64 characters, so that the table covers many pages
    // and the unfinished update below has a lot to change.
    makeFirm(firmDdl(versionRow(3))
             + "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
               "INSERT INTO radnici SELECT i, printf('ime %060d', i) FROM n;");
    // Read before the unfinished transaction: this is the state that a rollback has to bring back.
    const QStringList original = contentOf(firmFile);
    leaveHalfTransaction(firmFile, "UPDATE radnici SET ime = 'half'");
    // SQLite finds an unfinished write by its journal and rolls it back on the next use of the
    // database. Without the journal this test would not reach that path. A copy of the main file
    // alone could carry changed pages without the means to undo them.
    ASSERT_TRUE(QFile::exists(firmFile + "-journal"));

    EXPECT_EQ(check().outcome, FirmDatabaseCheck::Upgraded);
    EXPECT_EQ(contentOf(backupFile()), original);
    auto firm = Database::open(firmFile, true);
    EXPECT_EQ(firm->queryValue("SELECT COUNT(*) FROM radnici WHERE ime = 'half'").toInt(), 0);
}

TEST_F(FirmOpening, TemporaryFilesOfAnEndedProgramGoOnTheNextOpening)
{
    makeFirm(firmDdl(versionRow(5)));
    ASSERT_TRUE(QDir().mkpath(firmFolder + "/ARHIVA"));
    const QString mine = temporaryFileName(firmFile);
    // A temporary name is the file's name, a dot, and then parts joined by dashes. Skipping the
    // name and the dot and taking the first part gives the piece that marks this computer.
    const QString host = mine.mid(firmFile.size() + 1).section('-', 0, 0);
    const QString stale = "." + host + "-2147483600-1.tmp";  // a process that has ended
    // One leftover lies beside the firm's database and one beside a backup, so both folders must
    // be cleaned.
    for (const QString& file : {firmFile + stale, firmFolder + "/ARHIVA/" + kBackupName + stale}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The firm is current and nothing is upgraded, so the cleaning cannot depend on an upgrade
    // taking place.
    EXPECT_EQ(check().outcome, FirmDatabaseCheck::UpToDate);
    EXPECT_EQ(QDir(firmFolder).entryList(QDir::Files), QStringList{"plate.mdb"});
    EXPECT_TRUE(QDir(firmFolder + "/ARHIVA").isEmpty());
}

namespace {
// Another workstation that holds the firm's write lock while it upgrades the
// firm: it lets go once this one has shown its warning and started to wait.
class UpgradingWorkstation : public ScriptedMessageService {
public:
    explicit UpgradingWorkstation(const QString& firmFile) : db(Database::open(firmFile)) { db->beginTransaction(); }
    // The thread uses db, so it must end before the members are destroyed; destroying a joinable
    // std::thread would also end the whole program. If the warning was not shown, no thread was
    // started and there is nothing to wait for.
    ~UpgradingWorkstation() override
    {
        if (other.joinable())
            other.join();
    }
    void message(const QString& text, MessageIcon icon, const QString& title) override
    {
        // The base class records the message, which is what lets the test read texts() afterwards.
        ScriptedMessageService::message(text, icon, title);
        // Starts the thread once. A second warning must not assign a new thread over a joinable
        // one, as that ends the program.
        if (text == kUpdateWarning && !other.joinable()) {
            // From here on the connection is used by this thread alone, until the destructor has
            // joined it.
            other = std::thread([this] {
                // Gives the check time to get from its warning to waiting for the lock, so that it
                // really meets a busy database.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                // Adds krediti but leaves out qRadnici on purpose: the query's absence later shows
                // that the waiting workstation did not upgrade the firm again.
                db->execute("CREATE TABLE krediti (ID_Radnik LONG_INT NOT NULL, partija TEXT(20) COLLATE NOCASE "
                            "NOT NULL, iznos CURRENCY_REAL, PRIMARY KEY (ID_Radnik, partija))");
                db->execute("UPDATE aaverzija SET Verzija = 5");
                db->commit();
                db.reset();
            });
        }
    }
    std::unique_ptr<Database> db;
    std::thread other;
};
}

TEST_F(FirmOpening, SecondWorkstationWaitsForTheUpgradeAndFindsTheFirmUpgraded)
{
    makeFirm(firmDdl(versionRow(3)));
    UpgradingWorkstation ws(firmFile);
    setMessageService(&ws);

    // The firm is at version 3 when the warning appears and at 5 once the lock is free. UpToDate
    // is therefore right only if the version is read again after the wait. One warning and no
    // ARHIVA folder show that this side did none of the work.
    const FirmDatabaseCheck result = check();

    EXPECT_EQ(result.outcome, FirmDatabaseCheck::UpToDate);
    EXPECT_TRUE(result.mainWindowMayOpen());
    EXPECT_EQ(ws.texts(), QStringList{kUpdateWarning});
    EXPECT_FALSE(QDir(firmFolder + "/ARHIVA").exists());
    EXPECT_EQ(versionOf(firmFile).toInt(), 5);
    auto firm = Database::open(firmFile, true);
    EXPECT_FALSE(firm->hasQuery("qRadnici"));  // not upgraded a second time
}

namespace {
// The firm window over a firm register, with the main window replaced by a recorder.
class OpeningFromTheFirmWindow : public FirmOpening {
protected:
    void SetUp() override
    {
        FirmOpening::SetUp();
        Schema::createFirmeDatabase(root + "firme.mdb");
        auto db = Database::open(root + "firme.mdb");
        db->execute("INSERT INTO firme (ID_Firma, firma, grad, sd) VALUES (2, 'Pekara', 'Novi Sad', 0)");
        db->execute("INSERT INTO firme (ID_Firma, firma, grad, sd) VALUES (3, ' Mlekara ', ' Beograd', 0)");
        db->execute("INSERT INTO firme (ID_Firma, firma, grad, sd) VALUES (4, '  ', 'Ni{', 0)");
        // The base fixture set 3. Clearing it shows that the ID the recorder notes was set by the
        // firm window.
        programState().gIdFirme = 0;
        // Stands in for opening the main window: it notes the title and the firm first, then
        // throws or returns what the test has set. An attempt that fails is therefore recorded as
        // well.
        setMainWindowOpener([this](const QString& natpis) {
            titles << natpis;
            opened << programState().gIdFirme;
            if (failWith)
                throw DbError(failWith, "broken");
            return mainWindowOpens;
        });
        form = new frmFirme;
        form->show();
    }
    void TearDown() override
    {
        // The window goes first because it may still call the opener, and the opener goes next
        // because it holds a pointer to this fixture.
        delete form.data();
        setMainWindowOpener({});
        FirmOpening::TearDown();
    }

    // Counts lines from 0. The deferred deletions are run after the key, so form is already null
    // if the window closed itself.
    void pickLine(int line)
    {
        form->listFirme->setCurrentItem(form->listFirme->topLevelItem(line));
        QTest::keyClick(form->listFirme, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<frmFirme> form;
    QStringList titles;
    QList<qint32> opened;
    // Zero means that the opener does not throw. A test sets this or mainWindowOpens before
    // pickLine, as they are read when the opener runs.
    int failWith = 0;
    bool mainWindowOpens = true;
};
}

TEST_F(OpeningFromTheFirmWindow, UpgradedFirmOpensTheMainWindowWithItsTitleAndTheFirmWindowCloses)
{
    makeFirm(firmDdl(versionRow(3)));
    pickLine(1);
    EXPECT_EQ(ui.texts(), (QStringList{kUpdateWarning, "Zavrsen je update baze!"}));
    EXPECT_EQ(titles, QStringList{"Mlekara - Beograd"});
    EXPECT_EQ(opened, QList<qint32>{3});
    EXPECT_TRUE(form.isNull());
}

TEST_F(OpeningFromTheFirmWindow, FailedUpgradeOpensNoMainWindowAndTheFirmWindowStays)
{
    // The table under the query's name blocks the upgrade, as in the test of the check alone.
    makeFirm(firmDdl(versionRow(3)) + "CREATE TABLE qRadnici (a LONG_INT);");
    pickLine(1);
    EXPECT_TRUE(titles.isEmpty());
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(ui.texts().back().startsWith("Greska broj:4"));

    // The operator can pick again.
    Database::open(firmFile)->execute("DROP TABLE qRadnici");
    pickLine(1);
    EXPECT_EQ(titles, QStringList{"Mlekara - Beograd"});
}

TEST_F(OpeningFromTheFirmWindow, DeclinedCopyStillHandsOverToTheMainWindow)
{
    // The main window then reports the missing database itself.
    ASSERT_TRUE(QDir().mkpath(firmFolder));
    ui.answer(2);
    pickLine(1);
    EXPECT_EQ(ui.texts(), QStringList{kCopyQuestion});
    EXPECT_EQ(titles, QStringList{"Mlekara - Beograd"});
    EXPECT_TRUE(form.isNull());
}

TEST_F(OpeningFromTheFirmWindow, DeclinedCopyWithAMainWindowThatCannotOpenKeepsTheFirmWindow)
{
    // The main window has reported the missing database; the program goes on.
    ASSERT_TRUE(QDir().mkpath(firmFolder));
    ui.answer(2);
    // Handing over is not enough to close the firm window: the opener must also return true.
    mainWindowOpens = false;
    pickLine(1);
    EXPECT_EQ(titles, QStringList{"Mlekara - Beograd"});
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(OpeningFromTheFirmWindow, YearWithoutTheFirmsFolderKeepsTheFirmWindow)
{
    pickLine(1);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska broj:2 Firma nema podatke za izabranu godinu"));
    EXPECT_TRUE(titles.isEmpty());
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(OpeningFromTheFirmWindow, FirmThatFailedToOpenOpensNoMainWindowAndTheFirmWindowStays)
{
    const QByteArray garbage("This is no database, just some text that happens to be long enough.");
    // Its message is not cleared, so the two failures are counted together below.
    pickLine(1);  // no folder for the year
    ASSERT_TRUE(QDir().mkpath(firmFolder));
    QFile corrupt(firmFile);
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    corrupt.write(garbage);
    // Closing writes the text out, so the second pick finds the whole file on disk.
    corrupt.close();
    pickLine(1);
    EXPECT_TRUE(titles.isEmpty());
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska broj:2"));
    EXPECT_TRUE(ui.shown()[1].text.startsWith("Greska broj:2"));
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(OpeningFromTheFirmWindow, FirmWithoutANameOpensByItsHiddenId)
{
    // Firm 4 needs a folder under its own ID, since the base fixture prepares the path of firm 3
    // alone.
    ASSERT_TRUE(QDir().mkpath(root + "G2015/f4"));
    Database::create(root + "G2015/f4/plate.mdb")->executeScript(firmDdl(versionRow(5)));
    pickLine(2);
    EXPECT_EQ(opened, QList<qint32>{4});
    // The blank name is trimmed to nothing, which leaves the separator at the front. The title
    // carries the city in its stored form, "Ni{", not as "Niš".
    EXPECT_EQ(titles, QStringList{" - Ni{"});
}

TEST_F(OpeningFromTheFirmWindow, ErrorWhileTheMainWindowOpensIsReportedByNumberAndTheFirmWindowStays)
{
    makeFirm(firmDdl(versionRow(5)));
    // The recorder throws this error after the check has passed. The operator sees its number,
    // 3024, without the error's text.
    failWith = DbError::FileNotFound;
    pickLine(1);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Greska: 3024");
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::None);
    EXPECT_EQ(ui.shown()[0].title, "Dralen");
    EXPECT_FALSE(form.isNull());
}

TEST_F(OpeningFromTheFirmWindow, DatabaseHeldByAnotherWorkstationWhileTheMainWindowOpensIsSaidSo)
{
    makeFirm(firmDdl(versionRow(5)));
    // A locked database gets a sentence of its own in place of the number, with the error's text
    // "broken" after an empty line.
    failWith = DbError::Locked;
    pickLine(1);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Baza je zauzeta na drugom ra~unaru! Poku{ajte ponovo.\n\nbroken");
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_FALSE(form.isNull());
}

TEST_F(OpeningFromTheFirmWindow, EmptyListOpensNothing)
{
    programState().gPristup = 9;  // no such firm
    // SetUp opened the window with the earlier gPristup, so the list has to be filled again to
    // become empty.
    form->PopuniListu();
    ASSERT_EQ(form->listFirme->topLevelItemCount(), 0);
    // The key is sent directly because pickLine would first select a line, and there is none.
    QTest::keyClick(form->listFirme, Qt::Key_Return);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Niste otvorili nijednu firmu!");
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(titles.isEmpty());
}
