/*
 * Tests writing and showing a firm's company data as "field=value" lines, down to the places that
 * use the stored record. All tests but the identifier one share a fixture that builds a root
 * folder with one registered firm and an empty year folder. In it write() and show() go through
 * CompanyDataCommand, while company() opens the same database file directly to see what was
 * stored. Refusals are judged by the text or type of the exception and by show() still giving the
 * earlier result. The last two tests carry a written record on to the main window and the printed
 * letterhead.
 */
#include "app/companydatacommand.h"
#include "db/records.h"
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "app/startup.h"
#include "common/identifiers.h"
#include "common/printing.h"
#include "db/podaci.h"
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"
#include "platform/printer.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <algorithm>
#include <memory>

namespace {

// Spelled and ordered as show() prints it, so one string serves both as input and as expected
// output. The account 160-12345-95 stands for 160000000001234595, which leaves 1 when divided by
// 97; a last digit of 6 would leave 2.
const QString kValid = QStringLiteral(
    "naziv=Šumadija Čačak d.o.o.\n"
    "ADRESA=Kralja Petra 7\n"
    "grad=Čačak\n"
    "maticni=07654321\n"
    "PIB=100000024\n"
    "ziroracun=160-12345-95\n");

// Firm 1 of 2026 in the default root, with its year folder and no company database yet.
class CompanyDataTest : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        root = path("tarvelin/");
        const auto firme = Startup::openFirmeDatabase(Startup::prepareRootFolder(Startup::chooseRootFolder()));
        // The first row of the table, hence the firm the tests address as "1".
        firme->execute(QStringLiteral("INSERT INTO firme (firma) VALUES ('Prva')"));
        firm = root + QStringLiteral("G2026/f1/");
        // A failed ASSERT in SetUp also keeps the test body from running. Only 2026 gets a folder,
        // so 2025 can serve below as a year the firm lacks.
        ASSERT_TRUE(QDir().mkpath(firm));
    }

    // Each call opens a new connection that the caller owns, apart from the ones the command opens
    // for itself.
    std::unique_ptr<Database> company() { return Database::open(firm + "tardralen.mdb", true); }
    QString show() { return CompanyDataCommand::show(QStringLiteral("1"), QStringLiteral("2026")); }
    void write(const QString& input) { CompanyDataCommand::write(QStringLiteral("1"), QStringLiteral("2026"), input); }

    // The refusal's text; fails the test when the input was taken.
    QString refusal(const QString& input)
    {
        // Only StartupError counts as a refusal; another exception leaves the helper and fails the
        // test. The empty text returned after ADD_FAILURE makes the callers' contains() checks
        // fail too.
        try {
            write(input);
        } catch (const StartupError& e) {
            return e.text();
        }
        ADD_FAILURE() << "taken: " << input.toStdString();
        return {};
    }

    QString root;
    QString firm;
};

TEST(CompanyIdentifiers, ControlDigitsDecide)
{
    for (const char* pib : {"100000024", "101134702", "123456788"})
        EXPECT_TRUE(isValidPib(QString::fromLatin1(pib))) << pib;
    // 100000025 is the valid number with its last digit changed. The others fail on length, a
    // letter, a leading blank or emptiness, so the check itself does no trimming.
    for (const char* pib : {"100000025", "10000002", "1000000240", "10000002a", " 100000024", ""})
        EXPECT_FALSE(isValidPib(QString::fromLatin1(pib))) << pib;

    EXPECT_TRUE(isValidCompanyNumber(QStringLiteral("07654321")));
    // The leading zero counts: 7654321 is not filled up to 07654321.
    for (const char* mb : {"7654321", "076543210", "0765432x", ""})
        EXPECT_FALSE(isValidCompanyNumber(QString::fromLatin1(mb))) << mb;

    struct Account {
        const char* text;
        const char* digits;  // nullptr: refused
    };
    // An accepted account comes back as 18 digits: 3, a middle part filled with zeros to 13, and
    // 2. So 160-12345-95 gives 160, 0000000012345 and 95. Only the middle may be short, and only
    // dashes separate the parts.
    const Account accounts[] = {
        {"160-5100000012345-09", "160510000001234509"},
        {"160510000001234509", "160510000001234509"},
        {"160-12345-95", "160000000001234595"},
        {"160-0000000012345-95", "160000000001234595"},
        {"160-5100000012345-67", nullptr},  // control number wrong
        {"160-12345-96", nullptr},
        {"16-12345-95", nullptr},
        {"160-12345-5", nullptr},
        {"160-51000000123456-09", nullptr},  // middle of 14
        {"16051000000123450", nullptr},      // 17 digits
        {"160 12345 95", nullptr},
        {"", nullptr},
    };
    for (const Account& a : accounts) {
        SCOPED_TRACE(a.text);
        const std::optional<QString> digits = bankAccountDigits(QString::fromLatin1(a.text));
        if (a.digits)
            EXPECT_EQ(digits.value_or(QString()), QString::fromLatin1(a.digits));
        else
            EXPECT_FALSE(digits);
    }
}

