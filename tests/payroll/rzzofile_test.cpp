/*
 * Checks the semicolon-separated text file that FajlRZZO writes from a month's run list, byte for
 * byte. The fixture maps a drive letter to a folder in the test directory and queues the answers
 * to the three dialogs: pay date, drive letter and separately handled unit. A header record comes
 * first and then one record for each row, either all in the main file or with the chosen unit's
 * rows in a second one. Further tests cover awkward names, forms of amounts, month ends and
 * failures that must leave earlier files untouched.
 */
#include "monthendfixture.h"
#include "payroll/rzzofile.h"
#include "platform/paths.h"
#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

class RzzoFileTest : public MonthEndTest {
protected:
    QByteArray read(const QString& name)
    {
        QFile f(path("drives/F/" + name));
        // The marker text keeps a file that does not exist or cannot be opened distinct from one
        // that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    void run(const RunList& list, const QString& slovo, int rj, const QDate& datum = QDate(2016, 4, 5))
    {
        // Answers are used up in the order of the dialogs, so date, letter and unit must be queued
        // in exactly this order.
        ui.answer(datum);
        ui.answer(slovo);
        ui.answer(Money(rj));
        FajlRZZO(db(), list, "Abc");
    }

    // Three rows: a known employee of unit 1, one missing from the register
    // (unit 2) and one without occupation (unit 2).
    std::unique_ptr<RunList> month()
    {
        // The occupation field of the record is the number that starts this text, here 12.
        const qint64 a = addEmployee("Abi", "Ana", 1, false, {{"JMBG", "0101990715001"}, {"radno_mesto", "12 - Referent"}});
        const qint64 b = addEmployee("Bor", "Ban", 2, false, {{"radno_mesto", ""}});
        auto list = shown("3 - Mart", "2016", "0 - Kona~na");
        list->listSpisak->setRows(
            {row({{0, QString::number(a)}, {1, " Abi Ana "}, {3, "1800"}, {4, "1200.5"}, {28, "1200"},
                  {29, "300.5"}, {33, "100"}, {34, "50"}, {35, "25.25"}, {36, "1"}, {42, "1"}, {43, "176"}}),
             row({{0, "999"}, {1, "Nema Niko"}, {28, "1200"}, {29, "300"}, {42, "2"}, {43, "8"}}),
             row({{0, QString::number(b)}, {1, "Bor Ban"}, {42, "2"}})});
        return list;
    }

    static constexpr const char* kHeader = "0;00647315;107384592;01.03.2016;31.03.2016\r\n";
    // Fields after the name: JMBG, column 4, column 3, then 1200 + 300.5 = 1500.5 from columns 28
    // and 29, and 100 + 50 + 25.25 + 1 = 176.25 from columns 33 to 36. The name loses its outer
    // blanks.
    static constexpr const char* kAna = "1;Abi Ana;0101990715001;1200.5;1800;1500.5;176.25;05.04.2016;1;12;176\r\n";
    // An employee not in the register gets thirteen asterisks for the JMBG and 99 for the
    // occupation. Empty amounts stay empty, while a sum without amounts is 0.
    static constexpr const char* kNiko = "1;Nema Niko;*************;;;1500;0;05.04.2016;1;99;8\r\n";
    // A registered employee lacking both data differs from an unknown one: the JMBG is empty and
    // the occupation 0.
    static constexpr const char* kBor = "1;Bor Ban;;;;0;0;05.04.2016;1;0;\r\n";
};

TEST_F(RzzoFileTest, WritesTheMonthsFileAndEndsWithGotovo)
{
    const auto list = month();
    // The letter is accepted in lower case and with blanks around it; the files still go to drive
    // F.
    run(*list, " f ", 0);
    EXPECT_EQ(ui.texts(), (QStringList{"Unesite datum isplate", "Unesite slovo diska!",
                                       "Unesite broj radne jedinice koja se radi odvojeno! Unesite 0 ako nemate "
                                       "odvojenih RJ",
                                       "Gotovo\nFolder: " + path("drives/F") + "\nFajl: RZZO32016Abc.txt"}));
    EXPECT_EQ(ui.shown()[1].preset, QString("F"));
    EXPECT_EQ(read("RZZO32016Abc.txt"), QByteArray(kHeader) + kAna + kNiko + kBor);
    EXPECT_EQ(QDir(path("drives/F")).entryList(QDir::Files), QStringList{"RZZO32016Abc.txt"});
}

TEST_F(RzzoFileTest, SeparateUnitGoesIntoItsOwnFile)
{
    const auto list = month();
    run(*list, "F", 2);
    EXPECT_EQ(read("RZZO32016Abc.txt"), QByteArray(kHeader) + kAna);
    EXPECT_EQ(read("RZZO_RJ_2_32016Abc.txt"), QByteArray(kHeader) + kNiko + kBor);

    // A unit that no row carries: its file holds the header alone.
    run(*list, "F", 7);
    EXPECT_EQ(read("RZZO_RJ_7_32016Abc.txt"), QByteArray(kHeader));
    // The main file is replaced as a whole: the rows of unit 2, which the earlier run had moved
    // out, are back because unit 7 takes none.
    EXPECT_EQ(read("RZZO32016Abc.txt"), QByteArray(kHeader) + kAna + kNiko + kBor);
}

TEST_F(RzzoFileTest, ANameNeverAddsAFieldOrARecord)
{
    const QString hostile = QString("a;b\r\nc") + QChar(0xFFFE) + QChar(0x85);
    const qint64 a = addEmployee("x", "y", 1, false, {{"JMBG", "01;02\r\n"}, {"radno_mesto", "12 - Referent"}});
    auto list = shown("3 - Mart", "2016", "0 - Kona~na");
    list->listSpisak->setRows(
        {row({{0, QString::number(a)}, {1, hostile}, {3, hostile}, {42, "1"}, {43, "1;2"}})});
    run(*list, "F", 0);
    const QByteArray file = read("RZZO32016Abc.txt");
    // Semicolon, carriage return, line feed and U+0085 each become one blank, and U+FFFE a
    // question mark. "01;02" with its line end therefore reads "01 02" and two blanks.
    EXPECT_EQ(file, QByteArray(kHeader) + "1;a b  c? ;01 02  ;;a b  c? ;0;0;05.04.2016;1;12;1 2\r\n");
    const QList<QByteArray> records = file.split('\n');
    // The header, one record and the empty piece after the last line feed. A name that broke the
    // line would give more.
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[1].count(';') + 1, 11);
}

