// The bank transfer files written from a bank payout view: records to the
// character, names, the drive answer and failures.
#include "accounts.h"
#include "bankfixture.h"
#include "payments/bankfiles.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <algorithm>
#include <functional>
#include <map>

namespace {

// Writes bank transfer files from a payout view and compares their names, records and messages
// with literal text. A test fills the database, loads a BankView, shows a period so that its rows
// are read, and may pick another bank. Then write() queues the answer to the drive question and
// runs writeBankFile, and read() or lines() fetch the result from drives/F. A view keeps the rows
// of its last show, so data changed afterwards reaches the files only after another show, apart
// from what the writer itself looks up.
class BankFilesTest : public BankViewTest {
protected:
    // The company name is stored with blanks around it, yet the expected file names read "Abc doo
    // Beograd", so the name has to be trimmed before the town is joined to it.
    void SetUp() override
    {
        BankViewTest::SetUp();
        company().execute(QStringLiteral("UPDATE podaci SET naziv = ' Abc doo ', grad = 'Beograd'"));
        fillMay();
    }
    // Queues exactly one answer before the call; an invalid QVariant becomes std::monostate, an
    // answer without any text, which is a different case from an empty string. When the writer
    // refuses before asking for the drive, the queued answer stays unused.
    bool write(BankFile which, const BankView& v, const QVariant& answer = QStringLiteral("F"))
    {
        if (answer.isValid())
            ui.answer(answer.toString());
        else
            ui.answer(std::monostate{});
        // The Intesa names end in "Abc" with this title, while the other two files take "Abc doo"
        // and the town from podaci, so changing podaci does not rename the Intesa file.
        return writeBankFile(which, v, db(), &company(), QStringLiteral("Abc - Beograd"));
    }
    QByteArray read(const QString& name) const
    {
        QFile f(path(QStringLiteral("drives/F/") + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Splitting on CR LF leaves one empty piece after the final line end, and that piece is
    // dropped. A file without the final line end fails the check here and would also lose its last
    // record from the list.
    QStringList lines(const QString& name) const
    {
        const QByteArray bytes = read(name);
        EXPECT_TRUE(bytes.endsWith("\r\n")) << name.toStdString();
        QStringList out = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        out.removeLast();
        return out;
    }
};

TEST_F(BankFilesTest, IntesaOfTheSecondPart)
{
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 2, false);
    ASSERT_TRUE(write(BankFile::Intesa, v));
    const QStringList l = lines(QStringLiteral("intesa252024Abc.txt"));
    ASSERT_EQ(l.size(), 3);
    // Eight leading digits, the day of writing (not the May being paid), then the 13-digit account
    // end at place 31. The amount fills the next 25 places in para: 43500.00 becomes 4350000
    // behind 18 blanks. " JMB " and 13 digits bring the record to 74.
    EXPECT_EQ(l[0], "0083915205.06.20240000000000001" + QString(18, ' ') + "4350000 JMB 0101990710123");
    EXPECT_EQ(l[1], "0083915205.06.20240000000000003" + QString(18, ' ') + "4500000 JMB 0303990710123");
    // The closing record counts the payees in six digits (000002) and gives their total in 16
    // places: 4350000 + 4500000 = 8850000, seven digits behind nine blanks.
    EXPECT_EQ(l[2], "0083915205.06.2024000002" + QString(9, ' ') + "8850000 PLATA ZA");
    EXPECT_EQ(ui.texts().last(), "Gotovo\nFolder: " + path("drives/F") + "\nFajl: intesa252024Abc.txt");
    const auto& asked = ui.shown().front();
    EXPECT_EQ(asked.text, "Unesite slovo diska!");
    EXPECT_EQ(asked.preset, QStringLiteral("F"));
}

// With nothing shown yet, part, month and year are all 0, hence "000" in the name, and no payee
// record precedes the total. The answer "  f  " still reaches drive F, so blanks and letter case
// in it do not matter.
TEST_F(BankFilesTest, IntesaBeforeAnyDisplayHoldsTheClosingRecordAlone)
{
    BankView v(db(), BankViewKind::Salary);
    v.load();
    ASSERT_TRUE(write(BankFile::Intesa, v, QStringLiteral("  f  ")));
    EXPECT_EQ(lines(QStringLiteral("intesa000Abc.txt")),
              QStringList{"0083915205.06.2024000000" + QString(15, ' ') + "0 PLATA ZA"});
}

TEST_F(BankFilesTest, IntesaMarksAnEmployeeNoLongerThere)
{
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 1, false);
    v.chooseBankRow(1);
    // The employee goes after the list was shown: account and amount still come from the view, but
    // the JMBG is looked up while writing. Thirteen asterisks take its place, so the record keeps
    // its width.
    db().execute(QStringLiteral("DELETE FROM radnici WHERE id_radnik = 2"));
    ASSERT_TRUE(write(BankFile::Intesa, v));
    EXPECT_EQ(lines(QStringLiteral("intesa152024Abc.txt")).first(),
              "0083915205.06.20240000000000002" + QString(18, ' ') + "2000000 JMB *************");
}

TEST_F(BankFilesTest, KomercijalnaAndDirektnaRecords)
{
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 2, false);
    ASSERT_TRUE(write(BankFile::Komercijalna, v));
    const QStringList k = lines(QStringLiteral("Kombank_Abc doo Beograd 050624.txt"));
    ASSERT_EQ(k.size(), 2);
    // Places add up to 85: 3 + 13 for the account + 3, 16 for the amount in dinars, 6 for the date
    // as ddmmyy, 30 for the name and 14 for the purpose. This file has no closing record, so two
    // payees give two lines.
    EXPECT_EQ(k[0], "000" "0000000000001" "941" + QString(8, ' ') + "43500.00" "050624" + QString("A I").leftJustified(30)
                        + "ZARADA" + QString(8, ' '));
    EXPECT_EQ(k[0].size(), 85);

