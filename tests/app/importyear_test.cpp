/*
 * Tests the import that replaces a firm's empty payroll database for the working year with a copy
 * of the previous year's. The fixture builds both yearly databases on disk, opens the current one
 * in the program state and counts how often the program is told to end. The tests then run the
 * import and look at the files, the messages, the outcome and that count. Refusals, a write from
 * elsewhere, blocked steps and a process ended in mid-import all have to leave the firm a database
 * that opens.
 */
#include "app/frmPomocne.h"
#include "app/firmopening.h"
#include "app/importyear.h"
#include "app/programstate.h"
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QPushButton>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The year and the firm number in the program state have to agree with firmFolder(): 2015 and 7
// give root/G2015/f7, and the same firm under G2014 is the year to import.
class ImportYearTest : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        ProgramState& s = programState();
        s.gPutanja = path("root") + QLatin1Char('/');
        s.gGodina = 2015;
        s.gIdFirme = 7;
        makeDatabase(current(), false);
        makeDatabase(previous(), true);
        s.gBazaPlate = Database::open(current());
        setProgramEndHook([this] { ++ends; });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must go before the fixture does.
        setProgramEndHook({});
        BaseFolderTest::TearDown();
    }

    QString firmFolder(int year) const { return path(QStringLiteral("root/G%1/f7").arg(year)); }
    QString current() const { return firmFolder(2015) + QStringLiteral("/plate.mdb"); }
    QString previous() const { return firmFolder(2014) + QStringLiteral("/plate.mdb"); }

    static void ensureRadnici(Database& db)
    {
        if (!db.hasTable(QStringLiteral("radnici")))
            db.execute(QStringLiteral("CREATE TABLE radnici (ID_RADNIK LONG_INT, Ime TEXT(50) COLLATE NOCASE)"));
    }
    // The previous year's database is told apart by its employee.
    static void makeDatabase(const QString& file, bool withEmployee)
    {
        QDir().mkpath(QFileInfo(file).path());
        Schema::createTemplateDatabase(file);
        auto db = Database::open(file);
        ensureRadnici(*db);
        if (withEmployee)
            db->execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, Ime) VALUES (1, 'Stari')"));
    }
    static QString employees(const QString& file)
    {
        auto db = Database::open(file, true);
        // group_concat over no rows gives NULL, which IFNULL turns into an empty text, so a year
        // without employees compares equal to QString().
        return db->queryValue(QStringLiteral("SELECT IFNULL(group_concat(Ime), '') FROM radnici")).toString();
    }
    QStringList archive() const
    {
        return QDir(firmFolder(2015) + QStringLiteral("/ARHIVA")).entryList(QDir::Files);
    }
    // Folders are left out, so an ARHIVA folder does not show here and a lone plate.mdb means that
    // no working copy was left behind.
    QStringList firmFiles() const { return QDir(firmFolder(2015)).entryList(QDir::Files); }

    int ends = 0;
};

TEST_F(ImportYearTest, TheCopyReplacesTheEmptyYearKeepsTheOldOneInArhivaAndEndsTheProgram)
{
    frmPomocne window;
    window.show();
    window.cmdUvozBaze->click();

    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Baza je kopirana. Program }e biti uga{en, pokrenite ga ponovo!")});
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(programState().gBazaPlate, nullptr);
    EXPECT_EQ(employees(current()), QStringLiteral("Stari"));
    EXPECT_EQ(employees(previous()), QStringLiteral("Stari"));
    EXPECT_EQ(firmFiles(), QStringList{QStringLiteral("plate.mdb")});
    ASSERT_EQ(archive().size(), 1);
    EXPECT_TRUE(archive()[0].startsWith(QStringLiteral("bpl")));
    // The backup has no employee, so it is the replaced empty year and not a second copy of the
    // imported one.
    EXPECT_EQ(employees(firmFolder(2015) + QStringLiteral("/ARHIVA/") + archive()[0]), QString());
}

