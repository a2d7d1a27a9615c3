/*
 * Checks how a start finds or makes its folders and register, and how operators are added, against
 * real files below a base folder. The last byte of KRX.txt picks a root, Startup::prepare makes
 * what is missing there, puts the root into programState().gPutanja and returns the register's
 * path, and Startup::openFirmeDatabase then decides whether the login can use that register.
 * Failures in prepare are expected as messages in ui, those in openFirmeDatabase and addOperator
 * as exceptions. DRALEN_HOME moves the base folder, so a test that uses it sets it before calling
 * prepare.
 */
#include "app/operators.h"
#include "app/programstate.h"
#include "app/startup.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "testsupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <functional>

namespace {

// writeFile and readFile take names relative to the base folder. writeAt takes a full path,
// because some cases build a base folder of their own below this one.
class StartupTest : public BaseFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, then the settings are written. Their values have no slash
        // at the end while the roots expected from them do: "mapirani" has to come back from
        // chooseRootFolder as "mapirani/".
        BaseFolderTest::SetUp();
        // Where choices "1" and "2" lead on this installation.
        InstallSettings::setValue(QStringLiteral("root/y"), path("mapirani"));
        InstallSettings::setValue(QStringLiteral("root/network"), path("mreza/tarvelin"));
    }

    static void writeAt(const QString& file, const QByteArray& bytes)
    {
        // QFile::open does not create missing parent folders, so they are made first. A failed
        // ASSERT below returns from writeAt only; the calling test runs on, marked as failed.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    void writeFile(const QString& relative, const QByteArray& bytes) { writeAt(path(relative), bytes); }

    QByteArray readFile(const QString& relative) const
    {
        // A file that cannot be opened gives the same empty array as an empty file, so a test that
        // cares about existence has to check it separately.
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The one message shown, checked to be an error titled "Dralen".
    QString onlyError() const
    {
        // front() below needs at least one message, so any other count is recorded as a failure
        // with all the texts and ends here. ASSERT macros cannot be used, as they return nothing
        // and this function returns a string.
        if (ui.shown().size() != 1) {
            ADD_FAILURE() << "messages shown: " << ui.texts().join(" | ").toStdString();
            return {};
        }
        const auto& shown = ui.shown().front();
        EXPECT_EQ(shown.icon, MessageIcon::Error);
        EXPECT_EQ(shown.title, QStringLiteral("Dralen"));
        return shown.text;
    }

    qint64 operatorCount()
    {
        // Looks only at the register in the default root, so it suits tests in which KRX.txt does
        // not choose another one.
        auto db = Database::open(path("tarvelin/firme.mdb"), true);
        return db->queryValue(QStringLiteral("SELECT COUNT(*) FROM operateri")).toLongLong();
    }
};

// The content is a QByteArray because it may hold NUL bytes. Such rows need an explicit length:
// "\x31\x00" taken as a plain C string would arrive as "1" and choose mapirani/ instead of
// tarvelin/.
struct ChoiceCase {
    const char* name;
    QByteArray content;
    const char* root;  // relative to the base folder
};

TEST_F(StartupTest, LastByteOfTheLocationFileChoosesTheRoot)
{
    // A last byte of '1' leads to root/y and '2' to root/network; the other endings here, and an
    // empty file, lead to tarvelin/. "1\n" ends in 0x0A, so its 1 does not count. 0xb2 is '2'
    // (0x32) with the top bit set, which shows that the whole byte is compared.
    const ChoiceCase cases[] = {
        {"just 1", "1", "mapirani/"},
        {"digit 3", "3", "tarvelin/"},
        {"letter x", "x", "tarvelin/"},
        {"ends in 2", "y:\\ c:\\dralen 12", "mreza/tarvelin/"},
        {"1 and a line feed", "1\n", "tarvelin/"},
        {"1 and CR LF", "1\r\n", "tarvelin/"},
        {"empty", "", "tarvelin/"},
        {"binary ending in 1", QByteArray("\x00\xff\x01\x32\x00\x31", 6), "mapirani/"},
        {"binary ending in NUL", QByteArray("\x31\x00", 2), "tarvelin/"},
        {"high byte", "\xb2", "tarvelin/"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("KRX.txt", c.content);
        EXPECT_EQ(Startup::chooseRootFolder(), path(c.root));
        EXPECT_EQ(readFile("KRX.txt"), c.content) << "the file is only read";
    }
    // Falling back to tarvelin/ is not an error, so no content in the table may bring up a
    // message.
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(StartupTest, AHugeLocationFileIsReadAtItsLastByteOnly)
{
    {
        QFile file(path("KRX.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sparse past 4 GiB, so the offset of the last byte needs 64 bits.
        ASSERT_TRUE(file.resize((qint64(5) << 30) - 1));
        // The file is 5 * 2^30 - 1 = 5368709119 bytes long here, so the byte goes to that offset.
        // Cut to 32 bits the offset would be 1073741823, which lies in the stretch that reads as
        // zeros, and the choice would fall back to tarvelin/.
        ASSERT_TRUE(file.seek(file.size()));
        ASSERT_EQ(file.write("2", 1), 1);
    }
    EXPECT_EQ(Startup::chooseRootFolder(), path("mreza/tarvelin/"));
    EXPECT_EQ(QFileInfo(path("KRX.txt")).size(), qint64(5) << 30);
}

TEST_F(StartupTest, FirstStartMakesEverythingInAFreshBaseFolder)
{
    // The base folder itself does not exist yet.
    const QString fresh = path("novi/dralen");
    qputenv("DRALEN_HOME", fresh.toUtf8());

    const std::optional<QString> firme = Startup::prepare();

    ASSERT_TRUE(firme.has_value()) << ui.texts().join(" | ").toStdString();
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_TRUE(QFileInfo(fresh + "/KRX.txt").isFile());
    // The file made on a first start is empty, and an empty file means the default root, hence
    // tarvelin/ in the next check.
    EXPECT_EQ(QFileInfo(fresh + "/KRX.txt").size(), 0);
    EXPECT_EQ(programState().gPutanja, fresh + "/tarvelin/");
    EXPECT_EQ(*firme, fresh + "/tarvelin/firme.mdb");
    EXPECT_TRUE(QFileInfo::exists(fresh + "/tarvelin/prazna/plate.mdb"));

    // A new register passes the check for the login although its operator table has no rows yet.
    auto db = Startup::openFirmeDatabase(*firme);
    EXPECT_FALSE(Operators::hasOperators(*db));
    EXPECT_EQ(db->openRecordset(QStringLiteral("firme")).recordCount(), 0);
}

TEST_F(StartupTest, ARootChosenByTheFileIsMadeToo)
{
    writeFile("KRX.txt", "1");
    ASSERT_TRUE(Startup::prepare().has_value());
    EXPECT_EQ(programState().gPutanja, path("mapirani/"));
    EXPECT_TRUE(QFileInfo::exists(path("mapirani/firme.mdb")));
    EXPECT_TRUE(QFileInfo::exists(path("mapirani/prazna/plate.mdb")));
}

TEST_F(StartupTest, AnExistingRegisterIsKeptWhateverTheCaseOfItsName)
{
    // Folder and register both differ in case from the names prepare uses, tarvelin and firme.mdb.
    // On a file system that tells case apart, a plain lookup would miss them and a second, empty
    // register would be made.
    QDir().mkpath(path("Tarvelin"));
    Schema::createFirmeDatabase(path("Tarvelin/FIRME.MDB"));
    {
        auto db = Database::open(path("Tarvelin/FIRME.MDB"));
        db->execute(QStringLiteral("INSERT INTO firme (firma) VALUES ('Prva')"));
    }
    const std::optional<QString> firme = Startup::prepare();
    ASSERT_TRUE(firme.has_value());
    EXPECT_EQ(*firme, path("Tarvelin/FIRME.MDB"));
    // QDir name filters ignore case by default, so "*.mdb" would also list a firme.mdb made beside
    // FIRME.MDB.
    EXPECT_EQ(QDir(path("Tarvelin")).entryList({"*.mdb"}, QDir::Files, QDir::Name),
              QStringList{"FIRME.MDB"});
    auto db = Startup::openFirmeDatabase(*firme);
    EXPECT_EQ(db->openRecordset(QStringLiteral("firme")).recordCount(), 1);
}

TEST_F(StartupTest, AStartThatCannotGoOnSaysWhyAndTouchesNothing)
{
    struct Case {
        const char* name;
        std::function<void(const QString& home)> arrange;
        const char* message;  // %1: the base folder
    };
    // The last two cases write KRX.txt themselves, since prepare makes a missing one and the
    // listing would then differ. The last one also needs the "1" in it, to be led to root/y, which
    // points below a plain file where no folder can be made.
    const Case cases[] = {
        {"location file is a folder",
         [](const QString& home) { QDir().mkpath(home + "/KRX.txt"); },
         "Greska kod citanja datoteke %1/KRX.txt!"},
        {"root is a file",
         [](const QString& home) {
             writeAt(home + "/KRX.txt", "");
             writeAt(home + "/tarvelin", "ne folder");
         },
         "Greska kod kreiranja foldera %1/tarvelin/!"},
        {"root below a file",
         [](const QString& home) {
             writeAt(home + "/KRX.txt", "1");
             writeAt(home + "/datoteka", "ne folder");
             InstallSettings::setValue(QStringLiteral("root/y"), home + "/datoteka/y");
         },
         "Greska kod kreiranja foldera %1/datoteka/y/!"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own base folder, dralen1 to dralen3. Messages and program state
        // outlive a case, so they are cleared; otherwise onlyError would count the message of the
        // case before.
        const QString home = path(QStringLiteral("dralen%1").arg(++n));
        QDir().mkpath(home);
        qputenv("DRALEN_HOME", home.toUtf8());
        ui.clear();
        programState().reset();
        c.arrange(home);
        // Lists the top level by name with the size of a file, or -1 for a folder, as in
        // "KRX.txt:1". An entry added, removed or resized changes the list; the insides of folders
        // are not looked at.
        const auto contents = [&home] {
            QStringList list;
            for (const QFileInfo& entry : QDir(home).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
                list << entry.fileName() + ":" + QString::number(entry.isDir() ? -1 : entry.size());
            return list;
        };
        const QStringList before = contents();

        EXPECT_FALSE(Startup::prepare().has_value());
        EXPECT_EQ(onlyError(), QString::fromLatin1(c.message).arg(home));
        EXPECT_TRUE(programState().gPutanja.isEmpty());
        EXPECT_EQ(contents(), before);
    }
}

TEST_F(StartupTest, ABaseFolderThatCannotBeMadeIsReported)
{
    writeFile("datoteka", "ne folder");
    // The base folder would lie below a plain file. Its message names the folder without a slash
    // at the end, unlike the one for a root.
    qputenv("DRALEN_HOME", path("datoteka/dralen").toUtf8());
    EXPECT_FALSE(Startup::prepare().has_value());
    EXPECT_EQ(onlyError(), "Greska kod kreiranja foldera " + path("datoteka/dralen") + "!");
    EXPECT_EQ(readFile("datoteka"), "ne folder");
}

TEST_F(StartupTest, ATemplateFolderThatCannotBeReadIsReportedAndTheStartGoesOn)
{
    QDir().mkpath(path("tarvelin/prazna/plate.mdb"));  // a folder where the template belongs

    // Unlike an unusable root, this failure does not stop the start: prepare reports it but still
    // sets gPutanja and returns a register that exists.
    const std::optional<QString> firme = Startup::prepare();

    ASSERT_TRUE(firme.has_value());
    EXPECT_EQ(programState().gPutanja, path("tarvelin/"));
    EXPECT_EQ(onlyError(), "Greska kod pripreme praznih baza u folderu " + path("tarvelin/prazna") + "!");
    EXPECT_TRUE(QFileInfo(path("tarvelin/prazna/plate.mdb")).isDir());
    EXPECT_TRUE(QFileInfo::exists(*firme));
}

TEST_F(StartupTest, ARegisterTheLoginCannotUseIsReportedAndLeftAsItIs)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* message;
    };
    // The first content holds NUL bytes, so its length is given: 15 characters of text and three
    // bytes make 18. The last table has lozinka but no pass field, and brings the same message as
    // a missing table.
    const Case cases[] = {
        {"not a database",
         [&](const QString&) { writeFile("tarvelin/firme.mdb", QByteArray("Standard Jet DB\0\0\x01", 18)); },
         "Datoteka %1 nije baza podataka!"},
        {"no operator table",
         [](const QString& file) {
             Database::create(file)->execute(QStringLiteral("CREATE TABLE firme (ID_Firma INTEGER)"));
         },
         "U bazi %1 nema ispravne tabele operateri!"},
        {"operators without the password field",
         [](const QString& file) {
             Database::create(file)->execute(
                 QStringLiteral("CREATE TABLE operateri (login TEXT(50), lozinka TEXT(50), Pristup SHORT_INT)"));
         },
         "U bazi %1 nema ispravne tabele operateri!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied for each case, so that the register of the case before is not
        // found again.
        QDir(path("tarvelin")).removeRecursively();
        QDir().mkpath(path("tarvelin"));
        const QString file = path("tarvelin/firme.mdb");
        c.make(file);
        const QByteArray before = readFile("tarvelin/firme.mdb");

        // prepare accepts a register whatever it contains; only openFirmeDatabase looks inside and
        // refuses it.
        const std::optional<QString> firme = Startup::prepare();
        ASSERT_TRUE(firme.has_value());
        try {
            Startup::openFirmeDatabase(*firme);
            ADD_FAILURE() << "opened";
        } catch (const StartupError& e) {
            EXPECT_EQ(e.text(), QString::fromLatin1(c.message).arg(file));
        }
        EXPECT_EQ(readFile("tarvelin/firme.mdb"), before);
    }
}

TEST_F(StartupTest, OperatorsAddedFromTheShellAreKeptAsHashesWithUniqueNames)
{
    // Nothing has been prepared before this call, so addOperator has to make the base files
    // itself. The spaces around both values are to be dropped, as the checks on "Ana" and
    // "tajna123" show.
    Startup::addOperator(QStringLiteral(" Ana "), QStringLiteral(" tajna123 "));

    ASSERT_TRUE(QFileInfo::exists(path("KRX.txt")));
    auto db = Database::open(path("tarvelin/firme.mdb"), true);
    Recordset rows = db->openRecordset(QStringLiteral("operateri"));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows["login"].text(), QStringLiteral("Ana"));
    EXPECT_EQ(rows["Pristup"].integer(), 0);
    EXPECT_FALSE(rows["Pristup"].isNull());
    const QString stored = rows["pass"].text();
    EXPECT_FALSE(stored.contains(QStringLiteral("tajna123")));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2")));
    EXPECT_TRUE(Operators::passwordMatches(stored, QStringLiteral("tajna123")));
    EXPECT_FALSE(Operators::passwordMatches(stored, QStringLiteral("Tajna123")));

    struct Refused {
        const char* login;
        const char* password;
        QString message;
    };
    // Logins are compared without regard to case, and the message repeats the spelling that was
    // typed. Blanks count as no input. The login is checked before the password, so two empty
    // values bring the message about the name.
    const Refused refused[] = {
        {"ANA", "druga", "Operater ANA vec postoji!"},
        {"ana", "druga", "Operater ana vec postoji!"},
        {"   ", "druga", "Niste uneli korisnicko ime!"},
        {"Pera", "   ", "Niste uneli lozinku!"},
        {"", "", "Niste uneli korisnicko ime!"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.login);
        try {
            Startup::addOperator(QString::fromLatin1(r.login), QString::fromLatin1(r.password));
            ADD_FAILURE() << "added";
        } catch (const Operators::OperatorError& e) {
            EXPECT_EQ(e.text(), r.message);
        }
    }
    // A login of exactly kLoginLength characters is accepted and one more is refused. The final
    // count of 2 is Ana and this long name, so no refused call left a row behind.
    const QString longName(Operators::kLoginLength + 1, QLatin1Char('a'));
    EXPECT_THROW(Startup::addOperator(longName, QStringLiteral("x")), Operators::OperatorError);
    Startup::addOperator(QString(Operators::kLoginLength, QLatin1Char('a')), QStringLiteral("x"));
    EXPECT_EQ(operatorCount(), 2);
}

TEST_F(StartupTest, AddingAnOperatorToARegisterItCannotUseChangesNothing)
{
    writeFile("tarvelin/firme.mdb", "nije baza");
    EXPECT_THROW(Startup::addOperator(QStringLiteral("Ana"), QStringLiteral("tajna")), StartupError);
    EXPECT_EQ(readFile("tarvelin/firme.mdb"), "nije baza");
}

}  // namespace