    v.chooseBankRow(1);
    ASSERT_TRUE(write(BankFile::Direktna, v));
    // A negative amount is written with its sign, which takes one of the 16 places. Here the
    // account stands last, after the 30 places of the name, and no purpose follows it.
    EXPECT_EQ(lines(QStringLiteral("Abc doo Beograd 050624.txt")),
              QStringList{"0000000000000000941" + QString(7, ' ') + "-20000.00" "050624" + QString("B I").leftJustified(30)
                          + "0000000000002"});
}

// The kind of view adds "NZ_" or "OZ_" to the name, after the bank's own prefix where there is
// one, so salary, compensation and other-income files of one day do not overwrite each other.
TEST_F(BankFilesTest, NamesOfEachKindAndWithoutCompanyData)
{
    compensation(1, true, 30000, 0);
    BankView n(db(), BankViewKind::Compensation);
    n.load();
    n.showCompensation(3, 2024, 1);
    ASSERT_TRUE(write(BankFile::Intesa, n));
    ASSERT_TRUE(write(BankFile::Komercijalna, n));
    EXPECT_EQ(lines(QStringLiteral("intesaNZ_032024Abc.txt")).size(), 2);
    EXPECT_TRUE(lines(QStringLiteral("Kombank_NZ_Abc doo Beograd 050624.txt")).first().endsWith("NAKNADA ZARADE"));

    BankView o(db(), BankViewKind::OtherIncome);
    o.load();
    // Added after load() but before the show, which is when the rows are read.
    otherIncome(3, 1, 1234.5);
    o.showOtherIncome(3, 6, 2024);
    ASSERT_TRUE(write(BankFile::Direktna, o));
    ASSERT_TRUE(write(BankFile::Komercijalna, o));
    EXPECT_EQ(lines(QStringLiteral("OZ_Abc doo Beograd 050624.txt")).first().mid(19, 16),
              QString(9, ' ') + "1234.50");
    EXPECT_TRUE(lines(QStringLiteral("Kombank_OZ_Abc doo Beograd 050624.txt")).first().endsWith("OSTALE ZARADE "));

    // In the old 7-bit spelling the bar and the backslash are letters. The file name spells them
    // "dj" and "Dj", since a backslash left in place would act as a folder separator on Windows.
    company().execute(QStringLiteral("UPDATE podaci SET naziv = 'Ra|a', grad = 'Ni\\'"));
    ASSERT_TRUE(write(BankFile::Direktna, o));
    EXPECT_EQ(lines(QStringLiteral("OZ_Radja NiDj 050624.txt")).size(), 1);

    // Without a podaci row the bank's name stands where company and town would be, so the file
    // still gets a usable name.
    company().execute(QStringLiteral("DELETE FROM podaci"));
    ASSERT_TRUE(write(BankFile::Komercijalna, o));
    ASSERT_TRUE(write(BankFile::Direktna, o));
    EXPECT_EQ(lines(QStringLiteral("Kombank_OZ_Komercijalna 050624.txt")).size(), 1);
    EXPECT_EQ(lines(QStringLiteral("OZ_Direktna 050624.txt")).size(), 1);
}

TEST_F(BankFilesTest, ADriveThatIsNoLetterOrHasNoFolderWritesNothingAndSaysWhy)
{
    BankView v(db(), BankViewKind::Salary);
    v.load();
    // An answer without text gets the bare "Greska!", whereas a typed one is quoted back. Only the
    // first character counts: "/tmp" is reported as "/". The view holds no rows, so no account can
    // be refused before the drive question.
    const struct {
        QVariant answer;
        QString said;
    } cases[] = {
        {QVariant(), "Greska!"},
        {QStringLiteral(""), "Greska! \"\" nije slovo diska od A do Z."},
        {QStringLiteral("1"), "Greska! \"1\" nije slovo diska od A do Z."},
        {QStringLiteral("/tmp"), "Greska! \"/\" nije slovo diska od A do Z."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toString().toStdString());
        ui.clear();
        EXPECT_FALSE(write(BankFile::Intesa, v, c.answer));
        EXPECT_EQ(ui.texts().last(), c.said);
    }
    EXPECT_EQ(read(QStringLiteral("intesa000Abc.txt")), "<none>");

    // A letter whose folder cannot be made (a file stands in its way).
    QFile blocker(path("blok"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The setting maps letter G to a folder below a regular file, which no system can create. The
    // lower-case "g" typed next is reported as drive G, with the folder's path.
    InstallSettings::setValue(QStringLiteral("drive/G"), path("blok/G"));
    ui.clear();
    EXPECT_FALSE(write(BankFile::Intesa, v, QStringLiteral("g")));
    EXPECT_EQ(ui.texts().last(), "Greska! Slovu diska G nije dodeljen folder koji postoji: " + path("blok/G"));
}

TEST_F(BankFilesTest, AFileThatFailsPartWayLeavesTheOldOne)
{
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 2, false);
    ASSERT_TRUE(write(BankFile::Intesa, v));
    const QByteArray old = read(QStringLiteral("intesa252024Abc.txt"));
    // Adds 390 payees. At 74 characters plus CR LF a record takes 76 bytes, so they need 29640
    // bytes, far beyond the limit of 4096 set below, and the write has to break off in the middle.
    for (int i = 10; i < 400; ++i) {
        employee(i, 1, "X", "160-1-73");
        calc(true, i, 1000 + i);
    }
    BankView veliki(db(), BankViewKind::Salary);
    veliki.load();
    veliki.showSalary(5, 2024, 2, false);
    ui.clear();
    {
        // The limit lasts only for this block, so the checks that follow run without it.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(write(BankFile::Intesa, veliki));
    }
    EXPECT_TRUE(ui.texts().last().startsWith("Greska! Na disku nema mesta za snimanje u folder " + path("drives/F")))
        << ui.texts().last().toStdString();
    EXPECT_EQ(read(QStringLiteral("intesa252024Abc.txt")), old);
    // The same part, month and year give the same file name, so a write straight into the target
    // would have destroyed the old file. The listing also shows that no partial file is left
    // beside it; hidden names are not listed.
    EXPECT_EQ(QDir(path(QStringLiteral("drives/F"))).entryList(QDir::Files), QStringList{"intesa252024Abc.txt"});
}

TEST_F(BankFilesTest, EveryRecordKeepsItsWidthAndPlacesWhateverTheNameHolds)
{
    // Each name an employee of the first bank, paid in May's salary, in a
    // March sick-leave compensation and on order 7.
    struct Expected {
        QByteArray name;  // "Prezime Ime" in the code page
        QByteArray account;
    };
    std::map<QString, Expected> expected{{"1", {"A I", "0000000000001"}}, {"3", {"C I", "0000000000003"}}};
    const std::vector<HostileName>& names = hostileNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int id = 20 + int(i);
        // Eleven zeros and a two-digit id make the 13 digits of the middle account part, which
        // holds only while the ids, starting at 20, stay below 100.
        const QString digits = QString("00000000000%1").arg(id);
        const QString racun = fullAccount(160, id);
        db().execute("INSERT INTO radnici (id_radnik, Prezime, Ime, ID_BAnka, tekuci_Racun, JMBG) VALUES (?, ?, 'I', 1, ?, ?)",
                     {id, names[i].text, racun, QString("01019907100%1").arg(id)});
        calc(true, id, 1000 + id);
        compensation(id, false, 2000 + id, 0);
        otherIncome(7, id, 3000 + id);
        expected[QString::number(id)] = {names[i].spelled + " I", digits.toLatin1()};
    }
    const struct {
        BankViewKind kind;
        const char* prefix;
        const char* intesa;  // part, month and year in the Intesa name
        std::function<void(BankView&)> show;
    } views[] = {
        {BankViewKind::Salary, "", "052024", [](BankView& v) { v.showSalary(5, 2024, 0, false); }},
        {BankViewKind::Compensation, "NZ_", "032024", [](BankView& v) { v.showCompensation(3, 2024, 0); }},
        {BankViewKind::OtherIncome, "OZ_", "062024", [](BankView& v) { v.showOtherIncome(7, 6, 2024); }},
    };
    // The offsets follow from the fields before them. Intesa's account starts after 8 + 10 places.
    // The name starts at 41 = 19 + 16 + 6 in the other two files, and Direktna's account at 71 =
    // 41 + 30.
    const struct {
        BankFile which;
        int width;    // of a record, in bytes
        int account;  // where the account part starts
        int name;     // where the name starts; -1: no name
    } files[] = {{BankFile::Intesa, 74, 18, -1}, {BankFile::Komercijalna, 85, 3, 41}, {BankFile::Direktna, 84, 71, 41}};
    for (const auto& view : views) {
        BankView v(db(), view.kind);
        v.load();
        view.show(v);
        const QString prefix = QString::fromLatin1(view.prefix);
        const QString fileNames[] = {"intesa" + prefix + view.intesa + "Abc.txt",
                                     "Kombank_" + prefix + "Abc doo Beograd 050624.txt",
                                     prefix + "Abc doo Beograd 050624.txt"};
        for (int f = 0; f < 3; ++f) {
            SCOPED_TRACE(fileNames[f].toStdString());
            ASSERT_TRUE(write(files[f].which, v));
            // Works on bytes rather than on a QString because the widths are counted in bytes of
            // the code page. A line break let through from a name would split its record and upset
            // the count compared with the view's rows.
            QList<QByteArray> records = read(fileNames[f]).split('\n');
            ASSERT_TRUE(records.takeLast().isEmpty());
            if (files[f].which == BankFile::Intesa)
                EXPECT_EQ(records.takeLast().size(), 49 + 1);  // the closing record and its CR
            ASSERT_EQ(records.size(), v.employees().rowCount());
            ASSERT_GE(records.size(), int(names.size()));
            for (int r = 0; r < records.size(); ++r) {
                const QByteArray record = records[r].chopped(1);
                ASSERT_TRUE(records[r].endsWith('\r'));
                // Column 1 of the list is the employee's id. Records stand in the order of the
                // view's rows, so row r tells whose name and account record r must carry.
                const Expected& e = expected.at(v.employees().cell(r, 1));
                EXPECT_EQ(record.size(), files[f].width) << record.toStdString();
                EXPECT_EQ(record.mid(files[f].account, 13), e.account);
                // A name longer than 30 bytes is cut and a shorter one filled with blanks;
                // otherwise the fields behind it would move.
                if (files[f].name >= 0)
                    EXPECT_EQ(record.mid(files[f].name, 30), e.name.left(30) + QByteArray(std::max<qsizetype>(0, 30 - e.name.size()), ' '));
            }
        }
    }
}

// Two writers in processes of their own are halted while putting the same file in place, one on F
// and one on G. The first is killed and the second stays alive, so the clean-up must tell them
// apart by process and not by age or name pattern alone.
TEST_F(BankFilesTest, AKilledWritersTemporaryGoesAtTheNextStartARunningOnesStays)
{
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 2, false);
    ASSERT_TRUE(write(BankFile::Intesa, v));
    const QByteArray old = read(QStringLiteral("intesa252024Abc.txt"));
    // Picks another bank, so the new contents differ from the file already on F while the name
    // stays the same. Reading F later therefore shows whether the old file survived.
    v.chooseBankRow(1);
    const BankFileContents file = FajlIntesa(v, db(), QStringLiteral("Abc - Beograd"), Clock::today());
    const QString f = *driveFolder(QStringLiteral("F"));
    const QString g = *driveFolder(QStringLiteral("G"));
    // Killed as it puts its file on drive F in place; another still writing on G.
    StoppedWriter killed([&] { return writeRecordFile(f + file.name, file.records); });
    ASSERT_TRUE(killed.stopped());
    killed.kill();
    StoppedWriter running([&] { return writeRecordFile(g + file.name, file.records); });
    ASSERT_TRUE(running.stopped());
    // Hidden entries are listed too, because the lock file's name starts with a dot and would
    // otherwise be missed on Unix.
    auto everything = [this](const char* drive) {
        return QDir(path(QStringLiteral("drives/") + drive))
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    EXPECT_GT(everything("F").size(), 1);
    const QStringList writing = everything("G");
    ASSERT_FALSE(writing.isEmpty());
    // A temporary carries its writer's process id between dashes in its name; that ties each file
    // here to the live writer. The shared lock file is the one exception.
    for (const QString& name : writing)
        EXPECT_TRUE(name.contains("-" + QString::number(running.pid()) + "-") || name == ".dralen-files.lock")
            << name.toStdString();

    removeLeftoverOutputFiles();  // the next start
    EXPECT_EQ(everything("F"), QStringList{"intesa252024Abc.txt"});
    EXPECT_EQ(read(QStringLiteral("intesa252024Abc.txt")), old);
    EXPECT_EQ(everything("G"), writing);

    // Once released, the halted writer finishes its rename, which works only if the clean-up left
    // its temporary alone. Afterwards neither temporary nor lock file remains on G.
    EXPECT_TRUE(running.letGo());
    EXPECT_EQ(everything("G"), QStringList{"intesa252024Abc.txt"});
    EXPECT_TRUE(QFile(path(QStringLiteral("drives/G/intesa252024Abc.txt"))).size() > 0);
}

// The files carry only the 13-digit middle part, so 160-23-07 has to become 0000000000023. In the
// form without dashes the parts are found by position: 3, 13 and 2 digits.
TEST_F(BankFilesTest, AnAccountInAnyOfItsFormsIsWrittenWholeEachPartAtItsPlace)
{
    // Employees of the first bank paid in May, beside A and C.
    const struct {
        int id;
        const char* racun;
        QByteArray part;
    } accounts[] = {
        {21, "160-0000000000021-13", "0000000000021"},  // full, with dashes
        {22, "160000000000002210", "0000000000022"},    // full, without dashes
        {23, "160-23-07", "0000000000023"},             // short: the middle part padded
        {24, " 160-1234567890123-12 ", "1234567890123"},
    };
    std::map<QString, QByteArray> part{{"1", "0000000000001"}, {"3", "0000000000003"}};
    for (const auto& a : accounts) {
        employee(a.id, 1, "D", a.racun, "0101990710123");
        calc(true, a.id, 1000);
        part[QString::number(a.id)] = a.part;
    }
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 0, false);
    ASSERT_EQ(v.employees().rowCount(), 6);
    const struct {
        BankFile which;
        const char* name;
        int width;
        int account;
    } files[] = {{BankFile::Intesa, "intesa052024Abc.txt", 74, 18},
                 {BankFile::Komercijalna, "Kombank_Abc doo Beograd 050624.txt", 85, 3},
                 {BankFile::Direktna, "Abc doo Beograd 050624.txt", 84, 71}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(write(f.which, v));
        const QStringList l = lines(QString::fromLatin1(f.name));
        ASSERT_GE(l.size(), 6);
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(l[r].size(), f.width) << l[r].toStdString();
            EXPECT_EQ(l[r].mid(f.account, 13).toLatin1(), part.at(v.employees().cell(r, 1)));
        }
    }
}