TEST_F(ImportYearTest, AYearInUseOrAMissingPreviousYearIsRefusedAndTheDatabaseStaysOpen)
{
    struct Case {
        const char* name;
        const char* prepare;  // SQL on the current database, or nothing
        bool removePrevious;
        QString message;
    };
    const QString notEmpty = QStringLiteral("Baza u teku}oj godini nije prazna! Ne mo`e se uraditi uvoz!");
    // The cases share one set of files, so the one that deletes the previous year has to come
    // last. A calculation alone, with no employee, already counts as a year in use.
    const Case cases[] = {
        {"employees", "INSERT INTO radnici (ID_RADNIK, Ime) VALUES (2, 'Novi')", false, notEmpty},
        {"calculations without employees", "INSERT INTO obracuni (id_radnik, mesec, godina) VALUES (2, 1, 2015)", false,
         notEmpty},
        {"no previous year", nullptr, true, QStringLiteral("Ne postoji baza u godini: 2014!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database& db = *programState().gBazaPlate;
        db.execute(QStringLiteral("DELETE FROM radnici"));
        db.execute(QStringLiteral("DELETE FROM obracuni"));
        if (c.prepare)
            db.execute(QString::fromLatin1(c.prepare));
        if (c.removePrevious)
            ASSERT_TRUE(QFile::remove(previous()));
        ui.clear();

        const ImportYearOutcome outcome = UveziBazuPrethodneGodine();

        EXPECT_NE(outcome, ImportYearOutcome::Copied);
        EXPECT_EQ(ui.texts(), QStringList{c.message});
        EXPECT_EQ(ends, 0);
        ASSERT_NE(programState().gBazaPlate, nullptr);
        EXPECT_EQ(programState().gBazaPlate->queryValue(QStringLiteral("SELECT COUNT(*) FROM aaverzija")).toInt(), 1);
        EXPECT_EQ(firmFiles(), QStringList{QStringLiteral("plate.mdb")});
        EXPECT_TRUE(archive().isEmpty());
    }
}

TEST_F(ImportYearTest, AnEmployeeWrittenByAnotherWorkstationAfterTheFirstLookStopsTheImport)
{
    // The first look found the year empty; another workstation writes before the lock.
    setImportStepHook([this](ImportStep step) {
        // The write uses its own connection and falls between the first check and the lock, so
        // only a second check can notice it.
        if (step == ImportStep::PreviousYearCopied)
            Database::open(current())->execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, Ime) VALUES (2, 'Novi')"));
    });

    const ImportYearOutcome outcome = UveziBazuPrethodneGodine();
    setImportStepHook({});

    EXPECT_EQ(outcome, ImportYearOutcome::WrittenMeanwhile);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("U teku}oj godini su u me|uvremenu uneti podaci na drugom ra~unaru! "
                                                     "Preuzimanje je prekinuto.")});
    // Unlike the refusals found at the first look, this one ends the program although nothing was
    // imported.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(employees(current()), QStringLiteral("Novi"));
    EXPECT_EQ(firmFiles(), QStringList{QStringLiteral("plate.mdb")});
    EXPECT_TRUE(archive().isEmpty());
}

