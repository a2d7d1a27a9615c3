// The bank transfer files written from a bank payout view: records to the
// character, names, the drive answer and failures.
#include "bankfixture.h"
#include "payments/bankfiles.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <functional>
#include <map>

namespace {

class BankFilesTest : public BankViewTest {
protected:
    void SetUp() override
    {
        BankViewTest::SetUp();
        company().execute(QStringLiteral("UPDATE podaci SET naziv = ' Abc doo ', grad = 'Beograd'"));
        fillMay();
    }
    bool write(BankFile which, const BankView& v, const QVariant& answer = QStringLiteral("F"))
    {
        if (answer.isValid())
            ui.answer(answer.toString());
        else
            ui.answer(std::monostate{});
        return writeBankFile(which, v, db(), &company(), QStringLiteral("Abc - Beograd"));
    }
    QByteArray read(const QString& name) const
    {
        QFile f(path(QStringLiteral("drives/F/") + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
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
    EXPECT_EQ(l[0], "0083915205.06.20240000000000001" + QString(18, ' ') + "4350000 JMB 0101990710123");
    EXPECT_EQ(l[1], "0083915205.06.20240000000000003" + QString(18, ' ') + "4500000 JMB 0303990710123");
    EXPECT_EQ(l[2], "0083915205.06.2024000002" + QString(9, ' ') + "8850000 PLATA ZA");
    EXPECT_EQ(ui.texts().last(), "Gotovo");
    const auto& asked = ui.shown().front();
    EXPECT_EQ(asked.text, "Unesite slovo diska!");
    EXPECT_EQ(asked.preset, QStringLiteral("F"));
}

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
    EXPECT_EQ(k[0], "000" "0000000000001" "941" + QString(8, ' ') + "43500.00" "050624" + QString("A I").leftJustified(30)
                        + "ZARADA" + QString(8, ' '));
    EXPECT_EQ(k[0].size(), 85);

    v.chooseBankRow(1);
    ASSERT_TRUE(write(BankFile::Direktna, v));
    EXPECT_EQ(lines(QStringLiteral("Abc doo Beograd 050624.txt")),
              QStringList{"0000000000000000941" + QString(7, ' ') + "-20000.00" "050624" + QString("B I").leftJustified(30)
                          + "0000000000002"});
}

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
    otherIncome(3, 1, 1234.5);
    o.showOtherIncome(3, 6, 2024);
    ASSERT_TRUE(write(BankFile::Direktna, o));
    ASSERT_TRUE(write(BankFile::Komercijalna, o));
    EXPECT_EQ(lines(QStringLiteral("OZ_Abc doo Beograd 050624.txt")).first().mid(19, 16),
              QString(9, ' ') + "1234.50");
    EXPECT_TRUE(lines(QStringLiteral("Kombank_OZ_Abc doo Beograd 050624.txt")).first().endsWith("OSTALE ZARADE "));

    company().execute(QStringLiteral("UPDATE podaci SET naziv = 'Ra|a', grad = 'Ni\\'"));
    ASSERT_TRUE(write(BankFile::Direktna, o));
    EXPECT_EQ(lines(QStringLiteral("OZ_Radja NiDj 050624.txt")).size(), 1);

    company().execute(QStringLiteral("DELETE FROM podaci"));
    ASSERT_TRUE(write(BankFile::Komercijalna, o));
    ASSERT_TRUE(write(BankFile::Direktna, o));
    EXPECT_EQ(lines(QStringLiteral("Kombank_OZ_Komercijalna 050624.txt")).size(), 1);
    EXPECT_EQ(lines(QStringLiteral("OZ_Direktna 050624.txt")).size(), 1);
}

TEST_F(BankFilesTest, ADriveThatIsNoLetterWritesNothing)
{
    BankView v(db(), BankViewKind::Salary);
    v.load();
    for (const QVariant& answer : {QVariant(), QVariant(QStringLiteral("")), QVariant(QStringLiteral("1")),
                                   QVariant(QStringLiteral("/tmp"))}) {
        SCOPED_TRACE(answer.toString().toStdString());
        ui.clear();
        EXPECT_FALSE(write(BankFile::Intesa, v, answer));
        EXPECT_EQ(ui.texts().last(), "Greska!");
    }
    EXPECT_EQ(read(QStringLiteral("intesa000Abc.txt")), "<none>");
}

TEST_F(BankFilesTest, AFileThatFailsPartWayLeavesTheOldOne)
{
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 2, false);
    ASSERT_TRUE(write(BankFile::Intesa, v));
    const QByteArray old = read(QStringLiteral("intesa252024Abc.txt"));
    for (int i = 10; i < 400; ++i) {
        employee(i, 1, "X");
        calc(true, i, 1000 + i);
    }
    BankView veliki(db(), BankViewKind::Salary);
    veliki.load();
    veliki.showSalary(5, 2024, 2, false);
    ui.clear();
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(write(BankFile::Intesa, veliki));
    }
    EXPECT_TRUE(ui.texts().last().startsWith("Greska!"));
    EXPECT_EQ(read(QStringLiteral("intesa252024Abc.txt")), old);
    EXPECT_EQ(QDir(path(QStringLiteral("drives/F"))).entryList(QDir::Files), QStringList{"intesa252024Abc.txt"});
}