TEST_F(BankFilesTest, AnAccountThatIsNoAccountNamesItsEmployeeAndWritesNoFile)
{
    // The valid accounts spelled out in these tests leave remainder 1 when bank, 13 padded digits
    // and control digits are divided by 97 as one number. 160-1-73 does so, while 160-1-11 leaves
    // 36. The expected texts keep the 7-bit spelling, with "~" and "{" as letters.
    const struct {
        const char* racun;
        const char* why;  // %1: the account as stored
    } hostile[] = {
        {"", "nema upisan ra~un"},
        {"160-1-11", "ra~un \"%1\" ima pogre{ne kontrolne cifre"},             // control digits wrong
        {"160000000000000111", "ra~un \"%1\" ima pogre{ne kontrolne cifre"},   // the same, 18 digits
        {"160-12345", "ra~un \"%1\" nije oblika"},                            // no control digits
        {"160-12345678901234-11", "ra~un \"%1\" nije oblika"},                // 14 digits in the middle
        {"1600-1-11", "ra~un \"%1\" nije oblika"},                            // four in the bank's part
        {"160-1-1", "ra~un \"%1\" nije oblika"},                              // one control digit
        {"160 - 1 - 73", "ra~un \"%1\" nije oblika"},                         // blanks inside
        {"16000000000000173", "ra~un \"%1\" nije oblika"},                    // 17 digits
        {"1600000000000000173", "ra~un \"%1\" nije oblika"},                  // 19 digits
        {"\xF0\x9F\x98\x80" "160-1-73", "ra~un \"%1\" nije oblika"},          // a character beyond 16 bits in front
        {"abc", "ra~un \"%1\" nije oblika"},
    };
    BankView v(db(), BankViewKind::Salary);
    v.load();
    int id = 30;
    for (const auto& [racun, why] : hostile) {
        SCOPED_TRACE(racun);
        ++id;
        db().execute("INSERT INTO radnici (id_radnik, Prezime, Ime, ID_BAnka, tekuci_Racun, JMBG) VALUES (?, 'Los', 'R', 1, ?, '')",
                     {id, QString::fromUtf8(racun)});
        calc(true, id, 1000);
        v.showSalary(5, 2024, 0, false);
        // The account check comes before the drive question in all three writers: one message is
        // shown and the queued "F" is still waiting.
        for (BankFile which : {BankFile::Intesa, BankFile::Komercijalna, BankFile::Direktna}) {
            ui.clear();
            EXPECT_FALSE(write(which, v));
            // Named before the drive is asked; nothing is written.
            ASSERT_EQ(ui.shown().size(), 1u);
            EXPECT_FALSE(ui.allAnswersUsed());
            ui.clear();
            EXPECT_TRUE(ui.texts().isEmpty());
        }
        ui.clear();
        write(BankFile::Direktna, v);
        const QString said = ui.texts().value(0);
        EXPECT_TRUE(said.startsWith("Fajl nije napravljen")) << said.toStdString();
        // Each part fills its own %1 before the two are joined; joined first, a single arg() would
        // put the id into both places.
        EXPECT_TRUE(said.contains(QStringLiteral("Los R (%1): ").arg(id)
                                  + QString::fromLatin1(why).arg(QString::fromUtf8(racun))))
            << said.toStdString();
        // An employee with a good account in the same list must not be named, so the message
        // points only to what has to be corrected.
        EXPECT_FALSE(said.contains("A I (1)"));
        EXPECT_TRUE(QDir(path(QStringLiteral("drives/F"))).entryList(QDir::Files).isEmpty());
        // Removes the employee again, so that the next account is the only bad one in the list and
        // the message cannot be about an earlier case.
        db().execute("DELETE FROM radnici WHERE id_radnik = ?", {id});
    }
}