TEST_F(ImportYearTest, AFailedStepLeavesTheFirmItsDatabase)
{
    struct Case {
        const char* name;
        QString obstacle;  // a file put where the step needs something else
        ImportYearOutcome outcome;
        QString message;
    };
    // In the first case plain text replaces the previous year's database, so copying fails. In the
    // second a file named ARHIVA stands where the backup folder belongs, so the current year
    // cannot be set aside and is kept.
    const Case cases[] = {
        {"previous year is no database", previous(), ImportYearOutcome::CopyFailed,
         QStringLiteral("Gre{ka kod kopiranja!")},
        {"no ARHIVA folder for the backup", firmFolder(2015) + QStringLiteral("/ARHIVA"),
         ImportYearOutcome::CurrentKept, QStringLiteral("Ve} postoji baza u godini: 2015!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!programState().gBazaPlate)
            programState().gBazaPlate = Database::open(current());
        // Whatever stood at the path is moved aside and put back at the end, so the next case
        // starts from the proper files.
        const QString moved = c.obstacle + QStringLiteral(".kept");
        if (QFile::exists(c.obstacle))
            ASSERT_TRUE(QFile::rename(c.obstacle, moved));
        QFile f(c.obstacle);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("This is no database, just some text that happens to be long enough.");
        f.close();
        ui.clear();
        ends = 0;

        EXPECT_EQ(UveziBazuPrethodneGodine(), c.outcome);

        EXPECT_EQ(ui.texts(), QStringList{c.message});
        EXPECT_EQ(ends, 1);
        programState().closeDatabases();
        // The current database is where it was, still this year's, and no part copy is left.
        EXPECT_EQ(employees(current()), QString());
        // Only names with .tmp are looked for, because in the second case the obstacle itself is a
        // file in this folder.
        EXPECT_EQ(firmFiles().filter(QStringLiteral(".tmp")), QStringList());
        QFile::remove(c.obstacle);
        if (QFile::exists(moved))
            ASSERT_TRUE(QFile::rename(moved, c.obstacle));
    }
}

TEST_F(ImportYearTest, PreviousYearThatAWriterDiedInIsImportedAsItWasBeforeThatWriter)
{
    {
        auto db = Database::open(previous());
        // Adds employees 2 to 3000, which with the one already there makes 3000. The long names,
        // 67 characters each, come to about 200 kB, so an update of every row has many pages of
        // the file to change.
        db->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                   "INSERT INTO radnici (ID_RADNIK, Ime) SELECT i, printf('Radnik %060d', i) FROM n"));
    }
    leaveHalfTransaction(previous(), QStringLiteral("UPDATE radnici SET Ime = 'pola'"));

    EXPECT_EQ(UveziBazuPrethodneGodine(), ImportYearOutcome::Copied);

    auto db = Database::open(current(), true);
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici WHERE Ime = 'pola'")).toInt(), 0);
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici")).toInt(), 3000);
    EXPECT_EQ(db->queryValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(ImportYearTest, AKillAtAnyStepLeavesAPayrollDatabaseThatOpensAndThePreviousYearUntouched)
{
    ASSERT_TRUE(QDir().mkpath(path("root/prazna")));
    Schema::createTemplateDatabase(path("root/prazna/plate.mdb"));
    const QByteArray previousBytes = [this] {
        QFile f(previous());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Until the copy is in place the working year stays the empty one; only the last step brings
    // in the employee of the previous year. A kill may thus leave the old database or the new one,
    // and nothing between.
    const struct {
        ImportStep step;
        const char* employees;  // in the working year after the kill
    } cases[] = {
        {ImportStep::PreviousYearCopied, ""},
        {ImportStep::DatabasesClosed, ""},
        {ImportStep::CurrentLocked, ""},
        {ImportStep::CurrentBackedUp, ""},
        {ImportStep::CopyInPlace, "Stari"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        // SQLite connections must not be carried across a fork, so the one in the program state is
        // closed first. The folder is then rebuilt so that one case's leftovers cannot influence
        // the next.
        programState().closeDatabases();
        QDir(firmFolder(2015)).removeRecursively();
        makeDatabase(current(), false);

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The program, ended without any clean-up at the step.
            programState().gBazaPlate = Database::open(current());
            setImportStepHook([&](ImportStep step) {
                // _exit() skips destructors and exit handlers, so no transaction is finished and
                // no file tidied, much as in a kill.
                if (step == c.step)
                    _exit(0);
            });
            UveziBazuPrethodneGodine();
            // Reached only if the hook never saw the step; status 1 then fails the parent's check.
            // It also keeps the child from running on into the test code below.
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the step was not reached";

        EXPECT_EQ(employees(current()), QString::fromLatin1(c.employees));
        EXPECT_EQ(Database::open(current())->queryValue(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
        QFile f(previous());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == previousBytes);

        // The next opening finds the firm as usual and clears what the kill left.
        ui.clear();
        EXPECT_EQ(checkFirmDatabase(path("root/prazna/plate.mdb"), firmFolder(2015)).outcome,
                  FirmDatabaseCheck::UpToDate);
        EXPECT_TRUE(ui.shown().empty());
        EXPECT_EQ(firmFiles(), QStringList{QStringLiteral("plate.mdb")});
        // For a kill before the backup the archive may be empty and the loop checks nothing; any
        // backup found must be the empty year.
        for (const QString& backup : archive()) {
            EXPECT_TRUE(backup.startsWith(QStringLiteral("bpl")) && backup.endsWith(QStringLiteral(".mdb")));
            EXPECT_EQ(employees(firmFolder(2015) + QStringLiteral("/ARHIVA/") + backup), QString());
        }
    }
}

}  // namespace