TEST_F(CompanyDataTest, ANewFirmGetsItsRecordAndShowGivesBackExactlyWhatWasWritten)
{
    // section('\n', 1) is kValid without its first line, which is replaced here by an untidy one:
    // a blank line before it, blanks around the name and the value, and a carriage return at the
    // end.
    write(QStringLiteral("\n  naziv = Šumadija Čačak d.o.o.  \r\n") + kValid.section('\n', 1));

    ASSERT_TRUE(QFileInfo::exists(firm + "tardralen.mdb"));
    auto db = company();
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT COUNT(*) FROM podaci")).toInt(), 1);
    const std::optional<CompanyData> stored = readCompanyData(*db);
    ASSERT_TRUE(stored);
    // Kept in the stored form, as every other text.
    EXPECT_EQ(stored->naziv, QStringLiteral("[umadija ^a~ak d.o.o."));
    // The stored form has one ASCII character for each Serbian letter: ^ for Č, ~ for č, [ for Š.
    EXPECT_EQ(stored->grad, QStringLiteral("^a~ak"));
    EXPECT_EQ(stored->pib, QStringLiteral("100000024"));
    // The account stays as typed; the 18-digit form is not what gets stored.
    EXPECT_EQ(stored->ziroracun, QStringLiteral("160-12345-95"));
    EXPECT_TRUE(stored->vlasnik.isEmpty());
    db.reset();

    // The fields left empty, such as vlasnik, are not printed, so the six written lines are the
    // whole output.
    EXPECT_EQ(show(), kValid);
    // Fed back, the saved form changes nothing.
    write(show());
    EXPECT_EQ(show(), kValid);
}

TEST_F(CompanyDataTest, ARecordAnotherProgramFilledChangesOnlyInTheFieldsGiven)
{
    Schema::createCompanyDatabase(firm + "tardralen.mdb");
    {
        auto db = Database::open(firm + "tardralen.mdb");
        // Columns not named here stay null, and show() must leave them out at the end of the test.
        db->execute(QStringLiteral("INSERT INTO podaci (naziv, grad, vlasnik, banka) VALUES ('Stara', 'Ni{', 'Pera', 'Banka')"));
        db->execute(QStringLiteral("INSERT INTO podaci (naziv) VALUES ('Druga')"));
    }
    // Field names are matched without regard to case: NAZIV and Grad reach naziv and grad.
    write(QStringLiteral("NAZIV=Nova firma\nGrad=Novi Sad\n"));

    auto db = company();
    // By rowid the rows come in the order of insertion, which shows that the first record was
    // changed and the second left alone.
    Recordset rs = db->openRecordset(QStringLiteral("SELECT naziv, grad, vlasnik, banka FROM podaci ORDER BY rowid"));
    EXPECT_EQ(rs[0].text(), QStringLiteral("Nova firma"));
    EXPECT_EQ(rs[1].text(), QStringLiteral("Novi Sad"));
    EXPECT_EQ(rs[2].text(), QStringLiteral("Pera"));
    EXPECT_EQ(rs[3].text(), QStringLiteral("Banka"));
    rs.moveNext();
    EXPECT_EQ(rs[0].text(), QStringLiteral("Druga"));
    // The lines follow the command's own field order, not the input's: banka comes before vlasnik.
    EXPECT_EQ(show(), QStringLiteral("naziv=Nova firma\ngrad=Novi Sad\nbanka=Banka\nvlasnik=Pera\n"));
}