TEST_F(BankFilesTest, ParaAreRoundedOneWayInEveryFileAndANumberWiderThanItsFieldIsRefused)
{
    employee(21, 1, "D", "160-21-13", "0101990710123");
    calc(true, 21, 1234.565);
    employee(22, 1, "E", "160-22-10", "0101990710123");
    calc(true, 22, 0.005);
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 0, false);
    ASSERT_TRUE(write(BankFile::Intesa, v));
    ASSERT_TRUE(write(BankFile::Komercijalna, v));
    const QStringList intesa = lines(QStringLiteral("intesa052024Abc.txt"));
    const QStringList kombank = lines(QStringLiteral("Kombank_Abc doo Beograd 050624.txt"));
    std::map<QString, std::pair<QString, QString>> amounts;  // id: Intesa para, Komercijalna amount
    for (int r = 0; r < v.employees().rowCount(); ++r)
        amounts[v.employees().cell(r, 1)] = {intesa[r].mid(31, 25).trimmed(), kombank[r].mid(19, 16).trimmed()};
    // Halves away from zero in both.
    EXPECT_EQ(amounts["21"], std::make_pair(QString("123457"), QString("1234.57")));
    EXPECT_EQ(amounts["22"], std::make_pair(QString("1"), QString("0.01")));
    // The closing record's total is the sum of the para the records carry.
    qint64 records = 0;
    // Rounding each record and then adding differs from rounding the sum. 1234.565 and 0.005 are
    // written as 123457 + 1 = 123458 para, while their exact sum of 1234.57 would give 123457. The
    // total must match what the records carry.
    for (int r = 0; r < v.employees().rowCount(); ++r)
        records += intesa[r].mid(31, 25).trimmed().toLongLong();
    EXPECT_EQ(intesa[v.employees().rowCount()].mid(24, 16).trimmed(), QString::number(records));

    // An amount wider than the Komercijalna and Direktna field, and a total
    // wider than the Intesa closing record's: refused, never cut.
    db().execute("UPDATE obracuni SET NETO = 100000000000000 WHERE id_radnik = 22");
    // 100000000000000.00 has 18 characters and the amount field of the other two files holds 16.
    // In para it is 17 digits, which fits Intesa's 25 places in the record but not the 16 of the
    // closing total, so there the message names the closing record.
    v.showSalary(5, 2024, 0, false);
    for (BankFile which : {BankFile::Intesa, BankFile::Komercijalna, BankFile::Direktna}) {
        ui.clear();
        EXPECT_FALSE(write(which, v));
        ASSERT_FALSE(ui.texts().isEmpty());
        const QString said = ui.texts().first();
        EXPECT_TRUE(said.startsWith("Fajl nije napravljen")) << said.toStdString();
        if (which == BankFile::Intesa)
            EXPECT_TRUE(said.contains("Zbirni slog: ukupan iznos 10000000")) << said.toStdString();
        else
            EXPECT_TRUE(said.contains("E I (22): iznos 100000000000000.00 ne staje u polje od 16 znakova"))
                << said.toStdString();
    }

    // A JMBG wider than its field names its employee too.
    db().execute("UPDATE obracuni SET NETO = 1000 WHERE id_radnik = 22");
    // Fourteen digits for a field of 13. The amount was first set back to 1000, so only the JMBG
    // can cause the refusal. Intesa alone is tried because the other two records carry no JMBG.
    db().execute("UPDATE radnici SET JMBG = '01019907101234' WHERE id_radnik = 22");
    v.showSalary(5, 2024, 0, false);
    ui.clear();
    EXPECT_FALSE(write(BankFile::Intesa, v));
    EXPECT_TRUE(ui.texts().first().contains("E I (22): JMBG 01019907101234 ne staje u polje od 13 znakova"));
}

