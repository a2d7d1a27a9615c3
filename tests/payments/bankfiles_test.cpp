// The bank transfer files written from a bank payout view: records to the
// character, names, the drive answer and failures.
#include "bankfixture.h"
#include "payments/bankfiles.h"
#include <QtCore/QDir>
#include <QtCore/QFile>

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

}  // namespace