TEST_F(BankFilesTest, EveryRecordKeepsItsWidthAndPlacesWhateverTheNameHolds)
{
    // Each name an employee of the first bank, paid in May's salary, in a
    // March sick-leave compensation and on order 7; the first one's account
    // has a character beyond 16 bits before its part.
    struct Expected {
        QByteArray name;  // "Prezime Ime" in the code page
        QByteArray account;
    };
    std::map<QString, Expected> expected{{"1", {"A I", "0000000000001"}}, {"3", {"C I", "0000000000003"}}};
    const std::vector<HostileName>& names = hostileNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int id = 20 + int(i);
        const QString digits = QString("00000000000%1").arg(id);
        const QString racun = (i == 0 ? QString::fromUtf8("\xF0\x9F\x98\x80") : QString("1")) + "60-" + digits + "-11";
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
            QList<QByteArray> records = read(fileNames[f]).split('\n');
            ASSERT_TRUE(records.takeLast().isEmpty());
            if (files[f].which == BankFile::Intesa)
                EXPECT_EQ(records.takeLast().size(), 49 + 1);  // the closing record and its CR
            ASSERT_EQ(records.size(), v.employees().rowCount());
            ASSERT_GE(records.size(), int(names.size()));
            for (int r = 0; r < records.size(); ++r) {
                const QByteArray record = records[r].chopped(1);
                ASSERT_TRUE(records[r].endsWith('\r'));
                const Expected& e = expected.at(v.employees().cell(r, 1));
                EXPECT_EQ(record.size(), files[f].width) << record.toStdString();
                EXPECT_EQ(record.mid(files[f].account, 13), e.account);
                if (files[f].name >= 0)
                    EXPECT_EQ(record.mid(files[f].name, 30), e.name.left(30) + QByteArray(std::max<qsizetype>(0, 30 - e.name.size()), ' '));
            }
        }
    }
}

TEST_F(BankFilesTest, AKilledWritersTemporaryGoesAtTheNextStartARunningOnesStays)
{
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 2, false);
    ASSERT_TRUE(write(BankFile::Intesa, v));
    const QByteArray old = read(QStringLiteral("intesa252024Abc.txt"));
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
    auto everything = [this](const char* drive) {
        return QDir(path(QStringLiteral("drives/") + drive))
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    EXPECT_GT(everything("F").size(), 1);
    const QStringList writing = everything("G");
    ASSERT_FALSE(writing.isEmpty());
    for (const QString& name : writing)
        EXPECT_TRUE(name.contains("-" + QString::number(running.pid()) + "-") || name == ".dralen-files.lock")
            << name.toStdString();

    removeLeftoverOutputFiles();  // the next start
    EXPECT_EQ(everything("F"), QStringList{"intesa252024Abc.txt"});
    EXPECT_EQ(read(QStringLiteral("intesa252024Abc.txt")), old);
    EXPECT_EQ(everything("G"), writing);

    EXPECT_TRUE(running.letGo());
    EXPECT_EQ(everything("G"), QStringList{"intesa252024Abc.txt"});
    EXPECT_TRUE(QFile(path(QStringLiteral("drives/G/intesa252024Abc.txt"))).size() > 0);
}

}  // namespace