// Each form an amount of the list takes, as every file wrote it from the
// list's text: Intesa in para, Komercijalna and Direktna with two decimals.
TEST_F(BankFilesTest, EveryFormOfAnAmountAsTheFilesWriteIt)
{
    // The last amount, 9876543210123.45, has exactly 16 characters and fills the field of the two
    // dinar files without a blank: the widest case that still has to be accepted.
    const struct {
        int id;
        const char* racun;
        double neto;
        const char* para;
        const char* amount;
    } cases[] = {
        {21, "160-21-13", 150, "15000", "150.00"},
        {22, "160-22-10", 12.5, "1250", "12.50"},
        {23, "160-23-07", 0.5, "50", "0.50"},
        {24, "160-24-04", 1234567.89, "123456789", "1234567.89"},
        {25, "160-25-98", 9876543210123.45, "987654321012345", "9876543210123.45"},
    };
    // Clears the salaries filled in by SetUp, so the list holds just these five employees.
    db().execute("DELETE FROM obracuni");
    for (const auto& c : cases) {
        employee(c.id, 1, "D", c.racun, "0101990710123");
        calc(true, c.id, c.neto);
    }
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 0, false);
    ASSERT_EQ(v.employees().rowCount(), 5);
    ASSERT_TRUE(write(BankFile::Intesa, v));
    ASSERT_TRUE(write(BankFile::Komercijalna, v));
    ASSERT_TRUE(write(BankFile::Direktna, v));
    const QStringList intesa = lines(QStringLiteral("intesa052024Abc.txt"));
    const QStringList kombank = lines(QStringLiteral("Kombank_Abc doo Beograd 050624.txt"));
    const QStringList direktna = lines(QStringLiteral("Abc doo Beograd 050624.txt"));
    for (int r = 0; r < 5; ++r) {
        // Finds the case by the id in the row, so the test does not depend on the order in which
        // the view lists employees.
        const auto& c = *std::find_if(std::begin(cases), std::end(cases), [&](const auto& k) {
            return QString::number(k.id) == v.employees().cell(r, 1);
        });
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(intesa[r].mid(31, 25), QString::fromLatin1(c.para).rightJustified(25));
        EXPECT_EQ(kombank[r].mid(19, 16), QString::fromLatin1(c.amount).rightJustified(16));
        EXPECT_EQ(direktna[r].mid(19, 16), QString::fromLatin1(c.amount).rightJustified(16));
    }
}

