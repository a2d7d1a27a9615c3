#include "app/frmPomocne.h"
#include "app/importyear.h"
#include "app/programstate.h"
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QPushButton>

namespace {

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
        return db->queryValue(QStringLiteral("SELECT IFNULL(group_concat(Ime), '') FROM radnici")).toString();
    }
    QStringList archive() const
    {
        return QDir(firmFolder(2015) + QStringLiteral("/ARHIVA")).entryList(QDir::Files);
    }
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

TEST_F(ImportYearTest, AFailedStepLeavesTheFirmItsDatabase)
{
    struct Case {
        const char* name;
        QString obstacle;  // a folder where a file goes, or a file where a folder goes
        bool folder;
        QString message;
        ImportYearOutcome outcome;
    };
    const Case cases[] = {
        {"copy", current() + QStringLiteral(".uvoz"), true, QStringLiteral("Gre{ka kod kopiranja!"),
         ImportYearOutcome::CopyFailed},
        {"moving into ARHIVA", firmFolder(2015) + QStringLiteral("/ARHIVA"), false,
         QStringLiteral("Ve} postoji baza u godini: 2015!"), ImportYearOutcome::CurrentKept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!programState().gBazaPlate)
            programState().gBazaPlate = Database::open(current());
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(c.obstacle));
        } else {
            QFile f(c.obstacle);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ui.clear();
        ends = 0;

        EXPECT_EQ(UveziBazuPrethodneGodine(), c.outcome);

        EXPECT_EQ(ui.texts(), QStringList{c.message});
        EXPECT_EQ(ends, 1);
        programState().closeDatabases();
        // The current database is where it was, and is still this year's.
        EXPECT_EQ(employees(current()), QString());
        EXPECT_FALSE(QFileInfo(current() + QStringLiteral(".uvoz")).isFile());
        if (c.folder)
            QDir(c.obstacle).removeRecursively();
        else
            QFile::remove(c.obstacle);
    }
}

}  // namespace