TEST_F(RzzoFileTest, EveryRecordKeepsItsFieldsWhateverTheNameHolds)
{
    auto list = shown("3 - Mart", "2016", "0 - Kona~na");
    std::vector<TextListRow> rows;
    for (const HostileName& name : hostileNames())
        rows.push_back(row({{0, "999"}, {1, name.text}, {42, "1"}}));
    list->listSpisak->setRows(std::move(rows));
    run(*list, "F", 0);
    expectHostileNameRecords(read("RZZO32016Abc.txt"), 1, 11, 1);
}

// The run list's amounts, held as money, are written in their plain form,
// as the file wrote them from the list's text; the sums add them exactly.
TEST_F(RzzoFileTest, EveryFormOfAnAmountAsTheFileWroteItsText)
{
    const struct {
        const char* amount;
        const char* sum;  // of two such amounts
    } cases[] = {{"150", "300"},
                 {"12.5", "25"},
                 {"0.5", "1"},
                 {"1234567.89", "2469135.78"},
                 {"123456789012345.67", "246913578024691.34"},
                 {"-0.25", "-0.5"}};
    auto list = shown("3 - Mart", "2016", "0 - Kona~na");
    std::vector<TextListRow> rows;
    QByteArray expected(kHeader);
    for (const auto& c : cases) {
        TextListRow r = row({{0, "999"}, {1, "N"}, {42, "1"}});
        // Columns 28 and 29 fill one sum and 33 and 36 the other, so both sums are twice the
        // amount: 12.5 gives 25, without a trailing decimal.
        for (int column : {3, 4, 28, 29, 33, 36})
            r.cells[std::size_t(column)] = readMoney(QString::fromLatin1(c.amount));
        rows.push_back(std::move(r));
        expected += QByteArray("1;N;*************;") + c.amount + ";" + c.amount + ";" + c.sum + ";" + c.sum
                    + ";05.04.2016;1;99;\r\n";
    }
    list->listSpisak->setRows(std::move(rows));
    run(*list, "F", 0);
    EXPECT_EQ(read("RZZO32016Abc.txt"), expected);
}