// A rename that reached the disk before the contents could leave an empty or partial file under
// the final name after a power cut. Flushing the folder last makes the rename itself lasting, and
// only then may success be reported.
TEST_F(BankFilesTest, TheFileIsOnTheDiskBeforeItsRenameAndItsFolderBeforeGotovo)
{
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 2, false);
    struct Step {
        FileStep step;
        QString path;
        std::size_t shown;  // messages shown by then
    };
    std::vector<Step> steps;
    // Notes with each step how many messages had been shown by then, which is how the order of
    // disk work and messages can be compared afterwards.
    setFileStepTrace([&](FileStep step, const QString& p) { steps.push_back({step, p, ui.shown().size()}); });
    const bool written = write(BankFile::Intesa, v);
    // The trace refers to local variables, so it is taken off before the first ASSERT, which could
    // leave the test early.
    setFileStepTrace({});
    ASSERT_TRUE(written);
    const QString target = path(QStringLiteral("drives/F/intesa252024Abc.txt"));
    const QString folder = path(QStringLiteral("drives/F"));
    // Gives the index of the first matching step, or -1 when there is none.
    auto at = [&](FileStep step, const std::function<bool(const QString&)>& which) {
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].step == step && which(steps[i].path))
                return int(i);
        return -1;
    };
    // The flush is made on a temporary beside the target, whose path is the target's followed by a
    // dot and more, while the rename is reported under the target's own path.
    const int flushed = at(FileStep::FlushFile, [&](const QString& p) { return p.startsWith(target + "."); });
    const int renamed = at(FileStep::Rename, [&](const QString& p) { return p == target; });
    ASSERT_GE(flushed, 0);
    EXPECT_GT(renamed, flushed);
    EXPECT_EQ(steps.back().step, FileStep::FlushFolder);
    EXPECT_EQ(steps.back().path, folder);
    // Only the drive was asked while the file was written; "Gotovo" after all.
    for (const Step& s : steps)
        EXPECT_EQ(s.shown, 1u);
    EXPECT_TRUE(ui.texts().last().startsWith("Gotovo"));
}

}  // namespace