TEST_F(CompanyDataTest, RefusedInputNamesTheLineAndFieldAndWritesNothing)
{
    write(kValid);
    const QString before = show();
    struct Case {
        const char* input;
        const char* named;
    };
    const Case cases[] = {
        {"naziv=X\nPIB=100000025\n", "Red 2, polje PIB:"},
        {"PIB=10000002\n", "Red 1, polje PIB:"},
        {"PIB=1000000240\n", "Red 1, polje PIB:"},
        {"PIB=10000002a\n", "Red 1, polje PIB:"},
        {"PIB=\n", "Red 1, polje PIB:"},
        {"maticni=7654321\n", "Red 1, polje maticni:"},
        {"maticni=076543210\n", "Red 1, polje maticni:"},
        {"maticni=0765432a\n", "Red 1, polje maticni:"},
        {"ziroracun=160-5100000012345-67\n", "Red 1, polje ziroracun:"},
        {"ziroracun=160-12345-96\n", "Red 1, polje ziroracun:"},
        {"ziroracun=16051000000123450\n", "Red 1, polje ziroracun:"},
        {"ziroracun=160-51000000123456-09\n", "Red 1, polje ziroracun:"},
        {"naziv=X\n\nfaks=011\n", "Red 3, polje faks: nepoznato polje"},
        {"naziv=X\ngrad Beograd\n", "Red 2: nema znaka ="},
        {"\n\n", "nema nijednog polja"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_TRUE(refusal(QString::fromUtf8(c.input)).contains(QString::fromUtf8(c.named)));
        EXPECT_EQ(show(), before);
    }
    // Every refused line is named at once.
    const QString both = refusal(QStringLiteral("PIB=1\nmaticni=2\n"));
    EXPECT_TRUE(both.contains(QStringLiteral("Red 1, polje PIB")) && both.contains(QStringLiteral("Red 2, polje maticni")))
        << both.toStdString();
}

TEST_F(CompanyDataTest, AnUnknownFirmOrYearOrAFieldTheFirmLacksIsRefused)
{
    struct Case {
        const char* firm;
        const char* year;
    };
    // An unregistered firm, a firm that is not a number, a year without a folder and a year that
    // is not a number.
    for (const Case& c : {Case{"2", "2026"}, Case{"x", "2026"}, Case{"1", "2025"}, Case{"1", "20x6"}}) {
        SCOPED_TRACE(c.firm + std::string(" ") + c.year);
        EXPECT_THROW(CompanyDataCommand::write(QString::fromLatin1(c.firm), QString::fromLatin1(c.year), kValid),
                     StartupError);
        EXPECT_THROW(CompanyDataCommand::show(QString::fromLatin1(c.firm), QString::fromLatin1(c.year)), StartupError);
    }
    // The refused writes must not leave an empty database behind in the valid firm's folder
    // either.
    EXPECT_FALSE(QFileInfo::exists(firm + "tardralen.mdb"));
    // Nothing to show before anything was written is said, not shown as nothing.
    EXPECT_THROW(show(), StartupError);

    // A company database of an older shape, without the owner's field.
    {
        auto old = Database::create(firm + "tardralen.mdb");
        old->execute(QStringLiteral("CREATE TABLE podaci (naziv TEXT(100), grad TEXT(50))"));
        old->execute(QStringLiteral("INSERT INTO podaci (naziv, grad) VALUES ('Stara', 'Ni{')"));
    }
    // The table has naziv but not vlasnik. The whole input is refused, so naziv must still be
    // Stara afterwards.
    const QString text = refusal(QStringLiteral("naziv=Nova\nvlasnik=Pera\n"));
    EXPECT_TRUE(text.contains(QStringLiteral("vlasnik"))) << text.toStdString();
    EXPECT_EQ(show(), QStringLiteral("naziv=Stara\ngrad=Niš\n"));
}

TEST_F(CompanyDataTest, TheNextOpeningOfTheFirmFindsTheCompanyData)
{
    Schema::createTemplateDatabase(firm + "plate.mdb");
    write(kValid);
    ProgramState& s = programState();
    // The window finds the firm's folder through these three values, so they are set before
    // load().
    s.gPutanja = root;
    s.gGodina = 2026;
    s.gIdFirme = 1;
    {
        frmGlavni window;
        ASSERT_TRUE(window.load());
        // This text asks the user to enter the company data; it must not come up once the record
        // exists.
        EXPECT_FALSE(ui.texts().contains(QStringLiteral("Unesite podatke u bazu tarvelin!")))
            << ui.texts().join(" | ").toStdString();
        // Street and town joined by a comma, still in the stored form.
        EXPECT_EQ(s.gAdresaFirme, QStringLiteral("Kralja Petra 7, ^a~ak"));
        window.close();
    }
    // Comes after the block, so the window is gone before the databases are closed.
    s.closeDatabases();
}

// What is written is what the letterhead of slips, orders and returns prints.
TEST_F(CompanyDataTest, TheLetterheadPrintsTheWrittenRecord)
{
    write(kValid);
    const auto preduzece = company();
    const std::optional<CompanyData> podaci = readCompanyData(*preduzece);
    ASSERT_TRUE(podaci);
    ScopedRecordingPrinter printed;
    // A null image stands for a letterhead without a logo.
    StampajZaglavlje(podaci, QImage());
    currentPrinter().endDoc();
    const QStringList texts = printed.record().texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("[umadija ^a~ak d.o.o."))) << texts.join(" | ").toStdString();
    // Only the start of the line is compared, so more text may follow the number on the same line.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("PIB: 100000024"));
    })) << texts.join(" | ").toStdString();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.contains(QStringLiteral("07654321"));
    })) << texts.join(" | ").toStdString();
}

}  // namespace