TEST_F(RzzoFileTest, HeaderCarriesTheMonthsLastDay)
{
    struct Case {
        int mesec, godina;
        const char* header;
    } cases[] = {{2, 2016, "0;00647315;107384592;01.02.2016;29.02.2016"},
                 {2, 2015, "0;00647315;107384592;01.02.2015;28.02.2015"},
                 {11, 2015, "0;00647315;107384592;01.11.2015;30.11.2015"}};
    for (const Case& c : cases)
        EXPECT_EQ(rzzoHeader(c.mesec, c.godina), c.header);
    // The month is not padded with a zero: month 5 of 2015 gives 52015 and month 12 gives 122015.
    EXPECT_EQ(rzzoFileName(5, 2015, "Abc"), "RZZO52015Abc.txt");
    EXPECT_EQ(rzzoUnitFileName(3, 12, 2015, "Abc"), "RZZO_RJ_3_122015Abc.txt");
}

TEST_F(RzzoFileTest, FailuresSayGreskaAndLeaveNoFile)
{
    const auto list = month();
    // Not a drive letter.
    run(*list, "7", 0);
    EXPECT_EQ(ui.texts().last(), "Greska! \"7\" nije slovo diska od A do Z.");
    // A closed text dialog gives a blank letter.
    ui.clear();
    ui.answer(QDate(2016, 4, 5));
    // An empty answer stands for a dialog closed without a value.
    ui.answer(std::monostate{});
    ui.answer(Money(0));
    FajlRZZO(db(), *list, "Abc");
    EXPECT_EQ(ui.texts().last(), "Greska! \"\" nije slovo diska od A do Z.");
    EXPECT_FALSE(QDir(path("drives")).exists() && !QDir(path("drives")).isEmpty());

    // A closed date dialog writes nothing and asks nothing more.
    ui.clear();
    ui.answer(std::monostate{});
    FajlRZZO(db(), *list, "Abc");
    EXPECT_EQ(ui.texts(), QStringList{"Unesite datum isplate"});
    EXPECT_FALSE(QFile::exists(path("drives/F/RZZO32016Abc.txt")));

    // A unit file that cannot be written: "Greska!" with the reason; the
    // main file is not written without it, and no half file is left.
    ui.clear();
    // A folder that already has the unit file's name makes writing that file impossible.
    ASSERT_TRUE(QDir().mkpath(path("drives/F/RZZO_RJ_2_32016Abc.txt")));
    run(*list, "F", 2);
    EXPECT_EQ(ui.texts().last(), "Greska! Fajl ne mo`e da se snimi u folder " + path("drives/F") + ".");
    // Hidden files are listed as well, so a leftover temporary file would show up.
    EXPECT_EQ(QDir(path("drives/F")).entryList(QDir::Files | QDir::Hidden), QStringList{});

    // A drive whose folder cannot be made.
    ui.clear();
    QFile plain(path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Drive G is pointed below an ordinary file, where no folder can be created.
    InstallSettings::setValue("drive/G", path("plain/G"));
    run(*list, "G", 0);
    EXPECT_EQ(ui.texts().last(), "Greska! Slovu diska G nije dodeljen folder koji postoji: " + path("plain/G"));
}

TEST_F(RzzoFileTest, APairWithTheSecondFileFailingLeavesBothOldFiles)
{
    const auto list = month();
    ASSERT_TRUE(QDir().mkpath(path("drives/F")));
    for (const char* name : {"RZZO32016Abc.txt", "RZZO_RJ_2_32016Abc.txt"}) {
        QFile old(path("drives/F/") + name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray("old ") + name);
    }
    // A full medium: the main file (115 bytes) fits, the unit's (132) does not.
    {
        // The main file is a 44-byte header plus Ana's 71 bytes, 115. The unit file is 44 + 54 +
        // 34 = 132. The limit must stay between the two, so a change to the rows of month() needs
        // it worked out again. The block ends the limit before the files are checked.
        FileSizeLimit limit(124);
        run(*list, "F", 2);
    }
    EXPECT_EQ(ui.texts().last(), "Greska! Na disku nema mesta za snimanje u folder " + path("drives/F") + ".");
    // Both files are replaced or neither is: the main file would have fitted, yet its old content
    // must remain.
    EXPECT_EQ(read("RZZO32016Abc.txt"), "old RZZO32016Abc.txt");
    EXPECT_EQ(read("RZZO_RJ_2_32016Abc.txt"), "old RZZO_RJ_2_32016Abc.txt");
    EXPECT_EQ(QDir(path("drives/F")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"RZZO32016Abc.txt", "RZZO_RJ_2_32016Abc.txt"}));
}

}  // namespace
